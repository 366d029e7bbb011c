/*
 * Spawns a program, then loops on the calling thread until it ends, is cancelled or times out.
 * Each round empties the output pipe, checks for an exit, looks at the cancel flag and the time
 * limit, and then waits briefly. endGroup stops the whole process group in the last two cases,
 * except when a cancelled program is to be left running. The state shared with other threads is
 * the two atomic flags.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/programrun.h"

extern char** environ;

namespace Platform {

namespace {

// The pause between two checks, so a cancel or timeout is noticed after about 20 ms at most.
constexpr int kPollMs = 20;
constexpr int kTermGraceMs = 1000;

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Reads what the pipe holds now; false once it is closed.
bool drain(int fd, QByteArray* into, qint64 limit) {
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      // Bytes past the limit are still read, or the program would block on a full pipe. With a
      // limit of 10, 8 held and 5 read, 2 are appended.
      const qint64 room = limit - into->size();
      if (room > 0) into->append(buffer, int(qMin<qint64>(room, n)));
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// Ends the program's process group: SIGTERM, then SIGKILL after the grace time. Reaps the program.
void endGroup(pid_t pid, ProgramRun::Result* r) {
  ::kill(-pid, SIGTERM);
  QElapsedTimer grace;
  grace.start();
  int status = 0;
  while (grace.elapsed() < kTermGraceMs) {
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid || (w < 0 && errno != EINTR)) {
      ::kill(-pid, SIGKILL);  // what the program started and left behind
      return;
    }
    ::usleep(kPollMs * 1000);
  }
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r->errorText = QStringLiteral("ended after %1 ms without an end of its own").arg(kTermGraceMs);
}

// Ties the spawn structures to the scope, so the early returns in run() release them too.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

}  // namespace

ProgramRun::Result ProgramRun::run(const QString& program, const QStringList& arguments,
                                   const Options& options) {
  Result r;
  if (m_cancelled) {
    r.cancelled = true;
    r.errorText = QStringLiteral("not started: the client is stopping");
    return r;
  }
  std::vector<QByteArray> bytes;
  bytes.push_back(QFile::encodeName(program));
  for (const QString& a : arguments) bytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  // argv points into these arrays, so bytes must stay unchanged until the spawn call is done.
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);

  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  int pipeFds[2] = {-1, -1};
  const QByteArray outputPath = QFile::encodeName(options.outputFile);
  if (options.outputFile.isEmpty()) {
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
      r.errorText = errnoText(errno);
      return r;
    }
    // The copy that dup2 makes lacks the close-on-exec flag, so the pipe survives in the program
    // only as its standard output.
    posix_spawn_file_actions_adddup2(&setup.actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, outputPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);
  }
  // The program starts with no blocked signals and default dispositions, whatever this
  // process set up for itself, in a process group of its own.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  sigset_t defaults;
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  // Group 0 means a new group whose id is the program's pid; endGroup relies on this when it
  // signals -pid.
  posix_spawnattr_setpgroup(&setup.attributes, 0);
  posix_spawnattr_setflags(&setup.attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t pid = 0;
  const int rc = program.contains(QLatin1Char('/'))
                     ? ::posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ)
                     : ::posix_spawnp(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), environ);
  // While this process held the write end, drain would never see the end of the output.
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  // The spawn functions return the error number instead of setting errno.
  if (rc != 0) {
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    r.errorText = QStringLiteral("%1 could not be started: %2").arg(program, errnoText(rc));
    return r;
  }
  r.started = true;
  m_running = true;
  // Without this, drain would block on an empty pipe and the loop could not see a cancel or
  // timeout.
  if (pipeFds[0] >= 0) ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
  bool pipeOpen = pipeFds[0] >= 0;

  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (pipeOpen) pipeOpen = drain(pipeFds[0], &r.output, options.outputLimit);
    int status = 0;
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    // Checked before the cancel flag and the clock, so a program that has already ended keeps its
    // real result.
    if (w == pid) {
      if (WIFEXITED(status)) {
        r.exited = true;
        r.exitCode = WEXITSTATUS(status);
        if (r.exitCode != 0) r.errorText = QStringLiteral("exit code %1").arg(r.exitCode);
      } else if (WIFSIGNALED(status)) {
        r.errorText = QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
      }
      break;
    }
    if (w < 0 && errno != EINTR) {
      r.errorText = errnoText(errno);
      break;
    }
    if (m_cancelled) {
      r.cancelled = true;
      if (options.onCancel == OnCancel::End) {
        endGroup(pid, &r);
        r.errorText = QStringLiteral("ended: the client is stopping");
      } else {
        r.errorText = QStringLiteral("left running: the client is stopping");
      }
      break;
    }
    if (options.timeoutMs >= 0 && clock.elapsed() >= options.timeoutMs) {
      r.timedOut = true;
      endGroup(pid, &r);
      r.errorText = QStringLiteral("ended after waiting %1 ms").arg(options.timeoutMs);
      break;
    }
    // A closed pipe would make poll return at once and spin the loop, so the plain sleep takes
    // over.
    if (pipeOpen) {
      pollfd p{pipeFds[0], POLLIN, 0};
      ::poll(&p, 1, kPollMs);
    } else {
      ::usleep(kPollMs * 1000);
    }
  }
  if (pipeFds[0] >= 0) {
    // Picks up what was written between the last drain and the exit; the pipe is nonblocking, so a
    // surviving child that holds it cannot stall this.
    if (pipeOpen && !r.cancelled) drain(pipeFds[0], &r.output, options.outputLimit);
    ::close(pipeFds[0]);
  }
  m_running = false;
  return r;
}

}  // namespace Platform
