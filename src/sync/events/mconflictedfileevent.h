#pragma once

#include <QFileInfo>
#include <QString>
#include <memory>

#include "sync/events/mabstractevent.h"

namespace mupl {
class uploadstub;
class uploadrequest;
}

namespace MSync {

struct MConfirmFileNoModified;
class MChecksumEvent;
class MUploadEvent;
class MDownloadEvent;

// One file that may have changed on both sides since the last sync, made and run by the full
// state check. The local file's MD5 decides:
// - it equals the version the file should have: only metadata differ, the row is brought up
//   to date and nothing is transferred;
// - it differs and the row says a download was under way or blocked: the local file first goes
//   to a free conflict name beside it, then the remote version comes down;
// - it differs otherwise: the remote version is kept on the server under a conflict name (an
//   upload posted with its known checksum), and only once that copy exists is the local file
//   uploaded to its own path.
// Either way both versions survive; when a step fails, the event fails and both are kept.
// Sync thread only.
class MConflictedFileEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MConflictedFileEvent(const QString& remotePath);
  ~MConflictedFileEvent() override;

  // The remote version's record, handed over by the check; the last call wins.
  void setInfo(const MConfirmFileNoModified* record);

  void startEvent() override;
  // True while checksumming (the checksum's end is dropped) or before start; false while the
  // local upload runs (the event completes when it has ended).
  bool abortEvent() override;
  QString toString() const override;
  bool pathIsActive(const QString& path) const override { return path == m_remotePath; }
  bool wasSuccess() const override { return outcome(m_success); }

  QString remotePath() const { return m_remotePath; }
  QString conflictPath() const { return m_conflictPath; }

 private:
  void checksumCompleted();
  void startHandlingConflict();
  void downloadRemoteVersion(const QString& remotePath);
  void copyFinished(std::shared_ptr<mupl::uploadrequest> request, const Error& error);
  void uploadCompleted();
  void downloadCompleted();
  void complete(bool success);

  std::shared_ptr<mupl::uploadstub> m_stub;
  bool m_aborted = false;
  bool m_success = false;
  bool m_completed = false;
  MUploadEvent* m_upload = nullptr;
  MDownloadEvent* m_download = nullptr;
  MChecksumEvent* m_checksum = nullptr;
  QFileInfo m_local;
  QString m_remotePath;
  QString m_conflictPath;
  qint32 m_copyId = 0;
  QString m_expectedChecksum;
  qint64 m_expectedModified = -1;
  qint64 m_expectedCreated = -1;
  qint64 m_expectedSize = -1;
  qint64 m_expectedRevision = 0;
  bool m_revisionKnown = false;
};

}  // namespace MSync
