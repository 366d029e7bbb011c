#pragma once

#include <QFileInfo>
#include <QStringList>

#include "sync/events/mabstractevent.h"

namespace MSync {

// Carries a deletion in the local sync folder to the server: deletes the remote file ("dl")
// or folder ("dlDir") and, once the service confirms it, the rows of the item.
//
// Before it deletes anything it reads the remote item and holds it against the rows: a file
// changed remotely since its row was written is not deleted, and of a folder whose remote
// tree holds new or changed files only the files that match their rows are deleted one by
// one; the rest keeps its rows, and the event fails so that the full state check brings it
// down. A deletion in one place never destroys a change made in the other.
class MLocalDeleteEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MLocalDeleteEvent(const QString& localPath);

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override;
  bool validateEvent() override { return true; }
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString&) const override { return false; }
  // False while something (not ignored, not a link) is back at the path, unless it is of the
  // other type than the synced item (see typeChanged).
  bool isValid() const override;
  // A folder stands where the synced item was a file, or a file where it was a folder.
  bool typeChanged() const;
  MolvoCommon::MUuid lastUuid() const override { return MolvoCommon::MUuid(); }
  bool wasSuccess() const override { return outcome(m_success); }

  QString path() const { return m_path; }
  // `path` lies strictly below this event's path (letter case ignored).
  bool covers(const QString& path) const;
  // The remote paths the event deleted file by file because the folder held newer files.
  QStringList deletedOneByOne() const { return m_single; }

 private slots:
  void startDeleting();

 private:
  void compared(const QStringList& matching, bool differs, const Error& error);
  void forgetShares(const std::shared_ptr<msynccontext>& ctx) const;
  void sendDelete();
  void deleteNextSingle();
  void completed(const QByteArray& body, Error error);
  void end(bool success, const Error& error = Error());

  QString m_path;
  QFileInfo m_info;
  bool m_success = false;
  bool m_folder = false;
  bool m_uncached = false;  // a folder known only by the file rows below it
  QString m_local;   // the row's local path
  QString m_remote;  // the remote path asked for
  QString m_busy;    // the account's path whose delete echo is expected
  bool m_sent = false;  // the delete of the whole item went out
  QStringList m_pending;
  QStringList m_single;
};

}  // namespace MSync
