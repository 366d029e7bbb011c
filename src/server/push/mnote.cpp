#include "server/push/mnote.h"

#include <QMetaObject>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

#include "common/mlogger.h"

Q_DECLARE_METATYPE(std::shared_ptr<MNote::MNotification>)
Q_DECLARE_METATYPE(std::shared_ptr<MNote::subscription>)

namespace MNote {

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("MNOTC")); }

struct Channel {
  QMutex lock;
  QThread* thread = nullptr;
  connection* conn = nullptr;
};
Channel& channelState() {
  static Channel c;
  return c;
}

void registerTypes() {
  static bool done = [] {
    qRegisterMetaType<std::shared_ptr<MNote::MNotification>>("std::shared_ptr<MNote::MNotification>");
    qRegisterMetaType<std::shared_ptr<MNote::subscription>>("std::shared_ptr<MNote::subscription>");
    return true;
  }();
  (void)done;
}
}  // namespace

connection::connection(QUrl base, QString userAgent, CredentialsSource credentials)
    : m_base(std::move(base)), m_userAgent(std::move(userAgent)), m_credentials(std::move(credentials)) {}

connection::~connection() { delete m_socket; }

void connection::start() {
  if (m_stopped || m_started || m_socket) return;
  m_started = true;
  QPointer<connection> self(this);
  m_credentials([self](QString user, QString token, bool ok) {
    if (!self) return;
    QMetaObject::invokeMethod(self, [self, user, token, ok] {
      if (!self) return;
      self->m_started = false;
      if (!ok) {
        log().trace(QStringLiteral("error getting credentials"));
        self->scheduleRetry();
        return;
      }
      self->connectWith(user, token);
    }, Qt::QueuedConnection);
  });
}

void connection::stopConnection() {
  m_stopped = true;
  if (m_socket) {
    m_socket->disconnect(this);
    m_socket->abort();
    delete m_socket;
    m_socket = nullptr;
  }
}

void connection::connectWith(const QString& user, const QString& token) {
  if (m_stopped) return;
  m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13);
  connect(m_socket, &QWebSocket::connected, this, &connection::onConnected);
  connect(m_socket, &QWebSocket::disconnected, this, &connection::onDisconnected);
  connect(m_socket, &QWebSocket::textMessageReceived, this, &connection::onText);
  QUrl url = m_base;
  QString base = url.path();
  while (base.endsWith('/')) base.chop(1);
  // The token is part of the address by the service's design; it is never logged.
  url.setPath(base + QStringLiteral("/ws/") + user + '/' + token);
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", m_userAgent.toLatin1());
  log().trace(QStringLiteral("Connecting to websocket"));
  m_socket->open(request);
}

void connection::onConnected() {
  if (m_lostOnce) emit reconnected_to_host();
  log().info(QStringLiteral("connected"));
  m_subscribed = false;
  const QString frame = QStringLiteral("{\"SUBSCRIBE\":{\"path\":\"ALL\",\"UA\":\"%1\"}}").arg(m_userAgent);
  m_socket->sendTextMessage(frame);
}

void connection::onDisconnected() {
  log().info(QStringLiteral("disconnected"));
  if (m_socket) {
    m_socket->deleteLater();
    m_socket = nullptr;
  }
  m_subscribed = false;
  if (!m_lostOnce) {
    m_lostOnce = true;
    emit disconnected_from_host();
  }
  scheduleRetry();
}

void connection::scheduleRetry() {
  if (m_stopped) return;
  QTimer::singleShot(m_retryMs, this, &connection::start);
}

void connection::onText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  if (m_subscribed) {
    if (text.compare(QLatin1String("{\"PONG\":\"ok\"}"), Qt::CaseInsensitive) == 0) return;
    auto note = std::make_shared<MNotification>(bytes);
    if (!note->isValid()) {
      log().trace(QStringLiteral("Invalid event : %1").arg(text.left(512)));
      return;
    }
    m_lastEvent = note->uuid();
    emit new_event(note);
    return;
  }
  auto sub = subscription::fromData(bytes);
  if (!sub->isValid()) {
    log().warn(QStringLiteral("Invalid subscription %1").arg(text.left(512)));
    m_socket->close();
    return;
  }
  m_subscribed = true;
  m_current = sub;
  m_lastEvent = sub->last;
  log().info(QStringLiteral("subscribed"));
  emit subscribed(sub);
}

void connection::send_subscription() {
  if (m_current && m_subscribed) emit subscribed(m_current);
}

mnote::mnote() { registerTypes(); }

mnote::~mnote() = default;

std::shared_ptr<mnote> mnote::create() { return std::shared_ptr<mnote>(new mnote()); }

void mnote::watch(note_callback onNote, subscription_callback onSubscription) {
  m_onNote = std::move(onNote);
  m_onSubscription = std::move(onSubscription);
  connection* conn = channel();
  if (!conn) return;
  // Queued into this handle's thread; the handle's lifetime ends the connections.
  connect(conn, &connection::new_event, this, [this](std::shared_ptr<MNotification> n) {
    if (m_onNote) m_onNote(n);
  }, Qt::QueuedConnection);
  connect(conn, &connection::subscribed, this, [this](std::shared_ptr<subscription> s) {
    if (m_onSubscription) m_onSubscription(s);
  }, Qt::QueuedConnection);
  QMetaObject::invokeMethod(conn, "send_subscription", Qt::QueuedConnection);
}

void mnote::configure(const QUrl& base, const QString& userAgent, CredentialsSource credentials, int retryMs) {
  registerTypes();
  shutdown();
  Channel& c = channelState();
  QMutexLocker locker(&c.lock);
  c.thread = new QThread();
  c.thread->setObjectName(QStringLiteral("mnote"));
  c.conn = new connection(base, userAgent, std::move(credentials));
  c.conn->setRetryInterval(retryMs);
  c.conn->moveToThread(c.thread);
  c.thread->start();
  QMetaObject::invokeMethod(c.conn, "start", Qt::QueuedConnection);
}

void mnote::shutdown() {
  Channel& c = channelState();
  QMutexLocker locker(&c.lock);
  if (!c.thread) return;
  QMetaObject::invokeMethod(c.conn, "stopConnection", Qt::BlockingQueuedConnection);
  c.thread->quit();
  c.thread->wait();
  delete c.conn;
  delete c.thread;
  c.thread = nullptr;
  c.conn = nullptr;
}

connection* mnote::channel() {
  Channel& c = channelState();
  QMutexLocker locker(&c.lock);
  return c.conn;
}

}  // namespace MNote
