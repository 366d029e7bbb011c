/*
 * Hooks an in-memory appender into log4cxx's root logger for the lifetime of a LogCapture and
 * keeps each event as one line of text. The constructor also opens the root level to everything;
 * the destructor takes the appender off and leaves the level as it is.
 */
#pragma once

// Collects the log lines of the named loggers for a test to assert on.

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <memory>

class LogCapture {
 public:
  LogCapture() : m_appender(std::make_shared<Appender>()) {
    auto root = log4cxx::Logger::getRootLogger();
    root->setLevel(log4cxx::Level::getAll());
    root->addAppender(m_appender);
  }
  ~LogCapture() { log4cxx::Logger::getRootLogger()->removeAppender(m_appender); }

  // "LOGGER LEVEL message" per line, oldest first.
  QStringList lines() const { return m_appender->lines(); }
  QStringList matching(const QString& part) const { return lines().filter(part); }
  void clear() { m_appender->clear(); }

 private:
  class Appender : public log4cxx::AppenderSkeleton {
   public:
    void append(const log4cxx::spi::LoggingEventPtr& e, log4cxx::helpers::Pool&) override {
      QMutexLocker lock(&m_mutex);
      // A warning of the logger MNAM becomes "MNAM WARN text", which is the form matching()
      // searches.
      m_lines << QString::fromStdString(e->getLoggerName() + " " + e->getLevel()->toString() + " " +
                                        e->getMessage());
    }
    void close() override {}
    bool requiresLayout() const override { return false; }
    // Returns a copy made under the lock, so a test can search it while other threads go on
    // logging.
    QStringList lines() const {
      QMutexLocker lock(&m_mutex);
      return m_lines;
    }
    void clear() {
      QMutexLocker lock(&m_mutex);
      m_lines.clear();
    }

   private:
    mutable QMutex m_mutex;
    QStringList m_lines;
  };
  std::shared_ptr<Appender> m_appender;
};
