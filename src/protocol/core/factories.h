/*
 * Declares the functions that build and start protocol tasks, and defines startTask(), the step
 * they share. Apart from the generic tasks, the task classes are only forward-declared, so code
 * that calls into a returned task or connects to it must include that task's own header. Functions
 * that work below a remote root take it by value, while the share, link and maintenance queries
 * need just the manager and their own arguments.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <functional>
#include <memory>

#include "protocol/core/filemetadata.h"
#include "protocol/core/generictasks.h"
#include "protocol/core/serverpath.h"

class MNetworkAccessManager;

// One free function per operation of the file protocol: it creates the task (no parent, in
// the calling thread), starts it, and when the start fails queues the task's finished(id) so
// the caller hears of it after connecting. The caller owns the task and deletes it after
// finished(id). A factory never connects, deletes or waits.
namespace Mftp {

// The common steps of every factory.
template <class Task>
Task* startTask(Task* task) {
  // The error is not passed on: the caller gets the task either way and learns of a failed start
  // through finished(id).
  const Error e = task->start();
  if (e.type() != Error::NoError) {
    // A direct call would emit before the caller holds the pointer and could connect. The method
    // is looked up by name at run time, so Task must be a QObject with an invokable finished(int),
    // and its thread must run an event loop. The id is copied now, and deleting the task first
    // discards the pending call.
    QMetaObject::invokeMethod(task, "finished", Qt::QueuedConnection, Q_ARG(int, task->id()));
  }
  return task;
}

GetTask* Get(QString uri, MNetworkAccessManager* manager, QHash<QString, QString> query = {});
// The query items go into the URL and the body stays empty.
PostTask* Post(QString uri, MNetworkAccessManager* manager, QHash<QString, QString> query = {});
// The content type is used only with a non-empty body; an empty one is sent just as Post() does
// it.
PostTask* PostData(QString uri, MNetworkAccessManager* manager, QByteArray body, QByteArray contentType,
                   QHash<QString, QString> query = {});
// Pieces that arrive before streamed() is connected are lost, as the task keeps none.
StreamTask* Stream(QString uri, MNetworkAccessManager* manager, QHash<QString, QString> query = {});

// The factories of the task families. Each is defined beside its task class, as
// `return startTask(new XTask(...));`, with the arguments in the order given here.
class CphashTask;
// An incomplete type is enough for the shared_ptr parameters below; whoever creates the request
// needs the full class.
class CphashRequestData;
class CreateDeviceTask;
class CreateMountpointTask;
class RestoreMountpointTask;
class RemoveMountpointTask;
class DeleteMountpointTask;
class DeleteDeviceTask;
class UploadFileTask;
class ChecksumTask;
class CreateFolderTask;
class DeleteDirTask;
class DeleteFileTask;
class RemoveFileTask;
class DownloadTask;
class DownloadRateController;
class MoveTask;
class ModeListTask;
class ModeListStreamTask;
class IncompleteFilesTask;
class ClearShareRequest;
class RemoveShareRequestData;
class CreateSharedFolderTask;
class CreateShareRequestData;
class GetLinksByUsernameTask;
class GetLinksByCustomerGroupTask;
class listFolderSharesTask;
class GetKeyTask;
class GetMaintananceTaskTask;
class GetReuploadListTask;
class GetBackupConfirmInfoTask;
class BackupConfirmData;
class LookupPhonenumberTask;

CphashTask* PostFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager, int id);
// Takes a prepared request in place of the id, and the manager moves to the end.
CphashTask* PostFile(ServerPath root, FileMetaData file, std::shared_ptr<CphashRequestData> request,
                     MNetworkAccessManager* manager);
CreateDeviceTask* CreateDevice(ServerPath root, MNetworkAccessManager* manager);
CreateMountpointTask* CreateMountpoint(ServerPath root, MNetworkAccessManager* manager);
RestoreMountpointTask* RestoreMountpoint(ServerPath root, MNetworkAccessManager* manager);
// Has a task class of its own, so it cannot stand in for DeleteMountpoint(), which is the one
// Connection forwards to.
RemoveMountpointTask* RemoveMountpoint(ServerPath root, MNetworkAccessManager* manager);
DeleteMountpointTask* DeleteMountpoint(ServerPath root, MNetworkAccessManager* manager);
DeleteDeviceTask* DeleteDevice(ServerPath root, MNetworkAccessManager* manager);
// offset and id convert to each other silently, so swapped arguments would still compile.
UploadFileTask* UploadFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager, qint64 offset,
                           int id);
// Uses defaultChecksummer (Mftp::init must have run).
ChecksumTask* Checksum(ServerPath root, FileMetaData file, MNetworkAccessManager* manager);
CreateFolderTask* CreateDir(ServerPath root, Path path, MNetworkAccessManager* manager);
DeleteDirTask* DeleteDir(ServerPath root, Path path, MNetworkAccessManager* manager);
DeleteFileTask* DeleteFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager);
DeleteFileTask* DeleteFile(ServerPath root, Path path, MNetworkAccessManager* manager);
// Separate from DeleteFile() in the same way: another task class, and not offered by Connection.
RemoveFileTask* RemoveFile(ServerPath root, Path path, MNetworkAccessManager* manager);
RemoveFileTask* RemoveFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager);
// The first argument alone selects the overload: a root here, a ready address in the next one.
DownloadTask* Download(ServerPath root, FileMetaData file, MNetworkAccessManager* manager,
                       DownloadRateController* rates, int flags);
DownloadTask* Download(QString address, FileMetaData file, MNetworkAccessManager* manager,
                       DownloadRateController* rates, int flags);
// Both paths have the same type, so the compiler cannot catch a swap; the source comes first.
MoveTask* Move(ServerPath root, Path from, Path to, bool isFolder, MNetworkAccessManager* manager);
// The path comes before the root in both listing functions, the reverse of CreateDir(),
// DeleteDir() and IncompleteCheck().
ModeListTask* ModeList(Path path, ServerPath root, MNetworkAccessManager* manager);
ModeListStreamTask* ModeListStream(Path path, ServerPath root, MNetworkAccessManager* manager);
IncompleteFilesTask* IncompleteCheck(ServerPath root, Path path, MNetworkAccessManager* manager);
// The share functions take no root, so Connection::updateRoot() has no effect on them.
ClearShareRequest* ClearShare(std::shared_ptr<RemoveShareRequestData> request,
                              MNetworkAccessManager* manager);
CreateSharedFolderTask* CreateShare(std::shared_ptr<CreateShareRequestData> request,
                                    MNetworkAccessManager* manager);
GetLinksByUsernameTask* GetLinks(QString username, MNetworkAccessManager* manager);
GetLinksByCustomerGroupTask* GetLinksByCustomerGroup(QString code, MNetworkAccessManager* manager);
listFolderSharesTask* GetShares(MNetworkAccessManager* manager);
GetKeyTask* GetKey(MNetworkAccessManager* manager);
GetMaintananceTaskTask* GetMaintananceTasks(MNetworkAccessManager* manager);
GetReuploadListTask* GetReuploadList(MNetworkAccessManager* manager);
// An empty predicate is replaced by default_should_use_cache_func.
GetBackupConfirmInfoTask* GetBackupConfirmInfo(std::shared_ptr<BackupConfirmData> request,
                                               MNetworkAccessManager* manager, QString path,
                                               std::function<bool(int)> useDatabase);
LookupPhonenumberTask* LookupPhonenumber(QString phone, QString brand, MNetworkAccessManager* manager);

}  // namespace Mftp
