/*
 * Builds the account record from the service's XML or from a smaller JSON form, and writes that
 * form. The XML constructor takes the children in whatever order they come and afterwards turns
 * the lock cause and the lock flags into one lockError through lockErrorFor(). Devices are read by
 * their own class and kept in document order, which the device queries run through. The JSON form
 * carries the names, the account type and the devices, so a user restored from it has default
 * limits and flags.
 */
#include "protocol/types/user.h"

#include <QJsonArray>

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

namespace {

// An element without text leaves the member as it was.
void readBool(QXmlStreamReader& reader, bool* member) {
  QString text;
  if (elementText(reader, &text)) {
    *member = serviceBool(text);
  }
}

}  // namespace

User::User(QXmlStreamReader& reader) {
  QString text;
  QString cause;
  // Tells whether a "locked-cause" with text was read; without one, lockError stays untouched even
  // if lock flags are set.
  bool causeSeen = false;
  while (!reader.atEnd() && !reader.hasError()) {
    if (isEnd(reader, QLatin1String("user"))) {
      break;
    }
    if (reader.isStartElement()) {
      const QStringRef tag = reader.name();
      // The text branches continue without readNext(), because elementText() has already moved to
      // the following token and another step would skip it unseen. An element without text leaves
      // its member as it was.
      if (tag == QLatin1String("username")) {
        if (elementText(reader, &text)) username = text;
        continue;
      }
      if (tag == QLatin1String("account-type")) {
        if (elementText(reader, &text)) accountType = text;
        continue;
      }
      if (tag == QLatin1String("locked")) {
        readBool(reader, &locked);
        continue;
      }
      if (tag == QLatin1String("capacity")) {
        if (elementText(reader, &text)) capacity = text.toLongLong();
        continue;
      }
      if (tag == QLatin1String("max-devices")) {
        if (elementText(reader, &text)) maxDevices = text.toInt();
        continue;
      }
      if (tag == QLatin1String("max-mobile-devices")) {
        if (elementText(reader, &text)) maxMobileDevices = text.toInt();
        continue;
      }
      if (tag == QLatin1String("usage")) {
        if (elementText(reader, &text)) usage = text.toLongLong();
        continue;
      }
      if (tag == QLatin1String("read-locked")) {
        readBool(reader, &readLocked);
        continue;
      }
      if (tag == QLatin1String("write-locked")) {
        readBool(reader, &writeLocked);
        continue;
      }
      if (tag == QLatin1String("soon-terminate")) {
        readBool(reader, &soonTerminate);
        continue;
      }
      if (tag == QLatin1String("locked-cause")) {
        if (elementText(reader, &text)) {
          cause = text;
          causeSeen = true;
        }
        continue;
      }
      if (tag == QLatin1String("quota-write-locked")) {
        readBool(reader, &quotaWriteLocked);
        continue;
      }
      if (tag == QLatin1String("enable-sync")) {
        readBool(reader, &syncEnabled);
        continue;
      }
      if (tag == QLatin1String("enable-foldershare")) {
        readBool(reader, &folderSharingEnabled);
        continue;
      }
      if (tag == QLatin1String("business-role")) {
        if (elementText(reader, &text)) {
          // Other texts leave the role as it was, NoBusinessRole by default.
          if (text == QLatin1String("ADMIN")) {
            businessRole = BusinessAdmin;
          } else if (text == QLatin1String("USER")) {
            businessRole = BusinessMember;
          }
        }
        continue;
      }
      if (tag == QLatin1String("business-name")) {
        if (elementText(reader, &text)) businessName = text;
        continue;
      }
      if (tag == QLatin1String("device")) {
        // Device takes its data from the same reader; the readNext() below then steps past the
        // token it stopped on.
        devices.append(Device(reader));
      }
    }
    reader.readNext();
  }
  // Only now are the flags final: a "read-locked" that comes after "locked-cause" still counts.
  // This also runs when the loop ended on an error, with the flags read so far.
  if (causeSeen) {
    lockError = lockErrorFor(cause, soonTerminate, readLocked, writeLocked, lockError);
  }
  // Members read before the error keep their values and nothing in the object marks it as
  // incomplete, so a caller has to ask the reader.
  if (reader.hasError()) {
    reportError("Mftp::User::User(QXmlStreamReader &)", reader);
  }
}

// An absent key gives an empty string; members that are not read here keep their defaults.
User::User(const QJsonObject& json)
    : username(json.value(QLatin1String("username")).toString()),
      accountType(json.value(QLatin1String("account_type")).toString()),
      businessName(json.value(QLatin1String("business_name")).toString()) {
  const QJsonValue list = json.value(QLatin1String("devices"));
  // A missing "devices" value or one of another type leaves the list empty. An entry that is not
  // an object reaches Device as an empty object and still adds a device.
  if (list.isArray()) {
    for (const QJsonValue& entry : list.toArray()) {
      devices.append(Device(entry.toObject()));
    }
  }
}

// The keys must stay the same as those the JSON constructor reads. "devices" is written even when
// the list is empty.
QJsonObject User::toJSON() const {
  QJsonObject json;
  json.insert(QLatin1String("username"), username);
  json.insert(QLatin1String("account_type"), accountType);
  json.insert(QLatin1String("business_name"), businessName);
  QJsonArray list;
  for (const Device& device : devices) {
    list.append(device.toJSON());
  }
  json.insert(QLatin1String("devices"), list);
  return json;
}

bool User::containsDevice(const QString& name, Qt::CaseSensitivity cs) const {
  for (const Device& device : devices) {
    if (device.name.compare(name, cs) == 0) {
      return true;
    }
  }
  return false;
}

QString User::deviceList() const {
  QStringList quoted;
  for (const Device& device : devices) {
    quoted.append(QLatin1Char('"') + device.name + QLatin1Char('"'));
  }
  return quoted.join(QLatin1String(", "));
}

// Keeps the order of devices and any duplicate names.
QStringList User::deviceNames() const {
  QStringList names;
  for (const Device& device : devices) {
    names.append(device.name);
  }
  return names;
}

Error User::lockErrorFor(const QString& cause, bool soonTerminate, bool readLocked, bool writeLocked,
                         const Error& current) {
  // A cause outside these four matches nothing and ends as plain Error::Locked when one of the
  // flags is set.
  const bool payment = cause == QLatin1String("PAYMENT_LOCK");
  const bool expire = cause == QLatin1String("EXPIRE_LOCK");
  const bool business = cause == QLatin1String("BUSINESS_LOCK");
  const bool breach = cause == QLatin1String("BREACH_LOCK");
  Error::ErrorType type;
  // The first set flag wins, in the order soonTerminate, readLocked, writeLocked: "PAYMENT_LOCK"
  // with both read and write locked gives ReadPaymentLock. The termination branch tells apart only
  // payment and expiry, so "BUSINESS_LOCK" with soonTerminate gives Locked.
  if (soonTerminate) {
    type = payment ? Error::TerminationPaymentLock : expire ? Error::TerminationExpireLock : Error::Locked;
  } else if (readLocked) {
    type = payment    ? Error::ReadPaymentLock
           : expire   ? Error::ReadExpireLock
           : business ? Error::ReadBusinessLock
           : breach   ? Error::ReadBrechLock
                      : Error::Locked;
  } else if (writeLocked) {
    type = payment    ? Error::WritePaymentLock
           : expire   ? Error::WriteExpireLock
           : business ? Error::WriteBusinessLock
           : breach   ? Error::WriteBreachLock
                      : Error::Locked;
  } else {
    // A cause without a flag locks nothing, so the caller's present error is handed back.
    return current;
  }
  return Error(type, QString());
}

}  // namespace Mftp
