/*
 * Turns the set-up's JSON into an account, a device name and folder keys, and resolves those keys
 * to local paths when asked. problems() and missingFolders() let the caller refuse a configuration
 * before acting on it. The JSON written back uses "token" and "default-folders", which the
 * constructor also reads.
 */
#include "setup/autosetupconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "common/molvohelpers.h"
#include "lib/login_rpc/devicename.h"
#include "platform/userdirs.h"

namespace {

// A missing key and a value of another type, such as a number, both give an empty string.
QString text(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QLatin1String(key));
  return v.isString() ? v.toString() : QString();
}

// Entries that are not strings or are empty are skipped; order and duplicates are kept.
void appendKeys(const QJsonArray& array, QStringList* keys) {
  for (const QJsonValue& v : array) {
    const QString key = v.isString() ? v.toString() : QString();
    if (!key.isEmpty()) keys->append(key);
  }
}

const QString kMask = QStringLiteral("********");

}  // namespace

autosetupconfig::autosetupconfig(const QJsonObject& o)
    : username(text(o, "username")),
      email(text(o, "email")),
      onetimetoken(text(o, "one-time-token")),
      device_name(text(o, "device-name")),
      brandname(text(o, "brand-name")),
      name(text(o, "name")) {
  const QJsonObject options = o.value(QLatin1String("configurable-options")).toObject();
  if (!options.isEmpty()) appendKeys(options.value(QLatin1String("default-backup-folders")).toArray(), &folderkeys);
  // "token" counts only when "one-time-token" gave nothing.
  if (onetimetoken.isEmpty()) onetimetoken = text(o, "token");
  const QJsonValue fallback = o.value(QLatin1String("default-folders"));
  // The two folder lists are never merged: this one is used only if the options gave no key.
  if (folderkeys.isEmpty() && fallback.isArray()) appendKeys(fallback.toArray(), &folderkeys);
}

std::shared_ptr<autosetupconfig> autosetupconfig::create(const QByteArray& bytes) {
  const QJsonDocument doc = QJsonDocument::fromJson(bytes);
  if (!doc.isObject()) return nullptr;
  return std::make_shared<autosetupconfig>(doc.object());
}

QString autosetupconfig::devicename() const {
  return device_name.isEmpty() ? devicename::proposed(Molvo::getComputerName()) : device_name;
}

// Keys match exactly, so "Documents" gives an empty path, which problems() reports.
QString autosetupconfig::keyToPath(const QString& key) {
  // The user's folders as the desktop names them ("Schreibtisch" on a German one).
  if (key == QLatin1String("documents")) return Platform::userDirectory(Platform::UserDirectory::Documents);
  if (key == QLatin1String("pictures")) return Platform::userDirectory(Platform::UserDirectory::Pictures);
  if (key == QLatin1String("desktop")) return Platform::userDirectory(Platform::UserDirectory::Desktop);
  return QString();
}

QStringList autosetupconfig::problems() const {
  QStringList out;
  // An empty name is no problem, because devicename() then proposes one.
  if (!device_name.isEmpty() && devicename::accepted(device_name).isEmpty())
    out << QStringLiteral("the device name \"%1\" cannot be used: it needs %2 to %3 characters and none of %4")
               .arg(device_name)
               .arg(devicename::MinLength)
               .arg(devicename::MaxLength)
               .arg(devicename::forbiddenCharacters());
  for (const QString& key : folderkeys)
    if (keyToPath(key).isEmpty())
      out << QStringLiteral("\"%1\" names no folder (known: documents, pictures, desktop)").arg(key);
  return out;
}

// Looks at the disk at the time of the call. Keys without a path do not show up here; problems()
// names those.
QStringList autosetupconfig::missingFolders() const {
  QStringList out;
  for (const QString& path : backupfolders())
    if (!QFileInfo(path).isDir()) out << path;
  return out;
}

QStringList autosetupconfig::backupfolders() const {
  QStringList paths;
  for (const QString& key : folderkeys) {
    const QString path = keyToPath(key);
    if (!path.isEmpty()) paths << path;
  }
  return paths;
}

// Holds the real token, and leaves out the user name, brand and display name.
QJsonObject autosetupconfig::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("email"), email);
  o.insert(QStringLiteral("token"), onetimetoken);
  o.insert(QStringLiteral("device-name"), device_name);
  if (!folderkeys.isEmpty()) o.insert(QStringLiteral("default-folders"), QJsonArray::fromStringList(folderkeys));
  return o;
}

QByteArray autosetupconfig::toData() const { return QJsonDocument(toJSON()).toJson(); }

QString autosetupconfig::toString() const {
  QJsonObject o = toJSON();
  // insert() replaces the value under an existing key, so the token never reaches the text, and
  // the mask's fixed length does not reveal how long it was.
  o.insert(QStringLiteral("token"), kMask);
  return QString::fromUtf8(QJsonDocument(o).toJson());
}
