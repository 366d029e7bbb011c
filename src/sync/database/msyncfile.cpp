#include "sync/database/msyncfile.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include "sync/core/syncmanagermessage.h"

namespace MSync {

namespace {
// The value of a column the record holds; an invalid QVariant otherwise.
QVariant column(const QSqlRecord& record, const char* name) {
  const int index = record.indexOf(QLatin1String(name));
  return index < 0 ? QVariant() : record.value(index);
}
bool has(const QSqlRecord& record, const char* name) {
  return record.indexOf(QLatin1String(name)) >= 0;
}
}  // namespace

MSyncFile::MSyncFile(const QSqlRecord& record) : mValid(true) { load_from_sql(record); }

MSyncFile::MSyncFile(const QFileInfo& info) : mLocalPath(info.absoluteFilePath()), mValid(true) {}

MSyncFile::MSyncFile(const SyncManagerMessage::SyncFile& file)
    : mRemotePath(file.remotepath),
      mLocalPath(file.localpath),
      mRemoteSize(file.size),
      mLocalSize(file.size),
      mChecksum(file.checksum),
      mCreated(static_cast<qint64>(file.created)),
      mModified(static_cast<qint64>(file.modified)),
      mDatabaseID(file.id),
      mFolderId(file.parent),
      mUuid(QUuid(file.uuid)),
      mRevision(file.revision),
      mValid(true),
      mLocalState(DiscoveredFileState) {}

void MSyncFile::load_from_sql(const QSqlRecord& r) {
  if (has(r, "mwc_id")) mDatabaseID = column(r, "mwc_id").toLongLong();
  if (has(r, "mwc_remotepath")) mRemotePath = column(r, "mwc_remotepath").toString();
  if (has(r, "mwc_remotesize")) mRemoteSize = column(r, "mwc_remotesize").toLongLong();
  if (has(r, "mwc_localpath")) mLocalPath = column(r, "mwc_localpath").toString();
  if (has(r, "mwc_localsize")) mLocalSize = column(r, "mwc_localsize").toLongLong();
  if (has(r, "mwc_created")) mCreated = column(r, "mwc_created").toLongLong();
  if (has(r, "mwc_modified")) mModified = column(r, "mwc_modified").toLongLong();
  if (has(r, "mwc_checksum")) mChecksum = column(r, "mwc_checksum").toString();
  if (has(r, "mwc_state")) mLocalState = get_filestate_from_string(column(r, "mwc_state").toString());
  // Stored revisions are cut to their low 32 bits, as the service's numbers always fit.
  if (has(r, "mwc_revision"))
    mRevision = static_cast<qint32>(static_cast<quint32>(column(r, "mwc_revision").toLongLong()));
  if (has(r, "mwc_uuid")) mUuid = QUuid(column(r, "mwc_uuid").toString());
  if (has(r, "mwc_folderid")) mFolderId = column(r, "mwc_folderid").toLongLong();
  if (has(r, "mwc_newpath")) mNewPath = column(r, "mwc_newpath").toString();
}

QString MSyncFile::fileName() const { return mLocalPath.split(QLatin1Char('/')).last(); }

QString MSyncFile::folderPath() const {
  const int slash = mLocalPath.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : mLocalPath.left(slash);
}

void MSyncFile::setRenaming(const QFileInfo& info) {
  mNewPath = info.absoluteFilePath();
  mLocalState = MovingFileState;
}

bool MSyncFile::setRenameCompleted(const QFileInfo&, const QString& remotePath) {
  mLocalPath = mNewPath;
  mRemotePath = remotePath;
  mNewPath.clear();
  mLocalState = UpdatedFileState;
  return true;
}

void MSyncFile::setNewPath(const QString& localFolder, const QString& remoteFolder, const QString&,
                           const QString&) {
  const QString name = fileName();
  mLocalPath = localFolder + QLatin1Char('/') + name;
  mRemotePath = remoteFolder + QLatin1Char('/') + name;
}

QString MSyncFile::toString() const {
  QJsonObject o;
  o.insert(QStringLiteral("local"), mLocalPath);
  o.insert(QStringLiteral("remote"), mRemotePath);
  o.insert(QStringLiteral("localsize"), mLocalSize);
  o.insert(QStringLiteral("remotesize"), mRemoteSize);
  o.insert(QStringLiteral("checksum"), mChecksum);
  o.insert(QStringLiteral("modified"), mModified);
  o.insert(QStringLiteral("created"), mCreated);
  o.insert(QStringLiteral("updated"), mUpdated);
  o.insert(QStringLiteral("revision"), mRevision);
  o.insert(QStringLiteral("id"), mDatabaseID);
  o.insert(QStringLiteral("parent"), mFolderId);
  o.insert(QStringLiteral("uuid"), mUuid.toString());
  o.insert(QStringLiteral("state"), get_string_from_file_state(mLocalState));
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

bool has_changed(const MSyncFile& file, const QFileInfo& info) {
  const QDateTime modified = info.lastModified();
  const quint32 seconds =
      modified.isValid() ? static_cast<quint32>(modified.toSecsSinceEpoch()) : 0xFFFFFFFFu;
  if (static_cast<qint64>(seconds) != file.mModified) return true;
  return file.mLocalSize != info.size();
}

}  // namespace MSync
