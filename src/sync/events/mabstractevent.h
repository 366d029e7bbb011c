#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "common/error.h"
#include "common/mlogger.h"
#include "common/molvocommon.h"
#include "sync/events/eventresultaction.h"

namespace Mftp {
class cancellable;
}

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
    Download = 3,
    Upload = 4,
    LocalDelete = 5,
    RemoteDelete = 6,
    Restore = 8,
    RemoteFolderAdded = 9,
    LocalFolderAdded = 10,
    Move = 11,
    ConfirmState = 12,
    ConfirmLocalState = 13,
    Checksum = 14,
    Copy = 15,
    Empty = 16,
    ConflictedFile = 17,
    ClearShare = 18,
    CoveredRevision = 19,
    StrayUpload = 20,
    PutBack = 21,
  };

  // Copies the running sync's context from the process-wide holder and enters the event in
  // the live-event registry under `className` (the type's name when empty).
  explicit MAbstractEvent(int type, QObject* parent = nullptr);
  MAbstractEvent(int type, const QString& className);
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

  // Number of live events, and their names by event number. An event takes the count of live
  // events as its number, so numbers are given again once events have gone.
  static int current_events;
  static QHash<int, QString> current_event_names;
  int eventNumber() const { return m_liveId; }

  bool isStarted() const { return m_started; }
  void setStarted() { m_started = true; }
  // Always true; kept as the first test of the start operations.
  bool isReady() const { return true; }
  bool isAborted() const { return m_aborted; }
  bool hasCapacityError() const { return m_capacityError; }
  // False only for the empty event, which the user is never told about.
  bool shouldAnnounce() const { return eventType() != Empty; }
  bool loggingEnabled() const { return m_logging; }

  void addResult(const QList<EventResultAction>& results) { m_results.append(results); }
  // Appends each stored action as it is; nothing is summed.
  void addResult(const EventResult& results);

  // Working marks of a file in its folder, shown to the file manager as busy.
  void addWorking(const QString& path);
  void removeWorking(const QString& path);
  // A hook every event leaves empty.
  virtual void addActivePaths() {}

  // Path mappings between the two roots of the settings record. A path that does not lie under
  // its root, or whose remainder has an empty, "." or ".." segment or a NUL, maps to an empty
  // text: nothing may be read, trashed or written for it.
  // The local path of a remote path; the root itself gives the local root and "/".
  QString locpath_from_remote(const QString& remote) const;
  // The remote path of a local path; the root itself gives the remote root and "/".
  QString rempath_from_local(const QString& local) const;
  // The parent folder of a remote item relative to the root, "/" at both ends ("/a/b/").
  QString relpath_from_remote(const QString& remote) const;
  // The requests the event has issued; cancel() aborts them all.
  std::shared_ptr<Mftp::cancellable> requests() const { return m_requests; }

  // Runs events that do not do their own work yet. Returns without completing to hold one.
  using Runner = std::function<void(MAbstractEvent*)>;
  static void setRunner(Runner runner);
  // Decides abortEvent() of such events: true aborts at once, false completes later.
  using Aborter = std::function<bool(MAbstractEvent*)>;
  static void setAborter(Aborter aborter);
  // While a runner is installed every event's run goes to it, so that tests of the engine
  // decide outcomes; the predicate names the events that still run for real (a test of one
  // event runs it while the runner stands in for the events it starts).
  using Native = std::function<bool(const MAbstractEvent*)>;
  static void setNative(Native native);
  // True when the installed runner is to run the event instead of the event itself.
  static bool standsIn(const MAbstractEvent* event);

 signals:
  void eventStarted();
  void eventCompleted();
  void eventAborted();

 protected:
  void setUuid(const MolvoCommon::MUuid& uuid) { m_uuid = uuid; }
  void setPaths(const QStringList& paths) { m_paths = paths; }
  void setAborted() { m_aborted = true; }
  void setCapacityError(bool on) { m_capacityError = on; }
  void setAuthenticationError(bool on) { m_authError = on; }
  void setRequests(std::shared_ptr<Mftp::cancellable> requests);
  // Emits eventCompleted() on a later turn of this event's loop (once, as finish() does).
  void finishLater(const Error& error = Error());

  // While tests stand in for the events' own work (setRunner), the events hand their run to
  // it; true when it took the event.
  bool runByStandIn();
  static bool standInInstalled();
  // The opening every start shares: a second start does nothing and a test stand-in takes the
  // run. True when the event's own work is to run now; `log` is the event's own logger.
  bool beginStart(const MLogger::Logger& log);
  // What wasSuccess() answers: the stand-in's outcome for an event it ran, else `own`.
  bool outcome(bool own) const { return m_byStandIn ? MAbstractEvent::wasSuccess() : own; }

 private:
  int m_type;
  int m_liveId;
  bool m_started = false;
  bool m_byStandIn = false;
  bool m_aborted = false;
  bool m_capacityError = false;
  bool m_logging = true;
  std::shared_ptr<Mftp::cancellable> m_requests;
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
