#include "sync/events/mlocaldeleteevent.h"

#include <QMetaObject>
#include <QPointer>

#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/core/stub.h"
#include "protocol/types/modelist.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/eventsupport_p.h"
#include "sync/filters/mpathblacklist.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "sync/shares/sharedfoldermanager.h"

namespace MSync {

namespace {
MLogger::Logger mlocaldeleteeventLog() { return MLogger::logger(QStringLiteral("MLDEL")); }

bool sameChecksum(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

MLocalDeleteEvent::MLocalDeleteEvent(const QString& localPath)
    : MAbstractEvent(LocalDelete, QStringLiteral("MLocalDeleteEvent")), m_path(localPath), m_info(localPath) {
  setPaths({localPath});
}

QString MLocalDeleteEvent::toString() const { return QStringLiteral("LDEL : %1").arg(m_info.absoluteFilePath()); }

bool MLocalDeleteEvent::covers(const QString& path) const { return Util::is_part_of_path(m_path, path); }

bool MLocalDeleteEvent::isValid() const {
  if (standInInstalled()) return true;
  const QString absolute = m_info.absoluteFilePath();
  // lstat: a dangling link is something at the path, and it is judged below.
  const QFileInfo now(absolute);
  if (!now.exists() && !now.isSymLink()) return true;
  const auto ctx = context();
  if (ctx && ctx->mBlackList && ctx->mBlackList->shouldIgnoreFile(absolute)) return true;
  if (now.isSymLink()) {
    mlocaldeleteeventLog().debug(QStringLiteral("overriding ldel stopper due to symlink : %1 => %2").arg(absolute, now.symLinkTarget()));
    return true;
  }
  // A folder where the synced item was a file, or a file where it was a folder: the user changed
  // its type, and the old item still goes from the account, before the new one is sent.
  return typeChanged();
}

bool MLocalDeleteEvent::typeChanged() const {
  const auto ctx = context();
  if (!ctx || !ctx->mDatabase || !ctx->mFolderCache) return false;
  const QString absolute = m_info.absoluteFilePath();
  const QFileInfo now(absolute);
  if (now.isSymLink() || !now.exists()) return false;
  if (now.isDir()) return ctx->mDatabase->getFileByLocalPath(absolute).isValid();
  // The new file may have its row already (its upload waits behind this delete).
  return now.isFile() && ctx->mFolderCache->ContainsFolder(absolute);
}

void MLocalDeleteEvent::startEvent() {
  if (!beginStart(mlocaldeleteeventLog())) return;
  emit eventStarted();
  QMetaObject::invokeMethod(this, "startDeleting", Qt::QueuedConnection);
}

bool MLocalDeleteEvent::abortEvent() {
  mlocaldeleteeventLog().trace(QStringLiteral("Event aborting"));
  if (standInInstalled() && !MAbstractEvent::abortEvent()) return false;
  requests()->cancel();
  setAborted();
  return true;
}

void MLocalDeleteEvent::end(bool success, const Error& error) {
  m_success = success;
  if (!m_sent && !m_busy.isEmpty()) {
    const auto ctx = context();
    if (ctx && ctx->mIgnoreList) ctx->mIgnoreList->checkShouldIgnoreAndRelease(m_busy, MolvoCommon::MUuid(), BusyType::RemoteDelete);
  }
  finish(success ? Error() : error);
}

void MLocalDeleteEvent::startDeleting() {
  if (!isValid()) {
    // Something is back at the path: the deletion no longer stands and there is nothing to do.
    end(true);
    return;
  }
  const auto ctx = context();
  if (!ctx || !ctx->data() || !ctx->mDatabase || !ctx->mFolderCache) {
    end(false, Error(Error::InvalidState, QStringLiteral("sync is not running")));
    return;
  }
  const QString absolute = m_info.absoluteFilePath();
  const QString busy = mfspath_from_local(ctx->data()->local, ctx->data()->remote, absolute);
  if (busy.isEmpty() || absolute == ctx->data()->local) {
    // Neither the root nor anything outside it is ever deleted remotely.
    mlocaldeleteeventLog().error(QStringLiteral("Refusing delete outside the sync folder %1").arg(absolute));
    end(false, Error(Error::InvalidState, QStringLiteral("Path is not inside the sync folder")));
    return;
  }
  // Expected from now on: what the account stores below the item meanwhile may be taken by the
  // delete, and is looked after (see ownFolderDeletePending). A delete that is not sent lets go
  // of it at the end, so that a later delete made elsewhere is not taken for its echo.
  if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(busy, BusyType::RemoteDelete);
  m_busy = busy;

  const MSyncFile row = ctx->mDatabase->getFileByLocalPath(absolute);
  // A file where a synced folder was: the folder goes, whatever row the new file has.
  const QFileInfo now(absolute);
  const bool folderTurnedFile = now.isFile() && !now.isSymLink() && ctx->mFolderCache->ContainsFolder(absolute);
  if (row.isValid() && !folderTurnedFile) {
    m_folder = false;
    m_local = row.mLocalPath;
  } else if (ctx->mFolderCache->ContainsFolder(absolute)) {
    m_folder = true;
    m_local = ctx->mFolderCache->GetFolderByPath(absolute).localPath();
  } else if (!ctx->mDatabase->getFileStampsBelow(absolute).isEmpty()) {
    // A folder known only by the synced files in it (one a move into it made in the account,
    // deleted here before its arrival was taken in): it goes as a folder does.
    m_folder = true;
    m_uncached = true;
    m_local = absolute;
  } else {
    mlocaldeleteeventLog().error(QStringLiteral("No such folder/file in cache. %1").arg(absolute));
    end(false, Error(Error::DoesNotExist, QStringLiteral("No such folder/file in cache")));
    return;
  }
  m_remote = ctx->remote_path_from_local(m_local);
  if (m_remote.isEmpty()) {
    mlocaldeleteeventLog().error(QStringLiteral("Refusing delete of a row outside the sync folder %1").arg(m_local));
    end(false, Error(Error::InvalidState, QStringLiteral("Path is not inside the sync folder")));
    return;
  }

  // The remote item as it is now, held against the rows.
  QPointer<MLocalDeleteEvent> self(this);
  const QString checksum = row.mChecksum;
  const bool folder = m_folder;
  const QString user = ctx->data()->username;
  std::weak_ptr<msynccontext> weak = ctx;
  auto answer = [self, folder, checksum, user, weak](QByteArray body, Error err) {
    if (!self) return;
    if (err.type() == Error::DoesNotExist) return self->compared({}, false, Error());  // nothing left to protect
    if (err.type() != Error::NoError) return self->compared({}, true, err);
    if (!folder) {
      const Mftp::File file = [&body] {
        QXmlStreamReader reader(body);
        return Mftp::File(reader);
      }();
      if (file.name.isEmpty()) return self->compared({}, true, Error(Error::XmlError, QStringLiteral("No file in answer")));
      const bool differs = !file.deleted && !sameChecksum(file.currentRevision().md5, checksum);
      return self->compared({}, differs, Error());
    }
    Mftp::ModeListParser parser;
    parser.setUsername(user);
    parser.parseData(body);
    const Error bad = parser.hasError();
    if (bad.type() != Error::NoError) return self->compared({}, true, bad);
    auto ctx = weak.lock();
    if (!ctx || !ctx->mDatabase) return self->compared({}, true, Error(Error::InvalidState, QStringLiteral("sync stopped")));
    QStringList matching;
    bool differs = false;
    for (const Mftp::File& file : parser.result()->files) {
      if (file.deleted) continue;
      const MSyncFile known = ctx->mDatabase->getFileByRemotePath(file.fullPath());
      if (known.isValid() && sameChecksum(known.mChecksum, file.currentRevision().md5))
        matching << file.fullPath();
      else
        differs = true;
    }
    self->compared(matching, differs, Error());
  };
  QHash<QString, QString> query;
  if (m_folder) query.insert(QStringLiteral("mode"), QStringLiteral("list"));
  setRequests(ctx->mftp()->get_data(m_remote, answer, query));
}

void MLocalDeleteEvent::compared(const QStringList& matching, bool differs, const Error& error) {
  if (error.type() != Error::NoError) {
    mlocaldeleteeventLog().error(QStringLiteral("Unable to read the remote item before deleting it %1: %2").arg(m_remote, error.errorString()));
    end(false, error);
    return;
  }
  if (!differs) {
    sendDelete();
    return;
  }
  if (!m_folder) {
    mlocaldeleteeventLog().warn(QStringLiteral("Remote file changed since it was synced; not deleting %1").arg(m_remote));
    end(false, Error(Error::Incomplete, QStringLiteral("File was changed remotely")));
    return;
  }
  mlocaldeleteeventLog().warn(QStringLiteral("Remote folder holds newer files; deleting only the synced ones of %1").arg(m_remote));
  m_pending = matching;
  deleteNextSingle();
}

void MLocalDeleteEvent::deleteNextSingle() {
  if (m_pending.isEmpty()) {
    end(false, Error(Error::Incomplete, QStringLiteral("Folder holds files changed remotely")));
    return;
  }
  const QString remote = m_pending.takeFirst();
  QPointer<MLocalDeleteEvent> self(this);
  setRequests(context()->mftp()->post(
      remote,
      [self, remote](QByteArray body, Error err) {
        if (!self) return;
        const auto ctx = self->context();
        if (err.type() == Error::NoError && eventsupport::answeredFile(body).deleted && ctx && ctx->mDatabase) {
          self->m_single << remote;
          const MSyncFile row = ctx->mDatabase->getFileByRemotePath(remote);
          if (row.isValid() && !ctx->mDatabase->removeFile(&row))
            mlocaldeleteeventLog().error(QStringLiteral("unable to delete file in completed delete %1").arg(row.mLocalPath));
        }
        self->deleteNextSingle();
      },
      {{QStringLiteral("dl"), QStringLiteral("true")}}));
}

void MLocalDeleteEvent::forgetShares(const std::shared_ptr<msynccontext>& ctx) const {
  // A shared folder deleted here, or one inside the deleted folder, is shared no more. The
  // watcher's held deletes do this themselves; a delete found by the full check comes here.
  SharedFolderManager* shares = ctx->mSharedFolders.get();
  if (!shares) return;
  QStringList below;
  shares->IsParentOfSharedFolder(m_local, &below);
  if (shares->IsSharedFolder(m_local)) below << m_local;
  for (const QString& folder : below)
    if (!shares->RemoveShareByLocalPath(folder)) mlocaldeleteeventLog().warn(QStringLiteral("Unable to forget the share of %1").arg(folder));
}

void MLocalDeleteEvent::sendDelete() {
  mlocaldeleteeventLog().trace(QStringLiteral("Starting delete of %1").arg(m_remote));
  m_sent = true;
  QPointer<MLocalDeleteEvent> self(this);
  const QHash<QString, QString> query{{m_folder ? QStringLiteral("dlDir") : QStringLiteral("dl"), QStringLiteral("true")}};
  setRequests(context()->mftp()->post(
      m_remote, [self](QByteArray body, Error err) { if (self) self->completed(body, err); }, query));
}

void MLocalDeleteEvent::completed(const QByteArray& body, Error error) {
  const auto ctx = context();
  if (m_folder) {
    if (!eventsupport::answeredFolder(body).deleted) {
      error = Error(Error::Incomplete, QStringLiteral("Folder was not deleted"));
    } else if (m_uncached) {
      for (const MSyncFile& row : ctx->mDatabase->getFileStampsBelow(m_local))
        if (!ctx->mDatabase->removeFile(&row))
          mlocaldeleteeventLog().error(QStringLiteral("unable to delete file in completed delete %1").arg(row.mLocalPath));
      forgetShares(ctx);
    } else {
      if (!ctx->mFolderCache->DeleteFolder(m_local))
        mlocaldeleteeventLog().error(QStringLiteral("Unable to delete path from cache after local delete event %1").arg(m_local));
      forgetShares(ctx);
    }
  } else {
    if (!eventsupport::answeredFile(body).deleted) {
      error = Error(Error::Incomplete, QStringLiteral("File was not deleted"));
    } else {
      const MSyncFile row = ctx->mDatabase->getFileByLocalPath(m_local);
      if (!row.isValid())
        mlocaldeleteeventLog().error(QStringLiteral("invalid file in completed delte %1").arg(m_local));
      else if (!ctx->mDatabase->removeFile(&row))
        mlocaldeleteeventLog().error(QStringLiteral("unable to delete file in completed delete %1").arg(m_local));
    }
  }
  end(error.type() == Error::NoError, error);
}

}  // namespace MSync
