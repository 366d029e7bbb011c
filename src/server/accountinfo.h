#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>

#include "common/error.h"
#include "protocol/types/user.h"

namespace Molvo {

// What the client knows of the signed-in account: the user record last read from the service
// and the facts the tray, the main window and the backup coordinator ask about. It is copied
// into every queued AccountInfoChanged, so it deliberately holds no password: a stored legacy
// password stays in the settings store and never travels with the account state.
class AccountInfo {
 public:
  AccountInfo() = default;

  // Takes over a freshly read record; leaves the logged-in flag and the device name alone and
  // clears the last HTTP error.
  void update(Mftp::User user);

  // Logged in and no recorded HTTP error.
  bool isLoggedIn() const;
  bool isUnlimited() const;
  // 0 when quota locked, -1 when unlimited, else capacity minus usage (negative when over).
  qint64 freeSpace() const;
  bool isOverCapacity() const;
  bool isBusinessUser() const;
  // Whether this computer is still one of the account's devices. A record with fewer than two
  // devices, or no device name of our own, is not taken as proof that we were removed.
  bool hasDevice() const;
  bool canCreateDesktopDevice() const;
  QString useAsGB() const;
  // Null when unlimited; "0.00" for an account without capacity rather than a division by zero.
  QString useAsPercent() const;

  const Mftp::User& user() const { return m_user; }
  QString userName() const { return m_userName; }
  void setUserName(const QString& name) { m_userName = name; }
  QString deviceName() const { return m_deviceName; }
  void setDeviceName(const QString& name) { m_deviceName = name; }
  bool loggedIn() const { return m_loggedIn; }
  void setLoggedIn(bool on) { m_loggedIn = on; }
  int lastHttpError() const { return m_lastHttpError; }
  void setLastHttpError(int status) { m_lastHttpError = status; }

  qint64 capacity() const { return m_capacity; }
  qint64 usage() const { return m_usage; }
  bool readLocked() const { return m_readLocked; }
  bool writeLocked() const { return m_writeLocked; }
  bool quotaLocked() const { return m_quotaLocked; }
  Error lockError() const { return m_lockError; }
  qint32 deviceLimit() const { return m_deviceLimit; }
  qint32 businessRole() const { return m_businessRole; }
  QString businessName() const { return m_businessName; }
  const QList<Mftp::Device>& devices() const { return m_devices; }

 private:
  Mftp::User m_user;
  bool m_loggedIn = false;
  QString m_userName;
  QList<Mftp::Device> m_devices;
  QString m_deviceName;
  qint64 m_capacity = 0;
  qint64 m_usage = 0;
  bool m_readLocked = false;
  bool m_writeLocked = false;
  Error m_lockError;
  qint32 m_deviceLimit = 0;
  qint32 m_businessRole = 0;
  QString m_businessName;
  int m_lastHttpError = 0;
  bool m_quotaLocked = false;
};

// One notification for the tray, with an optional action run when the user clicks it.
class TrayMessage {
 public:
  // What the message reports. The "notify on completed transfer" switch silences reports of
  // finished transfers only; a warning (account full, client disabled, update failed, started
  // paused, a file shared) always reaches the user.
  enum Kind { Warning = 0, CompletedTransfer = 1 };

  TrayMessage() = default;
  // Draws the next id of the process-wide counter (the first is 12345).
  TrayMessage(QString title, QString text, std::function<void()> action, Kind kind = Warning);

  QString title() const { return m_title; }
  QString text() const { return m_text; }
  QString id() const { return m_id; }
  Kind kind() const { return m_kind; }
  const std::function<void()>& action() const { return m_action; }

 private:
  QString m_title;
  QString m_text;
  QString m_id;
  std::function<void()> m_action;
  Kind m_kind = Warning;
};

}  // namespace Molvo

Q_DECLARE_METATYPE(Molvo::AccountInfo)
Q_DECLARE_METATYPE(Molvo::TrayMessage)
