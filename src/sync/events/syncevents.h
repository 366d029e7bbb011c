#pragma once

#include <QSet>
#include <QStringList>

#include "server/push/mnotification.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"
#include "sync/events/mclearshareevent.h"
#include "sync/events/mdeletepathevent.h"
#include "sync/events/mlocaldeleteevent.h"
#include "sync/events/mlocalfolderadded.h"
#include "sync/events/mlocalmoveevent.h"
#include "sync/events/mmoveevent.h"
#include "sync/events/mremotefolderadded.h"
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

}  // namespace MSync
