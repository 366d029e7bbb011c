/*
 * Runs an Xvfb server as a child process and points the environment at it. The server writes its
 * display number into a pipe, and only once that has been read are its process id kept, its end
 * registered with atexit and the variables set. A later call finds the process id and returns at
 * once.
 */
#include "xvfbdisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace MolvoTest {

namespace {

pid_t g_server = 0;

void endServer() {
  if (g_server <= 0) return;
  ::kill(g_server, SIGTERM);
  ::waitpid(g_server, nullptr, 0);
  g_server = 0;
}

}  // namespace

bool useXvfb(QString* why) {
  if (g_server > 0) return true;
  auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (::access("/usr/bin/Xvfb", X_OK) != 0) return fail(QStringLiteral("Xvfb is not installed"));
  int fds[2];
  if (::pipe(fds) != 0) return fail(QStringLiteral("no pipe"));
  const pid_t pid = ::fork();
  if (pid < 0) return fail(QStringLiteral("no fork"));
  // The death signal outlasts execv, so the server also goes when the program ends without running
  // its atexit handlers.
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::close(fds[0]);
    char fd[16];
    std::snprintf(fd, sizeof fd, "%d", fds[1]);
    const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", fd,    "-screen",  "0",
                          "1280x1024x24",  "-nolisten",  "tcp", "-noreset", nullptr};
    ::execv(argv[0], const_cast<char**>(argv));
    ::_exit(127);
  }
  ::close(fds[1]);
  QByteArray number;
  QElapsedTimer t;
  t.start();
  // The number may come in pieces, so reading goes on to the newline: "99\n" becomes DISPLAY
  // ":99". End of file means the server has gone.
  while (t.elapsed() < 20000 && !number.contains('\n')) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char c[32];
    const ssize_t n = ::read(fds[0], c, sizeof c);
    if (n <= 0) break;
    number.append(c, int(n));
  }
  ::close(fds[0]);
  number = number.trimmed();
  if (number.isEmpty()) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return fail(QStringLiteral("Xvfb did not start"));
  }
  g_server = pid;
  std::atexit(endServer);
  qputenv("DISPLAY", ":" + number);
  qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}

}  // namespace MolvoTest
