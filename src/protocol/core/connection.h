#pragma once

#include <QObject>
#include <memory>

#include "protocol/core/factories.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/serverpath.h"

class MNetworkAccessManager;

namespace Mftp {

// One remote root bound to one network access manager: each operation hands the root, its
// arguments and the manager to the matching factory and returns the started task unchanged.
// The connection keeps no tasks and connects nothing; the caller owns every task. Used on one
// thread (updateRoot arrives there as a queued slot call).
class Connection : public QObject {
  Q_OBJECT
 public:
  Connection(MNetworkAccessManager* manager, ServerPath root, bool flag = false,
             DownloadRateController* controller = nullptr, QObject* parent = nullptr);
  ~Connection() override;

  const ServerPath& root() const { return m_root; }

  UploadFileTask* UploadFile(FileMetaData meta, qint64 offset, int id) {
    return Mftp::UploadFile(m_root, meta, m_manager, offset, id);
  }
  CphashTask* PostFile(FileMetaData meta, int id) { return Mftp::PostFile(m_root, meta, m_manager, id); }
  CphashTask* PostFile(FileMetaData meta, std::shared_ptr<CphashRequestData> request) {
    return Mftp::PostFile(m_root, meta, request, m_manager);
  }
  DeleteFileTask* DeleteFile(FileMetaData meta) { return Mftp::DeleteFile(m_root, meta, m_manager); }
  DeleteFileTask* DeleteFile(Path path) { return Mftp::DeleteFile(m_root, path, m_manager); }
  DeleteDirTask* DeleteDir(Path path) { return Mftp::DeleteDir(m_root, path, m_manager); }
  CreateFolderTask* CreateDir(Path path) { return Mftp::CreateDir(m_root, path, m_manager); }
  MoveTask* Move(Path from, Path to, bool isFolder) {
    return Mftp::Move(m_root, from, to, isFolder, m_manager);
  }
  CreateMountpointTask* CreateMountpoint() { return Mftp::CreateMountpoint(m_root, m_manager); }
  DeleteMountpointTask* DeleteMountpoint() { return Mftp::DeleteMountpoint(m_root, m_manager); }
  RestoreMountpointTask* RestoreMountpoint() { return Mftp::RestoreMountpoint(m_root, m_manager); }
  ModeListTask* List(Path path) { return Mftp::ModeList(path, m_root, m_manager); }
  ModeListStreamTask* ListStream(Path path) { return Mftp::ModeListStream(path, m_root, m_manager); }
  IncompleteFilesTask* IncompleteFiles(Path path) { return Mftp::IncompleteCheck(m_root, path, m_manager); }
  listFolderSharesTask* GetShares() { return Mftp::GetShares(m_manager); }
  CreateSharedFolderTask* CreateSharedFolder(std::shared_ptr<CreateShareRequestData> request) {
    return Mftp::CreateShare(request, m_manager);
  }
  ClearShareRequest* ClearSharedFolder(std::shared_ptr<RemoveShareRequestData> request) {
    return Mftp::ClearShare(request, m_manager);
  }
  ChecksumTask* Checksum(FileMetaData meta) { return Mftp::Checksum(m_root, meta, m_manager); }

 public slots:
  // Tasks created from now on use the new root; tasks handed out keep theirs.
  void updateRoot(Mftp::ServerPath root);

 private:
  MNetworkAccessManager* m_manager = nullptr;
  DownloadRateController* m_controller = nullptr;
  ServerPath m_root;
  bool m_flag = false;
};

}  // namespace Mftp
