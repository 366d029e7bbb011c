/*
 * Repeats a reachability ping until one succeeds. handle() starts the first ping, start_ping()
 * runs it on a pool thread, and the pong comes back through the future watcher to resultReadyAt(),
 * which either finishes or arms a retry. Two timers drive the later pings: one overtakes a ping
 * that hangs, the other follows a failure. The worker gets copies of what it needs, so m_pings and
 * the timers stay out of its reach and need no lock.
 */
#include "app/networkdownexceptionhandler.h"

#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include "common/mlogger.h"
#include "common/net.h"
#include "gui/tray/mwsystemtray.h"

namespace {
MLogger::Logger ndLog() { return MLogger::logger(QStringLiteral("NDEH")); }

// The service's ping host, port 80 unless the settings say otherwise.
NetworkDownExceptionHandler::PingFunction defaultPing() {
  return [](QString* error) {
    const Net::PingConfig config = Net::pingConfig();
    const Net::PingResult result = Net::http_ping(config.host.toLatin1().constData(), config.port);
    if (!result.success && error) *error = result.error;
    return result.success;
  };
}
}  // namespace

NetworkDownExceptionHandler::NetworkDownExceptionHandler(QObject* parent)
    : ExceptionHandler(QStringLiteral("NetworkDownExceptionHandler"), parent),
      m_watcher(new QFutureWatcher<Pong>(this)),
      m_ping(defaultPing()) {
  m_pingTimer.setInterval(PingTimerInterval);
  m_retryTimer.setSingleShot(true);
  connect(&m_retryTimer, &QTimer::timeout, this, &NetworkDownExceptionHandler::start_ping);
  connect(m_watcher, &QFutureWatcher<Pong>::resultReadyAt, this, &NetworkDownExceptionHandler::resultReadyAt);
  connect(
      &m_pingTimer, &QTimer::timeout, this,
      [this] {
        // With no ping in flight the tick does nothing, as the retry timer then sends the next
        // one.
        if (!m_pings.isEmpty()) start_ping();
      },
      Qt::DirectConnection);
  // This affects every user of the shared pool; pings that hang must not starve the others.
  QThreadPool::globalInstance()->setMaxThreadCount(2 * QThread::idealThreadCount());
}

bool NetworkDownExceptionHandler::canHandle(const Exception* e) {
  return e && e->type == Exception::ExceptionTypeNetworkDown;
}

void NetworkDownExceptionHandler::handle(Exception* e) {
  if (!m_pings.isEmpty()) {
    ndLog().warn(QStringLiteral("Already handling"));
    return;
  }
  ++m_handling;
  ndLog().trace(QStringLiteral("Handling NetworkDownErrorException exception"));
  m_exception = e;
  if (MWSystemTray* tray = Tray::ComponentPointer()) tray->setOffline(MWSystemTray::Network, true);
  start_ping();
}

bool NetworkDownExceptionHandler::hasException(Exception::ExceptionType type) const {
  // The ping timer runs from the first ping to the first success, so this stays true between a
  // failed ping and its retry, when m_pings can be empty.
  return type == Exception::ExceptionTypeNetworkDown && m_pingTimer.isActive();
}

void NetworkDownExceptionHandler::setPingFunction(PingFunction ping) { m_ping = std::move(ping); }

void NetworkDownExceptionHandler::setIntervals(int pingTimerMs, int resultDelayMs) {
  m_pingTimer.setInterval(pingTimerMs);
  m_resultDelay = resultDelayMs;
}

void NetworkDownExceptionHandler::start_ping() {
  if (!m_pingTimer.isActive()) m_pingTimer.start();
  const Ping ping{++m_pingCounter, m_handling};
  const PingFunction function = m_ping;
  // Touches no member: the pong comes back through the future.
  m_watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [ping, function] {
    QElapsedTimer clock;
    clock.start();
    ndLog().trace(QStringLiteral("[%1]Ping").arg(ping.number));
    QString error;
    // An empty function counts as a failed ping with no error text.
    const bool reached = function && function(&error);
    if (reached) {
      ndLog().trace(QStringLiteral("[%1]Ping ok in %2ms").arg(ping.number).arg(clock.elapsed()));
    } else {
      ndLog().trace(
          QStringLiteral("[%1]Ping fail in %2ms [%3]").arg(ping.number).arg(clock.elapsed()).arg(error));
    }
    return Pong{ping.number, ping.handling, reached};
  }));
  // The pong arrives through the event loop, so this entry is in place before resultReadyAt()
  // looks for it. An overtaken ping is no longer watched, so its entry stays until a success
  // clears the table.
  m_pings.insert(ping.number, ping);
}

void NetworkDownExceptionHandler::resultReadyAt(int idx) {
  // The watcher may already watch a newer ping; never block on one that is still running.
  if (!m_watcher->future().isResultReadyAt(idx)) return;
  const Pong pong = m_watcher->resultAt(idx);
  if (!m_pings.contains(pong.number)) {
    ndLog().trace(QStringLiteral("No such ping for pong %1").arg(pong.number));
    return;
  }
  m_pings.remove(pong.number);
  if (pong.reached) {
    m_pingTimer.stop();
    // A retry may still be armed: ping 1 hangs, ping 2 fails at 16 s, and ping 3, sent by the 20 s
    // tick, succeeds before the retry due at 21 s. Left running, it would start the pinging again.
    m_retryTimer.stop();
    // Entries of pings that hung would otherwise make handle() turn away the next exception.
    m_pings.clear();
    ndLog().trace(QStringLiteral("[%1]Pong").arg(pong.number));
    QTimer::singleShot(m_resultDelay, this, [this] { emit outcome(ExceptionFixed); });
  } else if (!m_retryTimer.isActive()) {
    m_retryTimer.start(m_resultDelay);
  }
}
