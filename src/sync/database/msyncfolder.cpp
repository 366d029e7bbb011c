/*
 * Builds folder rows from a file system entry or an SQL record, carries them through a rename, and
 * compares or prints them. Both SQL routes end in read, which takes a value getter and a set of
 * column positions, so a whole record and a live query row are decoded by the same code. A rename
 * takes two steps: the target is stored first, and the paths change only when setRenameCompleted
 * is given that same target. The root and rename tests ignore letter case, while compare is exact.
 */
#include "sync/database/msyncfolder.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include "sync/core/syncdata.h"

namespace MSync {

QString folder_state_to_string(FolderState state) {
  return state == Updated ? QStringLiteral("Updated") : QStringLiteral("NotUpdated");
}

FolderState folder_state_from_string(const QString& text) {
  return text.compare(QLatin1String("Updated"), Qt::CaseInsensitive) == 0 ? Updated : NotUpdated;
}

MSyncFolder::MSyncFolder(const QFileInfo& info, const QString& basePath, const QString& remotePath)
    : mBasePath(basePath), mRemotePath(remotePath), mValid(true) {
  setup_local_path(info);
}

// Null settings give an empty base path, so isRoot is then false for a folder with a non-empty
// local path.
MSyncFolder::MSyncFolder(const QFileInfo& info, const std::shared_ptr<syncdata>& settings,
                         const QString& remotePath)
    : MSyncFolder(info, settings ? settings->local : QString(), remotePath) {}

MSyncFolder::MSyncFolder(const QSqlRecord& record) : mValid(true) { load_from_sql(record); }

MSyncFolder::Columns::Columns(const QSqlRecord& r)
    : id(r.indexOf(QStringLiteral("mwc_id"))),
      remotepath(r.indexOf(QStringLiteral("mwc_remotepath"))),
      localpath(r.indexOf(QStringLiteral("mwc_localpath"))),
      basepath(r.indexOf(QStringLiteral("mwc_basepath"))),
      parent(r.indexOf(QStringLiteral("mwc_parent"))),
      newpath(r.indexOf(QStringLiteral("mwc_newpath"))),
      state(r.indexOf(QStringLiteral("mwc_state"))) {}

void MSyncFolder::load_from_sql(const QSqlRecord& r) {
  read([&r](int i) { return r.value(i); }, Columns(r));
}

// A column the result lacks keeps the member's present value, so loading a partial record into a
// filled object merges the two. A NULL mwc_parent is different: it reads as 0, not as the default
// -1.
void MSyncFolder::read(const std::function<QVariant(int)>& value, const Columns& c) {
  if (c.id >= 0) mDatabaseID = value(c.id).toLongLong();
  if (c.remotepath >= 0) mRemotePath = value(c.remotepath).toString();
  if (c.localpath >= 0) mLocalPath = value(c.localpath).toString();
  if (c.basepath >= 0) mBasePath = value(c.basepath).toString();
  if (c.parent >= 0) mParentID = value(c.parent).toLongLong();
  if (c.newpath >= 0) mNewPath = value(c.newpath).toString();
  if (c.state >= 0) mFolderState = folder_state_from_string(value(c.state).toString());
}

void MSyncFolder::setup_local_path(const QFileInfo& info) {
  mLocalPath = info.absoluteFilePath();
  // parentPath and the comparisons work on text, so a closing "/" must not stay: "/s/a/" is stored
  // as "/s/a". The path "/" itself becomes empty.
  if (mLocalPath.endsWith(QLatin1Char('/'))) mLocalPath.chop(1);
}

// Takes over the two ids only; paths, state and a pending rename stay as they are here.
void MSyncFolder::updateData(const MSyncFolder& other) {
  mDatabaseID = other.mDatabaseID;
  mParentID = other.mParentID;
}

// "/s/a" gives "/s"; "/s" and a path without any slash both give the empty text.
QString MSyncFolder::parentPath() const {
  const int slash = mLocalPath.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : mLocalPath.left(slash);
}

bool MSyncFolder::isRoot() const {
  return mLocalPath.compare(mBasePath, Qt::CaseInsensitive) == 0;
}

bool MSyncFolder::exists() const { return QFileInfo(mLocalPath).isDir(); }

bool MSyncFolder::isEmpty() const {
  QDir dir(mLocalPath);
  // Hidden and system entries count as content, but a link to an existing target does not, so a
  // folder holding only such links reads as empty. A folder that is missing or can't be listed
  // also gives true; exists tells those cases apart.
  return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoSymLinks |
                           QDir::NoDotAndDotDot,
                       QDir::Unsorted)
      .isEmpty();
}

bool MSyncFolder::setRenameCompleted(const QFileInfo& info, const std::shared_ptr<syncdata>& settings) {
  // With no rename pending mNewPath is empty and matches no real path, so a stray report changes
  // nothing.
  if (mNewPath.compare(info.absoluteFilePath(), Qt::CaseInsensitive) != 0) return false;
  if (settings) {
    // Must run while mNewPath is still set. Without settings the remote path keeps its old value
    // although the local one moves.
    mRemotePath = settings->remote_path_from_local(mNewPath);
    if (mRemotePath.endsWith(QLatin1Char('/'))) mRemotePath.chop(1);
  }
  // The stored spelling is used, not that of `info`, which may differ in letter case.
  setup_local_path(QFileInfo(mNewPath));
  mNewPath.clear();
  return true;
}

// Stops at the first difference and logs it. Base path, folder state, pending new path and
// validity are not compared, so rows that differ only there count as equal.
bool MSyncFolder::compare(const MSyncFolder& other) const {
  if (mRemotePath != other.mRemotePath) {
    qDebug() << "mRemotePath DIFF " << mRemotePath << other.mRemotePath;
    return false;
  }
  if (mLocalPath != other.mLocalPath) {
    qDebug() << "mLocalPath DIFF " << mLocalPath << other.mLocalPath;
    return false;
  }
  if (mDatabaseID != other.mDatabaseID) {
    qDebug() << "mDatabaseID DIFF " << mDatabaseID << other.mDatabaseID;
    return false;
  }
  if (mParentID != other.mParentID) {
    qDebug() << "mParentID DIFF " << mParentID << other.mParentID;
    return false;
  }
  return true;
}

QString MSyncFolder::toString() const {
  QJsonObject o;
  o.insert(QStringLiteral("local"), mLocalPath);
  o.insert(QStringLiteral("remote"), mRemotePath);
  o.insert(QStringLiteral("id"), mDatabaseID);
  o.insert(QStringLiteral("parent"), mParentID);
  o.insert(QStringLiteral("base"), mBasePath);
  o.insert(QStringLiteral("updated"), mFolderState == Updated);
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

// Compares `path` with the base path of the row; the row's own local path plays no part, unlike in
// isRoot.
bool is_root(const MSyncFolder& folder, const QString& path) {
  return folder.mBasePath.compare(path, Qt::CaseInsensitive) == 0;
}

}  // namespace MSync
