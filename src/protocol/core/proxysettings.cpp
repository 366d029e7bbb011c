/*
 * Holds the settings of an HTTP proxy, converts them to and from JSON and into a QNetworkProxy,
 * and tries them out by connecting a socket through that proxy. Copies share the test's socket and
 * signal connection, so destroying one of several copies does not disconnect the handler of a
 * running test. The first connected or unconnected state ends a test, and a timer forces the
 * latter when connecting takes too long.
 */
#include "protocol/core/proxysettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <atomic>

#include "settings/molvoconfig.h"
#include "settings/servicehosts.h"

namespace {

// Read when a test starts, so a change affects only later tests.
std::atomic<int> s_timeLimitMs{10000};

// The public web host and port that the test connects to.
void testTarget(QString* host, quint16* port) {
  const QUrl url(sanitize(ServiceHosts::host(QString::fromLatin1(ServiceHosts::CrashReport))));
  *host = url.host();
  *port = quint16(url.port(443));
}

}  // namespace

proxysettings::proxysettings() = default;

// A use count of 0 means there is no test socket; disconnecting the empty connection then does
// nothing.
proxysettings::~proxysettings() {
  // A copy going away leaves the test of the others running; the last holder ends it.
  if (m_socket.use_count() <= 1) QObject::disconnect(m_connection);
}

// m_guard is left out: the time limit stays tied to the object that started the test.
proxysettings::proxysettings(const proxysettings& other)
    : m_host(other.m_host),
      m_port(other.m_port),
      m_useCredentials(other.m_useCredentials),
      m_username(other.m_username),
      m_password(other.m_password),
      m_socket(other.m_socket),
      m_connection(other.m_connection) {}

proxysettings& proxysettings::operator=(const proxysettings& other) {
  if (this == &other) return *this;
  m_host = other.m_host;
  m_port = other.m_port;
  m_useCredentials = other.m_useCredentials;
  m_username = other.m_username;
  m_password = other.m_password;
  m_socket = other.m_socket;
  m_connection = other.m_connection;
  return *this;
}

void proxysettings::setTestTimeLimit(int milliseconds) { s_timeLimitMs = milliseconds; }

void proxysettings::setCredentials(const QString& username, const QString& password) {
  m_username = username;
  m_password = password;
  m_useCredentials = true;
}

void proxysettings::disableCredentials() {
  m_useCredentials = false;
  m_username.clear();
  m_password.clear();
}

QByteArray proxysettings::toData() const {
  QJsonObject o;
  o.insert(QStringLiteral("host"), m_host);
  o.insert(QStringLiteral("port"), m_port);
  o.insert(QStringLiteral("use_credentials"), m_useCredentials);
  o.insert(QStringLiteral("username"), m_username);
  o.insert(QStringLiteral("password"), m_password);
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Data that is not a JSON object gives empty texts, port 0 and no credentials, without reporting
// an error.
proxysettings proxysettings::fromData(const QByteArray& data) {
  const QJsonObject o = QJsonDocument::fromJson(data).object();
  proxysettings s;
  s.m_host = o.value(QStringLiteral("host")).toString();
  s.m_port = o.value(QStringLiteral("port")).toInt();
  s.m_useCredentials = o.value(QStringLiteral("use_credentials")).toBool();
  s.m_username = o.value(QStringLiteral("username")).toString();
  s.m_password = o.value(QStringLiteral("password")).toString();
  return s;
}

QNetworkProxy proxysettings::proxy() const {
  QNetworkProxy p(QNetworkProxy::HttpProxy, m_host, quint16(m_port & 0xffff));
  if (m_useCredentials) {
    p.setUser(m_username);
    p.setPassword(m_password);
  }
  return p;
}

void proxysettings::test(std::function<void(Error)> callback) {
  // The callback of an earlier test that is still pending is dropped here and never runs.
  QObject::disconnect(m_connection);
  // Deletion is deferred because the callback may release the last reference while the socket is
  // still emitting stateChanged, and the handler uses raw once more afterwards.
  auto socket = std::shared_ptr<QTcpSocket>(new QTcpSocket(), [](QTcpSocket* s) { s->deleteLater(); });
  m_socket = socket;
  socket->setProxy(proxy());
  QString host;
  quint16 port = 443;
  testTarget(&host, &port);

  // The handler has to disconnect itself, but its connection exists only once connect() has
  // returned; this shared holder is filled in then.
  auto connection = std::make_shared<QMetaObject::Connection>();
  QTcpSocket* raw = socket.get();
  *connection = QObject::connect(
      raw, &QAbstractSocket::stateChanged, raw,
      [raw, callback, connection](QAbstractSocket::SocketState state) {
        if (state != QAbstractSocket::ConnectedState && state != QAbstractSocket::UnconnectedState) return;
        // The first end reached is the answer; later state changes call nothing.
        QObject::disconnect(*connection);
        const Error result = state == QAbstractSocket::ConnectedState ? Error() : Error(raw->errorString());
        callback(result);
        raw->disconnectFromHost();
      },
      Qt::DirectConnection);
  m_connection = *connection;

  // The guard is the timer's context object, so the timeout is dropped once the guard is
  // destroyed. The weak pointer neither keeps the socket alive nor lets an old timer reach a newer
  // test's socket.
  if (!m_guard) m_guard = std::make_shared<QObject>();
  std::weak_ptr<QTcpSocket> weak = socket;
  QTimer::singleShot(s_timeLimitMs.load(), Qt::CoarseTimer, m_guard.get(), [weak] {
    // Aborting moves the socket to UnconnectedState, which runs the handler above and so reports
    // the failure.
    const auto s = weak.lock();
    if (s && s->state() == QAbstractSocket::ConnectingState) s->abort();
  });
  // Comes last, so that the proxy and the handler are in place before the first state change.
  socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}
