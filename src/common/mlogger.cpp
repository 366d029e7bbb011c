#include "common/mlogger.h"

#include <log4cxx/consoleappender.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/mdc.h>
#include <log4cxx/patternlayout.h>
#include <log4cxx/rolling/rollingfileappender.h>
#include <log4cxx/spi/loggerrepository.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QStringList>
#include <QSysInfo>
#include <mutex>
#include <vector>

#include "platform/osinfo.h"
#include "platform/ownfile.h"
#include "platform/privatefolder.h"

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

log4cxx::LogString ls(const QString& text) { return text.toStdString(); }

// Time stamp, [thread name], level, logger name, nested context, " - ", message.
const char kLayoutPattern[] = "%d{ISO8601} [%T] %-5p %c %X{ndc} - %m%n";
const log4cxx::LogString kContextKey = "ndc";

// Keeps log4cxx from configuring itself from files it happens to find in the working
// folder: only InitLogging decides where lines go.
// log4cxx 1.0 frees a rolling policy through the wrong type (its private data lacks a
// virtual destructor). The policies are few and small, so they are simply never freed.
void keepForever(std::shared_ptr<void> object) {
  static QMutex lock;
  static auto* kept = new std::vector<std::shared_ptr<void>>();
  QMutexLocker locker(&lock);
  kept->push_back(std::move(object));
}

// Log lines hold user names and paths: a log file is the user's alone. The file is made (or
// narrowed) to 0600 before the appender opens it, and again each time the appender opens a
// file after a roll, before the first line goes in.
bool makePrivateFile(const QString& path) {
  const Platform::OwnFile f = Platform::openOwnFile(path, Platform::OwnFileMode::OpenOrCreate);
  if (!f.ok()) return false;
  const bool narrowed = Platform::setDescriptorMode(f.fd, 0600);
  Platform::closeDescriptor(f.fd);
  return narrowed;
}

class PrivateRollingFileAppender : public log4cxx::rolling::RollingFileAppender {
 protected:
  log4cxx::helpers::WriterPtr createWriter(log4cxx::helpers::OutputStreamPtr& os) override {
    // Called with the file just opened and nothing written to it yet.
    makePrivateFile(QString::fromStdString(getFile()));
    return log4cxx::rolling::RollingFileAppender::createWriter(os);
  }
};

void claimConfiguration() {
  static std::once_flag once;
  std::call_once(once, [] { log4cxx::LogManager::getLoggerRepository()->setConfigured(true); });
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
  claimConfiguration();
  d->logger = log4cxx::Logger::getLoggerLS(ls(name));
}
Logger::~Logger() = default;
Logger::Logger(const Logger&) = default;
Logger& Logger::operator=(const Logger&) = default;

QString Logger::name() const { return d->name; }

void Logger::log(Level level, const QString& message) const {
  const log4cxx::LevelPtr lvl = toLog4cxx(level);
  if (d->logger->isEnabledFor(lvl)) {
    d->logger->forcedLogLS(lvl, ls(message), LOG4CXX_LOCATION);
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

// The context is kept here and handed to log4cxx as a mapped value: its own nested context
// prints "null" when empty, where our lines show nothing.
namespace {
thread_local QStringList t_context;

// The distribution and its version as os-release names them ("Debian GNU/Linux 12 (bookworm)"),
// with the kernel's version beside it.
QString systemDescription() {
  bool ok = false;
  QHash<QString, QString> release = Platform::readOsRelease(QStringLiteral("/etc/os-release"), &ok);
  if (!ok) release = Platform::readOsRelease(QStringLiteral("/usr/lib/os-release"), &ok);
  QString name = release.value(QStringLiteral("PRETTY_NAME"));
  if (name.isEmpty()) {
    name = QStringList{release.value(QStringLiteral("NAME")), release.value(QStringLiteral("VERSION"),
                                                                            release.value(QStringLiteral("VERSION_ID")))}
               .join(QLatin1Char(' '))
               .trimmed();
  }
  if (name.isEmpty()) name = QSysInfo::prettyProductName();
  return QStringLiteral("%1 (kernel %2)").arg(name, QSysInfo::kernelVersion());
}

void publishContext() {
  if (t_context.isEmpty()) {
    log4cxx::MDC::remove(kContextKey);
  } else {
    log4cxx::MDC::putLS(kContextKey, ls(t_context.join(QLatin1Char(' '))));
  }
}
}  // namespace

void NDC::push(const QString& context) {
  t_context.append(context);
  publishContext();
}
void NDC::pop() {
  if (t_context.isEmpty()) return;
  t_context.removeLast();
  publishContext();
}
void NDC::clear() {
  t_context.clear();
  publishContext();
}

bool InitLogging(int maxBackupIndex, int maxFileSize, QString path, MLogger::Level level, int flags) {
  claimConfiguration();
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  const QString folder = slash >= 0 ? path.left(slash) : QString();

  log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
  root->setLevel(toLog4cxx(level));

  auto layout = std::make_shared<log4cxx::PatternLayout>(log4cxx::LogString(kLayoutPattern));
  log4cxx::helpers::Pool pool;
  layout->activateOptions(pool);

  if (flags & Console) {
    auto console =
        std::make_shared<log4cxx::ConsoleAppender>(layout, log4cxx::ConsoleAppender::getSystemErr());
    console->setName(LOG4CXX_STR("Console"));
    console->setEncoding(LOG4CXX_STR("UTF-8"));
    console->activateOptions(pool);
    root->addAppender(console);
  }

  const Logger startup(QStringLiteral("Startup"));
  if (flags & RollingFile) {
    // An empty folder part stands for the working folder, which exists.
    if (!folder.isEmpty()) {
      const QString absFolder = QFileInfo(folder).absoluteFilePath();
      if (!Platform::makePrivateFolder(absFolder)) return false;
    }
    const QString absPath = QFileInfo(path).absoluteFilePath();
    // Nothing but the user's own regular file receives the lines: not a link planted at the name.
    if (!makePrivateFile(absPath)) return false;
    auto file = std::make_shared<PrivateRollingFileAppender>();
    file->setName(LOG4CXX_STR("RollingFile"));
    file->setLayout(layout);
    file->setFile(ls(absPath));
    file->setAppend(true);
    file->setEncoding(LOG4CXX_STR("UTF-8"));
    file->setMaximumFileSize(size_t(qMax(maxFileSize, 1)));
    // log4cxx's fixed window cannot be empty: with no backups asked for, it keeps one.
    file->setMaxBackupIndex(qMax(maxBackupIndex, 1));
    file->setImmediateFlush(true);
    file->activateOptions(pool);
    keepForever(file->getRollingPolicy());
    root->addAppender(file);
    startup.info(QStringLiteral("Logging to %1").arg(path));
  }

  const QString locale = QLocale::system().name();
  startup.info(QStringLiteral("Locale set to %1 - %2").arg(locale, locale.left(2)));
  startup.info(QStringLiteral("Running on %1").arg(QLatin1String(QT_VERSION_STR)));
  startup.info(
      QStringLiteral("Current date & time %1").arg(QDateTime::currentDateTime().toString(Qt::TextDate)));
  startup.info(QStringLiteral("Running on %1").arg(systemDescription()));
  return true;
}

}  // namespace MLogger

namespace MLogger {

void ResetLogging() {
  claimConfiguration();
  log4cxx::Logger::getRootLogger()->removeAllAppenders();
}

}  // namespace MLogger
