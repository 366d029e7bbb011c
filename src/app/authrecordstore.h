#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "auth/crypton.h"
#include "auth/obfuscator.h"

// Where the sign-in service keeps its records (tokens, registration): each one twice, in the
// settings store's "mth" group and as a file in the data directory's "db" folder, named by the
// SHA-1 of the record's key. The files are the user's alone (0600 in a 0700 folder) and are
// replaced whole, so a crash never leaves half a token. When the two copies differ, successive
// reads alternate between them, so that the service, which checks what it reads, gets the
// other copy on its next try. Safe from any thread.
class AuthRecordStore {
 public:
  using Obfuscator = mauth::obfuscator<mauth::mauth_crypto>;

  // "<data directory>/db".
  static QString folder();
  static QString filePath(const QString& name);

  // The two raw copies, under the obfuscated name.
  static void write(const QString& name, const QByteArray& value);
  static QByteArray read(const QString& name);

  // Both copies of every record gone: an unfinished set-up must not find an old token again.
  static void clearAll();

  // The service's view: values encrypted under the build's key pair, names hashed.
  static std::shared_ptr<Obfuscator> makeObfuscator();
  static void storeRecord(const QString& key, const QByteArray& plain);
  static QByteArray loadRecord(const QString& key);
};
