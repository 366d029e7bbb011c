#pragma once

#include <QSet>
#include <QStringList>

#include "server/push/mnotification.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"
#include "sync/shares/sharedfolder.h"
#include "sync/transfers/mcopyevent.h"
#include "sync/transfers/mdownloadevent.h"
#include "sync/transfers/mrestoreevent.h"
#include "sync/transfers/muploadevent.h"

// The sync events that the engine core creates and queues. Each names its paths and the
// change uuid it carries, and answers the queue's questions about them.
namespace MSync {

// Full three-way state check of the sync folder against the remote folder and the database.
class MConfirmStateEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MConfirmStateEvent(const MolvoCommon::MUuid& uuid);
  // Whether one of the check's own inner uploads or deletes holds the path.
  bool isUploading(const QString& path) const;
  bool isDeleting(const QString& path) const;
  void setInnerUploads(const QSet<QString>& paths) { m_uploads = paths; }
  void setInnerDeletes(const QSet<QString>& paths) { m_deletes = paths; }

 private:
  QSet<QString> m_uploads;
  QSet<QString> m_deletes;
};

// State check of the local folder against the database only.
class MConfirmLocalStateEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MConfirmLocalStateEvent(const MolvoCommon::MUuid& uuid);
};

// Does nothing and succeeds; carries the newest uuid of the changes it stands for.
class MEmptyEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MEmptyEvent(const MolvoCommon::MUuid& uuid);
  void addUUID(const MolvoCommon::MUuid& uuid);
};

// Deletes the local item mirroring a remote path, and its rows.
class MDeletePathEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MDeletePathEvent(const MNote::MNotification& note);
  MDeletePathEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid);
  QString remotePath() const { return m_remote; }
  QString deletedLocalPath() const { return m_local; }
  bool pathIsActive(const QString& path) const override;

 private:
  QString m_remote;
  QString m_local;
};

// Deletes the remote item of a local path.
class MLocalDeleteEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MLocalDeleteEvent(const QString& localPath);
  bool isLocal() const override { return true; }
};

// Creates the remote folder of a new local folder.
class MLocalFolderAdded : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MLocalFolderAdded(const QString& localPath);
  bool isLocal() const override { return true; }
};

// Creates the local folder of a new remote folder.
class MRemoteFolderAdded : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MRemoteFolderAdded(const MNote::MNotification& note);
};

// Repeats a local move or rename on the server.
class MLocalMoveEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MLocalMoveEvent(const QString& from, const QString& to, bool isDir);
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString& path) const override;
  bool addRenameHint(const QString& oldpath, const QString& newpath) override;
  QString from() const { return m_from; }
  QString to() const { return m_to; }
  bool isDir() const { return m_dir; }

 private:
  QString m_from;
  QString m_to;
  bool m_dir;
};

// Moves the local item of a remote move.
class MMoveEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MMoveEvent(const MNote::MNotification& note);
  bool pathIsActive(const QString&) const override { return false; }
};

enum ClearAction { LeaveShare = 0, Unshare = 1 };

// Unshares (owner) or leaves (member) a shared folder on the server and clears its dotfile.
class MClearShareEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MClearShareEvent(ClearAction action, const SharedFolder& share);
  ClearAction action() const { return m_action; }
  SharedFolder share() const { return m_share; }

 private:
  ClearAction m_action;
  SharedFolder m_share;
};

}  // namespace MSync
