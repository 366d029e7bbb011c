#include "protocol/transfer/uploadfiletask.h"

#include <QDebug>
#include <QFileInfo>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "protocol/core/factories.h"
#include "protocol/transfer/fileanswer.h"
#include "protocol/transfer/serviceerrors.h"
#include "protocol/transfer/uploaddevice.h"
#include "protocol/transfer/uplstats.h"

namespace Mftp {

namespace {

MLogger::Logger log() { return MLogger::logger("MFTPUPLR"); }

}  // namespace

UploadFileTask::UploadFileTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager,
                               qint64 resumeOffset, int id, QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal, nullptr),
      m_metadata(std::move(metadata)),
      m_offset(resumeOffset),
      m_stats(uplr::uplstats::create()),
      m_report(uplr::report::create()) {
  static const int registered =
      qRegisterMetaType<Mftp::UploadFileTask::ProgressKind>("Mftp::UploadFileTask::ProgressKind");
  Q_UNUSED(registered);
  setMaxRetries(2);
  setId(id);
  // A position outside the file can only come from stale bookkeeping; sending from there would
  // either fail at the service or leave a gap, so the whole file goes instead.
  if (m_offset < 0 || (m_offset > 0 && m_offset >= m_metadata.size)) {
    log().warn(QStringLiteral("Resume position %1 outside %2 for %3, sending the whole file")
                   .arg(m_offset)
                   .arg(m_metadata.size)
                   .arg(m_metadata.localpath));
    m_offset = 0;
  }
}

UploadFileTask::~UploadFileTask() {
  // The reply reads from the device until it is stopped, so it goes first.
  releaseReply();
  releaseDevice();
  m_report.reset();
  m_stats.reset();
}

void UploadFileTask::releaseDevice() {
  if (!m_device) return;
  if (m_device->isOpen()) m_device->close();
  delete m_device;
  m_device = nullptr;
}

QString UploadFileTask::readPath() const {
  return m_metadata.sourcepath.isEmpty() ? m_metadata.localpath : m_metadata.sourcepath;
}

QString UploadFileTask::toString() const {
  return QStringLiteral("Upload file ") + m_metadata.localpath + QStringLiteral(" : ") +
         m_metadata.toString();
}

QHash<QString, QString> UploadFileTask::debug_data() {
  return {{QStringLiteral("upload-local-path"), m_metadata.localpath},
          {QStringLiteral("upload-local-size"), QString::number(m_metadata.size)}};
}

QString UploadFileTask::localFilePath() const { return m_metadata.localpath; }

QByteArray UploadFileTask::rangeHeader(qint64 from, qint64 size) {
  return QStringLiteral("bytes %1-%2/%3").arg(from).arg(size - 1).arg(size).toLatin1();
}

QString UploadFileTask::checksum() const { return m_file.currentRevision().md5; }

Error UploadFileTask::start() {
  const QString path = readPath();
  // One look at the file tells both that it is there and its size; only a name the file system
  // does not know as given is looked for again in its decomposed form.
  Platform::FileStatus status;
  const bool found = Platform::statPath(path, &status) == 0;
  if (!found && !FileSystem::exists_hard(path)) {
    setError(Error(Error::DoesNotExist, QStringLiteral("File does not exist")));
  } else if (m_metadata.checksum.isEmpty()) {
    setError(
        Error(Error::InvalidRequest, QStringLiteral("Unable to start upload request : checksum is null")));
  } else {
    const qint64 size = found ? status.size : FileSystem::get_size(QFileInfo(path));
    if (size == m_metadata.size) {
      // A queued call: a zero timer would register and unregister a timer for every file.
      QMetaObject::invokeMethod(
          this, [this] { start_(); }, Qt::QueuedConnection);
      return Error();
    }
    log().warn(QStringLiteral("Metadata changed before %1 - %2 != %3 -- %4")
                   .arg(id())
                   .arg(size)
                   .arg(m_metadata.size)
                   .arg(m_metadata.localpath));
    setError(Error(Error::DataChanged, QStringLiteral("File size changed")));
  }
  QTimer::singleShot(0, this, [this] { finish(); });
  return Error();
}

void UploadFileTask::start_() {
  const QHash<QString, QString> query{{QStringLiteral("umode"), QStringLiteral("nomultipart")}};
  const QString path = QLatin1Char('/') + tokenStore()->username() + m_metadata.uri(serverPath());
  const QUrl url = createUrl(path, query, true);
  QNetworkRequest request = createRequest(url);
  m_metadata.setHeaders(&request);
  if (m_offset > 0) {
    request.setRawHeader("Content-Range", rangeHeader(m_offset, m_metadata.size));
    log().debug(
        QStringLiteral("Resuming %1 @ %2 / %3").arg(m_metadata.localpath).arg(m_offset).arg(m_metadata.size));
  }
  request.setRawHeader("Content-Length", QByteArray::number(m_metadata.size - m_offset));
  m_report->uri = url.toString();

  releaseDevice();
  m_device = new UploadDevice(m_metadata);
  // The accepted record's MD5 is compared with the metadata's, which start() required.
  m_device->skipChecksum();
  if (!m_device->open(QIODevice::ReadOnly)) {
    setError(Error(QStringLiteral("Could not open file for upload")));
    qDebug() << "void Mftp::UploadFileTask::start_()"
             << "Calling finish" << id() << readPath();
    finish();
    return;
  }
  if (m_offset > 0) m_device->seek(m_offset);
  m_report->started_ms = Util::getmolvotimeofdayms();
  m_report->total_bytes = m_metadata.size;
  m_report->resume_pos = m_offset;

  QPointer<UploadFileTask> self(this);
  const Error e = PostFile(request, m_device, [self](Error sent) {
    if (!self || sent.type() != Error::NoError) return;
    if (QNetworkReply* reply = self->currentReply())
      connect(reply, &QNetworkReply::uploadProgress, self.data(), &UploadFileTask::progressupload);
  });
  if (e.type() != Error::NoError) {
    setError(e);
    finish();
    return;
  }
  if (m_timerId < 0) m_timerId = startTimer(50, Qt::CoarseTimer);
}

void UploadFileTask::progressupload(qlonglong sofar, qlonglong total) {
  // The network layer ends an upload with (0, 0), which is no position in the file.
  if (total <= 0) return;
  m_report->status(sofar, total);
  emit progress(sofar + m_offset, total + m_offset);
}

void UploadFileTask::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timerId) m_report->poke();
}

void UploadFileTask::parseData(QByteArray body) {
  if (Platform::statPath(m_metadata.localpath, nullptr) != 0) {
    setError(Error::DoesNotExist);
    return;
  }
  if (m_metadata.refresh()) {
    setError(Error::DataChanged);
    return;
  }
  if (error().type() != Error::NoError) return;

  const File parsed = readFileAnswer(body);
  if (parsed.revisions.isEmpty()) {
    setError(Error(QStringLiteral("No revisions for file")));
    return;
  }
  const Revision current = parsed.currentRevision();
  // Only a checksum the service computed and that equals ours proves that it holds our bytes;
  // an empty one proves nothing.
  if (current.md5 != m_metadata.checksum) {
    setError(Error(Error::DataChanged, QStringLiteral("Upload checksum was not as expected")));
  } else if (current.size != m_metadata.size) {
    setError(Error(Error::DataChanged, QStringLiteral("Upload size was not as expected")));
  } else if (current.state != QLatin1String("COMPLETED")) {
    setError(Error(QStringLiteral("Upload was not completed")));
  }

  if (error().type() != Error::NoError) {
    qDebug() << "XML FAIL" << QString::fromUtf8(body.constData());
    qDebug() << error().errorString();
    qDebug() << "SIZE" << m_metadata.size << (m_device ? m_device->sent() : 0) << current.size;
    qDebug() << "MD5 " << m_metadata.checksum << current.md5;
  }
  if (error().type() == Error::DataChanged) return;

  m_file = parsed;
  const qint64 now = Util::getmolvotimeofdayms();
  m_report->error = error();
  m_report->xid = xid();
  m_report->ended_ms = now;
  // Without any progress the wait counts from the start of the request, not from 1970.
  m_report->time_to_first_byte = now - (m_report->last_status_ms > 0 ? m_report->last_status_ms : m_report->started_ms);
  m_report->tls_setup = tlsTime() > m_report->started_ms ? tlsTime() - m_report->started_ms : 0;
  m_report->transferred_bytes = m_device ? m_device->sent() : 0;
  if (!current.state.isEmpty()) m_report->tags << current.state;
  if (timedOut()) m_report->tags << QStringLiteral("TIMEOUT");
  m_stats->report(m_report);
}

bool UploadFileTask::retry() {
  // Sending the same bytes again is safe after these failures: the service did not keep the
  // file, so the base's caution about repeating a POST does not apply.
  if (maxRetries() <= 0 || retries() >= maxRetries()) return false;
  return isRetriableTransferFailure(mfsError(), false);
}

void UploadFileTask::doretry() {
  NetworkRequest::doretry();
  m_file = File();
  start_();
}

void UploadFileTask::abort() {
  if (m_device) {
    log().trace(QStringLiteral("Aborting upload @ %4 LA:%1 ULBR:%2 NOW:%3")
                    .arg(elapsed_milliseconds())
                    .arg(m_device->lastReadTime())
                    .arg(Util::getmolvotimeofdayms())
                    .arg(m_device->pos()));
  } else {
    log().trace(QStringLiteral("Aborting upload"));
  }
  NetworkRequest::abort();
}

void UploadFileTask::poke() {
  if (!m_device) return;
  log().trace(QStringLiteral("ForceWrite"));
  m_device->attemptRead();
}

UploadFileTask* UploadFile(ServerPath root, FileMetaData file, MNetworkAccessManager* manager, qint64 offset,
                           int id) {
  return startTask(new UploadFileTask(std::move(root), std::move(file), manager, offset, id, nullptr));
}

}  // namespace Mftp
