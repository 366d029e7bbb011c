#pragma once

#include <QString>
#include <memory>

// The logging facade. Components log through named loggers ("MW", "MSDB", ...);
// the back end is log4cxx, configured once per process by InitLogging().
namespace MLogger {

// Values equal the log4j family's level numbers, so stored and configured levels keep meaning.
enum Level {
  NULL_INT = 0,
  ALL_INT = 32,
  TRACE_INT = 64,
  DEBUG_INT = 96,
  INFO_INT = 128,
  WARN_INT = 150,
  ERROR_INT = 182,
  FATAL_INT = 214,
  OFF_INT = 255,
};

// Flags of InitLogging.
enum OutputFlag { Console = 1, RollingFile = 2 };

// The level number unchanged for the nine known values, INFO (128) for any other.
int translate_level(Level level);

// Configures the root logger; false when the log folder cannot be made the user's private
// folder (0700) or the log file is not the user's own regular file (it is made 0600).
// Also writes the start-up lines on logger "Startup". Meant to run once per process: a second
// call adds further outputs.
bool InitLogging(int maxBackupIndex, int maxFileSize, QString path, MLogger::Level level, int flags);

// Closes and removes every output of the root logger, so that InitLogging starts afresh.
void ResetLogging();

// A named logger. Cheap to copy; loggers of the same name share one back-end logger.
class Logger {
 public:
  explicit Logger(const QString& name);
  ~Logger();
  Logger(const Logger&);
  Logger& operator=(const Logger&);

  QString name() const;

  void trace(const QString& message) const;
  void debug(const QString& message) const;
  void info(const QString& message) const;
  void warn(const QString& message) const;
  void error(const QString& message) const;
  void fatal(const QString& message) const;
  void log(Level level, const QString& message) const;

  bool isTraceEnabled() const;
  bool isDebugEnabled() const;
  bool isEnabledFor(Level level) const;

 private:
  struct Impl;
  std::shared_ptr<Impl> d;
};

// The logger of the given name.
Logger logger(const QString& name);

// The nested diagnostic context printed in every line of the calling thread.
class NDC {
 public:
  static void push(const QString& context);
  static void pop();
  static void clear();
};

}  // namespace MLogger
