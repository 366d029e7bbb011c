#pragma once

#include "protocol/core/filemetadata.h"
#include "protocol/core/networkrequest.h"
#include "protocol/tasks/mountpointtasks.h"
#include "protocol/types/file.h"
#include "protocol/types/folder.h"

namespace Mftp {

// The shared part of the single-item tree operations: the item's remote path, from its path
// when one is given, else from its transfer facts.
class ItemRequest : public NetworkRequest, protected SentMark {
  Q_OBJECT

 protected:
  ItemRequest(ServerPath root, FileMetaData metadata, Path path, MNetworkAccessManager* manager,
              QObject* parent);
  // Plain and encoded forms of the item's path below the root.
  QString itemUri() const;
  QString encodedItemUri() const;
  Error sendWith(const QString& item);
  // 400 for a path with characters the service refuses, and 404, count as done.
  bool forgiveMissingOrRefused();

  FileMetaData m_metadata;
  Path m_path;
};

// Deletes a file (the service keeps it marked deleted).
class DeleteFileTask : public ItemRequest {
  Q_OBJECT

 public:
  DeleteFileTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager,
                 QObject* parent = nullptr);
  DeleteFileTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override;
  Error start() override { return sendWith(QStringLiteral("dl")); }
  File file() const { return m_file; }

 protected:
  void parseData(QByteArray body) override;
  void processError() override;

 private:
  File m_file;
};

// Removes a file for good; any successful answer is success.
class RemoveFileTask : public ItemRequest {
  Q_OBJECT

 public:
  RemoveFileTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager,
                 QObject* parent = nullptr);
  RemoveFileTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override;
  Error start() override { return sendWith(QStringLiteral("rm")); }

 protected:
  void parseData(QByteArray) override {}
};

// Deletes a folder. A folder the service does not know counts as deleted; a server error is
// kept, since nothing says the folder is gone.
class DeleteDirTask : public ItemRequest {
  Q_OBJECT

 public:
  DeleteDirTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override;
  Error start() override { return sendWith(QStringLiteral("dlDir")); }
  Folder folder() const { return m_folder; }

 protected:
  void parseData(QByteArray body) override;
  void processError() override;

 private:
  Folder m_folder;
};

// Creates a folder; Incomplete "Folder is deleted" when the service holds it as deleted.
class CreateFolderTask : public ItemRequest {
  Q_OBJECT

 public:
  CreateFolderTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent = nullptr);
  QString toString() const override;
  Error start() override { return sendWith(QStringLiteral("mkDir")); }
  Folder folder() const { return m_folder; }

 protected:
  void parseData(QByteArray body) override;
  bool retry() override { return false; }
  void doretry() override;

 private:
  Folder m_folder;
};

}  // namespace Mftp
