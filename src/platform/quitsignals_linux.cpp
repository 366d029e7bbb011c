/*
 * Carries SIGTERM and SIGINT from the signal handler into the Qt event loop through a nonblocking
 * pipe: the handler writes the signal number as one byte, the socket notifier wakes, and readPipe
 * emits it. The pipe and the installed flag are process-wide, because a plain handler is given no
 * object.
 */
#include "platform/quitsignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {
namespace {

int g_pipe[2] = {-1, -1};
std::atomic<bool> g_installed{false};

extern "C" void onQuitSignal(int signo) {
  // The handler may interrupt code that is about to read errno.
  const int saved = errno;
  const unsigned char b = static_cast<unsigned char>(signo);
  // Nothing else is safe here; a full pipe already holds a request.
  if (g_pipe[1] >= 0) (void)!::write(g_pipe[1], &b, 1);
  errno = saved;
}

void setHandler(int signo, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(signo, &sa, nullptr);
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
  bool expected = false;
  if (!g_installed.compare_exchange_strong(expected, true)) return;
  if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    g_installed = false;
    return;
  }
  m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] { readPipe(); });
  // The handlers come last, once the pipe and its reader exist.
  setHandler(SIGTERM, onQuitSignal);
  setHandler(SIGINT, onQuitSignal);
}

QuitSignals::~QuitSignals() {
  if (!m_notifier) return;
  // The handlers go first, so that none writes to a closed pipe.
  setHandler(SIGTERM, SIG_DFL);
  setHandler(SIGINT, SIG_DFL);
  delete m_notifier;
  m_notifier = nullptr;
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
  g_installed = false;
}

void QuitSignals::readPipe() {
  unsigned char buf[16];
  for (;;) {
    const ssize_t n = ::read(g_pipe[0], buf, sizeof(buf));
    // An emptied pipe gives -1 here, which ends the loop.
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) emit quitRequested(int(buf[i]));
  }
}

}  // namespace Platform
