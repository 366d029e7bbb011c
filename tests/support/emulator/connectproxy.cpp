/*
 * Accepts connections on a loopback port, collects each client's request head up to the blank
 * line, and then either answers with an error or opens a second socket and copies bytes between
 * the two. The progress of a connection is kept in dynamic properties of its client socket: "head"
 * holds an unfinished request and "tunnel" marks that the copying has taken over. The mode is
 * looked at when a complete head has arrived, so changing it also affects clients that are already
 * connected.
 */
#include "emulator/connectproxy.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace emu {

ConnectProxy::ConnectProxy(QObject* parent) : QObject(parent), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, &ConnectProxy::onConnection);
}

ConnectProxy::~ConnectProxy() = default;

bool ConnectProxy::start() { return m_server->listen(QHostAddress::LocalHost, 0); }

quint16 ConnectProxy::port() const { return m_server->serverPort(); }

void ConnectProxy::requireCredentials(const QString& user, const QString& password) {
  m_credentials = (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void ConnectProxy::onConnection() {
  while (QTcpSocket* client = m_server->nextPendingConnection()) {
    client->setParent(this);
    connect(client, &QTcpSocket::readyRead, this, [this, client] { onClientData(client); });
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
  }
}

void ConnectProxy::onClientData(QTcpSocket* client) {
  if (client->property("tunnel").toBool()) return;  // the tunnel's own handler moves the bytes
  // A head may arrive in several pieces, so the earlier bytes are kept on the socket and searched
  // again together with the new ones.
  QByteArray head = client->property("head").toByteArray() + client->readAll();
  const int end = head.indexOf("\r\n\r\n");
  if (end < 0) {
    client->setProperty("head", head);
    return;
  }
  const QByteArray rest = head.mid(end + 4);
  head.truncate(end);
  // Starting afresh lets a client that was answered 407 send its second request, now with
  // credentials, on the same connection.
  client->setProperty("head", QByteArray());
  m_requests << head;

  const QList<QByteArray> lines = head.split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  auto answer = [client](const QByteArray& status) {
    client->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    client->disconnectFromHost();
  };
  // Checked after the head was recorded, so tests can see in requests() that a silent proxy was
  // reached.
  if (m_mode == Silent) return;
  if (requestLine.value(0) != "CONNECT" || requestLine.size() < 2) {
    answer("405 Method Not Allowed");
    return;
  }
  if (m_mode == Refuse) {
    answer("403 Forbidden");
    return;
  }
  if (!m_credentials.isEmpty()) {
    bool ok = false;
    for (const QByteArray& line : lines) {
      const int colon = line.indexOf(':');
      if (colon < 0) continue;
      if (line.left(colon).trimmed().toLower() == "proxy-authorization" &&
          line.mid(colon + 1).trimmed() == "Basic " + m_credentials) {
        ok = true;
      }
    }
    if (!ok) {
      client->write(
          "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"emulator\"\r\n"
          "Content-Length: 0\r\n\r\n");
      return;
    }
  }
  const QByteArray target = requestLine.value(1);
  // For "emulator.test:8443" the colon is at 13, which gives that host and port 8443; text that is
  // no number gives port 0 and is refused below.
  const int colon = target.lastIndexOf(':');
  QString host = QString::fromLatin1(target.left(colon));
  const quint16 port = quint16(target.mid(colon + 1).toUInt());
  if (host.compare(QLatin1String(kProxyOnlyHost), Qt::CaseInsensitive) == 0)
    host = QHostAddress(QHostAddress::LocalHost).toString();
  const QHostAddress address(host);
  if (colon < 0 || port == 0 || !(host == QLatin1String("localhost") || address.isLoopback())) {
    answer("403 Forbidden");
    return;
  }
  // As a child of the client the upstream socket is destroyed with it, which also ends the
  // copying.
  auto* upstream = new QTcpSocket(client);
  QPointer<QTcpSocket> c(client);
  connect(upstream, &QTcpSocket::connected, this, [this, c, upstream, rest] {
    if (!c) return;
    ++m_tunnels;
    c->setProperty("tunnel", true);
    c->write("HTTP/1.1 200 Connection established\r\n\r\n");
    if (!rest.isEmpty()) upstream->write(rest);
    connect(c, &QTcpSocket::readyRead, upstream, [c, upstream] { upstream->write(c->readAll()); });
    connect(upstream, &QTcpSocket::readyRead, c, [c, upstream] { c->write(upstream->readAll()); });
    connect(upstream, &QTcpSocket::disconnected, c, [c] { c->disconnectFromHost(); });
  });
  // Once the tunnel is open an HTTP answer would land in the middle of the tunnelled bytes, so
  // later errors write nothing here.
  connect(upstream, &QTcpSocket::errorOccurred, this, [c](QAbstractSocket::SocketError) {
    if (!c || c->property("tunnel").toBool()) return;
    c->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    c->disconnectFromHost();
  });
  upstream->connectToHost(host, port);
}

}  // namespace emu
