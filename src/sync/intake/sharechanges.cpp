// Shared-folder changes pushed by the service keep the share bookkeeping in step, restore a
// folder shared with the user and delete a member's copy of a share the user lost.
#include "sync/intake/sharechanges.h"

#include "common/molvohelpers.h"
#include "common/mlogger.h"
#include "server/push/mnotification.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"

namespace MSync {

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("MSMW")); }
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
  log().trace(QStringLiteral("META %1").arg(note.toString()));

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
      log().warn(QStringLiteral("Refusing share path %1: %2").arg(path, why));
      return;
    }
    if (m_queue->HasAndWillClearDownloadsMatchingPath(record.localpath()))
      log().trace(QStringLiteral("Clearing downloads affected by left share %1").arg(record.localpath()));
    queueEvent(new MDeletePathEvent(path, u));
  };

  if (note.isUnshare()) {
    if (!shares->IsSharedFolder(path)) {
      log().warn(QStringLiteral("Folder could not be unshared as it is not already unshared %1").arg(path));
      shares->printShares();
      return;
    }
    const SharedFolder record = shares->GetSharedFolder(path);
    if (record.isOwner(me)) {
      if (!shares->RemoveShare(record)) {
        log().error(QStringLiteral("Unable to clear shared folder as owner %1").arg(record.toString()));
        return;
      }
      notifyShare(4, note, shares::folderName(record));
      return;
    }
    const bool remove = shares::ShouldDelete(extra);
    if (!shares->RemoveShare(record)) {
      log().error(QStringLiteral("Unable to clear shared folder %1").arg(record.toString()));
      return;
    }
    if (remove) deleteLocal(record);
    notifyShare(7, note, shares::folderName(record));
  } else if (note.isInitShare()) {
    if (shares->IsSharedFolder(path)) return;
    if (local.isEmpty()) {
      log().warn(QStringLiteral("Refusing share path %1: %2").arg(path, why));
      return;
    }
    const SharedFolder record(extra.value(QStringLiteral("SHAREID")), local, path, note.username(), {});
    if (!shares->AddShare(record)) log().error(QStringLiteral("Unable to add share after init from other device %1").arg(path));
  } else if (note.isUserLeft()) {
    if (shares->IsSharedFolder(path)) {
      const SharedFolder record = shares->GetSharedFolder(path);
      if (actor == me) {
        if (!shares->RemoveShareByRemotePath(path)) {
          log().error(QStringLiteral("Unable to leave shared folder %1").arg(path));
          return;
        }
        if (shares::ShouldDelete(extra)) {
          deleteLocal(record);
          notifyShare(7, note, shares::folderName(record));
        }
      } else {
        QStringList members = record.members();
        members.removeAll(actor);
        if (!shares->UpdateSharedFolder(shares::withMembers(record, members))) {
          log().error(QStringLiteral("Unable to update shared folder after removing user"));
          return;
        }
        if (record.owner() == me) notifyShare(3, note, shares::folderName(record));
      }
    } else if (actor == me) {
      log().trace(QStringLiteral("Leaving shared folder %1 confirmed").arg(path));
    } else {
      log().error(QStringLiteral("Unable to remove member from shared folder as the folder is not shared. Should probably refresh our local shares against the server...."));
    }
  } else if (note.isUserAdded()) {
    log().trace(QStringLiteral("Invite accepted: %1").arg(note.toString()));
    if (shares->IsSharedFolder(path)) {
      const SharedFolder record = shares->GetSharedFolder(path);
      if (record.members().contains(actor)) {
        log().error(QStringLiteral("Unable to add member to shared folder %2. Already a member %1").arg(actor, path));
        return;
      }
      if (!shares->UpdateSharedFolder(shares::withMembers(record, record.members() << actor))) {
        log().error(QStringLiteral("Unable to update shared folder %2 after adding member %1").arg(actor, path));
        return;
      }
      notifyShare(2, note, shares::folderName(record));
    } else if (actor == me) {
      if (local.isEmpty()) {
        log().warn(QStringLiteral("Refusing share path %1: %2").arg(path, why));
        carryUuid(u);
        return;
      }
      const QStringList members = Molvo::ToStringList(extra.value(QStringLiteral("members")), QStringLiteral(","));
      const SharedFolder record(extra.value(QStringLiteral("SHAREID")), local, path, extra.value(QStringLiteral("owner")), members);
      if (!shares->AddShare(record)) {
        log().error(QStringLiteral("Unable to add folder shared with you"));
        return;
      }
      queueEvent(new MRestoreEvent(path, u));
      notifyShare(6, note, shares::folderName(record));
    } else {
      log().error(QStringLiteral("Unable to add member to shared folder as the folder is not shared. Should probably refresh our local shares against the server...."));
      shares->printShares();
    }
  } else if (note.isUserRemoved()) {
    const SharedFolder record = shares->GetSharedFolder(path);
    if (actor == me) {
      if (!shares->RemoveShareByRemotePath(path)) {
        log().error(QStringLiteral("Unable to leave shared folder %1").arg(path));
        return;
      }
      if (shares::ShouldDelete(extra)) {
        notifyShare(7, note, shares::folderName(record));
        deleteLocal(record);
      }
    } else {
      if (!record.members().contains(actor)) {
        log().error(QStringLiteral("You should not have received this event. ...... %1 - %2").arg(note.toString(), record.toString()));
        return;
      }
      QStringList members = record.members();
      members.removeAll(actor);
      if (!shares->UpdateSharedFolder(shares::withMembers(record, members))) {
        log().error(QStringLiteral("Unable to update shared folder after removing %1 from %2").arg(actor, record.localpath()));
        return;
      }
      if (record.owner() == me) notifyShare(3, note, shares::folderName(record));
    }
  } else if (note.eventSubType() == MNote::ShareInvited) {
    emit share_notification(5, note.actorName(), path.split('/').last());
  } else {
    log().trace(QStringLiteral("Unhandled meta event %1").arg(note.toString()));
  }
}

}  // namespace MSync
