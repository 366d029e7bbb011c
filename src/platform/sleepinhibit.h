#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

namespace Platform {

// Keeps the machine from going to sleep when idle, through the login manager's inhibitor lock.
// The lock is the descriptor the login manager hands out; it holds until the descriptor is
// closed, by release() or when this object or the process ends.
class SleepInhibitor {
 public:
  // On the system bus, where the login manager lives.
  SleepInhibitor();
  // On another bus, for a login manager elsewhere.
  explicit SleepInhibitor(const QDBusConnection& bus);
  ~SleepInhibitor();
  SleepInhibitor(const SleepInhibitor&) = delete;
  SleepInhibitor& operator=(const SleepInhibitor&) = delete;

  // Takes the lock. False, with the reason in `errorText`, when there is no bus or no login
  // manager or it refused; nothing is held then. Taking a held lock again is a success.
  bool acquire(const QString& who, const QString& why, QString* errorText = nullptr);
  // Gives the lock back. Releasing when nothing is held is a success.
  bool release(QString* errorText = nullptr);
  bool isHeld() const;

 private:
  QDBusConnection m_bus;
  QDBusUnixFileDescriptor m_lock;
};

}  // namespace Platform
