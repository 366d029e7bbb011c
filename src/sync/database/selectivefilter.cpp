/*
 * Decides which remote paths can't be stored locally and keeps the process-wide index of paths
 * left out of sync. The index holds one heap entry per path, changed under one mutex by add, Clear
 * and Reset. Listeners get a full copy of the state with the signal, not a difference.
 */
#include "sync/database/selectivefilter.h"

#include <QMutex>

#include "common/mlogger.h"
#include "sync/core/syncpaths.h"

namespace MSync {

namespace {
// Consulted by the rules; empty on this platform (see the header).
const QList<QChar> kIllegalCharacters;
const QStringList kReservedNames;
constexpr int kMaxPathLength = 1024;
// Not recursive, and still held while StateChanged is emitted: a directly connected slot must not
// call AddFolder, AddFile, Clear or Reset.
QMutex g_mutex;

const MLogger::Logger& selectivefilterLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("SelectiveIndex"));
  return logger;
}
}  // namespace

SelectiveIndex* SelectiveIndex::mInstance = nullptr;

bool SelectiveFilter::MatchesRemotePath(const QString& path) {
  for (const QChar c : kIllegalCharacters)
    if (path.contains(c)) return true;
  return false;
}

bool SelectiveFilter::MatchesRemoteFileName(const QString& path) {
  // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text is the name.
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  for (const QString& reserved : kReservedNames)
    if (name.compare(reserved, Qt::CaseInsensitive) == 0 ||
        name.startsWith(reserved + QLatin1Char('.'), Qt::CaseInsensitive))
      return true;
  return false;
}

// `reason` may be null and is written only when the result is true.
bool SelectiveFilter::FilterInstance::filter_remote_path(const QString& path, QString* reason) const {
  if (MatchesRemotePath(path) || MatchesRemoteFileName(path)) {
    if (reason) *reason = QStringLiteral("Illegal file/path name");
    return true;
  }
  // The limit itself is refused: 1023 characters pass, 1024 do not.
  if (path.length() >= kMaxPathLength) {
    if (reason) *reason = QStringLiteral("Path len %1 is longer than 1024").arg(path.length());
    return true;
  }
  return false;
}

Filtered::Filtered(const QString& path, bool directory) : mPath(path), mDirectory(directory) {
  for (const QChar c : path)
    if (kIllegalCharacters.contains(c)) mConflicts << c;
}

SelectiveIndex* SelectiveIndex::Instance() {
  if (!mInstance) mInstance = new SelectiveIndex();
  return mInstance;
}

SelectiveFilterState SelectiveIndex::state() const {
  SelectiveFilterState s;
  // The hash has no fixed order, so neither list is sorted.
  for (const Filtered* f : mEntries) (f->isDirectory() ? s.folders : s.files) << f->path();
  return s;
}

void SelectiveIndex::add(const QString& path, bool directory) {
  QMutexLocker lock(&g_mutex);
  SelectiveIndex* self = Instance();
  // An entry covers all below it: with "/a" present, adding "/a/b" does nothing and sends no
  // signal. The other way round both stay, since adding "/a" doesn't remove "/a/b".
  for (auto it = self->mEntries.cbegin(); it != self->mEntries.cend(); ++it)
    if (path == it.key() || path_is_below(it.key(), path)) return;
  // The index owns the entry until Clear or Reset deletes it. The check above rules out an equal
  // key, so no older pointer is overwritten here.
  self->mEntries.insert(path, new Filtered(path, directory));
  if (directory) selectivefilterLog().trace(QStringLiteral("Added folder %1").arg(path));
  emit self->StateChanged(self->state());
}

void SelectiveIndex::AddFolder(QString path) { add(path, true); }
void SelectiveIndex::AddFile(QString path) { add(path, false); }

// Clear("/a") drops "/a" and "/a/b". Clear("/a/b") while only "/a" is present changes nothing, and
// "/a/b" stays covered.
void SelectiveIndex::Clear(const QString& path) {
  QMutexLocker lock(&g_mutex);
  SelectiveIndex* self = Instance();
  bool removed = false;
  for (auto it = self->mEntries.begin(); it != self->mEntries.end();) {
    const bool exact = it.key() == path;
    if (exact || path_is_below(path, it.key())) {
      selectivefilterLog().trace(QString::fromLatin1(exact ? "cleared exact %1" : "cleared child %1").arg(it.key()));
      delete it.value();
      // Erasing invalidates the iterator, so the loop goes on from the returned one; the key and
      // value have to be used before this.
      it = self->mEntries.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) emit self->StateChanged(self->state());
}

void SelectiveIndex::Reset() {
  QMutexLocker lock(&g_mutex);
  SelectiveIndex* self = Instance();
  qDeleteAll(self->mEntries);
  self->mEntries.clear();
  // Sent even when the index was already empty, unlike in Clear.
  emit self->StateChanged(SelectiveFilterState());
}

}  // namespace MSync
