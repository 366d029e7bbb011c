/*
 * Serves the browser's return from a sign-in on a loopback port and passes the request's path and
 * parameters on. start opens the listeners, serve sets up each accepted connection, and read_data
 * feeds its bytes to a QHttpRequest that is kept per socket until the target is known.
 * answer_client then asks the judge for a verdict, sends one page, closes the connection and emits
 * request. All of it is driven by socket signals, so nothing here waits.
 */
#include "onboarder/httpserver.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include "common/mlogger.h"

namespace mauth {

namespace {

MLogger::Logger httpserverLog() { return MLogger::logger(QStringLiteral("httpserver")); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

QByteArray reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    default:
      return "Error";
  }
}

}  // namespace

// ---- reading a request head

bool httpserver::QHttpRequest::readMethod(const QByteArray& in, int& pos) {
  // The letters gathered so far stay in buffer between calls, so a method split as GE and T is
  // still read as GET. Six letters are enough for DELETE, the longest known one.
  while (pos < in.size()) {
    const char c = in.at(pos++);
    const bool letter = c >= 'A' && c <= 'Z';
    if (letter && buffer.size() < 6) {
      buffer.append(c);
      continue;
    }
    // The first byte that is not a letter, or a seventh letter, ends the method.
    static const QHash<QByteArray, int> known = {
        {"HEAD", HEAD}, {"GET", GET}, {"PUT", PUT}, {"POST", POST}, {"DELETE", DELETE}};
    // The byte that ends the method is used up here, so readUrl starts at the target. A lower-case
    // method or a leading space leaves the buffer empty and is refused as well.
    method = letter ? None : known.value(buffer, None);
    buffer.clear();
    if (method == None) {
      failure = QStringLiteral("Invalid Method");
      return false;
    }
    stage = 1;
    return true;
  }
  return true;
}

bool httpserver::QHttpRequest::readUrl(const QByteArray& in, int& pos) {
  while (pos < in.size()) {
    const char c = in.at(pos++);
    if (!isSpace(c)) {
      buffer.append(c);
      if (buffer.size() > MaxLineBytes) {
        failure = QStringLiteral("Invalid URL");
        return false;
      }
      continue;
    }
    const QByteArray target = buffer;
    buffer.clear();
    stage = 2;
    // A second space after the method gives an empty target, which fails here too, as does a full
    // address in place of a path.
    if (!target.startsWith('/')) {
      failure = QStringLiteral("Invalid URL");
      return false;
    }
    // The prefix only serves to let QUrl split the target: /cb?code=1 gives the path /cb and the
    // query code=1.
    url = QUrl(QStringLiteral("http://localhost:%1").arg(port) + QString::fromUtf8(target), QUrl::TolerantMode);
    if (!url.isValid()) {
      url = QUrl();
      failure = QStringLiteral("Invalid URL");
      return false;
    }
    return true;
  }
  return true;
}

bool httpserver::QHttpRequest::readStatus(const QByteArray& in, int& pos) {
  while (pos < in.size()) {
    buffer.append(in.at(pos++));
    if (buffer.size() > MaxLineBytes) {
      failure = QStringLiteral("Invalid Status");
      return false;
    }
    if (!buffer.endsWith("\r\n")) continue;
    buffer.chop(2);
    const QByteArray text = buffer;
    buffer.clear();
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The version is read by position from the end of the line: in HTTP/1.1 the third character
    // from the end is the major digit and the last one the minor. The length check keeps both
    // positions inside the text.
    if (text.size() < 3 || !digit(text.at(text.size() - 3)) || !digit(text.at(text.size() - 1))) {
      failure = QStringLiteral("Invalid Status");
      return false;
    }
    major = quint8(text.at(text.size() - 3) - '0');
    minor = quint8(text.at(text.size() - 1) - '0');
    stage = 3;
    return true;
  }
  return true;
}

bool httpserver::QHttpRequest::readHeader(const QByteArray& in, int& pos) {
  while (pos < in.size()) {
    buffer.append(in.at(pos++));
    if (buffer.size() > MaxLineBytes) {
      failure = QStringLiteral("Invalid Header");
      return false;
    }
    if (!buffer.endsWith("\r\n")) continue;
    // The buffer is emptied after each header, so a bare line end means the blank line that closes
    // the head.
    if (buffer == "\r\n") {
      buffer.clear();
      stage = 4;
      return true;
    }
    buffer.chop(2);
    const int colon = buffer.indexOf(':');
    // The count goes up only for a line with a colon. Exactly MaxHeaderLines headers are accepted
    // and the next one fails.
    if (colon < 0 || ++headerLines > MaxHeaderLines) {
      failure = QStringLiteral("Invalid Header");
      return false;
    }
    headers.insert(buffer.left(colon).trimmed(), buffer.mid(colon + 1).trimmed());
    buffer.clear();
  }
  return true;
}

httpserver::QHttpRequest::Result httpserver::QHttpRequest::feed(const QByteArray& bytes) {
  // A failure is final: later bytes for this request are not looked at.
  if (!failure.isEmpty()) return Invalid;
  int pos = 0;
  // The stages are tried in order, so one call can pass through several of them, each starting
  // where the last one stopped. A stage that runs out of bytes keeps its number and goes on with
  // the next call.
  if (stage == 0 && !readMethod(bytes, pos)) return Invalid;
  if (stage == 1 && !readUrl(bytes, pos)) return Invalid;
  if (stage == 2 && !readStatus(bytes, pos)) return Invalid;
  if (stage == 3 && !readHeader(bytes, pos)) return Invalid;
  // The target is enough for an answer: GET /a and the space after it already give TargetKnown. A
  // bad version or header line counts only when it arrives no later than the bytes that complete
  // the target.
  return url.isEmpty() ? Incomplete : TargetKnown;
}

// ---- the server

httpserver::httpserver(QObject* parent) : QObject(parent) {}

httpserver::~httpserver() {
  for (auto it = m_requests.keyBegin(); it != m_requests.keyEnd(); ++it) QObject::disconnect(*it, nullptr, this, nullptr);
}

bool httpserver::isListening() const { return m_listener && m_listener->isListening(); }

bool httpserver::start(QString callback) {
  // The listener stays set even after a failed start, so stop has to be called before another try.
  if (m_listener) return false;
  m_callback = std::move(callback);
  m_listener = new QTcpServer(this);
  // The redirect says "localhost": a browser may try ::1 or 127.0.0.1, so both answer on one
  // port. A port free on one but taken on the other is tried again with another.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Port 0 lets the system pick a free port, which the IPv6 listener must then match.
    if (!m_listener->listen(QHostAddress::LocalHost, 0)) break;
    auto* six = new QTcpServer(this);
    if (six->listen(QHostAddress::LocalHostIPv6, m_listener->serverPort())) {
      m_listener6 = six;
      break;
    }
    const QAbstractSocket::SocketError why = six->serverError();
    delete six;
    if (why != QAbstractSocket::AddressInUseError) break;  // no IPv6 loopback here: IPv4 alone
    // Gives the port back so that the next round gets a fresh choice. If all eight rounds end
    // here, nothing is listening and start fails below.
    m_listener->close();
  }
  if (!m_listener->isListening()) {
    httpserverLog().error(QStringLiteral("Unable to start http server %1").arg(m_listener->errorString()));
    return false;
  }
  m_port = m_listener->serverPort();
  for (QTcpServer* l : {m_listener, m_listener6}) {
    if (l) connect(l, &QTcpServer::newConnection, this, [this, l]() { accept(l); });
  }
  httpserverLog().debug(QStringLiteral("start listening on %1:%2%3")
                  .arg(m_listener->serverAddress().toString())
                  .arg(m_port)
                  .arg(m_listener6 ? QStringLiteral(" and [::1]") : QString()));
  return true;
}

void httpserver::stop() {
  for (QTcpServer* l : {m_listener, m_listener6}) {
    if (!l) continue;
    l->close();
    // Deletion waits for the event loop, because stop may be called from a slot that one of the
    // listener's own connections led to. Accepted sockets are children of their listener and go
    // with it.
    l->deleteLater();
  }
  m_listener = nullptr;
  m_listener6 = nullptr;
}

void httpserver::accept(QTcpServer* listener) {
  while (listener->hasPendingConnections()) serve(listener->nextPendingConnection());
}

void httpserver::serve(QTcpSocket* socket) {
  if (m_open >= MaxConnections) {
    httpserverLog().warn(QStringLiteral("Too many connections at once; closed one"));
    // The refused socket has not been counted yet, so m_open is left alone.
    socket->abort();
    socket->deleteLater();
    return;
  }
  ++m_open;
  connect(socket, &QObject::destroyed, this, [this]() { --m_open; });
  // A request head is small: more than this before the target is known is no browser's.
  socket->setReadBufferSize(MaxLineBytes);
  httpserverLog().debug(QStringLiteral("serve CONNECTION FROM %1:%2 %3")
                  .arg(socket->peerAddress().toString())
                  .arg(socket->peerPort())
                  .arg(socket->peerName()));
  connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
    // A later connection may get the same address: its state must start afresh.
    m_requests.remove(socket);
    socket->deleteLater();
  });
  connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { read_data(socket); });
  // A browser's spare connection that never sends a request does not stay for ever.
  QTimer::singleShot(m_idleMs, socket, [socket]() { socket->abort(); });
}

void httpserver::read_data(QTcpSocket* socket) {
  if (!m_requests.contains(socket)) m_requests.insert(socket, QHttpRequest(quint16(m_port)));
  // This reference is valid only while the entry is in the map. That is why the failure is logged,
  // and further down the url copied, before the entry is removed.
  QHttpRequest& state = m_requests[socket];
  const QHttpRequest::Result result = state.feed(socket->readAll());
  if (result == QHttpRequest::Invalid) {
    httpserverLog().warn(state.failure);
    m_requests.remove(socket);
    socket->disconnect(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    return;
  }
  if (result == QHttpRequest::Incomplete) return;
  const QUrl url = state.url;
  m_requests.remove(socket);
  // One request per connection: whatever follows is not read.
  disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
  answer_client(socket, url);
}

QByteArray httpserver::defaultPage() const {
  return "<html><head><title>" + QCoreApplication::applicationName().toUtf8() + "</title></head><body>" +
         m_pageMessage.toUtf8() + "</body></html>";
}

QByteArray httpserver::answerBytes(int status, const QByteArray& body) {
  QByteArray out = "HTTP/1.0 " + QByteArray::number(status) + ' ' + reason(status) + " \r\n";
  out += "Content-Type: text/html; charset=\"utf-8\"\r\n";
  // The body is already encoded, so its size is the number of bytes sent, not of characters.
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  out += "\r\n";
  out += body;
  return out;
}

void httpserver::answer_client(QTcpSocket* socket, const QUrl& url) {
  QVariantMap params;
  // When a name is repeated the last value wins: a=1&a=2 leaves a as 2.
  for (const auto& item : QUrlQuery(url).queryItems()) params.insert(item.first, item.second);
  const QString path = url.path(QUrl::FullyDecoded);
  const bool favicon = path == QLatin1String("/favicon.ico");
  Verdict verdict;
  // Browsers ask for the icon on their own. That request gets a page but reaches neither the judge
  // nor the signal below, so it cannot be taken for the sign-in's return.
  if (m_judge && !favicon) verdict = m_judge(QStringLiteral("GET"), path, params);
  QByteArray body = verdict.body;
  // The verdict's own page comes first, then the landing page, and the built-in one when both are
  // empty.
  if (body.isEmpty()) body = m_landingPage.isEmpty() ? defaultPage() : m_landingPage;
  socket->write(answerBytes(verdict.status, body));
  // Qt sends what is still waiting to be written before it closes, so the page is not cut short.
  socket->disconnectFromHost();
  if (favicon) return;
  emit request(QStringLiteral("GET"), path, params);
}

}  // namespace mauth
