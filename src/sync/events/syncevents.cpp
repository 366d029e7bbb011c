#include "sync/events/syncevents.h"

#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"

namespace MSync {

namespace {
QString localOf(const std::shared_ptr<msynccontext>& ctx, const QString& remote) {
  return ctx ? ctx->local_path_from_remote(remote) : QString();
}
}  // namespace

MConfirmStateEvent::MConfirmStateEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(ConfirmState) {
  setUuid(uuid);
}

bool MConfirmStateEvent::isUploading(const QString& path) const { return m_uploads.contains(path); }
bool MConfirmStateEvent::isDeleting(const QString& path) const { return m_deletes.contains(path); }

MConfirmLocalStateEvent::MConfirmLocalStateEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(ConfirmLocalState) {
  setUuid(uuid);
}

MEmptyEvent::MEmptyEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(Empty) { setUuid(uuid); }

void MEmptyEvent::addUUID(const MolvoCommon::MUuid& uuid) {
  if (uuid.toTimestamp() > lastUuid().toTimestamp()) setUuid(uuid);
}

MDeletePathEvent::MDeletePathEvent(const MNote::MNotification& note) : MDeletePathEvent(note.remotePath(), note.uuid()) {}

MDeletePathEvent::MDeletePathEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid)
    : MAbstractEvent(RemoteDelete), m_remote(remotePath), m_local(localOf(context(), remotePath)) {
  setUuid(uuid);
  setPaths({m_local});
}

bool MDeletePathEvent::pathIsActive(const QString& path) const { return path_is_within(m_local, path); }

MLocalDeleteEvent::MLocalDeleteEvent(const QString& localPath) : MAbstractEvent(LocalDelete) { setPaths({localPath}); }

MLocalFolderAdded::MLocalFolderAdded(const QString& localPath) : MAbstractEvent(LocalFolderAdded) {
  setPaths({localPath});
}

MRemoteFolderAdded::MRemoteFolderAdded(const MNote::MNotification& note) : MAbstractEvent(RemoteFolderAdded) {
  setUuid(note.uuid());
  setPaths({localOf(context(), note.remotePath())});
}

MLocalMoveEvent::MLocalMoveEvent(const QString& from, const QString& to, bool isDir)
    : MAbstractEvent(Move), m_from(from), m_to(to), m_dir(isDir) {
  setPaths({from, to});
}

bool MLocalMoveEvent::pathIsActive(const QString& path) const {
  return path_is_within(m_from, path) || path_is_within(m_to, path);
}

bool MLocalMoveEvent::addRenameHint(const QString& oldpath, const QString& newpath) {
  // A rename of the destination before the move ran is taken over by the move itself.
  if (oldpath != m_to) return false;
  m_to = newpath;
  setPaths({m_from, m_to});
  return true;
}

MMoveEvent::MMoveEvent(const MNote::MNotification& note) : MAbstractEvent(Move) {
  setUuid(note.uuid());
  setPaths({localOf(context(), note.remotePath()), localOf(context(), note.remotePath2())});
}

MClearShareEvent::MClearShareEvent(ClearAction action, const SharedFolder& share)
    : MAbstractEvent(ClearShare), m_action(action), m_share(share) {
  setPaths({share.localpath()});
}

}  // namespace MSync
