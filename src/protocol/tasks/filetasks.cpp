/*
 * Changes single items in the remote tree: deletes or removes files, deletes and creates folders.
 * A factory function builds a task and hands it to startTask; the task's start() goes through
 * sendWith, which marks the task as sent and posts one request naming the operation. Where the
 * answer's body matters, parseData reads it and reports Incomplete if the item is not in the state
 * asked for. For the two delete tasks, processError can then turn certain HTTP failures into
 * success.
 */
#include "protocol/tasks/filetasks.h"

#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/core/factories.h"

namespace Mftp {

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("MFTPR")); }

}  // namespace

ItemRequest::ItemRequest(ServerPath root, FileMetaData metadata, Path path, MNetworkAccessManager* manager,
                         QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal),
      m_metadata(std::move(metadata)),
      m_path(std::move(path)) {}

// An empty path selects the metadata. encodedItemUri must make the same choice, or the path tested
// after a 400 would not be the one that was sent.
QString ItemRequest::itemUri() const {
  return m_path.path.isEmpty() ? m_metadata.uri(serverPath()) : m_path.uri(serverPath());
}

QString ItemRequest::encodedItemUri() const {
  return m_path.path.isEmpty() ? m_metadata.encodedUri(serverPath()) : m_path.encodedUri(serverPath());
}

Error ItemRequest::sendWith(const QString& item) {
  if (alreadySent()) return Error(Error::AlreadyStarted, QString());
  // The mark is set before Post and stays set if Post returns an error, so a further start() gives
  // AlreadyStarted until m_sent is cleared.
  m_sent = true;
  // The operation travels as a query parameter, so RemoveFileTask sends rm=true with an empty
  // body. The path is already encoded, and PathForm::Encoded says so, to keep it from being
  // encoded twice.
  return Post(createRequest(treePath(tokenStore()->username(), encodedItemUri()),
                            {{item, QStringLiteral("true")}}, true, PathForm::Encoded),
              QByteArray());
}

// Returns true only when it has cleared the error. With any other status the error stays as it
// was.
bool ItemRequest::forgiveMissingOrRefused() {
  if (httpStatus() == 400) {
    const QString u = itemUri();
    // A 400 is forgiven only if the path itself explains it. The plain form is tested, because
    // encoding would hide the characters looked for.
    if (!Util::contains_illegal_ascii(u)) return false;
    log().info(QStringLiteral("Assuming delete ok based on illegal ascii in uri[%1] @ idx[%2]")
                   .arg(u)
                   .arg(Util::index_of_invalid_ascii(u)));
    setError(Error());
    return true;
  }
  if (httpStatus() == 404) {
    setError(Error());
    return true;
  }
  return false;
}

// ---- files

DeleteFileTask::DeleteFileTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager,
                               QObject* parent)
    : ItemRequest(std::move(root), std::move(metadata), Path(), manager, parent) {}

// The metadata is left empty here, so an empty path would make itemUri fall back to metadata that
// names no file.
DeleteFileTask::DeleteFileTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent)
    : ItemRequest(std::move(root), FileMetaData(), std::move(path), manager, parent) {}

QString DeleteFileTask::toString() const {
  return QStringLiteral("DeleteFile %1").arg(m_metadata.uri(serverPath()));
}

void DeleteFileTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  m_file = File(reader);
  // A successful status is not enough: the returned file must also carry the deleted mark.
  if (!m_file.deleted) setError(Error(Error::Incomplete, QStringLiteral("File was not deleted")));
}

void DeleteFileTask::processError() { forgiveMissingOrRefused(); }

// This class does not call forgiveMissingOrRefused, so a 404 is not turned into success here as it
// is in DeleteFileTask.
RemoveFileTask::RemoveFileTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager,
                               QObject* parent)
    : ItemRequest(std::move(root), std::move(metadata), Path(), manager, parent) {}

RemoveFileTask::RemoveFileTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent)
    : ItemRequest(std::move(root), FileMetaData(), std::move(path), manager, parent) {}

QString RemoveFileTask::toString() const { return QStringLiteral("RemoveFile %1").arg(serverPath().uri()); }

// ---- folders

DeleteDirTask::DeleteDirTask(ServerPath root, Path path, MNetworkAccessManager* manager, QObject* parent)
    : ItemRequest(std::move(root), FileMetaData(), std::move(path), manager, parent) {}

QString DeleteDirTask::toString() const { return QStringLiteral("DeleteDir %1").arg(serverPath().uri()); }

void DeleteDirTask::parseData(QByteArray body) {
  // An empty body counts as success and leaves m_folder as it was constructed; only a body that is
  // present has to show the deleted mark.
  if (body.isEmpty()) return;
  QXmlStreamReader reader(body);
  m_folder = Folder(reader);
  if (!m_folder.deleted) setError(Error(Error::Incomplete, QStringLiteral("Folder was not deleted")));
}

void DeleteDirTask::processError() {
  if (forgiveMissingOrRefused()) return;
  if (httpStatus() == 500)
    log().warn(QStringLiteral("Folder delete failed on the service, the folder may still exist [%1]")
                   .arg(error().errorString()));
}

CreateFolderTask::CreateFolderTask(ServerPath root, Path path, MNetworkAccessManager* manager,
                                   QObject* parent)
    : ItemRequest(std::move(root), FileMetaData(), std::move(path), manager, parent) {}

QString CreateFolderTask::toString() const { return QStringLiteral("CreateDir %1").arg(serverPath().uri()); }

void CreateFolderTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  m_folder = Folder(reader);
  // The test is the reverse of the one in DeleteDirTask: here the deleted mark means the folder is
  // not usable.
  if (m_folder.deleted) setError(Error(Error::Incomplete, QStringLiteral("Folder is deleted")));
}

void CreateFolderTask::doretry() {
  NetworkRequest::doretry();
  // The mark must be cleared before start(), or sendWith would return AlreadyStarted and nothing
  // would be sent again.
  m_sent = false;
  start();
}

// ---- factories

DeleteFileTask* DeleteFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager) {
  return startTask(new DeleteFileTask(std::move(root), std::move(file), manager));
}
DeleteFileTask* DeleteFile(ServerPath root, Path path, MNetworkAccessManager* manager) {
  return startTask(new DeleteFileTask(std::move(root), std::move(path), manager));
}
RemoveFileTask* RemoveFile(ServerPath root, Path path, MNetworkAccessManager* manager) {
  return startTask(new RemoveFileTask(std::move(root), std::move(path), manager));
}
RemoveFileTask* RemoveFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager) {
  return startTask(new RemoveFileTask(std::move(root), std::move(file), manager));
}
DeleteDirTask* DeleteDir(ServerPath root, Path path, MNetworkAccessManager* manager) {
  return startTask(new DeleteDirTask(std::move(root), std::move(path), manager));
}
CreateFolderTask* CreateDir(ServerPath root, Path path, MNetworkAccessManager* manager) {
  return startTask(new CreateFolderTask(std::move(root), std::move(path), manager));
}

}  // namespace Mftp
