#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "common/error.h"
#include "common/molvocommon.h"
#include "sync/events/eventresultaction.h"

namespace MSync {

class msynccontext;

// The base of every sync event. The queue runs one at a time: it connects the three signals,
// calls startEvent(), and the event reports back by eventCompleted() exactly once.
//
// The events here are the skeletons the engine core builds and queues; their work is added
// in place by the reconciliation and transfer code. Until an event does its own work, its run
// is handed to the process-wide runner (tests install one to record, complete, fail or hold
// events), or, without a runner, it completes successfully on the next turn of the loop.
class MAbstractEvent : public QObject {
  Q_OBJECT
 public:
  enum Type {
    RemoteFolderAdded = 1,
    LocalFolderAdded = 2,
    Download = 3,
    Upload = 4,
    LocalDelete = 5,
    RemoteDelete = 6,
    ClearShare = 7,
    Restore = 8,
    Move = 11,
    ConfirmState = 12,
    ConfirmLocalState = 13,
    Empty = 16,
  };

  // Copies the running sync's context from the process-wide holder.
  explicit MAbstractEvent(int type, QObject* parent = nullptr);
  ~MAbstractEvent() override;

  virtual void startEvent();
  // True when the event stopped at once; false when it will still report completion.
  virtual bool abortEvent();
  virtual QString toString() const;
  int eventType() const { return m_type; }
  virtual bool validateEvent() { return true; }
  virtual bool isLocal() const { return false; }
  virtual bool pathIsActive(const QString& path) const;
  virtual bool pathBelowIsActive(const QString& path) const;
  virtual bool addRenameHint(const QString& oldpath, const QString& newpath);
  // False: the event must not be queued.
  virtual bool isValid() const { return true; }
  virtual MolvoCommon::MUuid lastUuid() const { return m_uuid; }
  virtual bool wasSuccess() const { return m_finished && m_error.type() == Error::NoError; }

  // The paths the event works on, for logs and for the queue's questions.
  virtual QStringList paths() const { return m_paths; }
  Error error() const { return m_error; }

  void assignSequenceNumber(qint64 number) { m_sequence = number; }
  qint64 sequenceNumber() const { return m_sequence; }
  QList<EventResultAction> countResults() const { return m_results; }
  void addResult(const EventResultAction& result) { m_results.append(result); }
  bool hasAuthenticationError() const { return m_authError; }
  void clearWorking() { m_working = false; }
  bool isWorking() const { return m_working; }
  std::shared_ptr<msynccontext> context() const { return m_context; }

  // Ends the event: records its outcome and emits eventCompleted() once. Later calls are
  // ignored, so a late answer after an abort cannot complete an event twice.
  void finish(const Error& error = Error(), bool authenticationError = false);
  bool isFinished() const { return m_finished; }

  static QString typeName(int type);

  // Number of live events, and their names by sequence of construction.
  static int current_events;
  static QHash<int, QString> current_event_names;

  // Runs events that do not do their own work yet. Returns without completing to hold one.
  using Runner = std::function<void(MAbstractEvent*)>;
  static void setRunner(Runner runner);
  // True while a runner is installed: then every event's run goes to it, also of the events
  // that do their own work, so that tests of the engine can hold and end them.
  static bool hasRunner();
  // Decides abortEvent() of such events: true aborts at once, false completes later.
  using Aborter = std::function<bool(MAbstractEvent*)>;
  static void setAborter(Aborter aborter);

 signals:
  void eventStarted();
  void eventCompleted();
  void eventAborted();

 protected:
  void setUuid(const MolvoCommon::MUuid& uuid) { m_uuid = uuid; }
  void setPaths(const QStringList& paths) { m_paths = paths; }

 private:
  int m_type;
  int m_liveId;
  qint64 m_sequence = 0;
  bool m_finished = false;
  bool m_authError = false;
  bool m_working = true;
  Error m_error;
  MolvoCommon::MUuid m_uuid;
  QStringList m_paths;
  QList<EventResultAction> m_results;
  std::shared_ptr<msynccontext> m_context;
};

}  // namespace MSync
