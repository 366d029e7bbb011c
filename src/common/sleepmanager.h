#pragma once

#include <QMutex>
#include <QObject>
#include <functional>
#include <memory>

namespace Platform {
class SleepInhibitor;
}

// Keeps the machine awake while the client moves data. The tray asks for sleep to be
// prevented while transfers remain and allowed again when none do. The user's setting
// switches the mechanism on or off; it is read once, when the instance is built.
class sleepmanager : public QObject {
  Q_OBJECT

 public:
  explicit sleepmanager(QObject* parent = nullptr);
  ~sleepmanager() override;

  static sleepmanager* instance();
  // Where the instance reads whether the mechanism is on; the application points it at the
  // user's setting before the first use. Without a source the mechanism is on.
  static void setEnabledSource(std::function<bool()> source);

  bool isSleepAllowed();
  void setSleepIsAllowed(bool allowed);

  static QMutex mutex;

 signals:
  void windowsResumed();
  void windowsSuspended();

 private:
  std::unique_ptr<Platform::SleepInhibitor> m_inhibitor;
  bool m_sleepAllowed = true;
  bool m_enabled = true;
};
