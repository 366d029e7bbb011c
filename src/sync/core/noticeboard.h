#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include "sync/core/syncnotice.h"

namespace MSync {

// The notices of one run of the engine, by key: each is given once, given again only when it
// changes, and withdrawn when its condition ends. It also keeps the user's answers to held
// deletes until the next full check takes them. Sync thread only.
class NoticeBoard : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Every notice of the kind from now on is one of `notices`: those no longer among them are
  // withdrawn, new or changed ones given.
  void set(SyncNotice::Kind kind, const QList<SyncNotice>& notices);
  void set(const SyncNotice& notice) { set(notice.kind, {notice}); }
  void clear(SyncNotice::Kind kind) { set(kind, {}); }
  // Withdraws everything (the engine stops).
  void clearAll();
  QList<SyncNotice> of(SyncNotice::Kind kind) const;

  // The user's answer to the held deletes of the kind: the delete of exactly those roots may go
  // ahead at the next check (`approve`), or their rows are to be forgotten so that the next check
  // brings the files back (the caller does that). The notice is withdrawn either way.
  void approve(SyncNotice::Kind kind, const QStringList& roots);
  // The roots the user let be deleted; taken once, by the check that acts on them.
  QStringList takeApproved(SyncNotice::Kind kind);

 signals:
  void given(MSync::SyncNotice notice);
  void withdrawn(QString key);

 private:
  QHash<QString, SyncNotice> m_notices;
  QHash<int, QStringList> m_approved;
};

// Whether deletes of `count` of the `total` files held in step would empty the sync folder, or
// most of it: more than a handful, and more than half.
bool massDelete(int count, int total);

}  // namespace MSync
