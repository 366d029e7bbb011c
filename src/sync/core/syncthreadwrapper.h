#pragma once

#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

#include "common/error.h"
#include "sync/core/configdata.h"
#include "sync/core/pathstate.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/core/syncnotice.h"
#include "sync/filters/block.h"

namespace MSync {

class MSyncManager;

// Lives on the sync thread; owns the engine of the running sync and answers the facade's
// queued requests with queued signals.
class sync_thread_wrapper : public QObject {
  Q_OBJECT
 public:
  explicit sync_thread_wrapper(const ConfigData& config);
  ~sync_thread_wrapper() override;

  MSyncManager* manager() const { return m_manager.get(); }
  int state() const { return m_state; }

 public slots:
  void start(std::shared_ptr<MSync::syncdata> data);
  void stop();
  void move(std::shared_ptr<MSync::syncdata> olddata, QString newpath);
  void query(QString path);
  void retry_errors();
  void download_complete(SyncManagerMessage::SyncFile file, Error err);
  void answerHeldDeletes(int kind, bool deleteThem);
  // Ends the engine without waiting for its running event, as the process goes down.
  void shutdownEngine();

 signals:
  void query_response(QString path, shellext::net::PathState state);
  void working(bool working);
  void errors(std::shared_ptr<MSync::BlockState> state);
  void moved(Error err, std::shared_ptr<MSync::syncdata> data);
  void started(Error err);
  void stopped(Error err);
  void reupload_please(missing_files_vector files);
  void download_please(SyncManagerMessage::SyncFile file);
  void startShare(QString localpath);
  void openUrl(QUrl url);
  void notice(MSync::SyncNotice notice);
  void noticeWithdrawn(QString key);

 private:
  std::shared_ptr<MSyncManager> m_manager;
  int m_state = 0;  // 0 idle, 2 running, 3 stopping
  ConfigData m_config;
};

}  // namespace MSync
