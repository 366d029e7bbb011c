#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QThread>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "common/error.h"
#include "sync/core/configdata.h"
#include "sync/core/pathstate.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/core/syncnotice.h"
#include "sync/filters/block.h"

class transformmodel;

namespace MSync {

class sync_thread_wrapper;
class BlockMirror;

// The application's one entry into the sync engine. Lives on the GUI thread and is called
// only there; every request crosses to the sync thread as a queued call, every answer comes
// back as a queued signal and reaches the caller's callback exactly once.
class Sync : public QObject {
  Q_OBJECT
 public:
  using Callback = std::function<void(Error)>;
  using MoveCallback = std::function<void(Error, std::shared_ptr<syncdata>)>;
  using QueryCallback = std::function<void(Error, QString, shellext::net::PathState)>;
  struct path_query {
    QueryCallback callback;
  };

  explicit Sync(const ConfigData& config, QObject* parent = nullptr);
  ~Sync() override;

  // Sets a new sync folder up, synchronously. Refused (InvalidState) while sync starts or runs.
  Error setup(std::shared_ptr<syncdata> data);
  bool isSetup(const QString& folder);
  // Runs from `data` although the folder holds no state file the client could read: for a
  // folder where something that is not the client's file stands at the state file's name (a
  // link, a pipe), which is left as it is.
  void adopt(std::shared_ptr<syncdata> data) { mData = std::move(data); }
  void start(Callback callback);
  void stop(Callback callback);
  // Stops the engine and ends the sync thread, waiting for it. Everything that lived on the
  // thread is deleted there before it ends; afterwards every request is answered NotOpen.
  void shutdown();
  void move(const QString& newpath, MoveCallback callback);
  bool isStarted() const { return mStarted || mStarting; }
  void query(const QString& path, QueryCallback callback);
  void retry_errors();
  // Attaches the list of sync problems: pending name fixes come from the transform index, and
  // every blocked operation of the engine becomes a row, gone again when its block clears.
  // GUI thread, once, before the first start; the model stays on the GUI thread and is given
  // its rows there by queued calls.
  void setModel(transformmodel* model);
  // A notice of the application's own about the sync folder (one that keeps sync from starting)
  // on the problem list, or its end; the engine's notices reach the list by themselves.
  void showNotice(const SyncNotice& notice);
  void withdrawNotice(const SyncNotice& notice);
  // The user's answer to deletes the engine holds (a notice of kind HeldLocalDeletes or
  // HeldRemoteDeletes): delete them, or bring them back.
  void answerHeldDeletes(SyncNotice::Kind kind, bool deleteThem);

  std::shared_ptr<syncdata> data() const { return mData; }
  void setResetRequired(bool required) { mResetRequired = required; }
  // Empty once the facade has shut down.
  sync_thread_wrapper* wrapper() const { return mWrapper; }
  QThread* thread_() { return &mThread; }

 public slots:
  void reupload_please(missing_files_vector files);
  // Any thread while the facade runs; queued into the engine's thread.
  void download_complete(SyncManagerMessage::SyncFile file, Error err);

 signals:
  void abort_sync_downloads();
  void startShare(QString localpath);
  void openUrl(QUrl url);
  void working(bool working);
  void errors(std::shared_ptr<MSync::BlockState> state);
  // Sent on the engine's thread.
  void download_please(SyncManagerMessage::SyncFile file);

 private slots:
  void query_response(QString path, shellext::net::PathState state);
  void started(Error err);
  void stopped(Error err);
  void moved(Error err, std::shared_ptr<MSync::syncdata> newdata);

 private:
  bool mStarted = false;
  bool mStarting = false;
  bool mStopping = false;
  bool mMoving = false;
  bool mResetRequired = false;
  std::shared_ptr<syncdata> mData;
  sync_thread_wrapper* mWrapper = nullptr;  // lives on mThread, deleted there
  BlockMirror* mMirror = nullptr;           // the wrapper's child, on mThread; used only there
  transformmodel* mModel = nullptr;
  QThread mThread;
  QList<Callback> mStartCallbacks;
  QList<Callback> mStopCallbacks;
  MoveCallback mMoveCallback;
  QHash<QString, path_query> mQueries;
};

}  // namespace MSync

Q_DECLARE_METATYPE(std::shared_ptr<MSync::syncdata>)
