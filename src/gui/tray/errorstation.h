#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "common/error.h"
#include "protocol/types/user.h"
#include "server/customer/accountinfo.h"

// Handles what the account itself says is wrong: account locks, messages of the service for the
// user, and the deletion of this computer from the account. It asks the application to stop or
// start work and then tells the user; every box goes through Prompt.
class errorstation : public QObject {
  Q_OBJECT

 public:
  // Work to do once a stop or start request has been carried out.
  using after_func = std::function<void()>;

  errorstation(QString appDir, QObject* parent = nullptr);

  // The account-lock error last handled; empty when none.
  Error lockError() const { return m_lockError; }

  // A lock error with the user record: a read lock stops everything, any other lock only sync,
  // and the warning follows once that is done. The same lock again changes nothing. An empty
  // error after a lock clears the warning and starts everything again.
  void report_lock_error(Error lock, Mftp::User user);
  // This computer is no longer a device of the account: stop everything, then offer the reset.
  void report_device_deleted();
  // A message of the service for the user.
  void report_message(accountinfo::message message);

  // The warning of a lock is shown once a day at most; in between the tray alone shows it.
  // The times of the last warnings are kept in the data folder, so a restart keeps them.
  static constexpr qint64 kWarnAgainSecs = 24 * 3600;
  // The history file, in the data folder; written whole, for the owner alone.
  QString historyPath() const;
  // When the warning of a lock type was last shown (seconds since the epoch), 0 for never.
  qint64 lastWarned(int lockType) const { return m_history.value(lockType, 0); }
  // The clock of the history; tests set it.
  static void setClock(std::function<qint64()> now);

  // One device-deleted question at a time in the process: the station and the device-deleted
  // handler both ask only after claiming it.
  static bool claimDeviceQuestion();
  static void releaseDeviceQuestion();

 signals:
  void stop_everything(errorstation::after_func fn);
  void stop_only_sync(errorstation::after_func fn);
  void start_everything(errorstation::after_func fn);
  void kill_application();

 private:
  void presentLock(const Error& lock);
  void loadHistory();
  void saveHistory() const;

  QString m_appDir;
  Error m_lockError;
  QHash<int, qint64> m_history;
};

Q_DECLARE_METATYPE(errorstation::after_func)
