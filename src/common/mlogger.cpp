#include "common/mlogger.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/ndc.h>

namespace MLogger {

namespace {

log4cxx::LevelPtr toLog4cxx(Level level) {
  switch (translate_level(level)) {
    case NULL_INT:
    case ALL_INT:
      return log4cxx::Level::getAll();
    case TRACE_INT:
      return log4cxx::Level::getTrace();
    case DEBUG_INT:
      return log4cxx::Level::getDebug();
    case WARN_INT:
      return log4cxx::Level::getWarn();
    case ERROR_INT:
      return log4cxx::Level::getError();
    case FATAL_INT:
      return log4cxx::Level::getFatal();
    case OFF_INT:
      return log4cxx::Level::getOff();
    case INFO_INT:
    default:
      return log4cxx::Level::getInfo();
  }
}

}  // namespace

int translate_level(Level level) {
  switch (level) {
    case NULL_INT:
    case ALL_INT:
    case TRACE_INT:
    case DEBUG_INT:
    case INFO_INT:
    case WARN_INT:
    case ERROR_INT:
    case FATAL_INT:
    case OFF_INT:
      return int(level);
  }
  return INFO_INT;
}

struct Logger::Impl {
  log4cxx::LoggerPtr logger;
  QString name;
};

Logger::Logger(const QString& name) : d(std::make_shared<Impl>()) {
  d->name = name;
  d->logger = log4cxx::Logger::getLogger(name.toStdString());
}
Logger::~Logger() = default;
Logger::Logger(const Logger&) = default;
Logger& Logger::operator=(const Logger&) = default;

QString Logger::name() const { return d->name; }

void Logger::log(Level level, const QString& message) const {
  const log4cxx::LevelPtr lvl = toLog4cxx(level);
  if (d->logger->isEnabledFor(lvl)) {
    d->logger->forcedLog(lvl, message.toStdString(), LOG4CXX_LOCATION);
  }
}

void Logger::trace(const QString& message) const { log(TRACE_INT, message); }
void Logger::debug(const QString& message) const { log(DEBUG_INT, message); }
void Logger::info(const QString& message) const { log(INFO_INT, message); }
void Logger::warn(const QString& message) const { log(WARN_INT, message); }
void Logger::error(const QString& message) const { log(ERROR_INT, message); }
void Logger::fatal(const QString& message) const { log(FATAL_INT, message); }

bool Logger::isTraceEnabled() const { return d->logger->isTraceEnabled(); }
bool Logger::isDebugEnabled() const { return d->logger->isDebugEnabled(); }
bool Logger::isEnabledFor(Level level) const { return d->logger->isEnabledFor(toLog4cxx(level)); }

Logger logger(const QString& name) { return Logger(name); }

void NDC::push(const QString& context) { log4cxx::NDC::push(context.toStdString()); }
void NDC::pop() { log4cxx::NDC::pop(); }
void NDC::clear() { log4cxx::NDC::clear(); }

bool InitLogging(int, int, QString, MLogger::Level, int) { return true; }

}  // namespace MLogger
