#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/credentials.h"
#include "common/error.h"
#include "managers/abstractmanager.h"
#include "protocol/types/device.h"
#include "upload/network/backupfolder.h"
#include "upload/network/networkmanagerworker.h"
#include "upload/networkmanagermessage.h"

// The backup side's gateway to the service: turns the backup-folder, scan, server-task and lock
// messages into server actions for its worker and publishes every outcome as a
// NetworkManagerMessage. Lives in the backup coordinator's thread.
class NetworkManager : public AbstractManager {
  Q_OBJECT

 public:
  // What the manager needs of other subsystems' messages, read through functions those
  // subsystems install, so this library depends on none of them.
  struct FolderEvent {
    enum Type { Other = 0, Create = 1, Delete = 2, Available = 3, Unavailable = 4, List = 5 };
    int type = Other;
    std::vector<BackupFolder> folders;  // one for types 1 to 4, the list for 5
  };
  struct Removal {
    QString path;
    bool folder = false;
    int mountpoint = -1;
    int id = 0;
    int parentid = 0;
  };
  struct ScanEvent {
    bool findings = false;  // a ScanFindings message
    int mountpoint = -1;
    std::vector<Removal> removed;  // its Removed findings, in order
  };
  struct TaskEvent {
    int type = 0;  // 2 client tasks, 3 device check, 4 re-upload list
    std::vector<BackupFolder> folders;
  };
  struct MessageReaders {
    std::function<std::optional<FolderEvent>(const MessageContent*)> folder;
    std::function<std::optional<ScanEvent>(const MessageContent*)> scan;
    std::function<std::optional<TaskEvent>(const MessageContent*)> task;
  };
  static void setMessageReaders(MessageReaders readers);

  // The worker may be given for tests; by default one is made from the credentials and device.
  NetworkManager(Credentials credentials, Mftp::Device device, QObject* parent = nullptr,
                 NetworkManagerWorker* worker = nullptr);

  void updateCredentials(Credentials credentials);
  NetworkManagerWorker* networkWorker() const { return m_worker; }
  Error lockError() const { return m_lockError; }

 protected:
  void processMessages() override;

 private slots:
  void createdshare(std::shared_ptr<Mftp::CreateShareRequestData> result);
  void clearedshare(std::shared_ptr<Mftp::RemoveShareRequestData> result);
  void posted(std::shared_ptr<Mftp::CphashRequestData> result);
  void incomplete(std::shared_ptr<QList<Mftp::File>> result, Error err);
  void gotshares(std::shared_ptr<QList<Mftp::MShare>> result, Error err);
  void listed(std::shared_ptr<Mftp::ModeListResult> result, Error err);
  void removedItem(int mountpoint, QString path, int id, int parentid, bool folder, bool sync, Error error);
  void renamed(int mountpoint, QString path, QString path2, int id, int parentid, bool folder, bool sync, Error error);
  void createdItem(int mountpoint, QString path, int id, int parentid, bool sync, Error err);
  void createdFolder(BackupFolder mountpoint, Error error);
  void removedFolder(BackupFolder mountpoint, Error error);
  void failure(Error error);
  void available(int id);
  void unavailable(int id);
  void gotmaintanencetasks(std::vector<QString> tasks, Error err);
  void gotreuploadlist(std::vector<QString> checksums, Error err);
  void gotbackupconfirmlist(std::shared_ptr<Mftp::ConfirmfileStore> results, Error err);

 private:
  void processMountpointMessage(Message* m);
  void processScanMessage(Message* m);
  void processTaskmanagerMessage(Message* m);
  void processExceptionMessage(MessageContent* content);
  void send(NetworkManagerMessage* content);

  NetworkManagerWorker* m_worker;
  Error m_lockError;
};
