#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "common/mlogger.h"
#include "protocol/types/user.h"

// The decisions of start-up that depend only on their inputs, kept apart so each has one place.
namespace StartupChecks {

// The first of "TRACE", "DEBUG", "INFO", "WARN", "ERROR" found in the text, case-sensitive;
// TRACE when none is.
MLogger::Level logLevelFromText(const QString& text);

// The sort key of a crash dump: the time stamp of "<...>minidump_<...>_<time>.<ext>", 0 for
// any other name.
qint64 crashDumpKey(const QString& path);

// Of the dumps (path, size), newest first by key, the ones to remove so that the total kept
// stays within cap: the first that takes the total over it and every older one.
QStringList dumpsOverCap(QList<QPair<QString, qint64>> dumps, qint64 cap);

// Whether the account's free space grew between two records (capacity -1 is unlimited). The
// first record after start, when the old capacity is still 0, is not an increase.
bool capacityIncreased(qint64 oldCapacity, qint64 oldUsage, qint64 newCapacity, qint64 newUsage);

// What a user record answer says about this device. Only a well-formed record of the signed-in
// user that lacks the device means that the device was deleted; anything else is a failed
// request and decides nothing.
struct UserRecordVerdict {
  enum Kind { HasDevice, DeviceMissing, Unreadable };
  Kind kind = Unreadable;
  Mftp::User user;
};
UserRecordVerdict readUserRecord(const QByteArray& body, const QString& userName, const QString& deviceName);

}  // namespace StartupChecks
