/*
 * Finds out whether a host answers by opening a TCP connection, sending one fixed request and
 * waiting for the first sign of a reply. is_online and the short http_ping each take a copy of the
 * shared configuration and pass it to the long http_ping, which does the work. A mutex guards that
 * configuration, so it can be set while other threads ping.
 */
#include "common/net.h"

#include <QDebug>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpSocket>

namespace Net {

const char* const molvoclouddotcom = "192.0.2.80";

namespace {

QMutex& configMutex() {
  static QMutex m;
  return m;
}

// Callers must hold configMutex while they use the reference.
PingConfig& configSlot() {
  static PingConfig c;
  return c;
}

PingResult failed(const char* what, const QString& error) {
  qDebug() << what << error;
  PingResult r;
  r.error = error;
  return r;
}

}  // namespace

// The blank line at the end closes the headers; without it a server would keep waiting for more.
QByteArray pingRequest() {
  static const QByteArray request =
      "GET index.html HTTP/1.1\r\n"
      "Host: www.molvo.com\r\n"
      "User-Agent: MolvoOnlineCheck/1.0\r\n"
      "\r\n";
  return request;
}

void setPingConfig(const PingConfig& config) {
  QMutexLocker lock(&configMutex());
  configSlot() = config;
}

PingConfig pingConfig() {
  QMutexLocker lock(&configMutex());
  return configSlot();
}

PingResult http_ping(const char* address, int port) {
  const PingConfig c = pingConfig();
  return http_ping(address, port, c.connectTimeoutMs, c.readTimeoutMs);
}

PingResult http_ping(const char* address, int port, int connectTimeoutMs, int readTimeoutMs) {
  QHostAddress host;
  if (!host.setAddress(QString::fromLatin1(address)) || host.protocol() != QAbstractSocket::IPv4Protocol)
    return failed("connect() failed:",
                  QStringLiteral("not an IPv4 address: %1").arg(QString::fromLatin1(address)));
  // Checked before the cast to 16 bits, where 65616 would wrap round to 80.
  if (port <= 0 || port > 65535)
    return failed("connect() failed:", QStringLiteral("invalid port %1").arg(port));

  // Blocking use needs no event loop, so this runs on pool threads as it is.
  QTcpSocket socket;
  socket.connectToHost(host, quint16(port));
  if (!socket.waitForConnected(connectTimeoutMs)) {
    // The text is fetched before abort, so that closing the socket cannot change it.
    const QString error = socket.errorString();
    socket.abort();
    return failed("connect() failed:", error);
  }
  const QByteArray request = pingRequest();
  // write only fills the socket's buffer; the wait sends it, with the connect time-out counted
  // afresh.
  const bool sent = socket.write(request) == request.size() && socket.waitForBytesWritten(connectTimeoutMs);
  // A peer that closes at once has answered all the same.
  if (!sent && socket.error() != QAbstractSocket::RemoteHostClosedError) {
    const QString error = socket.errorString();
    socket.abort();
    return failed("send() failed:", error);
  }
  // Any answer counts, also an orderly close without data; only silence or an error fails.
  if (sent && socket.bytesAvailable() == 0 && !socket.waitForReadyRead(readTimeoutMs) &&
      socket.error() != QAbstractSocket::RemoteHostClosedError) {
    const QString error = socket.error() == QAbstractSocket::SocketTimeoutError
                              ? QStringLiteral("no answer within %1 ms").arg(readTimeoutMs)
                              : socket.errorString();
    socket.abort();
    return failed("recv() failed:", error);
  }
  // The content is dropped unread by any check, so an error page counts as an answer too.
  socket.read(512);
  socket.abort();
  PingResult ok;
  ok.success = true;
  return ok;
}

bool is_online() {
  const PingConfig c = pingConfig();
  // Kept in a variable because the pointer from constData is valid only while the array lives.
  const QByteArray host = c.host.toLatin1();
  return http_ping(host.constData(), c.port, c.connectTimeoutMs, c.readTimeoutMs).success;
}

}  // namespace Net
