/*
 * Works out the state shown for a path by asking a chain of sources, of which the first that
 * applies decides. Blocks come first, then the sets of working and failed paths that the slots
 * keep up to date, then the folder cache for folders and the database row for files. query only
 * translates the resulting number for the file manager side.
 */
#include "sync/database/msyncpathwatcher.h"

#include <QDebug>
#include <QFileInfo>

#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {

MSyncPathWatcher::MSyncPathWatcher(std::shared_ptr<msynccontext> context, QObject* parent)
    : QObject(parent), mContext(std::move(context)) {}

MSyncPathWatcher::~MSyncPathWatcher() { qDebug() << "virtual MSync::MSyncPathWatcher::~MSyncPathWatcher()"; }

shellext::net::PathState MSyncPathWatcher::query(const QString& path) {
  switch (stateForPath(path)) {
    case 1: return shellext::net::Working;
    case 2: return shellext::net::Updated;
    case 3: return shellext::net::Error;
    default: return shellext::net::NoState;
  }
}

// The order of the tests is the priority. A path in both sets reads as 1 until removeWorkingFile
// takes it out, and only then shows its error as 3.
int MSyncPathWatcher::stateForPath(const QString& path) {
  if (BlockIndex::MatchesBlock(path)) return 3;
  if (mWorking.contains(path)) return 1;
  if (mErrors.contains(path)) return 3;
  if (BlockIndex::ShouldIgnorePath(path)) return 1;
  const QFileInfo info(path);
  if (info.isDir()) {
    // isDir follows links, so a link to a folder gets this far and has to be turned away here.
    if (info.isSymLink()) return 0;
    MSyncFolderCache* cache = mContext ? mContext->mFolderCache.get() : nullptr;
    if (cache && cache->ContainsFolder(path)) return cache->GetStateForFolder(path) == Updated ? 2 : 1;
    return 0;
  }
  MDao::MSyncDatabase* db = mContext ? mContext->mDatabase.get() : nullptr;
  const MSyncFile row = db ? db->getFileByLocalPath(path) : MSyncFile();
  // A file without a row, or with no database at hand, counts as pending rather than as not
  // synchronised.
  return row.isValid() && row.mLocalState == UpdatedFileState ? 2 : 1;
}

// Lists the folders between the two, nearest first and without the root: root "/s" and path
// "/s/a/b/f" give "/s/a/b" and "/s/a". Only lengths are compared, so `path` must lie below `root`.
QStringList MSyncPathWatcher::get_folders(const QString& root, const QString& path) const {
  QStringList folders;
  QString current = path.left(path.lastIndexOf(QLatin1Char('/')));
  while (current.length() > root.length()) {
    folders << current;
    current = current.left(current.lastIndexOf(QLatin1Char('/')));
  }
  return folders;
}

void MSyncPathWatcher::addWorkingFile(QString filepath) {
  // A new attempt wipes the earlier failure; removeWorkingFile leaves errors alone.
  removeErrorFile(filepath);
  mWorking.insert(filepath);
}
void MSyncPathWatcher::removeWorkingFile(QString filepath) { mWorking.remove(filepath); }
void MSyncPathWatcher::addErrorFile(QString filepath) { mErrors.insert(filepath); }
void MSyncPathWatcher::removeErrorFile(QString filepath) { mErrors.remove(filepath); }

}  // namespace MSync
