/*
 * Keeps the table of shared folders, keyed by remote path, and mirrors it in the database and in a
 * small JSON file inside each shared folder. InitializeLocalShares fills the table from the
 * database, so it has to run before lookups can find stored shares. Adding and updating go to the
 * database first, then to the table, then to the JSON file, and end with SharesUpdated carrying
 * the whole set. Lookups by path read the table, while the dot file methods go to the disk.
 */
#include "sync/events/sharedfoldermanager.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"

namespace MSync {

namespace shares {
// The last path component: /sync/Photos gives Photos. A path ending in a slash would give an empty
// name.
QString folderName(const SharedFolder& share) { return share.localpath().section('/', -1); }
MolvoCommon::PathInfo folderInfo(const SharedFolder& share) { return MolvoCommon::PathInfo(share.localpath(), folderName(share)); }
SharedFolder withMembers(const SharedFolder& s, const QStringList& members) {
  return SharedFolder(s.id(), s.localpath(), s.remotepath(), s.owner(), members);
}
// Deleting is the default. A missing key, or a value such as "0", still gives true; the word
// "false" in any letter case is what turns it off.
bool ShouldDelete(const QHash<QString, QString>& extras) {
  return extras.value(QStringLiteral("deleteOnUnshare")).compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}
}  // namespace shares

namespace {
// Members are compared as lists, so the same people in another order count as a change and cause
// one more write.
bool sameShare(const SharedFolder& a, const SharedFolder& b) {
  return a.id() == b.id() && a.localpath() == b.localpath() && a.remotepath() == b.remotepath() && a.owner() == b.owner() &&
         a.members() == b.members();
}

MLogger::Logger log() { return MLogger::logger(QStringLiteral("MSMW")); }
}

SharedFolderManager::SharedFolderManager(std::shared_ptr<msynccontext> context) : m_context(std::move(context)) {}

SharedFolderManager::~SharedFolderManager() { qDebug() << "virtual MSync::SharedFolderManager::~SharedFolderManager()"; }

// Without a database the table is left as it was and the result is false. Two rows with the same
// remote path end up as one entry, the later one. No signal is sent, so callers read the result
// through shares().
bool SharedFolderManager::InitializeLocalShares() {
  if (!m_context || !m_context->mDatabase) return false;
  m_byRemote.clear();
  for (const SharedFolder& s : m_context->mDatabase->getShares()) m_byRemote.insert(s.remotepath(), s);
  return true;
}

SharedFolderSet SharedFolderManager::shares() const {
  SharedFolderSet set;
  for (const SharedFolder& s : m_byRemote) set.insert(s);
  return set;
}

bool SharedFolderManager::writeDotFile(const SharedFolder& share) const {
  QJsonObject o;
  o.insert(QStringLiteral("id"), share.id());
  o.insert(QStringLiteral("local"), share.localpath());
  o.insert(QStringLiteral("remote"), share.remotepath());
  o.insert(QStringLiteral("owner"), share.owner());
  o.insert(QStringLiteral("members"), QJsonArray::fromStringList(share.members()));
  // A folder shared with the user may not be here yet; its restore fills it.
  if (!QFileInfo::exists(share.localpath()) && !FileSystem::mkpath(share.localpath())) return false;
  // The content goes to a temporary file that replaces the old one on commit, so a reader finds
  // either the old or the new version. A failed write shows up as a false commit, which is why the
  // write itself is not tested.
  QSaveFile f(share.localpath() + '/' + dotFileName());
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(QJsonDocument(o).toJson());
  return f.commit();
}

bool SharedFolderManager::AddShare(const SharedFolder& share) {
  if (!share.isValid()) return false;
  // A share's local root must be a folder of this sync folder.
  const QString root = m_context && m_context->data() ? m_context->data()->local : QString();
  if (!path_is_below(root, share.localpath())) {
    log().error(QStringLiteral("Refusing share outside the sync folder %1").arg(share.toString()));
    return false;
  }
  // A share the database refuses never reaches the table or the disk. With no database at all the
  // share is kept in memory and in its dot file.
  if (m_context->mDatabase && !m_context->mDatabase->addShare(&share)) {
    log().error(QStringLiteral("Unable to store share %1").arg(share.toString()));
    return false;
  }
  m_byRemote.insert(share.remotepath(), share);
  // At this point the share is already stored and in the table, and the signal goes out as well.
  // False from here means the dot file is missing, not that the share was turned down.
  if (!writeDotFile(share)) {
    log().error(QStringLiteral("Unable to verify share %1").arg(share.toString()));
    emit SharesUpdated(shares());
    return false;
  }
  emit SharesUpdated(shares());
  return true;
}

bool SharedFolderManager::UpdateSharedFolder(const SharedFolder& share) {
  // The remote path is the key, so a share whose remote path has changed is not found here; it has
  // to be removed and added again.
  auto it = m_byRemote.find(share.remotepath());
  if (it == m_byRemote.end()) {
    log().error(QStringLiteral("Unable to update unknown share %1").arg(share.toString()));
    return false;
  }
  // An unchanged share ends here with success and causes no database write, file write or signal.
  if (sameShare(*it, share)) return true;
  if (m_context->mDatabase && !m_context->mDatabase->updateShare(share)) {
    log().error(QStringLiteral("Unable to update share %1").arg(share.toString()));
    return false;
  }
  *it = share;
  const bool ok = writeDotFile(share);
  emit SharesUpdated(shares());
  return ok;
}

// Taken by value, so the share stays usable after its table entry is erased. A row that can't be
// deleted is logged and the removal goes on; the result tells whether the table held the share,
// and without an entry no signal is sent.
bool SharedFolderManager::RemoveShare(SharedFolder share) {
  ClearSharedFolderDotFile(share.localpath());
  if (m_context->mDatabase && !m_context->mDatabase->deleteShare(share))
    log().error(QStringLiteral("Unable to delete share row %1").arg(share.toString()));
  if (m_byRemote.remove(share.remotepath()) == 0) {
    log().warn(QStringLiteral("Unable to clear share ... %1").arg(share.toString()));
    return false;
  }
  emit SharesUpdated(shares());
  return true;
}

// The lookup also matches local paths, so a local path removes the share too.
bool SharedFolderManager::RemoveShareByRemotePath(const QString& remotePath) {
  const SharedFolder s = GetSharedFolder(remotePath);
  return s.isValid() && RemoveShare(s);
}

// Tries the remote key first and then scans the local paths, so a string that fits both finds the
// remote match. Paths must match exactly. Without a match the result is a default share, which
// callers recognise through isValid().
SharedFolder SharedFolderManager::GetSharedFolder(const QString& path) const {
  auto it = m_byRemote.find(path);
  if (it != m_byRemote.end()) return *it;
  for (const SharedFolder& s : m_byRemote)
    if (s.localpath() == path) return s;
  return SharedFolder();
}

bool SharedFolderManager::IsSharedFolder(const QString& path) const { return GetSharedFolder(path).isValid(); }

MolvoCommon::PathInfo SharedFolderManager::ChildOfSharedFolder(const QString& remotePath) const {
  // The first match is returned. With shares that do not nest, no more than one can match;
  // hasSharedParentOrChild is the test for nesting.
  for (const SharedFolder& s : m_byRemote)
    if (path_is_within(s.remotepath(), remotePath)) return shares::folderInfo(s);
  return MolvoCommon::PathInfo();
}

MolvoCommon::PathInfo SharedFolderManager::SharedFolderInfo(const QString& path) const {
  const SharedFolder s = GetSharedFolder(path);
  return s.isValid() ? shares::folderInfo(s) : MolvoCommon::PathInfo();
}

bool SharedFolderManager::hasSharedParentOrChild(const QString& localPath, QString* conflict) const {
  for (const SharedFolder& s : m_byRemote) {
    // Looks in both directions, since a new share may lie inside an existing one or around it. The
    // search stops at the first conflict, and conflict is left untouched when there is none.
    if (path_is_below(s.localpath(), localPath) || path_is_below(localPath, s.localpath())) {
      if (conflict) *conflict = s.localpath();
      return true;
    }
  }
  return false;
}

bool SharedFolderManager::IsParentOfSharedFolder(const QString& path, QStringList* list) const {
  bool any = false;
  for (const SharedFolder& s : m_byRemote) {
    if (path_is_below(path, s.localpath())) {
      any = true;
      // The scan goes on after a match so that the list gets every share below the path. Paths are
      // appended, and what the list already held stays.
      if (list) list->append(s.localpath());
    }
  }
  return any;
}

// Tells a deleted share from a deletion inside one. With a share at /sync/Team, the path
// /sync/Team/a.txt gives true once /sync/Team itself is gone, and false while the folder still
// stands.
bool SharedFolderManager::DeleteEventMatchesSharedSubFolder(const QString& path) const {
  for (const SharedFolder& s : m_byRemote)
    if (path_is_within(s.localpath(), path) && !QFile::exists(s.localpath())) return true;
  return false;
}

bool SharedFolderManager::DotFileExists(const QString& folder) const { return QFile::exists(folder + '/' + dotFileName()); }

SharedFolder SharedFolderManager::LoadDotFile(const QString& folder) const {
  QFile f(folder + '/' + dotFileName());
  // Files above 1048576 bytes are not read into memory. Text that isn't valid JSON gives an empty
  // object and so a share with empty fields. The local path comes from the file's content, not
  // from the folder argument, and the two may differ.
  if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) return SharedFolder();
  const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
  QStringList members;
  for (const QJsonValue& v : o.value(QStringLiteral("members")).toArray()) members << v.toString();
  return SharedFolder(o.value(QStringLiteral("id")).toString(), o.value(QStringLiteral("local")).toString(),
                      o.value(QStringLiteral("remote")).toString(), o.value(QStringLiteral("owner")).toString(), members);
}

bool SharedFolderManager::ParentHasDotFile(const QString& path, QString* holder) const {
  const QString root = m_context && m_context->data() ? m_context->data()->local : QString();
  QString p = path;
  // Starts with the path itself and climbs one folder at a time until it leaves the sync folder,
  // so nothing above the root is looked at. For /sync/a/b it tries that folder first and then
  // /sync/a, and the nearest holder wins.
  while (path_is_below(root, p)) {
    if (DotFileExists(p)) {
      if (holder) *holder = p;
      return true;
    }
    p = parent_of(p);
  }
  return false;
}

// The result of the removal is not passed on, so a folder without a dot file needs no test
// beforehand.
void SharedFolderManager::ClearSharedFolderDotFile(const QString& folder) { QFile::remove(folder + '/' + dotFileName()); }

}  // namespace MSync
