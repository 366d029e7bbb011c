/*
 * Requests three kinds of remote listing and checks that each arrived whole. Body pieces go to a
 * parser as they come in, and a parser failure is passed to failReply at once. When the reply is
 * over, processError makes the final check: ModeListTask compares with totals from the headers,
 * ModeListStreamTask with totals inside the answer, and IncompleteFilesTask, which has no totals,
 * relies on the parser's error alone. An error already set is kept.
 */
#include "protocol/tasks/listingtasks.h"

#include "common/mlogger.h"
#include "protocol/core/factories.h"
#include "protocol/tasks/mountpointtasks.h"

namespace Mftp {

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("MODELIST")); }

// A total header read as a decimal number: -1 when it is missing, 0 when it is not a number.
int total(const QHash<QString, QString>& headers, const QString& name) {
  if (!headers.contains(name)) return -1;
  bool ok = false;
  // Surrounding spaces are allowed but other text is not: " 12 " gives 12, "12a" gives 0.
  const int n = headers.value(name).trimmed().toInt(&ok, 10);
  return ok ? n : 0;
}

// With 3 files and 1 folder announced but 2 files read, the text ends "expected: 3 files, 1
// folders. got: 2 files, 1 folders".
QString mismatch(qint64 files, int folders, qint64 gotFiles, qint64 gotFolders) {
  return QStringLiteral("Invalid data: expected: %1 files, %2 folders. got: %3 files, %4 folders")
      .arg(files)
      .arg(folders)
      .arg(gotFiles)
      .arg(gotFolders);
}

// Gives the parser's own error the type XmlError, so that callers can tell a damaged listing from
// a wrong count.
Error listRequestError(const Error& parse) {
  return Error(Error::XmlError, QStringLiteral("Unreadable listing: %1").arg(parse.errorString()));
}

}  // namespace

ModeListTask::ModeListTask(Path path, ServerPath root, MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Listing), m_path(std::move(path)) {
  // The parser needs the user name and the path fixers before the first piece of data, so they are
  // set at construction.
  m_parser.setUsername(tokenStore()->username());
  m_parser.addPathFixers({PathFixer(fix_username_case_bork)});
}

Error ModeListTask::start() {
  const QNetworkRequest request =
      createRequest(treePath(tokenStore()->username(), m_path.encodedUri(serverPath())),
                    {{QStringLiteral("mode"), QStringLiteral("list")}}, true, PathForm::Encoded);
  setTimeout(330);
  return Get(request);
}

void ModeListTask::parseData(QByteArray data) {
  stillActive();
  m_parser.parseData(data);
  if (m_parser.failed()) failReply(listRequestError(m_parser.hasError()));
}

void ModeListTask::processError() {
  const QHash<QString, QString> headers = responseHeaders();
  const int files = total(headers, QStringLiteral("path_list_total_files"));
  const int folders = total(headers, QStringLiteral("path_list_total_folders"));
  // The totals must reach the parser before resultIsValid() is asked. They are set even when the
  // request has failed.
  m_parser.setExpected(Count(files, 0), folders);
  if (error().type() != Error::NoError) return;
  const auto result = m_parser.result();
  // A damaged document with status 200 is not a listing, whatever its counts.
  if (httpStatus() >= 200 && httpStatus() < 300 && m_parser.hasError().type() != Error::NoError) {
    setError(listRequestError(m_parser.hasError()));
    return;
  }
  // Reached only after the parse error check, so a damaged 2xx answer is reported as unreadable
  // and not as a count mismatch.
  if (!m_parser.resultIsValid()) {
    setError(
        Error(Error::UnkownError, mismatch(files, folders, result->files.size(), result->folders.size())));
    return;
  }
  log().debug(QStringLiteral("OK @ %1 files & %2 folders").arg(files).arg(folders));
}

ModeListStreamTask::ModeListStreamTask(Path path, ServerPath root, MNetworkAccessManager* manager,
                                       QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Listing), m_path(std::move(path)) {
  m_parser.userName = tokenStore()->username();
  m_parser.pathFixers = {PathFixer(fix_username_case_bork)};
}

Error ModeListStreamTask::start() {
  const QNetworkRequest request =
      createRequest(treePath(tokenStore()->username(), m_path.encodedUri(serverPath())),
                    {{QStringLiteral("mode"), QStringLiteral("liststream")}}, true, PathForm::Encoded);
  setTimeout(330);
  log().debug(QStringLiteral("ModeListStream %1").arg(sanitizedUrl(request.url())));
  return Get(request);
}

void ModeListStreamTask::parseData(QByteArray data) {
  stillActive();
  m_parser.parseData(data);
  if (m_parser.failed()) failReply(listRequestError(m_parser.hasError()));
}

void ModeListStreamTask::processError() {
  if (error().type() != Error::NoError) return;
  const auto result = m_parser.result();
  // Checked again at the end because an answer that was cut short may show its error only once no
  // more data comes.
  if (m_parser.hasError().type() != Error::NoError) {
    setError(listRequestError(m_parser.hasError()));
    return;
  }
  const qint64 files = result->files.size();
  const qint64 folders = qint64(result->folders.size());
  // Both counts must match what was collected: 5 files announced and 4 read is an error even if
  // the folders agree. This catches a listing that parses well but lacks entries.
  if (result->expectedFileCount.files != files || result->expectedFolderCount != folders) {
    setError(Error(Error::UnkownError,
                   mismatch(result->expectedFileCount.files, result->expectedFolderCount, files, folders)));
    return;
  }
  log().debug(
      QStringLiteral("OK @ %1 files & %2 folders").arg(result->fileCount.files).arg(result->folderCount));
}

IncompleteFilesTask::IncompleteFilesTask(ServerPath root, Path path, MNetworkAccessManager* manager,
                                         QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Listing), m_path(std::move(path)) {
  setTimeout(60);
}

Error IncompleteFilesTask::start() {
  // Here treePath gets the root's own path, while the two list tasks pass the path of a folder
  // below the root.
  return Get(createRequest(treePath(tokenStore()->username(), serverPath().encodedUri()),
                           {{QStringLiteral("mode"), QStringLiteral("ic")}}, true, PathForm::Encoded));
}

void IncompleteFilesTask::parseData(QByteArray data) {
  m_parser.parseData(data);
  if (m_parser.failed()) failReply(listRequestError(m_parser.hasError()));
}

void IncompleteFilesTask::processError() {
  // The answer arrives in pieces: whether it was whole is known only at its end.
  if (error().type() != Error::NoError || httpStatus() < 200 || httpStatus() >= 300) return;
  // A failed request or a status outside 200 to 299 has returned above, so an error page is not
  // reported as a damaged listing.
  if (m_parser.hasError().type() != Error::NoError) setError(listRequestError(m_parser.hasError()));
}

ModeListTask* ModeList(Path path, ServerPath root, MNetworkAccessManager* manager) {
  return startTask(new ModeListTask(std::move(path), std::move(root), manager));
}
ModeListStreamTask* ModeListStream(Path path, ServerPath root, MNetworkAccessManager* manager) {
  return startTask(new ModeListStreamTask(std::move(path), std::move(root), manager));
}
// The root comes first here, while ModeList and ModeListStream take the path first.
IncompleteFilesTask* IncompleteCheck(ServerPath root, Path path, MNetworkAccessManager* manager) {
  return startTask(new IncompleteFilesTask(std::move(root), std::move(path), manager));
}

}  // namespace Mftp
