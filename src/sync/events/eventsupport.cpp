/*
 * Gives the change events their shared path, share and answer handling. Before a local change they
 * can ask whether a path may be touched or whether a known folder above it has gone, and after one
 * they can move share records along or announce the new item to the manager. Nothing is kept
 * between calls; the state used lives in the context that is passed in. Most failures come back as
 * false or an empty path, so callers have to check.
 */
#include "sync/events/eventsupport_p.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QXmlStreamReader>

#include "backup/watcher/event.h"
#include "common/filesystem.h"

#include "protocol/types/file.h"
#include "protocol/types/folder.h"
#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/filters/confine.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {
namespace eventsupport {

bool mayChangeLocally(const std::shared_ptr<msynccontext>& context, const QString& path) {
  if (!context || !context->data()) return false;
  return confinedBelow(context->data()->local, path);
}

AnsweredItem answeredFile(const QByteArray& body) {
  QXmlStreamReader reader(body);
  const Mftp::File file(reader);
  // An answer without a file name yields an empty path, not one made from the remaining fields.
  return {file.deleted, file.name.isEmpty() ? QString() : file.fullPath()};
}

AnsweredItem answeredFolder(const QByteArray& body) {
  QXmlStreamReader reader(body);
  const Mftp::Folder folder(reader);
  return {folder.deleted, folder.name.isEmpty() ? QString() : folder.fullPath()};
}

bool sameContent(const QString& a, const QString& b) { return FileSystem::same_bytes(a, b); }

QString freeConflictPath(const QString& path) {
  QString candidate = FileSystem::next_conflicted_path(path);
  // Each try derives the next name from the last one. The cap keeps the search finite; once it is
  // spent, the last candidate is returned untested.
  for (int i = 0; i < 10000 && somethingAt(candidate); ++i) candidate = FileSystem::next_conflicted_path(candidate);
  return candidate;
}

void announceNewLocalItem(const std::shared_ptr<msynccontext>& context, const QString& path) {
  if (!context || !context->mManager) return;
  QList<std::shared_ptr<Event>> added;
  const QFileInfo top(path);
  // A link to a folder is announced as a single item and not entered. Links found further down are
  // left out altogether.
  const bool folder = top.isDir() && !top.isSymLink();
  added << Event::create(Event::Added, path, folder);
  if (folder) {
    // The tree is listed now, not when the queued call runs, so items that appear in between are
    // not part of this announcement.
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString p = it.next();
      const QFileInfo info(p);
      if (!info.isSymLink()) added << Event::create(Event::Added, p, info.isDir());
    }
  }
  QPointer<MSyncManager> manager(context->mManager);
  QMetaObject::invokeMethod(
      context->mManager,
      [manager, added] {
        if (!manager) return;
        for (const auto& e : added) manager->local_filesystem_event(e);
      },
      Qt::QueuedConnection);
}

QString rebase(const QString& path, const QString& from, const QString& to) {
  if (path == from) return to;
  if (!path_is_below(from, path)) return QString();
  // Cutting by length keeps the slash and touches the front only: "/s/a/x/s/a" moved from "/s/a"
  // to "/s/b" gives "/s/b/x/s/a". `from` must therefore have no closing "/". "/s/ab" is not below
  // "/s/a" and gives the empty text.
  return to + path.mid(from.size());
}

namespace {
bool moveShare(const std::shared_ptr<msynccontext>& ctx, const SharedFolder& share, const QString& to) {
  // Worked out before anything is removed, so a target without a remote path leaves the old record
  // in place.
  const QString remote = ctx->remote_path_from_local(to);
  if (remote.isEmpty()) return false;
  const SharedFolder moved(share.id(), to, remote, share.owner(), share.members());
  if (!ctx->mSharedFolders->RemoveShare(share)) return false;
  return ctx->mSharedFolders->AddShare(moved);
}
}  // namespace

bool followShares(const std::shared_ptr<msynccontext>& ctx, const QString& from, const QString& to) {
  // With no share records to keep there is nothing to move, which counts as success.
  if (!ctx || !ctx->mSharedFolders) return true;
  bool ok = true;
  const SharedFolder own = ctx->mSharedFolders->GetSharedFolder(from);
  // The record returned for `from` is moved only when it is for exactly that folder.
  if (own.isValid() && own.localpath() == from && !moveShare(ctx, own, to)) {
    MLogger::logger(QStringLiteral("MMVE")).error(QStringLiteral("Unable to move shared folder.... %1 >> %2").arg(from, to));
    ok = false;
  }
  QStringList below;
  if (ctx->mSharedFolders->IsParentOfSharedFolder(from, &below)) {
    // The paths were gathered beforehand, so replacing records doesn't disturb the loop. One
    // failure makes the result false, but the remaining shares are still moved.
    for (const QString& path : below) {
      const SharedFolder share = ctx->mSharedFolders->GetSharedFolder(path);
      const QString target = rebase(path, from, to);
      if (!share.isValid() || target.isEmpty() || !moveShare(ctx, share, target)) {
        MLogger::logger(QStringLiteral("MMVE"))
            .trace(QStringLiteral("Unable to move shared folder !=!=!=!=! %1 >> %2 -- ").arg(path, target));
        ok = false;
      }
    }
  }
  return ok;
}

QString knownFolderGoneAbove(const std::shared_ptr<msynccontext>& context, const QString& path,
                             const std::function<bool(const QString&)>& isHere) {
  if (!context || !context->mFolderCache) return QString();
  const QString root = context->data()->local;
  // Climbs from the parent of `path`, and the nearest known folder alone decides. For "/s/a/b/f"
  // with only "/s/a" known, "/s/a/b" is skipped and isHere("/s/a") settles it; folders higher up
  // are not asked.
  for (QString p = parent_of(path); path_is_below(root, p); p = parent_of(p)) {
    if (!context->mFolderCache->ContainsFolder(p)) continue;
    return isHere(p) ? QString() : p;
  }
  return QString();
}

}  // namespace eventsupport
}  // namespace MSync
