#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/error.h"

// How an unattended set-up is to be done: the account (user name and one-time token), the
// device name and the standard folders to back up. Read from the command line's configuration
// or from an installation code's lookup; where the two name a value differently, the lookup's
// key wins.
class autosetupconfig {
 public:
  autosetupconfig() = default;
  explicit autosetupconfig(const QJsonObject& json);
  // A record when the bytes are a JSON object, else none.
  static std::shared_ptr<autosetupconfig> create(const QByteArray& bytes);

  // The device name, or a name proposed for the computer when none was given.
  QString devicename() const;
  // The local paths of the folder keys, in order; unknown keys are left out.
  QStringList backupfolders() const;
  static QString keyToPath(const QString& key);
  // What the set-up assistant would not take either: a device name outside its rule, a folder
  // key that names no folder. Empty when there is nothing to say.
  QStringList problems() const;
  // The paths of backupfolders() that are no folder on this computer.
  QStringList missingFolders() const;

  QJsonObject toJSON() const;
  QByteArray toData() const;
  // For log lines: the token masked.
  QString toString() const;

  QString username;
  QString email;
  QString onetimetoken;
  QString device_name;
  QStringList folderkeys;
  QString brandname;
  QString name;
  Error error;
};
