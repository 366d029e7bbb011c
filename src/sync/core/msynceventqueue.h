#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <memory>

#include "common/molvocommon.h"

namespace MSync {

class msynccontext;
class MAbstractEvent;
class MUploadEvent;
class MEmptyEvent;

// Runs the sync events of one running sync one at a time, first in first out, and answers the
// change handling's questions about the running and waiting events. Sync thread only.
class MSyncEventQueue : public QObject {
  Q_OBJECT
 public:
  MSyncEventQueue(std::shared_ptr<msynccontext> context, QObject* parent = nullptr);
  ~MSyncEventQueue() override;

  // Takes ownership; starts the event at once when nothing runs. Always true.
  bool addEvent(MAbstractEvent* e);
  // Starts the next waiting event when none runs.
  bool pushNextEvent();
  // Drops the waiting events and aborts the running one. False: it will still report back.
  bool stop();
  // Lets go of the running event without waiting for its answer: it is disconnected from the
  // queue and handed to the caller, who deletes it. Null when none runs.
  MAbstractEvent* releaseCurrent();
  // Drops the waiting events and queues one full state check for the newest uuid among them.
  void resetAndConfirm(const MolvoCommon::MUuid& uuid);

  bool hasEvents() const { return !m_queue.isEmpty(); }
  bool isProcessing() const { return m_current != nullptr; }
  MAbstractEvent* currentEvent() const { return m_current; }
  MAbstractEvent* lastEvent() const { return m_queue.isEmpty() ? nullptr : m_queue.last(); }
  int waitingCount() const { return m_queue.size(); }
  QList<MAbstractEvent*> waitingEvents() const { return m_queue.toList(); }
  bool hasQueuedUploadEvent() const;
  MUploadEvent* getQueuedUploadEvent() const;
  MEmptyEvent* getQueuedEmptyEvent() const;
  bool hasQueuedDownloadEvent() const;
  bool isConfirming() const;
  bool isUploading(const QString& path) const;
  bool isDeleting(const QString& path) const;
  bool isMoving(const QString& path) const;
  bool HasAndWillClearDownloadsMatchingPath(const QString& path);
  void setFoldersOk();
  int query(const QString& path) const;

  // How long the local echo of a remote delete is recognised; 1000 ms.
  void setRecentDeleteWindow(int ms) { m_recentDeleteMs = ms; }

 signals:
  void eventFinished(MSync::MAbstractEvent* e);
  void working(bool is_working);

 private slots:
  void eventStarted();
  void eventCompleted();
  void eventAborted() {}
  void clearRecentDelete() { m_recentDeletes.clear(); }
  void workingTick();

 private:
  bool recentlyDeleted(const QString& path) const;

  std::shared_ptr<msynccontext> m_context;
  bool m_stepLogging;
  QList<MAbstractEvent*> m_invalid;
  QList<QString> m_recentDeletes;
  MAbstractEvent* m_current = nullptr;
  QVector<MAbstractEvent*> m_queue;
  bool m_stopping = false;
  QTimer m_workingTick;
  QTimer m_recentDeleteTimer;
  int m_recentDeleteMs = 1000;

  static qint64 next_id;
};

}  // namespace MSync
