#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

namespace Platform {

// Runs a program and waits for it on the calling thread. The program is started directly with
// its argument list, never through a shell command line, so an argument with spaces, quotes or
// shell characters reaches it as one unchanged argument. Its standard input is /dev/null, its
// error output is the client's own. It runs in a process group of its own, so ending it also
// ends what it started.
//
// cancel() may be called from any thread while run() waits: the wait ends at once, and what
// runs is ended (SIGTERM, SIGKILL a second later) or, for a program that must outlive this
// client, left running. After cancel() nothing starts any more.
class ProgramRun {
 public:
  enum class OnCancel {
    End,           // the program and its process group are ended
    LeaveRunning,  // the wait ends; the program goes on by itself
  };

  struct Options {
    // Standard output goes to this file, made or emptied first (mode 0600); when empty it is
    // collected in Result::output, up to outputLimit bytes (the rest is read and dropped).
    QString outputFile;
    qint64 outputLimit = 1 << 20;
    // Milliseconds to wait before the program is ended as timed out; -1 waits until it ends.
    int timeoutMs = -1;
    OnCancel onCancel = OnCancel::End;
  };

  struct Result {
    bool started = false;
    bool exited = false;  // ended by itself with an exit code (not by a signal)
    int exitCode = -1;
    bool timedOut = false;
    bool cancelled = false;
    QByteArray output;
    QString errorText;  // why it did not start, or how it ended when not with code 0
    bool succeeded() const { return exited && exitCode == 0 && !timedOut && !cancelled; }
  };

  ProgramRun() = default;
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // A program without "/" is looked for in PATH.
  Result run(const QString& program, const QStringList& arguments, const Options& options);
  Result run(const QString& program, const QStringList& arguments) {
    return run(program, arguments, Options());
  }

  // Any thread.
  void cancel() { m_cancelled = true; }
  bool isCancelled() const { return m_cancelled; }
  bool isRunning() const { return m_running; }

 private:
  std::atomic<bool> m_cancelled{false};
  std::atomic<bool> m_running{false};
};

}  // namespace Platform
