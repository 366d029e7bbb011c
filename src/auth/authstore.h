#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "auth/crypton.h"
#include "auth/obfuscator.h"

// Where the sign-in service's records live: each one encrypted under the build's key pair,
// named by the SHA-1 of its key, and kept twice, in the settings store and in a file of the
// data folder's "db" folder (owner-only, replaced whole). The client's normal start and the
// unattended set-up use the same names, encryption and places, so either finds what the
// other wrote.
class authstore {
 public:
  using Obfuscator = mauth::obfuscator<mauth::mauth_crypto>;

  // A store bound to the data folder's "db" folder as it is now.
  static std::shared_ptr<authstore> create();
  authstore(std::function<QByteArray(const QString&)> read, std::function<void(const QString&, const QByteArray&)> write);

  void store(QString key, QByteArray value);
  QByteArray load(QString key);

  // The two copies of one record under its hashed name, below `folder`. Writing puts the
  // settings copy first, then the file; a name that is not a 40-digit hex digest never
  // becomes a file.
  static void writeRecord(const QString& folder, const QString& name, const QByteArray& value);
  // The settings copy, unless the file holds other bytes: differing copies are answered in
  // turn, the settings copy first.
  static QByteArray readRecord(const QString& folder, const QString& name);
  // Deletes every record file below `folder` (the settings copies are the caller's).
  static void removeRecordFiles(const QString& folder);
  static bool isRecordName(const QString& name);

 private:
  std::shared_ptr<Obfuscator> m_obfuscator;
};
