#include "lib/shell-ext/shellmanagerworker.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "lib/shell-ext/shell.h"

ShellmanagerWorker::ShellmanagerWorker(QString userName)
    : AbstractManagerWorker(nullptr), m_userName(std::move(userName)), m_log(MLogger::logger(QStringLiteral("SHEXTMW"))) {
  qRegisterMetaType<shellext::net::PathState>("shellext::net::PathState");
}

ShellmanagerWorker::~ShellmanagerWorker() {
  delete m_roots;
  // Only a worker whose thread never ran (or has ended) is destroyed; the shell ended with it.
  delete m_shell;
}

void ShellmanagerWorker::pathResponse(QString path, shellext::net::PathState state) {
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    if (m_answers.size() >= MaxAnswers) {
      m_log.trace(QStringLiteral("Dropping the answer for %1: too many waiting").arg(m_answers.first().first));
      m_answers.removeFirst();
    }
    m_answers.append(qMakePair(std::move(path), state));
  }
  // The answer leaves at once, not at the next tick; one tick asked for takes every answer
  // queued before it runs.
  if (!m_tickAsked.exchange(true)) QMetaObject::invokeMethod(this, "tick", Qt::QueuedConnection);
}

void ShellmanagerWorker::addRoots(shellext::net::RootList* list) {
  std::lock_guard<std::mutex> lock(*queueLock);
  delete m_roots;
  m_roots = list;
}

void ShellmanagerWorker::connectToShell() {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_connect = true;
}

void ShellmanagerWorker::disconnectFromShell() {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_connect = false;
}

void ShellmanagerWorker::setAddress(const Filesocket::Address& address) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_address = address;
}

void ShellmanagerWorker::setConnectInterval(int ms) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_connectInterval = ms;
}

void ShellmanagerWorker::setExpectedUid(uint uid) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_hasExpectedUid = true;
  m_expectedUid = uid;
}

shellext::PathAnswers ShellmanagerWorker::takeAnswers() {
  std::lock_guard<std::mutex> lock(*queueLock);
  return std::exchange(m_answers, {});
}

std::unique_ptr<shellext::net::RootList> ShellmanagerWorker::takeRoots() {
  std::lock_guard<std::mutex> lock(*queueLock);
  return std::unique_ptr<shellext::net::RootList>(std::exchange(m_roots, nullptr));
}

int ShellmanagerWorker::queuedAnswers() const {
  std::lock_guard<std::mutex> lock(*queueLock);
  return m_answers.size();
}

bool ShellmanagerWorker::hasQueuedRoots() const {
  std::lock_guard<std::mutex> lock(*queueLock);
  return m_roots != nullptr;
}

int ShellmanagerWorker::connectionAttempts() const {
  std::lock_guard<std::mutex> lock(*queueLock);
  return m_attempts;
}

void ShellmanagerWorker::schedule() {
  m_tickAsked = false;
  if (!processConnection()) return;
  processRoots();
  processResponses();
}

bool ShellmanagerWorker::processConnection() {
  Filesocket::Address address;
  int interval;
  bool hasUid;
  uint uid;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    if (!m_connect) return false;
    if (m_shell) return true;
    interval = m_connectInterval;
    if (m_lastAttempt.isValid() && m_lastAttempt.elapsed() < interval) return false;
    m_lastAttempt.start();
    address = m_address;
    hasUid = m_hasExpectedUid;
    uid = m_expectedUid;
    if (address.addr().isEmpty()) return false;
    ++m_attempts;
  }
  // No new socket while the process is ending: the objects it needs are going away.
  if (!QCoreApplication::instance() || QCoreApplication::closingDown()) return false;
  // The attempt blocks for up to 2000 ms; the manager's calls meanwhile only queue, as the
  // queue lock is not held here.
  auto* s = new shellext::shell(nullptr);
  if (hasUid) s->setExpectedUid(uid);
  if (!s->connectTo(address)) {
    delete s;
    return false;
  }
  m_shell = s;
  connect(s, &shellext::shell::command, this, &ShellmanagerWorker::shell_command);
  s->setRequestReceiver(this);
  connect(s, &shellext::shell::disconected, this, &ShellmanagerWorker::shell_disconnected);
  emit connectedToShell();
  return true;
}

void ShellmanagerWorker::processRoots() {
  shellext::net::RootList* list = nullptr;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    if (!m_shell) return;
    std::swap(list, m_roots);
  }
  if (!list) return;
  m_shell->rootList(*list);
  delete list;
}

void ShellmanagerWorker::processResponses() {
  shellext::PathAnswers answers;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    if (!m_shell) return;
    answers.swap(m_answers);
  }
  // The shell is not called under the queue lock: what it does may not wait for the manager.
  if (m_shell) m_shell->pathResponses(answers);
}

bool ShellmanagerWorker::readyToStop() {
  if (m_shell && m_shell->connected()) {
    m_shell->disconnectFromServer();
    dropShell();
  }
  return true;
}

void ShellmanagerWorker::threadFinishing() {
  // The shell and its socket belong to this thread; they end with it, also after an immediate
  // stop. The next start connects afresh.
  delete m_shell;
  m_shell = nullptr;
}

void ShellmanagerWorker::dropShell() {
  if (!m_shell) return;
  m_shell->disconnect(this);
  m_shell->setRequestReceiver(nullptr);
  m_shell->deleteLater();
  m_shell = nullptr;
}

void ShellmanagerWorker::shell_command(QString path, QString cmd) {
  // The path is passed on as the extension named it: on this system a backslash is part of a
  // name, and turning it into a separator would name another file.
  emit command(cmd, path);
}

void ShellmanagerWorker::shell_disconnected() {
  m_log.trace(QStringLiteral("shell disconnected"));
  // The shell is still inside its own signal: it is let go, and deleted once that returns.
  dropShell();
}

void ShellmanagerWorker::shell_pathRequest(shellext::request* request) {
  emit pathRequest(request->path(), request->type() == shellext::request::Sync);
}
