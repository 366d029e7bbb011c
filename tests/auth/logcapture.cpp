/*
 * Feeds the lines of two sources, log4cxx's root logger and Qt's message handler, to the captures
 * that are alive. The first capture hooks into both, and the hooks stay in place after it is gone;
 * later captures only join the shared list. g_capturesLock guards that list and is taken before a
 * capture's own m_lock, which guards its lines; keep that order, or two threads can block each
 * other.
 */
#include "logcapture.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <QLoggingCategory>
#include <QtGlobal>

using namespace log4cxx;
using namespace log4cxx::helpers;

namespace {

// Every capture that lives gets every line; the leak watch of the sign-in emulator lives beside
// the captures of single tests.
QMutex g_capturesLock;
QList<LogCapture*>& captures() {
  static QList<LogCapture*> list;
  return list;
}

// The lock is held during delivery, so a capture cannot be destroyed halfway: its destructor needs
// the same lock to leave the list.
void dispatch(const QString& line) {
  QMutexLocker l(&g_capturesLock);
  for (LogCapture* c : captures()) c->add(line);
}

}  // namespace

namespace authtest {

class CaptureAppender : public log4cxx::AppenderSkeleton {
 public:
  DECLARE_LOG4CXX_OBJECT(CaptureAppender)
  BEGIN_LOG4CXX_CAST_MAP()
  LOG4CXX_CAST_ENTRY(CaptureAppender)
  LOG4CXX_CAST_ENTRY_CHAIN(AppenderSkeleton)
  END_LOG4CXX_CAST_MAP()

  void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override {
    dispatch(QString::fromStdString(event->getLoggerName()) + QStringLiteral(" ") +
             QString::fromStdString(event->getRenderedMessage()));
  }
  void close() override {}
  bool requiresLayout() const override { return false; }
};

IMPLEMENT_LOG4CXX_OBJECT(CaptureAppender)

}  // namespace authtest

namespace {

log4cxx::AppenderPtr& appender() {
  static log4cxx::AppenderPtr a;
  return a;
}

QtMessageHandler g_previous = nullptr;

// While a capture lives, messages go to the captures alone. The inner block releases the lock
// before the previous handler is called, so that handler may log again without blocking.
void qtHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  {
    QMutexLocker l(&g_capturesLock);
    if (!captures().isEmpty()) {
      for (LogCapture* c : captures()) c->add(QStringLiteral("qt ") + msg);
      return;
    }
  }
  if (g_previous) g_previous(type, context, msg);
}

}  // namespace

LogCapture::LogCapture() {
  // The most verbose level, so that a secret in any trace line shows up.
  auto root = log4cxx::Logger::getRootLogger();
  root->setLevel(log4cxx::Level::getTrace());
  QMutexLocker l(&g_capturesLock);
  // Filled once and never cleared, so the pointer also tells that the hooks are in place. A second
  // appender would deliver each line twice.
  if (!appender()) {
    appender() = std::make_shared<authtest::CaptureAppender>();
    root->addAppender(appender());
    g_previous = qInstallMessageHandler(qtHandler);
  }
  // Qt's own categories too, the network ones included.
  if (captures().isEmpty()) QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
  captures().append(this);
}

LogCapture::~LogCapture() {
  QMutexLocker l(&g_capturesLock);
  captures().removeOne(this);
  if (captures().isEmpty()) QLoggingCategory::setFilterRules(QString());
}

void LogCapture::add(const QString& line) {
  QMutexLocker l(&m_lock);
  m_lines << line;
}

QStringList LogCapture::lines() const {
  QMutexLocker l(&m_lock);
  return m_lines;
}

// Counts lines, not occurrences: a line that holds the fragment twice adds 1.
int LogCapture::count(const QString& fragment) const {
  QMutexLocker l(&m_lock);
  int n = 0;
  for (const QString& s : m_lines) n += s.contains(fragment) ? 1 : 0;
  return n;
}

QStringList LogCapture::linesWithAny(const QStringList& secrets) const {
  QMutexLocker l(&m_lock);
  QStringList out;
  for (const QString& line : m_lines) {
    for (const QString& s : secrets) {
      // An empty text is contained in every line, so an empty secret would report them all.
      if (!s.isEmpty() && line.contains(s)) {
        out << line;
        break;
      }
    }
  }
  return out;
}

void LogCapture::clear() {
  QMutexLocker l(&m_lock);
  m_lines.clear();
}
