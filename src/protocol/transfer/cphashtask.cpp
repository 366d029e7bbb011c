/*
 * Posts a file's MD5 to the service and works out from the answer whether its bytes still have to
 * be uploaded. start() checks what the request needs and sends it, and parseData() compares the
 * returned revisions with the local checksum and sets m_uploadRequired and m_startingPos. When a
 * request fails, retry() decides whether to ask again and doretry() clears the old answer and goes
 * through start() once more.
 */
#include "protocol/transfer/cphashtask.h"

#include <QDebug>
#include <QXmlStreamReader>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "protocol/core/factories.h"
#include "protocol/transfer/serviceerrors.h"

namespace Mftp {

namespace {

MLogger::Logger log() { return MLogger::logger("CPHASH"); }

// Returns a copy of the first revision marked current, or marked latest when current is false.
// Without a match it returns a default Revision, so callers put the result through usable() before
// they compare MD5s.
Revision flagged(const File& file, bool current) {
  for (const Revision& r : file.revisions) {
    if (current ? r.current : r.latest) return r;
  }
  return Revision();
}

bool usable(const Revision& r) { return r.number > 0 && !r.md5.isEmpty(); }

}  // namespace

CphashTask::CphashTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager, int id,
                       QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal, nullptr), m_metadata(std::move(metadata)) {
  setMaxRetries(2);
  setId(id);
}

CphashTask::CphashTask(ServerPath root, FileMetaData metadata, std::shared_ptr<CphashRequestData> request,
                       MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal, nullptr),
      m_metadata(std::move(metadata)),
      m_request(std::move(request)) {
  setMaxRetries(2);
}

CphashTask::~CphashTask() = default;

QString CphashTask::readPath() const {
  return m_metadata.sourcepath.isEmpty() ? m_metadata.localpath : m_metadata.sourcepath;
}

QString CphashTask::toString() const { return QStringLiteral("Cphash %1").arg(m_metadata.uri(serverPath())); }

QHash<QString, QString> CphashTask::debug_data() {
  return {{QStringLiteral("cphash-local-path"), m_metadata.localpath},
          {QStringLiteral("cphash-local-size"), QString::number(m_metadata.size)}};
}

QString CphashTask::localFilePath() const { return m_metadata.localpath; }

bool CphashTask::requiresUpload() const { return m_uploadRequired || error().type() == Error::DoesNotExist; }

Error CphashTask::start() {
  if (currentReply()) return Error(Error::AlreadyStarted, QString());
  // A task made with a shared request record goes on without a local file; only the checksum is
  // then indispensable, as it is the value of the query.
  if (!FileSystem::exists_hard(readPath()) && !m_request) {
    log().trace(QStringLiteral("Nope. does not exist anymore : %1").arg(m_metadata.localpath));
    return setError(Error(Error::DoesNotExist, QString()));
  }
  if (m_metadata.checksum.isEmpty()) {
    log().trace(QStringLiteral("Nope. Checksum cannot be null : %1").arg(readPath()));
    return setError(Error(QStringLiteral("Checksum cannot be null")));
  }
  const QHash<QString, QString> query{{QStringLiteral("cphash"), m_metadata.checksum}};
  const QString path = QLatin1Char('/') + tokenStore()->username() + m_metadata.uri(serverPath());
  QNetworkRequest request = createRequest(path, query, true);
  m_metadata.setHeaders(&request);
  // The body is empty because the query and the headers carry the whole request.
  return Post(request, QByteArray());
}

void CphashTask::parseData(QByteArray body) {
  QXmlStreamReader reader(body);
  m_file = File(reader);
  // Set before the checks so that each early return below leaves the upload required; only a
  // completed current revision with the same MD5 clears it.
  m_uploadRequired = true;
  const Revision current = flagged(m_file, true);
  const Revision latest = flagged(m_file, false);
  // An answer without a file name is still used if both revisions are usable; with a name, one
  // usable revision is enough.
  if (m_file.name.isEmpty() && !(usable(current) && usable(latest))) return;
  // A match here settles the matter whatever the state: a current revision that is not COMPLETED
  // still needs the upload, and the latest revision is not looked at for a resume position.
  if (usable(current) && current.md5 == m_metadata.checksum) {
    if (current.state == QLatin1String("COMPLETED")) m_uploadRequired = false;
    return;
  }
  // For a local file of 1000 bytes, a latest size of 400 resumes at 400, while 1000 or a negative
  // size gives 0.
  if (usable(latest) && latest.md5 == m_metadata.checksum) {
    // Only a position inside the file is a place to resume from; anything else means the whole
    // file must go.
    m_startingPos = latest.size >= 0 && latest.size < m_metadata.size ? latest.size : 0;
  }
}

bool CphashTask::retry() {
  // These failures happen before the service creates anything, so asking again is safe even
  // though the request is a POST.
  if (maxRetries() <= 0 || retries() >= maxRetries()) return false;
  return isRetriableTransferFailure(mfsError(), true);
}

void CphashTask::doretry() {
  NetworkRequest::doretry();
  m_file = File();
  qDebug() << "Retrying" << m_metadata.uri(serverPath());
  const Error e = start();
  // A start() that fails at its own checks, for instance because the file has vanished since the
  // last try, sends nothing, so no reply would end the task; it is finished here.
  if (e.type() != Error::NoError) {
    setError(e);
    finish();
  }
}

CphashTask* PostFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager, int id) {
  return startTask(new CphashTask(std::move(root), std::move(file), manager, id, nullptr));
}

CphashTask* PostFile(ServerPath root, FileMetaData file, std::shared_ptr<CphashRequestData> request,
                     MNetworkAccessManager* manager) {
  return startTask(new CphashTask(std::move(root), std::move(file), std::move(request), manager, nullptr));
}

}  // namespace Mftp
