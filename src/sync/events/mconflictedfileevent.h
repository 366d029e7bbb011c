#pragma once

#include <QFileInfo>
#include <QString>
#include <memory>

#include "sync/events/mabstractevent.h"

namespace mupl {
class uploadstub;
class uploadrequest;
class uploaddata;
}

namespace MSync {

struct MConfirmFileNoModified;
class MChecksumEvent;
class MDownloadEvent;

// One file that may have changed on both sides since the last sync, made and run by the full
// state check. The local file's MD5 decides:
// - it equals the version the file should have (letter case aside): only metadata differ, the
//   row is brought up to date and nothing is transferred;
// - it differs: the local file first goes to a free conflict name beside it. When the row says
//   a download was under way or blocked, the account's version then comes down to the file's
//   own path (the kept copy is a new local file for the next check). Otherwise the kept copy is
//   uploaded as a new file under its own name (posted with its known checksum, so the service
//   may copy content it already holds) and, once that copy exists, the account's version comes
//   down to the file's own path.
// Either way both versions survive, on the account and locally; when a step fails, the event
// fails and both are kept. Sync thread only.
class MConflictedFileEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MConflictedFileEvent(const QString& remotePath);
  ~MConflictedFileEvent() override;

  // The remote version's record, handed over by the check; the last call wins.
  void setInfo(const MConfirmFileNoModified* record);

  void startEvent() override;
  // True while checksumming (the checksum's end is dropped), while the conflict copy is posted
  // (its answer is dropped) or before start; false while a download runs that cannot stop.
  bool abortEvent() override;
  QString toString() const override;
  bool pathIsActive(const QString& path) const override { return path == m_remotePath; }
  bool wasSuccess() const override { return outcome(m_success); }

  QString remotePath() const { return m_remotePath; }
  // The remote path of the conflict copy; once the local version has been kept, the local and
  // remote paths it was kept under.
  QString conflictPath() const { return m_conflictPath; }
  QString conflictLocalPath() const { return m_conflictLocal; }

 private:
  void checksumCompleted();
  void startHandlingConflict();
  void postConflictCopy();
  void copyFinished(std::shared_ptr<mupl::uploadrequest> request, const Error& error);
  void startDownload(const QString& remotePath);
  // After a failed copy: the local version back at its own path, and the event failed.
  void putBack();
  void downloadCompleted();
  void complete(bool success);

  std::shared_ptr<mupl::uploadstub> m_stub;
  bool m_aborted = false;
  bool m_success = false;
  bool m_completed = false;
  MDownloadEvent* m_download = nullptr;
  MChecksumEvent* m_checksum = nullptr;
  QFileInfo m_local;
  QString m_remotePath;
  QString m_conflictPath;
  QString m_conflictLocal;
  QString m_localChecksum;
  std::shared_ptr<mupl::uploaddata> m_copy;
  qint32 m_copyId = 0;
  QString m_expectedChecksum;
  qint64 m_expectedModified = -1;
  qint64 m_expectedCreated = -1;
  qint64 m_expectedSize = -1;
  qint64 m_expectedRevision = 0;
  bool m_revisionKnown = false;
};

}  // namespace MSync
