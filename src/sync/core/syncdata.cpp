/*
 * Holds the settings of one sync folder and stores them as JSON in a state file directly under its
 * local root. save() writes what toJSON() builds and load() reads it back through create(), so
 * both must use the same key names. The two path methods share one mapping, called with the roots
 * swapped.
 */
#include "sync/core/syncdata.h"

#include <QDebug>
#include <QJsonDocument>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/core/syncpaths.h"

namespace MSync {

QString syncStateFileName() { return QStringLiteral(".molvocloudsyncstate"); }

syncdata::syncdata(const QString& remote, const QString& local, const QString& username, const QString& appdata,
                   const QString& databasepath)
    : remote(remote), local(local), username(username), appdata(appdata), databasepath(databasepath) {}

syncdata::~syncdata() { qDebug() << "MSync::syncdata::~syncdata()"; }

QJsonObject syncdata::toJSON() const {
  QJsonObject o;
  o.insert(QStringLiteral("appdata"), appdata);
  o.insert(QStringLiteral("databasepath"), databasepath);
  o.insert(QStringLiteral("local"), local);
  o.insert(QStringLiteral("remote"), remote);
  o.insert(QStringLiteral("username"), username);
  return o;
}

QByteArray syncdata::toDATA() const { return QJsonDocument(toJSON()).toJson(QJsonDocument::Indented); }

// Never returns null: unreadable JSON becomes an empty object, and a key that is missing or not a
// string becomes an empty text. Judging the result is left to the caller, as load() does.
std::shared_ptr<syncdata> syncdata::create(const QByteArray& json) {
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  auto text = [&o](const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
  };
  return std::make_shared<syncdata>(text("remote"), text("local"), text("username"), text("appdata"),
                                    text("databasepath"));
}

std::pair<std::shared_ptr<syncdata>, bool> syncdata::load(const QString& path) {
  // A state file is a few hundred bytes; anything far larger is not one.
  QByteArray bytes;
  if (!FileSystem::read_own_file(path, 1024 * 1024, &bytes).ok()) return {nullptr, false};
  auto record = create(bytes);
  // These three are required; appdata and databasepath may be empty in a record that loads.
  if (record->username.isEmpty() || record->remote.isEmpty() || record->local.isEmpty()) return {nullptr, false};
  return {record, true};
}

bool syncdata::save(const QString& path, bool* leftAlone) const {
  const Platform::Confined saved = FileSystem::save_own_file(path, toDATA());
  // Set after success and failure alike, and skipped when the caller passes null.
  if (leftAlone) *leftAlone = FileSystem::left_alone(saved);
  if (!saved.ok()) MLogger::logger("MSD").warn(QStringLiteral("Unable to write %1: %2").arg(path, saved.errorText));
  return saved.ok();
}

QString syncdata::remote_path_from_local(const QString& p) const { return map_between_roots(local, remote, p); }

QString syncdata::local_path_from_remote(const QString& p) const { return map_between_roots(remote, local, p); }

QString syncdata::syncstatefilepath() const { return local + '/' + syncStateFileName(); }

}  // namespace MSync
