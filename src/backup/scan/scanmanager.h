#pragma once

#include <functional>
#include <optional>

#include "backup/scan/scanmanagerworker.h"
#include "common/mlogger.h"
#include "managers/abstractmanager.h"

// The scanner's mailbox in the backup coordinator's thread: hands backup folders that become
// available or unavailable to its worker and republishes the worker's results as scan
// messages (Message type ScanManager).
class ScanManager : public AbstractManager {
  Q_OBJECT
 public:
  // Takes ownership of the worker.
  explicit ScanManager(ScanManagerWorker* worker, QObject* parent = nullptr);

  ScanManagerWorker* scanWorker() const { return m_worker; }

  // How the scanner reads the shell manager's messages, whose type lives above this library:
  // the queried path of a path query, nothing for anything else. Installed once, before the
  // managers start.
  using ShellQueryReader = std::function<std::optional<QString>(const MessageContent*)>;
  static void setShellReader(ShellQueryReader reader);

 public slots:
  void setInludeHiddenFiles(bool include);
  void scanning(int mountpointId, int type);
  void done(int mountpointId, int result, int type);
  void found(int mountpointId, ScanMessageFindingList findings);
  void status(int mountpointId, ScanCounts::Counts counts);
  void cancelActions(int mountpointId, QList<int> toCancel);
  void requestIgnored(int mountpointId, int folderId);
  void pathQueried(QString path, int state);
  void warning(int mountpointId, int kind, QString path, Error warning, int files);

 protected:
  void processMessages() override;

 private:
  void processMountpointMessage(Message* m);
  void processNetworkMessage(Message* m);
  void send(ScanManagerMessage* content);

  ScanManagerWorker* m_worker;
  MLogger::Logger m_log;
  // The backup folder of the sync kind last announced: the scanner does not walk it.
  int syncMountpointId = -1;
};
