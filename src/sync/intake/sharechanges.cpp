// Shared-folder changes pushed by the service keep the share bookkeeping in step, restore a
// folder shared with the user and delete a member's copy of a share the user lost.
#include "sync/intake/sharechanges.h"

#include <QFileInfo>

#include "backup/watcher/event.h"
#include "common/filesystem.h"
#include "common/molvohelpers.h"
#include "common/mlogger.h"
#include "server/push/mnotification.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
MLogger::Logger sharechangesLog() { return MLogger::logger(QStringLiteral("MSMW")); }
}  // namespace

void add_shared_folder_info(MNote::MNotification& note, const std::shared_ptr<SharedFolderManager>& manager) {
  if (!manager) return;
  const QString path = note.remotePath();
  note.addSharedFolderInfo(manager->IsSharedFolder(path) ? manager->SharedFolderInfo(path) : manager->ChildOfSharedFolder(path));
}

void MSyncManager::notifyShare(int type, const MNote::MNotification& note, const QString& folder) {
  emit share_notification(type, note.actorName(), folder);
}

void MSyncManager::add_meta_event(MNote::MNotification& note) {
  if (!m_context || !m_queue || m_stopping) return;
  const MolvoCommon::MUuid u(note.uuid());
  if (u.isNull() || u == lastNotificationUuid) return;
  lastNotificationUuid = u;
  if (authFailed) return;
  sharechangesLog().trace(QStringLiteral("META %1").arg(note.toString()));

  const std::shared_ptr<SharedFolderManager> shares = m_context->mSharedFolders;
  const QString me = m_context->data()->username;
  const QString path = note.remotePath();
  const QString actor = note.actor();
  const QHash<QString, QString> extra = note.Extra();
  // A share's local copy is only ever where the checked mapping puts it.
  QString why;
  const QString local = map_between_roots(m_context->data()->remote, m_context->data()->local, path, &why);
  auto deleteLocal = [&](const SharedFolder& record) {
    if (local.isEmpty()) {
      sharechangesLog().warn(QStringLiteral("Refusing share path %1: %2").arg(path, why));
      return;
    }
    if (m_queue->HasAndWillClearDownloadsMatchingPath(record.localpath()))
      sharechangesLog().trace(QStringLiteral("Clearing downloads affected by left share %1").arg(record.localpath()));
    queueEvent(new MDeletePathEvent(path, u));
  };

  if (note.isUnshare()) {
    if (!shares->IsSharedFolder(path)) {
      sharechangesLog().warn(QStringLiteral("Folder could not be unshared as it is not already unshared %1").arg(path));
      shares->printShares();
      return;
    }
    const SharedFolder record = shares->GetSharedFolder(path);
    if (record.isOwner(me)) {
      if (!shares->RemoveShare(record)) {
        sharechangesLog().error(QStringLiteral("Unable to clear shared folder as owner %1").arg(record.toString()));
        return;
      }
      notifyShare(4, note, record.folderName());
      return;
    }
    const bool remove = record.ShouldDelete(extra);
    if (!shares->RemoveShare(record)) {
      sharechangesLog().error(QStringLiteral("Unable to clear shared folder %1").arg(record.toString()));
      return;
    }
    if (remove) deleteLocal(record);
    notifyShare(7, note, record.folderName());
  } else if (note.isInitShare()) {
    if (shares->IsSharedFolder(path)) return;
    if (local.isEmpty()) {
      sharechangesLog().warn(QStringLiteral("Refusing share path %1: %2").arg(path, why));
      return;
    }
    const SharedFolder record(extra.value(QStringLiteral("SHAREID")), local, path, note.username(), {});
    if (!shares->AddShare(record)) sharechangesLog().error(QStringLiteral("Unable to add share after init from other device %1").arg(path));
  } else if (note.isUserLeft()) {
    if (shares->IsSharedFolder(path)) {
      const SharedFolder record = shares->GetSharedFolder(path);
      if (actor == me) {
        if (!shares->RemoveShareByRemotePath(path)) {
          sharechangesLog().error(QStringLiteral("Unable to leave shared folder %1").arg(path));
          return;
        }
        if (record.ShouldDelete(extra)) {
          deleteLocal(record);
          notifyShare(7, note, record.folderName());
        }
      } else {
        SharedFolder updated = record;
        updated.removeMember(actor);
        if (!shares->UpdateSharedFolder(updated)) {
          sharechangesLog().error(QStringLiteral("Unable to update shared folder after removing user"));
          return;
        }
        if (record.owner() == me) notifyShare(3, note, record.folderName());
      }
    } else if (actor == me) {
      sharechangesLog().trace(QStringLiteral("Leaving shared folder %1 confirmed").arg(path));
    } else {
      sharechangesLog().error(QStringLiteral("Unable to remove member from shared folder as the folder is not shared. Should probably refresh our local shares against the server...."));
    }
  } else if (note.isUserAdded()) {
    sharechangesLog().trace(QStringLiteral("Invite accepted: %1").arg(note.toString()));
    if (shares->IsSharedFolder(path)) {
      const SharedFolder record = shares->GetSharedFolder(path);
      if (record.members().contains(actor)) {
        sharechangesLog().error(QStringLiteral("Unable to add member to shared folder %2. Already a member %1").arg(actor, path));
        return;
      }
      SharedFolder updated = record;
      updated.addMember(actor);
      if (!shares->UpdateSharedFolder(updated)) {
        sharechangesLog().error(QStringLiteral("Unable to update shared folder %2 after adding member %1").arg(actor, path));
        return;
      }
      notifyShare(2, note, record.folderName());
    } else if (actor == me) {
      if (local.isEmpty()) {
        sharechangesLog().warn(QStringLiteral("Refusing share path %1: %2").arg(path, why));
        carryUuid(u);
        return;
      }
      const QStringList members = Molvo::ToStringList(extra.value(QStringLiteral("members")), QStringLiteral(","));
      const SharedFolder record(extra.value(QStringLiteral("SHAREID")), local, path, extra.value(QStringLiteral("owner")), members);
      if (!shares->AddShare(record)) {
        sharechangesLog().error(QStringLiteral("Unable to add folder shared with you"));
        return;
      }
      queueEvent(new MRestoreEvent(path, u));
      notifyShare(6, note, record.folderName());
    } else {
      sharechangesLog().error(QStringLiteral("Unable to add member to shared folder as the folder is not shared. Should probably refresh our local shares against the server...."));
      shares->printShares();
    }
  } else if (note.isUserRemoved()) {
    const SharedFolder record = shares->GetSharedFolder(path);
    if (actor == me) {
      if (!shares->RemoveShareByRemotePath(path)) {
        sharechangesLog().error(QStringLiteral("Unable to leave shared folder %1").arg(path));
        return;
      }
      if (record.ShouldDelete(extra)) {
        notifyShare(7, note, record.folderName());
        deleteLocal(record);
      }
    } else {
      if (!record.members().contains(actor)) {
        sharechangesLog().error(QStringLiteral("You should not have received this event. ...... %1 - %2").arg(note.toString(), record.toString()));
        return;
      }
      SharedFolder updated = record;
      updated.removeMember(actor);
      if (!shares->UpdateSharedFolder(updated)) {
        sharechangesLog().error(QStringLiteral("Unable to update shared folder after removing %1 from %2").arg(actor, record.localpath()));
        return;
      }
      if (record.owner() == me) notifyShare(3, note, record.folderName());
    }
  } else if (note.eventSubType() == MNote::ShareInvited) {
    emit share_notification(5, note.actorName(), path.split('/').last());
  } else {
    sharechangesLog().trace(QStringLiteral("Unhandled meta event %1").arg(note.toString()));
  }
}

namespace {

bool samePlace(const QString& a, const QString& b) { return QFileInfo(a) == QFileInfo(b); }
QString absolute(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

// A delete that touches a shared folder is held by the manager.
bool holdDelete(SharedFolderManager& shares, const std::shared_ptr<Event>& event) {
  const QString& path = event->path;
  QStringList below;
  if (shares.IsParentOfSharedFolder(path, &below)) {
    shares.QueueDeleteEventForParentOfSharedFolders(event, below);
    return true;
  }
  if (shares.IsSharedFolder(path)) {
    shares.QueueDeleteEvent(event);
    return true;
  }
  if (shares.DeleteEventMatchesSharedSubFolder(path)) {
    sharechangesLog().trace(QStringLiteral("Matches deleted shared folder...  %1 - ").arg(path));
    shares.QueueDeleteEventForChildOfSharedFolder(path);
    return true;
  }
  return false;
}

// A folder that carries a marker file of its own. True: handled; false: go on.
bool sortMarkedFolder(const std::shared_ptr<msynccontext>& context, MSyncEventQueue& queue, SharedFolderManager& shares,
                      const std::shared_ptr<Event>& event) {
  const QString& path = event->path;
  const QString root = context->data()->local;
  const SharedFolder marker = SharedFolderManager::LoadDotFile(path);
  // In place, as the marker says, and a share the index knows there: nothing to do. A marker
  // naming a place no share has is stale and handled below like a copy.
  if (marker.isValid() && samePlace(marker.localpath(), path) &&
      samePlace(shares.index().getById(marker.id()).localpath(), path)) {
    // This is usually the echo of the folder the manager made for the share; it is used up
    // here, so that it cannot swallow the user's next change of the folder.
    if (context->mIgnoreList) context->mIgnoreList->checkShouldIgnoreAndRelease(path, MolvoCommon::MUuid(), LocalFolder);
    return true;
  }

  QString deleted;
  if (marker.isValid() && shares.ParentWasDeleted(marker.localpath(), &deleted)) {
    // The share moved together with a folder above it whose delete is held: the held delete
    // becomes one move of that folder. Its new place is the folder's path without the part
    // that the share's recorded place has below the deleted folder.
    const int parts = deleted.split(QLatin1Char('/')).size();
    const QString tail = marker.localpath().section(QLatin1Char('/'), parts);
    const QString moved = path.left(path.size() - tail.size() - 1);
    // The marker is a file anyone can copy: it moves only the share the index knows, and only
    // onto a place inside the sync folder that this folder's own path gives.
    if (!tail.isEmpty() && path.endsWith(QLatin1Char('/') + tail) && path_is_below(root, moved) &&
        shares.markerMoveSource(path).isValid()) {
      sharechangesLog().trace(QStringLiteral("Starting local move based of parent of shared folder shizzle %1 >> %2").arg(deleted, moved));
      shares.ClearPendingMove(deleted);
      queue.addEvent(new MLocalMoveEvent(deleted, moved, true));
      return true;
    }
  }

  if (marker.isValid() && FileSystem::exists(marker.localpath()) && FileSystem::exists(path)) {
    sharechangesLog().trace(QStringLiteral("Copy detected. dotfile etc : %1 %2").arg(absolute(marker.localpath()), absolute(path)));
    shares.ClearSharedFolderDotFile(path);
    return false;
  }
  if (queue.isMoving(path)) {
    sharechangesLog().trace(QStringLiteral("Returning since a parent is already moving... %1").arg(path));
    return true;
  }
  QString other;
  if (shares.hasSharedParentOrChild(path, &other)) {
    sharechangesLog().trace(QStringLiteral("There is a conflict HERE!! %1 %2 --- CLEAR IT").arg(path, other));
    // Only a share that this marker really moved here is cleared on the server; a marker that
    // names no such share is stale and the folder is a plain new folder.
    const SharedFolder moved = shares.markerMoveSource(path);
    if (!moved.isValid()) {
      sharechangesLog().trace(QStringLiteral("Invalid folder returned for %1 - %2").arg(other, marker.localpath()));
    } else {
      if (!shares.RemoveShare(moved)) sharechangesLog().error(QStringLiteral("Unable to clear old share %1").arg(moved.toString()));
      shares.ClearPendingMove(moved.localpath());
      const ClearAction action = moved.isOwner(context->data()->username) ? Unshare : LeaveShare;
      queue.addEvent(new MClearShareEvent(action, moved));
    }
    queue.addEvent(new MLocalFolderAdded(path));
    shares.ClearSharedFolderDotFile(path);
    sharechangesLog().trace(QStringLiteral("Shared folder add detected %1").arg(path));
    return true;
  }
  if (shares.IsSharedFolder(path)) {
    sharechangesLog().trace(QStringLiteral("Shared folder add detected %1").arg(path));
    return true;
  }
  QString old;
  if (shares.MoveSharedFolderGetOld(path, &old)) {
    sharechangesLog().trace(QStringLiteral("Starting local move %1").arg(old));
    queue.addEvent(new MLocalMoveEvent(old, path, true));
    sharechangesLog().trace(QStringLiteral("Shared folder add detected %1").arg(path));
    return true;
  }
  // A marker that leads to no share is stale or planted: it goes, and the folder is added
  // like any other, so its content is not lost.
  sharechangesLog().error(QStringLiteral("Unable to move shared foldr off ADD %1").arg(event->toString()));
  shares.ClearSharedFolderDotFile(path);
  return false;
}

// A folder inside a folder with a marker file. True: handled; false: go on.
bool sortFolderInMarkedFolder(MSyncEventQueue& queue, SharedFolderManager& shares, const QString& path,
                              const QString& holder) {
  if (queue.isMoving(path)) return true;
  const SharedFolder marker = SharedFolderManager::LoadDotFile(holder);
  if (marker.isValid() && samePlace(marker.localpath(), path)) return true;
  const QString place = absolute(marker.localpath());
  if (marker.isValid() && FileSystem::exists(marker.localpath()) && FileSystem::exists(path) &&
      !path_is_below(place, absolute(path))) {
    sharechangesLog().trace(QStringLiteral("Different Copy detected. clear dotfile etc : %1 %2").arg(place, absolute(path)));
    shares.ClearSharedFolderDotFile(holder);
    return true;
  }
  return false;
}

}  // namespace

bool shared_folder_stage(const std::shared_ptr<msynccontext>& context, MSyncEventQueue& queue,
                         const std::shared_ptr<Event>& event) {
  const std::shared_ptr<SharedFolderManager> shares = context ? context->mSharedFolders : nullptr;
  if (!shares || !event) return false;
  if (event->type == Event::Deleted) return holdDelete(*shares, event);
  if (!event->is_dir) return false;
  const QString& path = event->path;
  if ((event->type == Event::Added || event->type == Event::Updated) && shares->HasPendingDeleteEvents()) {
    if (shares->ParentQueuedForMove(path)) {
      sharechangesLog().trace(QStringLiteral("Ignoring upload event due to share move %1").arg(path));
      return true;
    }
    if (shares->ChildrenQueuedForMove(path)) {
      sharechangesLog().trace(QStringLiteral("Ignoring upload event due to move of shared folder children %1").arg(path));
      return true;
    }
    return false;
  }
  QString holder;
  if (SharedFolderManager::DotFileExists(path)) {
    if (sortMarkedFolder(context, queue, *shares, event)) return true;
  } else if (SharedFolderManager::ParentHasDotFile(path, &holder) && path_is_below(context->data()->local, holder)) {
    if (sortFolderInMarkedFolder(queue, *shares, path, holder)) return true;
  }
  if (shares->HasPendingDeleteEvents()) shares->QueueFileSystemEvent(event);
  return false;
}

}  // namespace MSync
