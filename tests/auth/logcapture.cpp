#include "logcapture.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/pool.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <QtGlobal>

using namespace log4cxx;
using namespace log4cxx::helpers;

namespace {
LogCapture* g_capture = nullptr;
QtMessageHandler g_previous = nullptr;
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
    if (g_capture) {
      g_capture->add(QString::fromStdString(event->getLoggerName()) + QStringLiteral(" ") +
                     QString::fromStdString(event->getRenderedMessage()));
    }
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

void qtHandler(QtMsgType, const QMessageLogContext&, const QString& msg) {
  if (g_capture) g_capture->add(QStringLiteral("qt ") + msg);
}

}  // namespace

LogCapture::LogCapture() {
  g_capture = this;
  auto root = log4cxx::Logger::getRootLogger();
  root->setLevel(log4cxx::Level::getTrace());
  if (!appender()) {
    appender() = std::make_shared<authtest::CaptureAppender>();
    root->addAppender(appender());
  }
  g_previous = qInstallMessageHandler(qtHandler);
}

LogCapture::~LogCapture() {
  qInstallMessageHandler(g_previous);
  g_capture = nullptr;
}

void LogCapture::add(const QString& line) {
  QMutexLocker l(&m_lock);
  m_lines << line;
}

QStringList LogCapture::lines() const {
  QMutexLocker l(&m_lock);
  return m_lines;
}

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
