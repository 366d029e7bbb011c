#include "lib/shell-ext/shell.h"

#include <QMetaMethod>
#include <QPointer>
#include <atomic>

#include "lib/file-socket/peer.h"
#include "lib/shell-ext/shell-ext-net/readwriter.h"

namespace shellext {

namespace {
// Set once a failed connection has been logged, so that retries stay quiet until one works.
std::atomic<bool> g_failureLogged{false};
}  // namespace

request::request(QString path, Type type) : m_path(std::move(path)), m_timeout(200), m_type(type) { m_clock.start(); }

request::request(QString path) : m_path(std::move(path)), m_timeout(500), m_type(Generic) { m_clock.start(); }

int request::restartRequest() {
  m_clock.restart();
  m_timeout = 400 + 200 * m_restarts;
  ++m_restarts;
  return m_timeout;
}

shell_p::shell_p(shell* owner) : QObject(owner), m_shell(owner), m_log(MLogger::logger(QStringLiteral("shellp"))) {}

void shell_p::messageReceived(const net::Message& msg) {
  switch (msg.type()) {
    case 6:
      emit m_shell->command(msg.command().path, msg.command().command);
      break;
    case 3:
      m_shell->queryArrived(msg.pathQuery().path,
                            msg.pathQuery().type == net::PathQuery::Sync ? request::Sync : request::Backup);
      break;
    default:
      // Pings, pongs and anything the extension has no business sending are not answered.
      break;
  }
}

shell::shell(QObject* parent)
    : QObject(parent), m_dispatcher(new shell_p(this)), m_log(MLogger::logger(QStringLiteral("shell"))) {
  m_timer.setInterval(25);
  m_timer.setSingleShot(false);
  connect(&m_timer, &QTimer::timeout, this, &shell::timeout);
}

shell::~shell() {
  m_queue.clear();
  m_pending.clear();
  // The read-writer is the peer's child and goes with it.
  delete m_peer;
}

void shell::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&shell::pathRequest)) m_pathRequestConnected = true;
}

void shell::setExpectedUid(uint uid) {
  m_hasExpectedUid = true;
  m_expectedUid = uid;
}

bool shell::connectTo(const Filesocket::Address& address) {
  if (m_peer) return false;
  m_address = address;
  m_peer = new Filesocket::Peer(false);
  if (m_hasExpectedUid) m_peer->setExpectedUid(m_expectedUid);
  if (!m_peer->connectToServer(address)) {
    if (!g_failureLogged.exchange(true))
      m_log.trace(QStringLiteral("Unable to connect to shell %1 @ %2").arg(m_peer->errorString(), address.addr()));
    delete m_peer;
    m_peer = nullptr;
    return false;
  }
  g_failureLogged = false;
  m_log.trace(QStringLiteral("Connected"));
  m_rw = new net::ReadWriter(m_peer);
  m_rw->setReceiver(m_dispatcher);
  connect(m_rw, &net::ReadWriter::error, this, &shell::readError);
  connect(m_peer, &Filesocket::Peer::peerDisconnected, this, &shell::shell_disconnected);
  connect(m_peer, &Filesocket::Peer::frameRefused, this, &shell::frameRefused);
  return true;
}

void shell::disconnectFromServer() {
  if (!m_peer) return;
  m_peer->disconnect(this);
  if (!m_peer->disconnectFromServer()) m_log.warn(QStringLiteral("dc when not c"));
  m_peer->deleteLater();
  // The read-writer would go with the peer; it is dropped now so that nothing reaches it.
  delete m_rw;
  m_rw = nullptr;
  m_peer = nullptr;
}

void shell::shell_disconnected() {
  m_log.trace(QStringLiteral("Disconnected"));
  if (m_peer) {
    m_peer->disconnect(this);
    m_peer->deleteLater();
  }
  m_peer = nullptr;
  m_rw = nullptr;
  m_timer.stop();
  emit disconected();
}

void shell::frameRefused(QString why) { m_log.trace(QStringLiteral("Dropped received bytes: %1").arg(why)); }

void shell::readError(net::NetError err) { m_log.trace(QStringLiteral("Refused a message: %1").arg(err.message)); }

void shell::queryArrived(const QString& path, request::Type type) {
  // One look-up finds a duplicate or makes the new request's entry.
  const int before = m_pending.size();
  request& r = m_pending[path];
  if (m_pending.size() == before) {
    m_log.trace(QStringLiteral("Ignoring duplicate request %1").arg(path));
    return;
  }
  if (m_queue.size() >= MaxPending) {
    m_pending.remove(path);
    m_log.trace(QStringLiteral("Too many pending requests, not taking %1").arg(path));
    return;
  }
  r = request(path, type);
  m_queue.append(&r);
  if (m_requestReceiver) m_requestReceiver->pathRequested(&r);
  if (m_pathRequestConnected.load(std::memory_order_relaxed)) emit pathRequest(&r);
  // Started only when idle: restarting it with every request would keep a steady stream of
  // queries from ever timing out.
  if (!m_timer.isActive()) m_timer.start();
}

void shell::sendFailed(const net::NetError& err) {
  // A peer whose writes fail (it stopped reading and the backlog is full) is dropped; the
  // worker connects again later. Queued, since the caller is still in the middle of its pass.
  if (err.code == net::NetError::ChannelError && m_rw && !m_rw->isOpen())
    QMetaObject::invokeMethod(this, [this] { if (m_peer) shell_disconnected(); }, Qt::QueuedConnection);
}

void shell::pathResponse(QString path, net::PathState state) { answer(path, state); }

void shell::answer(const QString& path, net::PathState state) {
  if (!m_peer || !m_rw) {
    m_log.warn(QStringLiteral("GOT  not connected"));
    return;
  }
  const auto it = m_pending.find(path);
  if (it == m_pending.end()) {
    notify(path);
    return;
  }
  // The request goes whatever the send's result; it is taken out first, as the answer is sent
  // from the path given here.
  m_queue.removeOne(&it.value());
  m_pending.erase(it);
  const net::NetError err = m_rw->writer()->sendAnswer(path, state);
  if (err.code != net::NetError::NoError) {
    m_log.warn(QStringLiteral("error sending path response %1").arg(err.message));
    sendFailed(err);
  }
}

void shell::pathResponses(const PathAnswers& answers) {
  QPointer<Filesocket::Peer> peer(m_peer);
  if (peer) peer->setCorked(true);
  for (const auto& a : answers) answer(a.first, a.second);
  if (peer) peer->setCorked(false);
}

void shell::rootList(net::RootList rootlist) {
  if (!m_peer || !m_rw) {
    m_log.warn(QStringLiteral("SEND not connected"));
    return;
  }
  m_log.trace(QStringLiteral("Sending %1 roots").arg(rootlist.roots.size()));
  const net::NetError err = m_rw->api()->SendRootList(rootlist);
  if (err.code != net::NetError::NoError) sendFailed(err);
}

void shell::timeout() {
  if (m_pending.isEmpty()) {
    m_timer.stop();
    return;
  }
  // Without a peer nothing can be answered: wait for the next request rather than spin.
  if (!m_peer || !m_rw) {
    m_timer.stop();
    return;
  }
  while (!m_queue.isEmpty() && m_peer && m_rw) {
    request* oldest = m_queue.first();
    if (!oldest->hasTimedOut()) return;
    m_log.trace(QStringLiteral("GOT [TO/Working](%1) %2").arg(oldest->elapsed()).arg(oldest->path()));
    // By value: the path lives in the entry the answer removes.
    pathResponse(oldest->path(), net::Working);
  }
}

}  // namespace shellext
