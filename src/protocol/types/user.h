#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "common/error.h"
#include "protocol/types/device.h"

namespace Mftp {

// The account as the service reports it. The values are stored as read; deciding what a
// capacity of -1 or a business role means is left to the account state.
class User {
 public:
  enum BusinessRole : qint32 { NoBusinessRole = 0, BusinessAdmin = 1, BusinessMember = 2 };

  User() = default;
  // Reads a "user" element. The lock cause is resolved against the lock flags once the whole
  // element has been read, so the order of the children does not matter.
  explicit User(QXmlStreamReader& reader);
  // Reads the JSON form written by toJSON().
  explicit User(const QJsonObject& json);

  QJsonObject toJSON() const;
  bool containsDevice(const QString& name, Qt::CaseSensitivity cs) const;
  // "\"A\", \"B\"" for log lines.
  QString deviceList() const;
  QStringList deviceNames() const;

  // The lock error for a "locked-cause" text under the given flags; `current` when no flag is
  // set.
  static Error lockErrorFor(const QString& cause, bool soonTerminate, bool readLocked, bool writeLocked,
                            const Error& current);

  QString username;
  QString accountType;
  bool locked = false;
  qint64 capacity = 0;
  qint32 maxDevices = 0;
  qint32 maxMobileDevices = 0;
  qint64 usage = 0;
  bool readLocked = false;
  bool writeLocked = false;
  bool soonTerminate = false;
  Error lockError;
  bool quotaWriteLocked = false;
  bool syncEnabled = false;
  bool folderSharingEnabled = false;
  QString businessName;
  qint32 businessRole = NoBusinessRole;
  QList<Device> devices;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::User)
