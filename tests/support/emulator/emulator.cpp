/*
 * Opens a TLS and a plain port for each role and turns every accepted socket into an
 * HttpConnection. For a request, admit() logs it and picks its fault, dispatch() runs the handler
 * of the newest matching route, and upgrade() passes the socket to the listener's WebSocket
 * server, from which it comes back through onWebSocket(). Modules register themselves during
 * static initialisation and add their routes in the constructor. stop() closes ports and
 * connections but keeps routes, faults and the request log, so a restarted emulator behaves as
 * configured before.
 */
#include "emulator/emulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

#include "emulator/httpconnection.h"
#include "emulator/module.h"

// Outside any namespace, as rcc's initialiser requires.
static void initEmulatorCertificates() { Q_INIT_RESOURCE(emulator_certs); }

namespace emu {

namespace {

QByteArray certificateFile(const QString& name) {
  // The comma expression runs the initialiser on the first call only; the resource has to be
  // registered before a ":/" path can be opened.
  static const bool once = (initEmulatorCertificates(), true);
  Q_UNUSED(once);
  QFile f(QStringLiteral(":/emulator/certs/") + name);
  if (!f.open(QIODevice::ReadOnly)) qFatal("emulator certificate %s is missing", qPrintable(name));
  return f.readAll();
}

QString certBaseName(Security security) {
  switch (security) {
    case Security::UntrustedTls:
      return QStringLiteral("untrusted");
    case Security::ExpiredTls:
      return QStringLiteral("expired");
    case Security::Tls:
    case Security::Plain:
      break;
  }
  // The loopback names and the proxy-only name (ConnectProxy::kProxyOnlyHost).
  return QStringLiteral("alias");
}

// A static inside the function exists as soon as the first registration asks for it. A global
// table might not be constructed yet, since the order of static initialisation across source files
// is not fixed.
std::vector<std::pair<const char*, ModuleInstaller>>& moduleTable() {
  static std::vector<std::pair<const char*, ModuleInstaller>> table;
  return table;
}

}  // namespace

ModuleRegistration::ModuleRegistration(const char* name, ModuleInstaller installer) {
  moduleTable().emplace_back(name, std::move(installer));
}

std::vector<std::pair<const char*, ModuleInstaller>> registeredModules() {
  auto table = moduleTable();
  // Sorting a copy by name makes the install order independent of the order of static
  // initialisation. That order matters, because of two matching routes the one added later wins.
  std::sort(table.begin(), table.end(),
            [](const auto& a, const auto& b) { return qstrcmp(a.first, b.first) < 0; });
  return table;
}

// One listening port of one role.
class Listener : public QTcpServer {
 public:
  Listener(Emulator* emulator, const ListenerInfo& info) : m_emulator(emulator), m_info(info) {
    // This server does not listen itself; it gets sockets from upgrade(). It is non-secure even on
    // TLS ports, because there the QSslSocket already does the encryption.
    m_ws = new QWebSocketServer(QStringLiteral("molvo-devservice"), QWebSocketServer::NonSecureMode, this);
  }

  ListenerInfo& info() { return m_info; }
  QWebSocketServer* webSockets() const { return m_ws; }

 protected:
  // Sockets go straight to an HttpConnection and are not queued, so nextPendingConnection() has
  // nothing to return on this server.
  void incomingConnection(qintptr descriptor) override {
    QTcpSocket* socket = nullptr;
    if (m_info.security == Security::Plain) {
      socket = new QTcpSocket;
      socket->setSocketDescriptor(descriptor);
    } else {
      auto* ssl = new QSslSocket;
      if (!ssl->setSocketDescriptor(descriptor)) {
        delete ssl;
        return;
      }
      // Certificate and key must be set before the handshake starts. VerifyNone means that clients
      // are not asked for a certificate.
      ssl->setLocalCertificate(Emulator::serverCertificate(m_info.security));
      ssl->setPrivateKey(Emulator::serverKey(m_info.security));
      ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
      ssl->startServerEncryption();
      socket = ssl;
    }
    // The pointer is not kept: stop() and bufferedOutput() find the connections again among the
    // emulator's direct children.
    new HttpConnection(socket, m_info, m_emulator);
  }

 private:
  Emulator* m_emulator;
  ListenerInfo m_info;
  QWebSocketServer* m_ws;
};

Emulator::Emulator(QObject* parent, bool withModules) : QObject(parent) {
  if (withModules) {
    // Module routes come first, so a route that a test adds later takes precedence over them.
    for (const auto& m : registeredModules()) m.second(*this);
  }
}

Emulator::~Emulator() { stop(); }

bool Emulator::start() { return start(Options()); }

bool Emulator::start(const Options& options) {
  // Starting a running emulator restarts it, which drops its open connections.
  stop();
  m_error.clear();
  m_address = options.address;
  const QList<Role> roles = allRoles();
  for (int i = 0; i < roles.size(); ++i) {
    const Role role = roles.at(i);
    if (options.tls) {
      // With basePort 9000 the role at index 2 gets 9004 for TLS and 9005 for plain; the spacing
      // stays the same when only one of them is enabled. Port 0 lets the system choose a free one.
      const quint16 p =
          options.basePort ? quint16(options.basePort + 2 * i) : options.tlsPorts.value(role, 0);
      // listen() returns 0 on failure. The ports opened so far are closed again, while m_error
      // keeps the reason, since stop() does not clear it.
      if (!listen(role, Security::Tls, p)) {
        stop();
        return false;
      }
    }
    if (options.plain) {
      const quint16 p =
          options.basePort ? quint16(options.basePort + 2 * i + 1) : options.plainPorts.value(role, 0);
      if (!listen(role, Security::Plain, p)) {
        stop();
        return false;
      }
    }
  }
  return true;
}

void Emulator::stop() {
  const QList<HttpConnection*> connections =
      findChildren<HttpConnection*>(QString(), Qt::FindDirectChildrenOnly);
  // Walks a separate list, because deleting a connection changes the emulator's children.
  for (HttpConnection* c : connections) {
    c->closeNow();
    delete c;
  }
  // Destroying the listeners closes their ports and takes their WebSocket servers along.
  m_listeners.clear();
  m_pendingUpgrades.clear();
}

qint64 Emulator::bufferedOutput() const {
  qint64 held = 0;
  for (const HttpConnection* c : findChildren<HttpConnection*>(QString(), Qt::FindDirectChildrenOnly))
    held += c->bufferedOutput();
  return held;
}

quint16 Emulator::listen(Role role, Security security, quint16 port) {
  ListenerInfo info;
  info.role = role;
  info.security = security;
  auto listener = std::make_unique<Listener>(this, info);
  if (!listener->listen(m_address, port)) {
    m_listenFailure = {role, port, listener->serverError() == QAbstractSocket::AddressInUseError};
    m_error = QStringLiteral("cannot listen on %1:%2 for %3: %4")
                  .arg(m_address.toString())
                  .arg(port)
                  .arg(roleName(role), listener->errorString());
    return 0;
  }
  // The requested port may have been 0, so the real one is stored. This must happen before a
  // connection is accepted: each HttpConnection is given this info, and upgrade() finds the
  // listener by its port.
  listener->info().port = listener->serverPort();
  QWebSocketServer* ws = listener->webSockets();
  connect(ws, &QWebSocketServer::newConnection, this, [this, ws, role] { onWebSocket(ws, role); });
  const quint16 actual = listener->serverPort();
  m_listeners.push_back(std::move(listener));
  return actual;
}

// Returns 0 when no such port is open, for example before start() or when that kind was disabled
// in the options.
quint16 Emulator::port(Role role, Security security) const {
  for (const auto& l : m_listeners) {
    if (l->info().role == role && l->info().security == security) return l->info().port;
  }
  return 0;
}

QUrl Emulator::url(Role role, Security security) const {
  QUrl u;
  u.setScheme(security == Security::Plain ? QStringLiteral("http") : QStringLiteral("https"));
  u.setHost(m_address.toString());
  u.setPort(port(role, security));
  u.setPath(QStringLiteral("/"));
  return u;
}

QString Emulator::hostAndPort(Role role, Security security) const {
  return m_address.toString() + QLatin1Char(':') + QString::number(port(role, security));
}

void Emulator::route(std::optional<Role> role, const QByteArray& method, const QString& pattern,
                     Handler handler) {
  m_routes.push_back({role, method.toUpper(), PathPattern(pattern), std::move(handler), nullptr});
}

void Emulator::route(Role role, const QByteArray& method, const QString& pattern, SinkFactory sink,
                     Handler handler) {
  m_routes.push_back({role, method.toUpper(), PathPattern(pattern), std::move(handler), std::move(sink)});
}

void Emulator::webSocketRoute(std::optional<Role> role, const QString& pattern, WebSocketHandler handler) {
  m_wsRoutes.push_back({role, PathPattern(pattern), std::move(handler)});
}

// Keeps a copy of the rule with the method in upper case and the path compiled once; later changes
// to the caller's rule have no effect. The returned id is what removeFault() takes.
int Emulator::addFault(const FaultRule& rule) {
  ActiveFault f;
  f.id = m_nextFaultId++;
  f.rule = rule;
  f.rule.method = rule.method.toUpper();
  f.pattern = PathPattern(rule.path);
  m_faults.push_back(f);
  return f.id;
}

// With nth 2 and times 1 the first matching request passes, the second gets the fault and the
// third passes again.
int Emulator::failOn(Role role, const QByteArray& method, const QString& path, const Fault& fault, int nth,
                     int times) {
  FaultRule rule;
  rule.role = role;
  rule.method = method;
  rule.path = path;
  rule.nth = nth;
  rule.times = times;
  rule.fault = fault;
  return addFault(rule);
}

void Emulator::removeFault(int id) {
  m_faults.erase(
      std::remove_if(m_faults.begin(), m_faults.end(), [id](const ActiveFault& f) { return f.id == id; }),
      m_faults.end());
}

void Emulator::clearFaults() { m_faults.clear(); }

QList<Request> Emulator::requests(Role role, const QString& pathPattern) const {
  const PathPattern pattern(pathPattern);
  QList<Request> out;
  for (const Request& r : m_log) {
    // An empty pattern selects all requests of the role.
    if (r.role == role && (pattern.isEmpty() || pattern.match(r.path))) out.append(r);
  }
  return out;
}

bool Emulator::waitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the time, so one that already holds succeeds even with a
  // timeout of 0 and without running any events.
  while (!condition()) {
    if (timer.elapsed() >= timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents() does not by itself carry out deleteLater() calls made outside a nested loop,
    // so they are delivered here; otherwise finished objects would live on for as long as a test
    // waits.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(1);
  }
  return true;
}

bool Emulator::waitForRequests(int count, int timeoutMs) {
  // The count is the size of the whole log, earlier requests included, not the number that arrive
  // during the wait.
  return waitFor([this, count] { return m_log.size() >= count; }, timeoutMs);
}

// Logs and numbers the request, then lets each rule count it. At most one fault is returned, that
// of the oldest rule that is due.
std::optional<Fault> Emulator::admit(Request& request) {
  request.number = ++m_requestNumber;
  m_log.append(request);
  std::optional<Fault> result;
  for (ActiveFault& f : m_faults) {
    const FaultRule& r = f.rule;
    if (r.role && *r.role != request.role) continue;
    if (!r.method.isEmpty() && r.method != request.method) continue;
    if (!f.pattern.isEmpty() && !f.pattern.match(request.path)) continue;
    const bool everyRequest = !r.role && r.method.isEmpty() && f.pattern.isEmpty();
    // A rule without role, method and path goes by the request's overall number, other rules by
    // their own matches since they were added. Such a general rule with nth 5, added after request
    // 7, is therefore due at request 8.
    f.seen = everyRequest ? request.number : f.seen + 1;
    // A rule that comes after the chosen one has already counted the request in `seen` but does
    // not use up one of its `times`. A negative `times` means no limit.
    if (result || f.seen < r.nth || (r.times >= 0 && f.fired >= r.times)) continue;
    ++f.fired;
    result = r.fault;
  }
  // Emitted after the loop, so a slot may add or remove faults without disturbing the iteration;
  // the change applies from the next request.
  emit requestReceived(request);
  return result;
}

const Emulator::Route* Emulator::routeFor(const Request& request, QHash<QString, QString>* params) const {
  // Searched from the newest route back, so a test can override a module's route by adding its
  // own. A GET route also serves HEAD, and a newer GET route wins over an older HEAD one.
  for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
    if (it->role && *it->role != request.role) continue;
    if (!it->method.isEmpty() && it->method != request.method &&
        !(request.method == "HEAD" && it->method == "GET"))
      continue;
    // The pointer leads into m_routes, so callers must be done with it before routes are added.
    if (it->pattern.match(request.path, params)) return &*it;
  }
  return nullptr;
}

std::shared_ptr<BodySink> Emulator::sinkFor(const Request& head) {
  QHash<QString, QString> params;
  const Route* r = routeFor(head, &params);
  // Only the winning route counts: if it has no sink, an older matching route with one is not
  // considered.
  if (!r || !r->sink) return nullptr;
  Request withParams = head;
  withParams.params = params;
  return r->sink(withParams);
}

void Emulator::dispatch(const Request& request, Response& response) {
  QHash<QString, QString> params;
  if (const Route* r = routeFor(request, &params)) {
    Request withParams = request;
    withParams.params = params;
    // A copy: the handler may add routes.
    const Handler handler = r->handler;
    handler(withParams, response);
    return;
  }
  response.setStatus(404);
  response.setBody("no route for " + request.method + " " + request.path.toUtf8() + "\n", "text/plain");
}

bool Emulator::upgrade(const Request& request, QTcpSocket* socket, const QByteArray& consumed) {
  // Route and listener are both looked up before the socket is touched, so on false the caller
  // still has it unchanged.
  bool routed = false;
  for (const WsRoute& r : m_wsRoutes) {
    if ((!r.role || *r.role == request.role) && r.pattern.match(request.path)) routed = true;
  }
  if (!routed) return false;
  Listener* listener = nullptr;
  for (const auto& l : m_listeners) {
    if (l->info().port == request.port) listener = l.get();
  }
  if (!listener) return false;
  // Hand the handshake back to the socket so the WebSocket server reads it as if fresh.
  for (int i = consumed.size() - 1; i >= 0; --i) socket->ungetChar(consumed.at(i));
  // The WebSocket server later hands out only a QWebSocket, so the client's port is the key by
  // which onWebSocket() finds the original request.
  m_pendingUpgrades[socket->peerPort()] = {request, listener->info().role};
  // Without a parent the socket is no longer deleted together with the object that owned it until
  // now.
  socket->setParent(nullptr);
  listener->webSockets()->handleConnection(socket);
  return true;
}

void Emulator::onWebSocket(QWebSocketServer* server, Role role) {
  while (server->hasPendingConnections()) {
    QWebSocket* ws = server->nextPendingConnection();
    auto pending = m_pendingUpgrades.find(ws->peerPort());
    // A socket without a stored request cannot be matched to a route, so it is closed.
    if (pending == m_pendingUpgrades.end()) {
      ws->close(QWebSocketProtocol::CloseCodeAbnormalDisconnection);
      continue;
    }
    const Request request = pending->second.request;
    m_pendingUpgrades.erase(pending);
    bool handled = false;
    // As with HTTP routes the newest match wins, and only one handler gets the socket.
    for (auto it = m_wsRoutes.rbegin(); it != m_wsRoutes.rend(); ++it) {
      QHash<QString, QString> params;
      if ((it->role && *it->role != role) || !it->pattern.match(request.path, &params)) continue;
      Request withParams = request;
      withParams.params = params;
      it->handler(ws, withParams);
      handled = true;
      break;
    }
    if (!handled) {
      ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
      continue;
    }
    // Comes after the handler has run, so slots see a socket that is already set up; rejected
    // sockets are not announced.
    emit webSocketConnected(role, ws);
  }
}

QSslCertificate Emulator::caCertificate() {
  return QSslCertificate(certificateFile(QStringLiteral("ca.pem")));
}

QSslCertificate Emulator::untrustedCaCertificate() {
  return QSslCertificate(certificateFile(QStringLiteral("untrusted-ca.pem")));
}

QSslCertificate Emulator::orphanIntermediateCertificate() {
  return QSslCertificate(certificateFile(QStringLiteral("intermediate.pem")));
}

QSslCertificate Emulator::serverCertificate(Security security) {
  return QSslCertificate(certificateFile(certBaseName(security) + QStringLiteral(".pem")));
}

// Uses the same base name as serverCertificate(), so key and certificate belong together.
QSslKey Emulator::serverKey(Security security) {
  return QSslKey(certificateFile(certBaseName(security) + QStringLiteral(".key")), QSsl::Rsa);
}

QSslConfiguration Emulator::clientConfiguration() {
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  // Replaces the default list instead of adding to it, so a client with this configuration accepts
  // the emulator's CA but none of the system's.
  c.setCaCertificates({caCertificate()});
  return c;
}

}  // namespace emu
