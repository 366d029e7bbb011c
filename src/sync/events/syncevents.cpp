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

MUploadEvent::MUploadEvent(const QString& path, bool force) : MAbstractEvent(Upload), m_force(force) {
  m_files.append(path);
}

MUploadEvent::MUploadEvent(bool retry) : MAbstractEvent(Upload), m_retry(retry) {}

bool MUploadEvent::AddToUploadEvent(const QString& path) {
  if (path.isEmpty() || m_files.contains(path)) return false;
  m_files.append(path);
  return true;
}

void MUploadEvent::abortUpload(const QString& path) {
  if (m_files.removeAll(path) > 0) m_aborted.append(path);
}

static SyncManagerMessage::SyncFile fileOf(const std::shared_ptr<msynccontext>& ctx, const MNote::MNotification& note) {
  SyncManagerMessage::SyncFile f;
  // A copied or moved file lands at its second path.
  f.remotepath = (note.isCopy() || note.isMove()) && !note.remotePath2().isEmpty() ? note.remotePath2() : note.remotePath();
  f.localpath = localOf(ctx, f.remotepath);
  f.name = f.remotepath.section('/', -1);
  f.checksum = note.checksum();
  f.size = note.filesize();
  f.revision = note.revision();
  f.modified = uint(note.modified());
  f.created = uint(note.created());
  f.uuid = note.uuid().toString();
  f.owner = note.owner().owner();
  return f;
}

MDownloadEvent::MDownloadEvent(const MNote::MNotification& note) : MAbstractEvent(Download) {
  setUuid(note.uuid());
  addFile(fileOf(context(), note));
  m_path = m_files.first().remotepath;
}

MDownloadEvent::MDownloadEvent(bool retry) : MAbstractEvent(Download), m_retry(retry) {}

void MDownloadEvent::addFile(SyncManagerMessage::SyncFile file) {
  if (!file.uuid.isEmpty()) {
    const MolvoCommon::MUuid u(file.uuid);
    if (u.toTimestamp() > lastUuid().toTimestamp()) setUuid(u);
  }
  m_files.append(file);
}

bool MDownloadEvent::addNotification(const MNote::MNotification& note) {
  const SyncManagerMessage::SyncFile f = fileOf(context(), note);
  if (m_files.contains(f)) return false;
  addFile(f);
  return true;
}

bool MDownloadEvent::HasAndWillClearUploadsMatchingPath(const QString& localPath) {
  for (const auto& f : m_files)
    if (path_is_within(localPath, f.localpath)) m_skip.insert(f.localpath);
  return !m_skip.isEmpty();
}

bool MDownloadEvent::pathIsActive(const QString& path) const {
  for (const auto& f : m_files)
    if (f.localpath == path && !m_skip.contains(path)) return true;
  return false;
}

QStringList MDownloadEvent::paths() const {
  QStringList list;
  for (const auto& f : m_files) list << f.localpath;
  return list;
}

MRestoreEvent::MRestoreEvent(const MNote::MNotification& note) : MRestoreEvent(note.remotePath(), note.uuid()) {}

MRestoreEvent::MRestoreEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid)
    : MAbstractEvent(Restore), m_remote(remotePath) {
  setUuid(uuid);
  setPaths({localOf(context(), remotePath)});
}

bool MRestoreEvent::HasAndWillClearUploadsMatchingPath(const QString& path) {
  // Until its listing runs, the restore has no downloads of its own to drop.
  (void)path;
  return false;
}

}  // namespace MSync
