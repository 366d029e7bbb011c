/*
 * Turns database rows, local file information and sync manager messages into MSyncFile values, and
 * carries a file through a rename. Rows are read through a Columns table of positions, so a query
 * may select just the columns it needs. A rename takes two steps: setRenaming records the target,
 * and setRenameCompleted makes it the current path. The has_changed functions compare a stored row
 * with the file on disk by modification time and size.
 */
#include "sync/database/msyncfile.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include "sync/core/syncmanagermessage.h"

namespace MSync {

MSyncFile::MSyncFile(const QSqlRecord& record) : mValid(true) { load_from_sql(record); }

// Sets the local path alone; size and times are not taken from the file information.
MSyncFile::MSyncFile(const QFileInfo& info) : mLocalPath(info.absoluteFilePath()), mValid(true) {}

// The message has one size, which fills both the local and the remote side. The file starts as
// discovered, whatever the message says about it.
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

// Looks the positions up once per result set, so that reading many rows does not search by name
// each time. indexOf gives -1 for a column the query did not select, and read() skips those.
MSyncFile::Columns::Columns(const QSqlRecord& r)
    : id(r.indexOf(QStringLiteral("mwc_id"))),
      remotepath(r.indexOf(QStringLiteral("mwc_remotepath"))),
      remotesize(r.indexOf(QStringLiteral("mwc_remotesize"))),
      localpath(r.indexOf(QStringLiteral("mwc_localpath"))),
      localsize(r.indexOf(QStringLiteral("mwc_localsize"))),
      created(r.indexOf(QStringLiteral("mwc_created"))),
      modified(r.indexOf(QStringLiteral("mwc_modified"))),
      checksum(r.indexOf(QStringLiteral("mwc_checksum"))),
      state(r.indexOf(QStringLiteral("mwc_state"))),
      revision(r.indexOf(QStringLiteral("mwc_revision"))),
      uuid(r.indexOf(QStringLiteral("mwc_uuid"))),
      folderid(r.indexOf(QStringLiteral("mwc_folderid"))),
      newpath(r.indexOf(QStringLiteral("mwc_newpath"))) {}

void MSyncFile::load_from_sql(const QSqlRecord& r) {
  read([&r](int i) { return r.value(i); }, Columns(r));
}

// Fills the members whose column is present and leaves the others at their current value. A query
// for id, path, size, time and state therefore yields an object with no remote path or checksum
// loaded. For the revision, a stored 4294967297 is read as 1.
void MSyncFile::read(const std::function<QVariant(int)>& value, const Columns& c) {
  if (c.id >= 0) mDatabaseID = value(c.id).toLongLong();
  if (c.remotepath >= 0) mRemotePath = value(c.remotepath).toString();
  if (c.remotesize >= 0) mRemoteSize = value(c.remotesize).toLongLong();
  if (c.localpath >= 0) mLocalPath = value(c.localpath).toString();
  if (c.localsize >= 0) mLocalSize = value(c.localsize).toLongLong();
  if (c.created >= 0) mCreated = value(c.created).toLongLong();
  if (c.modified >= 0) mModified = value(c.modified).toLongLong();
  if (c.checksum >= 0) mChecksum = value(c.checksum).toString();
  if (c.state >= 0) mLocalState = get_filestate_from_string(value(c.state).toString());
  // Stored revisions are cut to their low 32 bits, as the service's numbers always fit.
  if (c.revision >= 0) mRevision = static_cast<qint32>(static_cast<quint32>(value(c.revision).toLongLong()));
  if (c.uuid >= 0) mUuid = QUuid(value(c.uuid).toString());
  if (c.folderid >= 0) mFolderId = value(c.folderid).toLongLong();
  if (c.newpath >= 0) mNewPath = value(c.newpath).toString();
}

QString MSyncFile::fileName() const { return mLocalPath.split(QLatin1Char('/')).last(); }

// The part before the last slash: "/sync/a/b.txt" gives "/sync/a". A path without a slash, or with
// its only slash in front, gives an empty string.
QString MSyncFile::folderPath() const {
  const int slash = mLocalPath.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : mLocalPath.left(slash);
}

// Only notes the target; mLocalPath keeps the old path until setRenameCompleted.
void MSyncFile::setRenaming(const QFileInfo& info) {
  mNewPath = info.absoluteFilePath();
  mLocalState = MovingFileState;
}

// Needs the target from setRenaming or from a loaded mwc_newpath; without one the local path would
// become empty. The file information is ignored and the result is always true.
bool MSyncFile::setRenameCompleted(const QFileInfo&, const QString& remotePath) {
  mLocalPath = mNewPath;
  mRemotePath = remotePath;
  mNewPath.clear();
  mLocalState = UpdatedFileState;
  return true;
}

void MSyncFile::setNewPath(const QString& localFolder, const QString& remoteFolder, const QString&,
                           const QString&) {
  // Taken before mLocalPath is overwritten. The local name is used on both sides, so "/s/a/f.txt"
  // moved to "/s/b" and "/r/b" gives "/s/b/f.txt" and "/r/b/f.txt".
  const QString name = fileName();
  mLocalPath = localFolder + QLatin1Char('/') + name;
  mRemotePath = remoteFolder + QLatin1Char('/') + name;
}

// QJsonObject keeps its keys sorted, so the output order is not the insertion order below.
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

// Compares whole seconds first, then size. The time is cut to an unsigned 32-bit value and widened
// again, so a negative stored time always counts as changed. A file without a valid time, such as
// a missing one, gets 4294967295, which no ordinary stored time equals.
bool has_changed(const MSyncFile& file, const QFileInfo& info) {
  const QDateTime modified = info.lastModified();
  const quint32 seconds =
      modified.isValid() ? static_cast<quint32>(modified.toSecsSinceEpoch()) : 0xFFFFFFFFu;
  if (static_cast<qint64>(seconds) != file.mModified) return true;
  return file.mLocalSize != info.size();
}

// The same test on a platform status. A null status stands for a missing file: time 4294967295 and
// size 0.
bool has_changed(const MSyncFile& file, const Platform::FileStatus* status) {
  const quint32 seconds = status ? static_cast<quint32>(status->modifiedSeconds) : 0xFFFFFFFFu;
  if (static_cast<qint64>(seconds) != file.mModified) return true;
  return file.mLocalSize != (status ? status->size : 0);
}

}  // namespace MSync
