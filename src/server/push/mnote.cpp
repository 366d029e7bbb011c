/*
 * Keeps one WebSocket to the push service open in its own thread and passes its events to any
 * number of mnote clients. The connection gets credentials, opens the socket, sends a SUBSCRIBE
 * and treats the first text message as the answer to it; later ones are pongs or events. Failures
 * end in disconnected(), which starts the retry timer that leads back to start_if_not_started().
 * The socket, the timers and most flags belong to the push thread, so other threads reach them
 * through queued calls. The facade's intialize() creates the channel, create() attaches a client
 * and shutdown() closes it.
 */
#include "server/push/mnote.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QPointer>
#include <QSemaphore>
#include <QTimer>
#include <QTimerEvent>
#include <QWebSocket>

#include "auth/error.h"
#include "auth/store.h"
#include "auth/token.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "settings/servicehosts.h"

namespace MNote {

namespace {
MLogger::Logger mnoteLog() { return MLogger::logger(QStringLiteral("MNOTC")); }

const QString pingFrame = QStringLiteral("{\"PING\":\"Ok\"}");
// Compared with the whole incoming text, ignoring case, so a pong with other spacing would be
// handled as an event.
const QString pongFrame = QStringLiteral("{\"PONG\":\"ok\"}");
// How long shutdown waits for the close handshake and for the thread to end.
constexpr int shutdownCloseMs = 500;
constexpr int shutdownThreadMs = 1000;
// Frames are logged in part only: a log line is no place for a megabyte of server text.
constexpr int loggedFrameChars = 512;

// The numbers are Qt's QAbstractSocket::SocketState values; socket_state() passes 0 for a missing
// socket.
QString socket_state_name(int state) {
  switch (state) {
    case 0: return QStringLiteral("UnconnectedState");
    case 1: return QStringLiteral("HostLookupState");
    case 2: return QStringLiteral("ConnectingState");
    case 3: return QStringLiteral("ConnectedState");
    case 4: return QStringLiteral("BoundState");
    case 5: return QStringLiteral("ListeningState");
    case 6: return QStringLiteral("ClosingState");
    default: return QStringLiteral("Nope");
  }
}

// Signals and calls that cross threads need these types registered under the spelling used here.
// The static makes repeated calls cheap, so each entry point can call it.
void registerTypes() {
  static const bool done = [] {
    qRegisterMetaType<MNote::Credentials>("MNote::Credentials");
    qRegisterMetaType<std::shared_ptr<MNote::MNotification>>("std::shared_ptr<MNote::MNotification>");
    qRegisterMetaType<std::shared_ptr<MNote::subscription>>("std::shared_ptr<MNote::subscription>");
    return true;
  }();
  (void)done;
}

// conn and thread are set together by intialize() and cleared together by shutdown(), both under
// lock.
struct Channel {
  QMutex lock;
  std::shared_ptr<connection> conn;
  QThread* thread = nullptr;
  // Threads that did not stop in time, with their connections: never destroyed.
  QList<std::pair<QThread*, std::shared_ptr<connection>>> abandoned;
};
// Never destroyed: at exit the push thread may still run, and its connection with it.
Channel& channelState() {
  static Channel* c = new Channel;
  return *c;
}
}  // namespace

QString socket_state(QWebSocket* socket) { return socket_state_name(socket ? int(socket->state()) : 0); }

// Each part is encoded on its own, so a slash inside it can't add a path segment: user a/b with
// token t+1 gives /ws/a%2Fb/t%2B1.
QString Credentials::uri() const {
  return QStringLiteral("/ws/") + QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char('/') +
         QString::fromLatin1(QUrl::toPercentEncoding(token));
}

// Accepts an https address or a bare host and swaps the scheme for wss. Any other scheme gives an
// empty string, which the connection's constructor marks as insecure and never connects to.
QString pushBaseUrl() {
  QString host = ServiceHosts::host(QLatin1String(ServiceHosts::Push));
  if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    host = host.mid(8);
  else if (host.contains(QLatin1String("://")))
    return QString();
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host.isEmpty() ? QString() : QStringLiteral("wss://") + host;
}

// Counts the ticks that found a handshake still open. It is shared by all connections of the
// process and set back to 0 with each new attempt.
int connection::s_openingAttempts = 0;

// Runs in the creating thread, before the object is moved to the push thread, so no socket or
// timer may be made here.
connection::connection(QString userAgent, QString baseUrl, bool setupDone, CredentialsSource credentials,
                       Timing timing)
    : m_baseUrl(std::move(baseUrl)),
      m_userAgent(std::move(userAgent)),
      m_setupDone(setupDone),
      m_credentials(std::move(credentials)),
      m_timing(timing) {
  registerTypes();
  const qint64 now = Util::getmolvotimeofdayms();
  m_lastPingSent = now - m_timing.pingEveryMs;
  m_lastReceived = now - m_timing.pingEveryMs;
  const QUrl base(m_baseUrl, QUrl::TolerantMode);
  // The token travels in the address: only a TLS socket may carry it.
  m_insecure = !base.isValid() || base.scheme().compare(QLatin1String("wss"), Qt::CaseInsensitive) != 0 ||
               base.host().isEmpty();
  if (m_insecure) mnoteLog().warn(QStringLiteral("The push address is not a secure WebSocket address; not connecting"));
}

connection::~connection() { delete m_socket; }

void connection::poke() { QMetaObject::invokeMethod(this, "start_if_not_started", Qt::QueuedConnection); }

void connection::get_subscription() { QMetaObject::invokeMethod(this, "send_subscription", Qt::QueuedConnection); }

// Only sets the flag; the retry timer started by a deferred attempt finds it on its next tick.
void connection::setup_ok() { m_setupDone = true; }

// Locked because clients read the flag from their own threads while the push thread changes it.
bool connection::socket_is_connected() const {
  QMutexLocker locker(&m_mutex);
  return m_connected;
}

QString connection::socketState() const {
  // A blocking call into the own thread would deadlock, and one into a thread that is not running
  // would never return, so in those cases the text is built directly.
  if (QThread::currentThread() == thread() || !thread() || !thread()->isRunning()) return stateText();
  QString text;
  QMetaObject::invokeMethod(const_cast<connection*>(this), [this, &text] { text = stateText(); },
                            Qt::BlockingQueuedConnection);
  return text;
}

QString connection::stateText() const {
  QString s = QStringLiteral("State: ");
  s += (m_socket && m_socket->isValid()) ? QStringLiteral("Socket valid. ") : QStringLiteral("Socket invalid. ");
  s += QStringLiteral("State:") + socket_state(m_socket) + QLatin1Char(' ');
  s += socket_is_connected() ? QStringLiteral("Set:Connected. ") : QStringLiteral("Set:Disconnected. ");
  if (m_socketConnecting) s += QStringLiteral("Set:SocketConnecting. ");
  if (m_started) s += QStringLiteral("Set:Connecting. ");
  if (m_subscribed) s += QStringLiteral("Set:Subscribed. ");
  // A timer that is not running shows as -1.
  s += QStringLiteral("Timers rc[%1] p[%2] c[%3]. ").arg(m_retryTimer).arg(m_keepAliveTimer).arg(m_credentialsTimer);
  return s;
}

// Removes the address, token, user and host, raw and percent-encoded, from a text meant for the
// log. The full address goes first, so it is replaced as one piece before its parts are searched.
QString connection::redacted(QString text) const {
  const QString mark = QStringLiteral("<redacted>");
  const QStringList secrets{m_address.toString(QUrl::FullyEncoded), m_address.toString(),
                            m_inUse.token,
                            QString::fromLatin1(QUrl::toPercentEncoding(m_inUse.token)),
                            m_inUse.user,
                            QString::fromLatin1(QUrl::toPercentEncoding(m_inUse.user)),
                            m_address.host()};
  for (const QString& s : secrets)
    if (s.size() > 1) text.replace(s, mark);
  return text;
}

// -1 stands for no timer. A running timer is left alone, so repeated calls do not push its next
// tick back.
void connection::startTimerOnce(int& id, int ms) {
  if (id == -1) id = startTimer(ms, Qt::CoarseTimer);
}

void connection::killTimerIfRunning(int& id) {
  if (id != -1) killTimer(id);
  id = -1;
}

void connection::setConnected(bool on) {
  QMutexLocker locker(&m_mutex);
  m_connected = on;
}

void connection::timerEvent(QTimerEvent* event) {
  const int id = event->timerId();
  if (id == m_keepAliveTimer) {
    keepAlive();
  } else if (id == m_retryTimer || id == m_credentialsTimer) {
    start_if_not_started();
  } else {
    // A timer whose id is no longer kept would otherwise tick on for good.
    killTimer(id);
  }
}

// Entry for poke() and for the timers. m_started covers the time until the credentials arrive and
// is then cleared, so a tick during a slow handshake fetches credentials again and reaches the
// "Already connecting" count in connectToHost().
void connection::start_if_not_started() {
  if (m_disabled || m_stopping || m_insecure) return;
  if (!m_setupDone) {
    mnoteLog().trace(QStringLiteral("Setup not finished. deferring mnote connect"));
    startTimerOnce(m_retryTimer, m_timing.setupRetryMs);
    return;
  }
  if (socket_is_connected() || m_started) {
    mnoteLog().trace(QStringLiteral("Already started"));
    return;
  }
  mnoteLog().trace(QStringLiteral("start_if_not_started"));
  m_started = true;
  startTimerOnce(m_credentialsTimer, m_timing.credentialsMs);
  QPointer<connection> self(this);
  auto onCredentials = [self](QString user, QString token, bool ok, QString reason) {
    if (!self) return;
    // The reply may come from any thread; the rest happens in the connection's.
    QMetaObject::invokeMethod(self, [self, user, token, ok, reason] {
      // Checked again because a shutdown may have begun while this call was queued.
      if (!self || self->m_stopping) return;
      self->m_started = false;
      if (!ok || user.isEmpty() || token.isEmpty()) {
        mnoteLog().trace(QStringLiteral("error getting credentials %1").arg(reason));
        // No socket was lost, but this shares the path of a failed connection: the failure is
        // counted and the retry timer started.
        self->disconnected();
        return;
      }
      mnoteLog().trace(QStringLiteral("got credentials"));
      self->killTimerIfRunning(self->m_credentialsTimer);
      self->connectToHost(Credentials{user, token});
    }, Qt::QueuedConnection);
  };
  // Read and cleared in one step, so a refusal asks for fresh credentials once and not on each
  // later attempt.
  const bool refused = std::exchange(m_refused, false);
  // A source given by the creator takes precedence; the token store is then never loaded.
  if (m_credentials) {
    m_credentials([onCredentials](QString user, QString token, bool ok) { onCredentials(user, token, ok, QString()); },
                  refused);
    return;
  }
  if (!m_storeLoaded) {
    mnoteLog().trace(QStringLiteral("loading mauth store"));
    m_storeLoaded = true;
    m_store = mauth::store::create();
  }
  auto reply = [onCredentials](std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> err) {
    // A token counts only without an error object or with one that reports success.
    if (token && (!err || err->success()))
      onCredentials(token->username(), token->accesstoken(), true, QString());
    else
      onCredentials(QString(), QString(), false, err ? err->message() : QString());
  };
  // A refused token is not asked for again: the store refreshes it first.
  if (refused)
    m_store->authentication_error(reply);
  else
    m_store->get(reply);
}

void connection::connectToHost(Credentials credentials) {
  if (m_disabled) {
    emit client_disabled();
    return;
  }
  if (m_stopping || m_insecure) return;
  // One socket serves all attempts, so its signals are connected once.
  if (!m_socket) {
    mnoteLog().info(QStringLiteral("created"));
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13);
    // Limits what the server can make the client hold in memory for one message.
    m_socket->setMaxAllowedIncomingMessageSize(quint64(maxIncomingMessage));
    m_socket->setMaxAllowedIncomingFrameSize(quint64(maxIncomingMessage));
    connect(m_socket, &QWebSocket::connected, this, &connection::connected);
    connect(m_socket, &QWebSocket::disconnected, this, &connection::disconnected);
    connect(m_socket, &QWebSocket::binaryFrameReceived, this, &connection::binaryFrameReceived);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &connection::binaryMessageReceived);
    connect(m_socket, &QWebSocket::textFrameReceived, this, &connection::textFrameReceived);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &connection::textMessageReceived);
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this, &connection::error);
  }
  QUrl url(m_baseUrl, QUrl::TolerantMode);
  QString base = url.path(QUrl::FullyEncoded);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  // The credentials are already percent-encoded. Tolerant mode keeps those sequences, where the
  // default mode would encode their percent signs again. Trailing slashes of the base path were
  // cut first, so /push/ gives /push/ws/ and not a double slash.
  url.setPath(base + credentials.uri(), QUrl::TolerantMode);
  // The first three ticks during an open handshake (counts 0, 1 and 2) just wait. The fourth finds
  // 3 and aborts, and a later tick opens the socket anew.
  if (m_socketConnecting) {
    if (s_openingAttempts++ < 3) {
      mnoteLog().trace(QStringLiteral("Already connecting"));
      return;
    }
    m_socketConnecting = false;
    s_openingAttempts = 0;
    mnoteLog().trace(QStringLiteral("Failed connect. Disconnecting"));
    m_socket->abort();
    return;
  }
  // Kept so that redacted() knows which texts to remove.
  m_inUse = credentials;
  m_address = url;
  m_socketConnecting = true;
  s_openingAttempts = 0;
  // A handshake that never completes is given up by the later ticks ("Already connecting"),
  // so the ticks must run from the first attempt on.
  startTimerOnce(m_retryTimer, m_timing.retryMs);
  mnoteLog().trace(QStringLiteral("Connecting to websocket"));
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", m_userAgent.toLatin1());
  m_socket->open(request);
}

void connection::connected() {
  killTimerIfRunning(m_retryTimer);
  // Announced only when a loss was announced before, so clients hear nothing of short drops that
  // were repaired quietly. The first connection is not announced here either.
  if (m_announced) {
    m_announced = false;
    emit reconnected_to_host();
  }
  // Starts the wait for the subscription answer, which keepAlive() measures from this moment.
  m_lastReceived = Util::getmolvotimeofdayms();
  m_socketConnecting = false;
  m_started = false;
  m_disconnects = 0;
  setConnected(true);
  // Also watches for a subscription reply that never comes.
  startTimerOnce(m_keepAliveTimer, m_timing.keepAliveTickMs);
  mnoteLog().info(QStringLiteral("connected"));
  // Sent as soon as the socket is up, since the service's answer has to be the first text message.
  m_socket->sendTextMessage(QStringLiteral("{\"SUBSCRIBE\":{\"path\":\"%1\",\"UA\":\"%2\"}}")
                                .arg(QStringLiteral("ALL"), m_userAgent));
}

// Called for a lost socket and for missing credentials. The first two failures in a row are kept
// quiet unless the connection was refused; from the third on, each is announced. connected() sets
// the count back to 0.
void connection::disconnected() {
  const int taken = m_disconnects++;
  const QString why = m_socket ? redacted(m_socket->errorString()) : QString();
  if (taken < 2) {
    if (m_socket && m_socket->error() == QAbstractSocket::ConnectionRefusedError) {
      mnoteLog().info(QStringLiteral("disconnected: connection refused"));
      m_announced = true;
      emit disconnected_from_host();
    } else if (!m_socket) {
      mnoteLog().trace(QStringLiteral("no socket to disconnect. Probably an auth error"));
    } else {
      mnoteLog().trace(QStringLiteral("socket disconnnected [%1/%2] => %3").arg(m_disconnects).arg(3).arg(why));
    }
  } else {
    mnoteLog().trace(QStringLiteral("disconnected %1").arg(why));
    emit disconnected_from_host();
    m_announced = true;
  }
  m_lastReceived = Util::getmolvotimeofdayms();
  m_socketConnecting = false;
  m_started = false;
  // Makes the next text message count as a subscription answer again. m_lastEvent is kept, so that
  // answer can show what was missed.
  m_subscribed = false;
  setConnected(false);
  killTimerIfRunning(m_keepAliveTimer);
  // After a shutdown or once the service has disabled this client, no new attempt is planned.
  if (!m_stopping && !m_disabled) startTimerOnce(m_retryTimer, m_timing.retryMs);
}

void connection::error(QAbstractSocket::SocketError error) {
  mnoteLog().trace(QStringLiteral("error from socket: [%1] %2")
                  .arg(int(error))
                  .arg(m_socket ? redacted(m_socket->errorString()) : QString()));
}

// Starts the closing handshake; the socket's disconnected signal then runs disconnected(), which
// plans the retry.
void connection::closeSocket() {
  if (m_socket) m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

// Works in two phases. Until m_subscribed is set, the text must be a subscription answer, and
// anything else closes the socket. After that it is a pong or an event, and an invalid event is
// logged and dropped without closing.
void connection::textMessageReceived(const QString& data) {
  if (m_stopping) return;
  if (m_subscribed) {
    if (data.compare(pongFrame, Qt::CaseInsensitive) == 0) {
      m_lastReceived = Util::getmolvotimeofdayms();
      return;
    }
    auto note = std::make_shared<MNotification>(data.toUtf8());
    if (!note->isValid()) {
      mnoteLog().trace(QStringLiteral("Invalid event : %1").arg(data.left(loggedFrameChars)));
      return;
    }
    // Stored before the event is sent out, so a reconnect or send_subscription() starts from it.
    m_lastEvent = note->uuid();
    emit new_event(note);
    return;
  }
  const QByteArray bytes = data.toUtf8();
  m_current = subscription::fromData(bytes);
  if (!m_current->isValid()) {
    if (is_unautorized_error(bytes)) {
      mnoteLog().warn(QStringLiteral("Invalid credentials"));
      // The next attempt then asks the credentials source for a refreshed token.
      m_refused = true;
    } else if (is_client_disabled_error(bytes)) {
      mnoteLog().warn(QStringLiteral("Client has beed disabled. No further "));
      // Set before the socket closes, because disconnected() would otherwise start the retry timer
      // again.
      m_disabled = true;
      killTimerIfRunning(m_retryTimer);
      killTimerIfRunning(m_credentialsTimer);
      emit client_disabled();
    } else {
      mnoteLog().warn(QStringLiteral("Invalid subscription %1").arg(redacted(data.left(loggedFrameChars))));
    }
    closeSocket();
    return;
  }
  m_subscribed = true;
  startTimerOnce(m_keepAliveTimer, m_timing.keepAliveTickMs);
  m_lastPingSent = Util::getmolvotimeofdayms();
  mnoteLog().info(QStringLiteral("subscribed"));
  // Empty on the first subscription, when nothing can have been missed. After a reconnect, with A
  // the last event seen and C the service's latest, missed_events(A, C) tells clients which gap to
  // fill by other means; if both are A, nothing is sent.
  if (!m_lastEvent.isNull()) {
    if (m_lastEvent == m_current->last) {
      mnoteLog().trace(QStringLiteral("Reconnected @ %1").arg(m_lastEvent.toString()));
    } else {
      mnoteLog().trace(QStringLiteral("Reconnected @ %1 but last was %2").arg(m_current->last.toString(), m_lastEvent.toString()));
      emit missed_events(m_lastEvent, m_current->last);
    }
  }
  m_lastEvent = m_current->last;
  emit subscribed(m_current);
}

void connection::keepAlive() {
  const qint64 now = Util::getmolvotimeofdayms();
  if (!m_subscribed) {
    // A server that takes the socket but never answers the subscription would otherwise hold
    // the channel open and deaf for good.
    if (now > m_lastReceived + m_timing.pongTimeoutMs) {
      mnoteLog().info(QStringLiteral("subscription timeout"));
      // Gives the close a full timeout to take effect before the next try.
      m_lastReceived = now;
      closeSocket();
    }
    return;
  }
  // Ticks may come more often than pings are due. If pingEveryMs were 30000 and the last ping went
  // out at 100000, a tick at 130000 returns and one at 130001 goes on.
  if (now - m_timing.pingEveryMs <= m_lastPingSent) return;
  m_lastPingSent = now;
  // Pings only while the last pong is recent enough; otherwise the link is taken for dead and
  // closed, which leads to a reconnect.
  if (now <= m_lastReceived + m_timing.pongTimeoutMs) {
    if (m_socket) m_socket->sendTextMessage(pingFrame);
    return;
  }
  mnoteLog().info(QStringLiteral("ping timeout"));
  closeSocket();
}

// Sends nothing to the service. It repeats the current subscription to the clients, with the last
// event seen as its position. Because it is a signal, all connected clients get it, not just the
// one that asked. A new object is made since the old one may still be in clients' hands.
void connection::send_subscription() {
  if (!m_subscribed || !m_current) return;
  auto sub = std::make_shared<subscription>();
  sub->path = m_current->path;
  sub->last = m_lastEvent;
  m_current = sub;
  emit subscribed(sub);
}

// Must run in the connection's thread, which owns the timers and the socket. m_stopping comes
// first, so credentials that arrive late no longer open anything.
void connection::close_for_shutdown() {
  m_stopping = true;
  killTimerIfRunning(m_keepAliveTimer);
  killTimerIfRunning(m_retryTimer);
  killTimerIfRunning(m_credentialsTimer);
  m_store.reset();
  if (!m_socket) return;
  if (m_socket->state() == QAbstractSocket::ConnectedState) {
    // The service learns of a normal end rather than of a dropped link.
    QEventLoop loop;
    // The loop ends with the disconnected signal or after this time, whichever comes first.
    QTimer::singleShot(shutdownCloseMs, &loop, &QEventLoop::quit);
    connect(m_socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    // If close() has already finished, the quit came before the loop ran and would be lost,
    // leaving it to wait for the timer.
    if (m_socket->state() != QAbstractSocket::UnconnectedState) loop.exec();
  }
  // Cut off first, so that abort() does not run disconnected() on a connection being taken down.
  m_socket->disconnect(this);
  m_socket->abort();
  delete m_socket;
  m_socket = nullptr;
  setConnected(false);
}

// ---- the client facade ----

void mnote::intialize(const QString& userAgent, const QString& baseUrl, bool setupDone, CredentialsSource credentials,
                      Timing timing) {
  registerTypes();
  Channel& c = channelState();
  QMutexLocker locker(&c.lock);
  // An existing channel is kept and the new arguments are ignored; only shutdown() makes room for
  // another.
  if (c.conn) return;
  c.conn = std::make_shared<connection>(userAgent, baseUrl, setupDone, std::move(credentials), timing);
  c.thread = new QThread();
  c.thread->setObjectName(QStringLiteral("mnote"));
  // The move has to happen in the thread that made the connection. Calls queued before the thread
  // starts are carried out once its event loop runs.
  c.conn->moveToThread(c.thread);
  c.thread->start();
}

void mnote::configure(const QUrl& base, const QString& userAgent, std::function<void(CredentialsReply)> credentials,
                      int retryMs) {
  // Needed because intialize() does nothing while a channel exists. Clients made earlier stay
  // attached to the old connection.
  shutdown();
  Timing t;
  t.retryMs = retryMs;
  t.setupRetryMs = retryMs;
  intialize(userAgent, base.toString(QUrl::FullyEncoded), true,
            [credentials](CredentialsReply reply, bool) { credentials(std::move(reply)); }, t);
}

std::shared_ptr<mnote> mnote::create() {
  // Without a channel the client gets a null connection: its callbacks can be registered but are
  // never called by the channel.
  registerTypes();
  return std::make_shared<mnote>(channel());
}

void mnote::set_setup_ok() {
  if (auto conn = channel()) QMetaObject::invokeMethod(conn.get(), "setup_ok", Qt::QueuedConnection);
}

// Call this from a thread other than the push thread, which would wait for itself until the time
// ran out. The channel lock is held throughout, so create() blocks meanwhile.
void mnote::shutdown() {
  Channel& c = channelState();
  QMutexLocker locker(&c.lock);
  if (!c.conn) return;
  std::shared_ptr<connection> conn = std::move(c.conn);
  QThread* thread = std::exchange(c.thread, nullptr);
  // Close in the connection's own thread, waiting a bounded time for it to get there.
  auto done = std::make_shared<QSemaphore>();
  // The lambda owns the connection and the semaphore, so both outlive this function if the wait
  // below runs out.
  QMetaObject::invokeMethod(conn.get(), [conn, done] {
    conn->close_for_shutdown();
    done->release();
  }, Qt::QueuedConnection);
  // At most 500 + 1000 = 1500 ms for the close, then up to 1000 ms more for the thread, 2.5
  // seconds in all.
  const bool closed = done->tryAcquire(1, shutdownCloseMs + shutdownThreadMs);
  thread->quit();
  if (!closed || !thread->wait(shutdownThreadMs)) {
    mnoteLog().warn(QStringLiteral("The push thread did not stop in time; leaving it to the end of the process"));
    c.abandoned.append({thread, conn});
    return;
  }
  delete thread;
  // Clients may still hold the connection; its socket and timers are gone, so it may end anywhere.
}

std::shared_ptr<connection> mnote::channel() {
  Channel& c = channelState();
  QMutexLocker locker(&c.lock);
  return c.conn;
}

// The connection emits in the push thread, so Qt queues these signals into this client's own
// thread, where the callbacks run.
mnote::mnote(std::shared_ptr<connection> conn) : m_connection(std::move(conn)) {
  if (!m_connection) return;
  m_connected = m_connection->socket_is_connected();
  connection* c = m_connection.get();
  connect(c, &connection::new_event, this, &mnote::new_event);
  connect(c, &connection::disconnected_from_host, this, &mnote::websocket_disconnected);
  connect(c, &connection::reconnected_to_host, this, &mnote::websocket_connected);
  connect(c, &connection::subscribed, this, &mnote::new_subscription);
  connect(c, &connection::client_disabled, this, &mnote::client_disabled);
}

mnote::~mnote() = default;

void mnote::watch(note_callback onNote) {
  // Opens the connection if needed. The callback is added afterwards, but events are queued to
  // this client's thread, so none is delivered before watch() returns there.
  if (m_connection) m_connection->poke();
  if (onNote) m_onNote.append(std::move(onNote));
}

void mnote::watch(note_callback onNote, subscription_callback onSubscription) {
  if (m_connection) m_connection->poke();
  if (onNote) m_onNote.append(std::move(onNote));
  if (onSubscription) m_onSubscription.append(std::move(onSubscription));
  // On a channel that is already subscribed this brings the current state at once; otherwise it
  // does nothing and the callback runs when the subscription succeeds.
  if (m_connection) m_connection->get_subscription();
}

// Does not poke the connection, so a filter alone opens nothing; some client has to call watch().
void mnote::filter(SubEventType subType, note_callback onNote) {
  if (onNote) m_filters.append({subType, std::move(onNote)});
}

void mnote::websocket_connected() {
  m_connected = true;
  emit reconnected_to_host();
}

void mnote::websocket_disconnected() {
  m_connected = false;
  emit disconnected_from_host();
}

void mnote::new_subscription(std::shared_ptr<subscription> sub) {
  // Needed for the first connection, for which no reconnect signal comes.
  m_connected = true;
  // A callback may register more: walk a copy.
  const auto callbacks = m_onSubscription;
  for (const auto& cb : callbacks) cb(sub);
}

void mnote::new_event(std::shared_ptr<MNotification> event) {
  if (!event) return;
  const auto callbacks = m_onNote;
  for (const auto& cb : callbacks) cb(event);
  // Copied after the general callbacks have run, so a filter that one of them adds already sees
  // this event.
  const auto filters = m_filters;
  for (const auto& f : filters)
    if (f.first == event->eventSubType()) f.second(event);
}

}  // namespace MNote
