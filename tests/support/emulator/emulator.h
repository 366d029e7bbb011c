#pragma once

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "emulator/account.h"
#include "emulator/fault.h"
#include "emulator/http.h"
#include "emulator/pathpattern.h"

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace emu {

class Listener;
class HttpConnection;

// The local service emulator: plays the storage service's hosts and its sign-in provider on the
// loopback address, one listener per role (and per security kind), all in the thread that
// builds it. Behaviour comes from routes that modules and tests register; the in-memory account
// holds what the routes serve; every request is logged; faults make chosen requests misbehave.
class Emulator : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const Request&, Response&)>;
  using WebSocketHandler = std::function<void(QWebSocket*, const Request&)>;
  // Asked with a request's head (its route's captures in `params`) before its body arrives.
  using SinkFactory = std::function<std::shared_ptr<BodySink>(const Request&)>;

  struct Options {
    QHostAddress address = QHostAddress::LocalHost;
    bool tls = true;    // a listener with the trusted server certificate per role
    bool plain = true;  // a plain HTTP listener per role
    // Fixed ports; a role without one gets a free port. basePort > 0 numbers them instead:
    // role i (in allRoles() order) gets basePort + 2i for TLS and basePort + 2i + 1 for plain.
    QMap<Role, quint16> tlsPorts;
    QMap<Role, quint16> plainPorts;
    quint16 basePort = 0;
  };

  // Installs every registered module (see module.h) unless withModules is false.
  explicit Emulator(QObject* parent = nullptr, bool withModules = true);
  ~Emulator() override;

  bool start();
  bool start(const Options& options);
  void stop();
  bool isRunning() const { return !m_listeners.empty(); }
  QString errorString() const { return m_error; }
  // The last port that could not be opened, and whether another program holds it.
  struct ListenFailure {
    Role role = Role::Api;
    quint16 port = 0;
    bool taken = false;
  };
  ListenFailure listenFailure() const { return m_listenFailure; }

  // An extra listener, e.g. one with the untrusted or the expired certificate. Returns its port,
  // 0 on failure.
  quint16 listen(Role role, Security security, quint16 port = 0);
  // The first listener of that role and kind (0 when there is none).
  quint16 port(Role role, Security security = Security::Tls) const;
  // "https://127.0.0.1:<port>" (or "http://..." for Security::Plain).
  QUrl url(Role role, Security security = Security::Tls) const;
  // "127.0.0.1:<port>", the form host settings take.
  QString hostAndPort(Role role, Security security = Security::Tls) const;

  // Routes. The most recently added matching route wins, so a test can override a module's.
  // An empty method matches any; a role of std::nullopt serves every role.
  void route(std::optional<Role> role, const QByteArray& method, const QString& pattern, Handler handler);
  void route(Role role, const QByteArray& method, const QString& pattern, Handler handler) {
    route(std::optional<Role>(role), method, pattern, std::move(handler));
  }
  // A route that takes its bodies as they arrive: `sink` gives the sink of each request (null:
  // the body goes into Request::body as usual), and the handler finds it in Request::sink once
  // the body is whole. Bodies taken by a sink have no size limit.
  void route(Role role, const QByteArray& method, const QString& pattern, SinkFactory sink, Handler handler);
  void webSocketRoute(std::optional<Role> role, const QString& pattern, WebSocketHandler handler);

  // Faults. A fault that fires replaces or shapes the answer; the request is logged either way.
  int addFault(const FaultRule& rule);
  // Shorthand: the nth request (1-based) of method and path on that role misbehaves `times` times.
  int failOn(Role role, const QByteArray& method, const QString& path, const Fault& fault, int nth = 1,
             int times = 1);
  void removeFault(int id);
  void clearFaults();

  // The request log, oldest first.
  QList<Request> requests() const { return m_log; }
  QList<Request> requests(Role role, const QString& pathPattern = {}) const;
  int requestCount() const { return m_log.size(); }
  void clearRequests() { m_log.clear(); }
  // Bytes of answers the open connections hold in their buffers, waiting for clients to read.
  qint64 bufferedOutput() const;
  // Runs the event loop until `condition` holds or the time is up; returns the condition.
  static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
  bool waitForRequests(int count, int timeoutMs = 5000);

  Account& account() { return m_account; }
  const Account& account() const { return m_account; }

  // State a module keeps beside the account, one object per type, created on first use.
  template <class T>
  T& state() {
    auto& slot = m_states[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // The build's certificates: the test CA, the server certificates and their keys.
  static QSslCertificate caCertificate();
  static QSslCertificate untrustedCaCertificate();
  static QSslCertificate orphanIntermediateCertificate();  // issued by the untrusted CA
  static QSslCertificate serverCertificate(Security security);
  static QSslKey serverKey(Security security);
  // A client configuration that trusts the test CA and nothing else.
  static QSslConfiguration clientConfiguration();

  // Used by the connections.
  std::optional<Fault> admit(Request& request);
  void dispatch(const Request& request, Response& response);
  bool upgrade(const Request& request, QTcpSocket* socket, const QByteArray& consumed);
  // The sink of the route that will answer a request whose head has arrived, if it has one.
  std::shared_ptr<BodySink> sinkFor(const Request& head);

 signals:
  void requestReceived(const emu::Request& request);
  void webSocketConnected(emu::Role role, QWebSocket* socket);

 private:
  struct Route {
    std::optional<Role> role;
    QByteArray method;
    PathPattern pattern;
    Handler handler;
    SinkFactory sink;
  };
  const Route* routeFor(const Request& request, QHash<QString, QString>* params) const;
  struct WsRoute {
    std::optional<Role> role;
    PathPattern pattern;
    WebSocketHandler handler;
  };
  struct ActiveFault {
    int id = 0;
    FaultRule rule;
    PathPattern pattern;
    int seen = 0;
    int fired = 0;
  };
  struct PendingUpgrade {
    Request request;
    Role role;
  };

  void onWebSocket(QWebSocketServer* server, Role role);

  std::vector<std::unique_ptr<Listener>> m_listeners;
  std::vector<Route> m_routes;
  std::vector<WsRoute> m_wsRoutes;
  std::vector<ActiveFault> m_faults;
  int m_nextFaultId = 1;
  QList<Request> m_log;
  int m_requestNumber = 0;
  Account m_account;
  std::map<std::type_index, std::shared_ptr<void>> m_states;
  QHostAddress m_address = QHostAddress::LocalHost;
  QString m_error;
  ListenFailure m_listenFailure;
  std::map<quint16, PendingUpgrade> m_pendingUpgrades;  // by the client's port
};

}  // namespace emu
