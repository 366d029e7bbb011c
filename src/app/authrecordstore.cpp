#include "app/authrecordstore.h"

#include "auth/authstore.h"
#include "settings/mwsettings.h"

namespace {

mauth::mauth_crypto& crypto() {
  static mauth::mauth_crypto c;
  return c;
}

}  // namespace

QString AuthRecordStore::folder() { return MWSettings::instance()->appDirLocation() + QStringLiteral("/db"); }

QString AuthRecordStore::filePath(const QString& name) { return folder() + QLatin1Char('/') + name; }

void AuthRecordStore::write(const QString& name, const QByteArray& value) { authstore::writeRecord(folder(), name, value); }

QByteArray AuthRecordStore::read(const QString& name) { return authstore::readRecord(folder(), name); }

void AuthRecordStore::clearAll() {
  MWSettings::instance()->clearAuth();
  authstore::removeRecordFiles(folder());
}

std::shared_ptr<AuthRecordStore::Obfuscator> AuthRecordStore::makeObfuscator() {
  return std::make_shared<Obfuscator>(
      &crypto(), [](const QString& name) { return read(name); },
      [](const QString& name, const QByteArray& value) { write(name, value); });
}

void AuthRecordStore::storeRecord(const QString& key, const QByteArray& plain) { makeObfuscator()->Set(key, plain); }

QByteArray AuthRecordStore::loadRecord(const QString& key) { return makeObfuscator()->Get(key); }
