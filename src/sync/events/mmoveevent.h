#pragma once

#include <memory>

#include "server/push/mnotification.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

class MIgnoreList;

// Repeats on the local sync folder a rename or move made on the server inside the synced
// tree. Nothing at the destination is ever replaced: a different file already there stays and
// the incoming one takes a conflict name. A folder is renamed in one step where nothing is in
// the way; otherwise the folder mover merges it file by file.
class MMoveEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MMoveEvent(const MNote::MNotification& note);
  MMoveEvent(const QString& oldRemotePath, const QString& newRemotePath);

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override;
  bool validateEvent() override { return true; }
  bool isLocal() const override { return false; }
  bool pathIsActive(const QString&) const override { return false; }
  // False while a blocked upload lies inside the moved folder.
  bool isValid() const override;
  MolvoCommon::MUuid lastUuid() const override { return m_note.uuid(); }
  bool wasSuccess() const override { return outcome(m_success); }

  // Local paths through the checked mapping; empty when the remote path is refused.
  QString oldPath() const;
  QString newPath() const;
  QString oldRemotePath() const { return m_oldRemote; }
  QString newRemotePath() const { return m_newRemote; }
  bool covers(const QString& a, const QString& b) const;
  bool iscoveredby(const QString& a, const QString& b) const;

 public slots:
  void prepare();

 private slots:
  void startMoving();

 private:
  // The synced files below a folder whose content differs from what their rows vouch for.
  QStringList editedBelow(const QString& folder) const;
  void moveFile(const QString& from, const QString& to);
  void moveFolder(const QString& from, const QString& to);
  void finishEvent();

  bool m_success = false;
  mutable QString m_oldLocal;
  mutable QString m_oldRemote;
  mutable QString m_newLocal;
  mutable QString m_newRemote;
  MNote::MNotification m_note;
  MolvoCommon::Owner m_owner;
};

// Moves a folder's contents below another folder, file by file. A file the target already
// holds with the same bytes has reached it (its source goes to the Trash); a different one
// stays, and the incoming file takes a conflict name. Files are renamed where the volume
// allows and copied otherwise; a file that could not be moved stays where it was. The source
// tree goes to the Trash only when every file reached the target.
class FolderMover : public QObject {
  Q_OBJECT
 public:
  struct Result {
    QString source;
    QString destination;
    qint64 filesTotal = 0;
    qint64 foldersTotal = 0;
    qint64 bytesMoved = 0;
    qint64 filesFailed = 0;
    qint64 foldersFailed = 0;
    bool destinationFailed = false;
    QStringList conflicts;  // the conflict names incoming files took
  };

  FolderMover(QString source, QString destination, std::shared_ptr<MIgnoreList> busyPaths, QObject* parent = nullptr);
  // `confined` says where the mover may create, rename and trash; refused paths count as failed.
  void setConfinement(std::function<bool(const QString&)> confined) { m_confined = std::move(confined); }
  Result DoIt();

 private:
  QString m_source;
  QString m_destination;
  std::shared_ptr<MIgnoreList> m_busy;
  std::function<bool(const QString&)> m_confined;
};

}  // namespace MSync
