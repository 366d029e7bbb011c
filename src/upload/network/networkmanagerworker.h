#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "common/error.h"
#include "managers/abstractnetworkmanagerworker.h"
#include "upload/network/backupfolder.h"

namespace Mftp {
class NetworkRequest;
class Connection;
class ModeListResult;
class SharedFolderListParser;
class CreateShareRequestData;
class RemoveShareRequestData;
class CphashRequestData;
class ConfirmfileStore;
class File;
class MShare;
class ServerPath;
}  // namespace Mftp

// The network manager's worker: runs the server-side actions for backup folders through one
// file-protocol connection per activated folder, at most six tasks at a time, and reports each
// outcome by signal. enqueue() and dequeue() may be called from any thread; everything else
// runs in the worker's thread on the framework's tick.
class NetworkManagerWorker : public AbstractNetworkManagerWorker {
  Q_OBJECT

 public:
  static constexpr int MaxInFlight = 6;

  struct Request {
    enum Kind { File = 0, Folder = 1, Mountpoint = 2, Task = 3 };
    enum Action {
      Delete = 0,
      Move = 1,
      Create = 2,
      List = 3,
      GetShares = 4,
      ClearShare = 5,
      CreateShare = 6,
      Cphash = 7,
      Incomplete = 8,
      Available = 9,
      Unavailable = 10,
      Restore = 11,
      MaintenanceTasks = 12,
      ReuploadList = 13,
      BackupConfirm = 14,
    };
    ~Request();

    Kind kind = File;
    Action action = Delete;
    BackupFolder mountpoint;
    int mountpointId = -1;
    QString path;
    QString path2;
    int id = 0;
    int parentid = 0;
    qint64 size = 0;
    quint32 created = 0;
    quint32 modified = 0;
    QString checksum;
    int attempts = 0;
    Mftp::NetworkRequest* task = nullptr;
    bool sync = false;
    std::shared_ptr<Mftp::CreateShareRequestData> createShare;
    std::shared_ptr<Mftp::RemoveShareRequestData> removeShare;
    std::shared_ptr<Mftp::CphashRequestData> cphash;
  };

  NetworkManagerWorker(Credentials credentials, Mftp::Device device, QObject* parent = nullptr);
  ~NetworkManagerWorker() override;

  virtual bool enqueue(Request* request);
  bool dequeue(const QString& path);
  int inFlight();

 signals:
  void removed(int mountpoint, QString path, int id, int parentid, bool folder, bool sync, Error error);
  void created(int mountpoint, QString path, int id, int parentid, bool sync, Error error);
  void renamed(int mountpoint, QString path, QString path2, int id, int parentid, bool folder, bool sync, Error error);
  void created(BackupFolder mountpoint, Error error);
  void removed(BackupFolder mountpoint, Error error);
  void failure(Error error);
  void available(int id);
  void unavailable(int id);
  void listed(std::shared_ptr<Mftp::ModeListResult> result, Error err);
  void gotshares(std::shared_ptr<QList<Mftp::MShare>> result, Error err);
  void incomplete(std::shared_ptr<QList<Mftp::File>> result, Error err);
  void createdshare(std::shared_ptr<Mftp::CreateShareRequestData> result);
  void clearedshare(std::shared_ptr<Mftp::RemoveShareRequestData> result);
  void posted(std::shared_ptr<Mftp::CphashRequestData> result);
  void gotmaintanencetasks(std::vector<QString> tasks, Error err);
  void gotreuploadlist(std::vector<QString> checksums, Error err);
  void gotbackupconfirmlist(std::shared_ptr<Mftp::ConfirmfileStore> results, Error err);

 public slots:
  void requestFinished(int id);

 protected:
  void schedule() override;
  // A graceful stop ends once every task in flight has been serviced.
  bool readyToStop() override;
  // Starts the operation of a request on its folder's connection; null for a pair of action and
  // kind the worker does not know. Tests replace it to run tasks of their own.
  virtual Mftp::NetworkRequest* startOperation(Request* request, Mftp::Connection* connection);
  // Creates or deletes a backup folder on the service, on its new connection.
  virtual Mftp::NetworkRequest* startMountpointTask(Request* request, Mftp::Connection* connection);
  // Starts a request that needs no connection (the maintenance lists and the device check).
  virtual Mftp::NetworkRequest* startTask(Request* request);
  // The remote root of a folder's connection.
  Mftp::ServerPath rootOf(const BackupFolder& folder, bool syncSpecialCase) const;

 private:
  void moveToRunnable();
  void cancelInProgress();
  void serviceRequests(bool tasksAllowed);
  void serviceCompleted();
  void track(Request* request, Mftp::NetworkRequest* task);
  void drop(Request* request);
  void publish(Request* request, const Error& error);
  static int taskId(Mftp::NetworkRequest* task);

  QHash<QString, Request*> byPath;
  QList<Request*> incoming;
  QList<Request*> runnable;
  QList<Request*> availability;
  QList<int> finished;
  QHash<int, Request*> inProgress;
  QList<QString> cancelled;
  QHash<int, QSet<int>> pendingUnavailable;
  int nextTaskId = 1;
};

Q_DECLARE_METATYPE(std::shared_ptr<Mftp::ConfirmfileStore>)
Q_DECLARE_METATYPE(std::shared_ptr<Mftp::ModeListResult>)
Q_DECLARE_METATYPE(std::shared_ptr<QList<Mftp::File>>)
Q_DECLARE_METATYPE(std::shared_ptr<QList<Mftp::MShare>>)
Q_DECLARE_METATYPE(std::shared_ptr<Mftp::CreateShareRequestData>)
Q_DECLARE_METATYPE(std::shared_ptr<Mftp::RemoveShareRequestData>)
Q_DECLARE_METATYPE(std::shared_ptr<Mftp::CphashRequestData>)
Q_DECLARE_METATYPE(std::vector<QString>)
