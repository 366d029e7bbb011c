#pragma once

#include <QMutex>
#include <QStringList>

// Collects every line written to the log facade (at TRACE and above) and to Qt's message log
// while it lives, so that tests can look for lines, or make sure a secret never shows up.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList lines() const;
  int count(const QString& fragment) const;
  bool contains(const QString& fragment) const { return count(fragment) > 0; }
  // The lines holding one of the texts.
  QStringList linesWithAny(const QStringList& secrets) const;
  void clear();

  void add(const QString& line);

 private:
  mutable QMutex m_lock;
  QStringList m_lines;
};
