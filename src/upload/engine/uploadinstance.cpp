/*
 * Carries one file through an upload attempt: token, allocation request, then, if the service
 * wants bytes, a streamed POST from a resume offset. Control passes by callback from start to
 * tokenArrived, startCphash, allocated, startUpload and uploaded, and the exits meet in
 * finishUpload, which leads to finishedRequest and the caller's completion. A busy answer in
 * either exchange loops back to startCphash after a delay. The steps share mReply, the exchange in
 * flight or null between exchanges, and mLastActivity, which the stall timer compares with the
 * clock. Cancelling sets a flag and aborts mReply; with no exchange running, the next step sees
 * the flag and ends the attempt.
 */
#include "upload/engine/uploadinstance.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <QtDebug>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/util.h"
#include "protocol/core/tokenhandle.h"
#include "protocol/transfer/ratecontroller.h"
#include "protocol/transfer/uploaddevice.h"
#include "upload/engine/uploadobserver.h"

namespace mupl {

namespace {

// Looked up once: every transfer logs several lines, most of them below the level in force.
const MLogger::Logger& uploadinstanceLog() {
  static const MLogger::Logger l(QStringLiteral("U"));
  return l;
}

// These are atomic because the static setters may run on another thread than the attempts. A new
// value reaches an attempt when it reads it: the check interval when its token arrives, the busy
// delay at each busy answer, the timeout at construction.
std::atomic<int> g_checkInterval{2000};
std::atomic<int> g_busyDelay{1000};
// A whole run (a test of the real program) may shorten it by MOLVO_UPLOAD_TIMEOUT_S.
qint64 environmentTimeout() {
  // Any positive whole number is taken, so "90" gives 90 seconds. An unset variable, "abc", "0"
  // and "-5" all give 60.
  bool ok = false;
  const qint64 seconds = qEnvironmentVariable("MOLVO_UPLOAD_TIMEOUT_S").toLongLong(&ok);
  return ok && seconds > 0 ? seconds : 60;
}
// Read during static initialisation, so the variable has to be in the environment before the
// process starts. Later the environment is read again only through setDefaultTimeout with zero or
// a negative number.
std::atomic<qint64> g_defaultTimeout{environmentTimeout()};

// Answers by which the service says it did nothing with the request and is to be asked again
// later.
bool busy(int status) { return status == 503 || status == 429; }

// One device over /dev/urandom for the process, read once per thread: the id only tells
// requests apart in the service's logs, and two reads of the device for every upload cost
// more than the rest of its headers.
quint64 seedFromDevice() {
  // The device is shared between threads, so the lock covers both draws.
  static std::mutex lock;
  static std::random_device device("/dev/urandom");
  std::lock_guard<std::mutex> l(lock);
  // Two 32-bit draws make one 64-bit seed, the first in the upper half. The cast has to come
  // before the shift: shifting a 32-bit value by 32 is undefined.
  return (quint64(device()) << 32) ^ quint64(device());
}

// Gives a decimal number of exactly twelve digits, as the range runs from the smallest to the
// largest of that length. The generator is per thread, so drawing from it needs no lock.
QString newXid() {
  thread_local std::mt19937_64 generator(seedFromDevice());
  std::uniform_int_distribution<qint64> digits(100000000000LL, 999999999999LL);
  return QString::number(digits(generator));
}

// A body that is not JSON, or whose top level is not an object, gives an empty object. The create
// functions then leave strings empty and numbers 0 instead of failing.
QJsonObject objectOf(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

qint64 nowSeconds() { return Util::getmolvotimeofday(); }

}  // namespace

// Never returns null, so a malformed answer shows up later: without "upload_url" the address is
// empty, uploadUrlAllowed refuses it and the attempt ends with InvalidRequest.
std::shared_ptr<allocation> allocation::create(const QByteArray& body) {
  auto a = std::make_shared<allocation>();
  const QJsonObject o = objectOf(body);
  a->name = o.value(QLatin1String("name")).toString();
  a->path = o.value(QLatin1String("path")).toString();
  a->state = o.value(QLatin1String("state")).toString();
  a->upload_url = o.value(QLatin1String("upload_url")).toString();
  // JSON numbers are read as doubles, which hold whole numbers exactly up to 2^53. A number sent
  // as a string counts as 0.
  a->bytes = qint64(o.value(QLatin1String("bytes")).toDouble());
  a->resume_pos = qint64(o.value(QLatin1String("resume_pos")).toDouble());
  return a;
}

std::shared_ptr<uploaderror> uploaderror::create(const QByteArray& body) {
  auto e = std::make_shared<uploaderror>();
  const QJsonObject o = objectOf(body);
  e->message = o.value(QLatin1String("message")).toString();
  e->xid = o.value(QLatin1String("x-id")).toString();
  e->cause = o.value(QLatin1String("cause")).toString();
  e->code = o.value(QLatin1String("code")).toInt();
  return e;
}

qint64 get_server_duration(MNetworkReply* reply) {
  if (!reply) return 0;
  const QString text = reply->header(QStringLiteral("X-RESP"));
  if (text.isEmpty()) return 0;
  bool ok = false;
  const qint64 v = text.toLongLong(&ok);
  return ok ? v : 0;
}

void uploadinstance::setCheckInterval(int ms) { g_checkInterval = ms > 0 ? ms : 2000; }

void uploadinstance::setBusyDelay(int ms) { g_busyDelay = ms > 0 ? ms : 1000; }

// A value of zero or less goes back to the environment's timeout, or 60 without one. Instances
// that already exist keep the timeout they took at construction.
void uploadinstance::setDefaultTimeout(qint64 seconds) { g_defaultTimeout = seconds > 0 ? seconds : environmentTimeout(); }

// On true this method has taken over the reply and scheduled the next step, so the caller must
// return without finishing or deleting anything. On false the reply is untouched, its body still
// unread for transform_error. The retry count is shared by the allocation and the upload exchange,
// and a cancelled attempt is never retried.
bool uploadinstance::retryWhenBusy(MNetworkReply* reply, int status) {
  if (!busy(status) || mBusyRetries >= MaxBusyRetries || mCancelled) return false;
  // With the default of 1000 ms the three waits are 1000, 2000 and 4000 ms.
  qint64 delay = qint64(g_busyDelay.load()) << mBusyRetries;
  bool ok = false;
  const qint64 asked = reply ? reply->header(QStringLiteral("Retry-After")).trimmed().toLongLong(&ok) : 0;
  // The header can lengthen the wait but not shorten it: on a first retry "10" gives 10000 ms and
  // "120" is cut to 30000 ms. A "Retry-After" given as a date does not parse as a number and
  // leaves the doubled delay in force.
  if (ok && asked > 0) delay = qMax(delay, qMin<qint64>(asked, 30) * 1000);
  ++mBusyRetries;
  uploadinstanceLog().info(QStringLiteral("[%1] Service busy (%2), asking again in %3 ms => %4")
                 .arg(mRequest->id)
                 .arg(status)
                 .arg(delay)
                 .arg(mRequest->data->localpath));
  if (reply) reply->deleteLater();
  // Dates the last activity into the future so that the wait does not count as a stall: after a
  // 4000 ms delay is set, the idle time starts at -4 seconds.
  mLastActivity = nowSeconds() + delay / 1000;
  // A fresh allocation: it says how much of the file the service holds by then.
  QTimer::singleShot(int(delay), this, [this] { startCphash(); });
  return true;
}

// The request and its data must not be null, since they are read here. The completion starts as a
// function that does nothing, and an empty prepare hook is replaced by one, because calling an
// empty std::function throws.
uploadinstance::uploadinstance(std::shared_ptr<uploadrequest> request, std::shared_ptr<MNetworkAccessManager> network,
                               std::shared_ptr<uploadobserver> observer, std::shared_ptr<Mftp::TokenHandle> store,
                               Prepare prepare, QString allocateUrl, QStringList uploadHosts)
    : mRequest(std::move(request)),
      mNetwork(std::move(network)),
      mObserver(std::move(observer)),
      mStore(std::move(store)),
      mDone([](std::shared_ptr<uploadrequest>, Error) {}),
      mPrepare(std::move(prepare)),
      mLastActivity(nowSeconds()),
      mAllocateUrl(std::move(allocateUrl)),
      mUploadHosts(std::move(uploadHosts)) {
  if (!mPrepare) mPrepare = [](QNetworkRequest&) {};
  mTimeout = g_defaultTimeout.load();
  if (mRequest->data->timeout > 0) {
    mTimeout = mRequest->data->timeout;
    uploadinstanceLog().debug(QStringLiteral("[%1] Overriding timeout. Set to %2s").arg(mRequest->id).arg(mTimeout));
  }
}

uploadinstance::~uploadinstance() {
  if (mReply) {
    // Only when the engine itself goes away with an exchange in flight.
    disconnect(mReply, nullptr, this, nullptr);
    if (QNetworkReply* r = mReply->reply()) r->abort();
    mReply->deleteLater();
  }
}

// The completion is stored first because it can run before this method returns, as it does when
// there is no token store. The token may arrive after the instance is gone, so the callback holds
// a QPointer and not the bare pointer.
void uploadinstance::start(Done done) {
  mDone = std::move(done);
  if (!mStore) {
    finishUpload(Error(Error::AuthenticationError, QStringLiteral("No token service")), nullptr);
    return;
  }
  QPointer<uploadinstance> self(this);
  mStore->get([self](const Mftp::TokenAnswer& answer) {
    if (self) self->tokenArrived(answer);
  });
}

// The stall timer starts only once there is a token. A cancel during the wait for it found no
// reply to abort; it takes effect here, through startCphash on success or as Cancelled on failure.
void uploadinstance::tokenArrived(const Mftp::TokenAnswer& answer) {
  if (answer.success && answer.writeHeader) {
    mWriteToken = answer.writeHeader;
    mTimerId = startTimer(g_checkInterval.load(), Qt::CoarseTimer);
    startCphash();
    return;
  }
  finishUpload(mCancelled ? Error(Error::Cancelled, QString()) : Error(Error::UnkownError, answer.message), nullptr);
}

void uploadinstance::setHeaders(QNetworkRequest& request) {
  // Made once and kept, so the allocation, the upload and any busy retries of this attempt carry
  // the same id.
  if (mXid.isEmpty()) mXid = newXid();
  MNetworkAccessManager::preferOwnTransport(request);
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("X-ID", mXid.toLatin1());
  if (mWriteToken) mWriteToken(&request);
}

void uploadinstance::startCphash() {
  if (mCancelled) {
    finishUpload(Error(Error::Cancelled, QString()), nullptr);
    return;
  }
  QNetworkRequest request{QUrl(mAllocateUrl)};
  const QByteArray body = mRequest->alloc_data();
  setHeaders(request);
  // The hook runs before the two content headers here, so they overwrite whatever it sets for
  // them. In startUpload it runs last and has the final word.
  mPrepare(request);
  request.setRawHeader("Content-Type", "application/json");
  request.setRawHeader("Content-Length", QByteArray::number(body.size()));
  if (uploadinstanceLog().isTraceEnabled())
    uploadinstanceLog().trace(QStringLiteral("[%1] POST [%2]").arg(mRequest->id).arg(mAllocateUrl));
  mObserver->update(mRequest->data->localpath, Allocate, 0, mRequest->data->size);
  mLastActivity = nowSeconds();
  const qint64 sentAt = Util::getmolvotimeofdayms();
  mReply = mNetwork->jpost(request, body);
  // The lambda captures the pointer itself because allocated clears mReply before it is done with
  // the reply.
  MNetworkReply* reply = mReply;
  connect(reply, &MNetworkReply::finished, this, [this, reply, sentAt] { allocated(reply, sentAt); });
}

int uploadinstance::statusOf(MNetworkReply* reply) {
  QNetworkReply* r = reply ? reply->reply() : nullptr;
  if (!r) return 0;
  const QVariant v = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  return v.isValid() ? v.toInt() : 0;
}

// Reading consumes the bytes, so a reply's body can be parsed only once; a longer body is cut and
// then fails to parse as JSON.
QByteArray uploadinstance::readBounded(MNetworkReply* reply) {
  QNetworkReply* r = reply ? reply->reply() : nullptr;
  return r ? r->read(MaxAnswerBytes) : QByteArray();
}

// Sorts the allocation answer. Status 0 means no HTTP status came, as after an abort or a
// connection failure. 200 and 201 end in success without sending the file; 202 and 207 name an
// address to send it to.
void uploadinstance::allocated(MNetworkReply* reply, qint64 sentAt) {
  mLastActivity = nowSeconds();
  mReply = nullptr;
  const qint64 server = get_server_duration(reply);
  mObserver->update(mRequest->data->localpath, Allocate, mRequest->data->size, mRequest->data->size);
  const int status = statusOf(reply);
  const qint64 took = Util::getmolvotimeofdayms() - sentAt;
  if (uploadinstanceLog().isTraceEnabled())
    uploadinstanceLog().trace(QStringLiteral("[%1] POSTED [%2] [%3] in %4ms (%5ms) [%6]")
                    .arg(mRequest->id)
                    .arg(status)
                    .arg(mAllocateUrl)
                    .arg(took)
                    .arg(server)
                    .arg(mXid));
  QNetworkReply* r = reply->reply();
  // An abort looks the same whether the stall timer or the caller asked for it; mTimedOut tells
  // them apart.
  if (status == 0 && r && r->error() == QNetworkReply::OperationCanceledError) {
    finishUpload(Error(mTimedOut ? Error::Timeout : Error::Cancelled, QString()), reply);
  } else if (status == 0) {
    finishUpload(transform_error(0, reply), reply);
  } else if (status == 200 || status == 201) {
    if (uploadinstanceLog().isDebugEnabled())
      uploadinstanceLog().debug(QStringLiteral("allocate ok id:%1 checksum:%2 size:%3 in %4ms => %5")
                      .arg(mRequest->id)
                      .arg(mRequest->data->checksum, Util::SizeCalc(mRequest->data->size))
                      .arg(took)
                      .arg(mRequest->data->localpath));
    finishUpload(Error(), reply);
  } else if (status == 202 || status == 207) {
    // The body is copied into the allocation before the reply is released, so startUpload does not
    // depend on the reply.
    const auto alloc = allocation::create(readBounded(reply));
    reply->deleteLater();
    startUpload(alloc);
    return;
  } else if (retryWhenBusy(reply, status)) {
    // The reply was already released by retryWhenBusy, and the attempt goes on when its timer
    // fires.
    return;
  } else {
    finishUpload(transform_error(status, reply), reply);
  }
  reply->deleteLater();
}

// Hosts are compared whole, ignoring case, so a subdomain of a listed host is refused unless it is
// listed itself. An address with a user name or password is refused even on an allowed host.
bool uploadinstance::uploadUrlAllowed(const QUrl& url) const {
  if (!url.isValid() || url.isRelative() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
    return false;
  if (!url.userInfo().isEmpty()) return false;
  const QString host = url.host().toLower();
  if (host == QUrl(mAllocateUrl).host().toLower()) return true;
  for (const QString& h : mUploadHosts) {
    if (!h.isEmpty() && host == h.toLower()) return true;
  }
  return false;
}

// The end of a byte range is inclusive, hence the -1: from 100 with size 1000 gives
// "bytes=100-999", which is 900 bytes.
QByteArray uploadinstance::rangeHeader(qint64 from, qint64 size) {
  return QStringLiteral("bytes=%1-%2").arg(from).arg(size - 1).toLatin1();
}

void uploadinstance::startUpload(const std::shared_ptr<allocation>& alloc) {
  if (mCancelled) {
    finishUpload(Error(Error::Cancelled, QString()), nullptr);
    return;
  }
  const auto& data = mRequest->data;
  const QUrl url(alloc->upload_url, QUrl::StrictMode);
  // The address comes from the service's answer: the token and the file go only to the
  // service's own hosts, over https.
  if (!uploadUrlAllowed(url)) {
    uploadinstanceLog().warn(QStringLiteral("[%1] Refusing upload address outside the service for %2").arg(mRequest->id).arg(data->localpath));
    finishUpload(Error(Error::InvalidRequest, QStringLiteral("The service named an upload address outside its hosts")),
                 nullptr);
    return;
  }
  // Asked before verify_unchanged so that a missing file ends as DoesNotExist and a modified one
  // as DataChanged.
  if (!FileSystem::exists_hard(data->localpath)) {
    uploadinstanceLog().warn(QStringLiteral("[%1] File no longer exists => %2").arg(mRequest->id).arg(data->localpath));
    finishUpload(Error(Error::DoesNotExist, QString()), nullptr);
    return;
  }
  if (!data->verify_unchanged()) {
    uploadinstanceLog().warn(QStringLiteral("[%1] file changed prior to upload => %2 %3").arg(mRequest->id).arg(data->localpath).arg(data->mod));
    finishUpload(Error(Error::DataChanged, QString()), nullptr);
    return;
  }
  QNetworkRequest request(url);
  setHeaders(request);
  // A busy retry comes through here again and gets a new device, so no read position or refusal
  // carries over from the earlier exchange.
  mDevice = std::make_shared<Mftp::UploadDevice>(data->localpath, data->size);
  // The allocation carried the MD5 and the service answers success only for those bytes.
  mDevice->skipChecksum();
  // A cut connection is not answered by sending the body once more from where this one began:
  // the next attempt's allocation resumes from what the service kept.
  mDevice->refuseRewind();
  // The identity has to be set before open, whose failure is what reports a swapped file through
  // refusal().
  if (mHasExpected) mDevice->expect(mExpected);
  if (!mDevice->open(QIODevice::ReadOnly)) {
    // The errno text is taken first, before later calls can overwrite it. It remains the error
    // when the refusal is none of those listed below.
    Error e(Error::UnkownError, QString::fromLocal8Bit(std::strerror(errno)));
    switch (mDevice->refusal()) {
      case Platform::ConfinedReason::Swapped:
        // Another file at the name, or this one changed since it was hashed: a change.
        e = Error(Error::DataChanged, Platform::reasonText(Platform::ConfinedReason::Swapped));
        break;
      case Platform::ConfinedReason::LinkAtName:
      case Platform::ConfinedReason::NotRegular:
      case Platform::ConfinedReason::Missing:
        e = Error(Error::DoesNotExist, Platform::reasonText(mDevice->refusal()));
        break;
      default: break;
    }
    uploadinstanceLog().warn(QStringLiteral("Unable to open file for upload : %1").arg(e.errorString()));
    finishUpload(e, nullptr);
    return;
  }
  qint64 resume = alloc->resume_pos;
  // For a size of 1000, position 999 is kept and sends one byte, while 1000 falls back to 0. The
  // test for above zero lets an empty file with position 0 pass without the warning.
  if (resume < 0 || (resume > 0 && resume >= data->size)) {
    // Sending from outside the file would fail at the service or leave a gap.
    uploadinstanceLog().warn(QStringLiteral("[%1] Resume position %2 outside %3, sending the whole file")
                   .arg(mRequest->id)
                   .arg(resume)
                   .arg(data->size));
    resume = 0;
  }
  if (resume > 0) {
    request.setRawHeader("Range", rangeHeader(resume, data->size));
    uploadinstanceLog().debug(QStringLiteral("Resuming %1 @ %2 / %3").arg(data->localpath).arg(resume).arg(data->size));
    // The device must stand at the same offset the Range header announces, or the service would
    // store the bytes in the wrong place.
    if (!mDevice->seek(resume)) {
      finishUpload(Error(Error::UnkownError, QStringLiteral("Unable to seek to offset of file")), nullptr);
      return;
    }
    mStartedAt = quint64(resume);
  }
  request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
  // Qt then reads the body from the device as it sends instead of holding the file in memory. The
  // length is set explicitly below as what remains after the resume offset.
  request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
  request.setRawHeader("Content-Type", "application/octet-stream");
  request.setRawHeader("Content-Length", QByteArray::number(data->size - resume));
  RateController* rc = RateController::instance();
  request.setRawHeader("x-clientbwlimit", QByteArray::number(rc ? rc->currentRate() : 0));
  request.setRawHeader("x-clientuploadsmax", QByteArray::number(RateController::maxUploads()));
  mPrepare(request);
  if (uploadinstanceLog().isTraceEnabled())
    uploadinstanceLog().trace(QStringLiteral("[%1] POST [%2]").arg(mRequest->id).arg(url.toString(QUrl::RemoveQuery)));
  mObserver->update(data->localpath, Upload, 0, data->size);
  // The network layer gets a bare pointer, so mDevice must keep the device alive until the
  // exchange is over.
  mReply = mNetwork->jpost(request, mDevice.get());
  mLastActivity = nowSeconds();
  const qint64 sentAt = Util::getmolvotimeofdayms();
  MNetworkReply* reply = mReply;
  mProgressConnection = connect(reply, &MNetworkReply::uploadProgress, this, &uploadinstance::progress);
  connect(reply, &MNetworkReply::finished, this, [this, reply, sentAt] { uploaded(reply, sentAt); });
}

void uploadinstance::progress(qlonglong completed, qlonglong total) {
  // Each progress signal restarts the stall clock, so a slow upload that keeps moving does not
  // time out however long it takes.
  mLastActivity = nowSeconds();
  mWritten = quint64(completed);
  mObserver->update(mRequest->data->localpath, Upload, completed, total);
}

void uploadinstance::uploaded(MNetworkReply* reply, qint64 sentAt) {
  if (mDevice) mDevice->close();
  mReply = nullptr;
  // Keeps a late progress signal from reaching the observer or the stall clock once the answer is
  // in.
  disconnect(mProgressConnection);
  const int status = statusOf(reply);
  if (uploadinstanceLog().isTraceEnabled())
    uploadinstanceLog().trace(QStringLiteral("[%1] POSTED [%2] [%3] in %4ms [%5]")
                    .arg(mRequest->id)
                    .arg(status)
                    .arg(reply->url().toString(QUrl::RemoveQuery))
                    .arg(Util::getmolvotimeofdayms() - sentAt)
                    .arg(mXid));
  QNetworkReply* r = reply->reply();
  if (status == 0 && r && r->error() == QNetworkReply::OperationCanceledError) {
    finishUpload(Error(mTimedOut ? Error::Timeout : Error::Cancelled, QString()), reply);
  } else if (status == 0) {
    finishUpload(transform_error(0, reply), reply);
  } else if (status == 200 || status == 204) {
    if (uploadinstanceLog().isDebugEnabled())
      uploadinstanceLog().debug(QStringLiteral("upload ok id:%1 checksum:%2 size:%3 in %4ms %5")
                      .arg(mRequest->id)
                      .arg(mRequest->data->checksum, Util::SizeCalc(mRequest->data->size))
                      .arg(Util::getmolvotimeofdayms() - sentAt)
                      .arg(mRequest->data->localpath));
    // A reply is passed here and deleted at the end of this method; its destruction is what
    // triggers the completion.
    finishUpload(Error(), reply);
  } else if (retryWhenBusy(reply, status)) {
    return;
  } else {
    finishUpload(transform_error(status, reply), reply);
  }
  reply->deleteLater();
}

// The timeout must be exceeded, not just reached: with 60, an idle time of 60 seconds goes on and
// 61 ends the attempt. It is noticed at the next tick, so up to one check interval later.
void uploadinstance::timerEvent(QTimerEvent* event) {
  if (event->timerId() != mTimerId) return;
  const qint64 idle = nowSeconds() - mLastActivity;
  if (idle <= mTimeout) return;
  // Set before cancel, because the abort can run the finished handler at once and that handler
  // reads the flag to choose between Timeout and Cancelled.
  mTimedOut = true;
  uploadinstanceLog().warn(QStringLiteral("[%1] Timeout after %2s written: %3 started: %4").arg(mRequest->id).arg(idle).arg(mWritten).arg(mStartedAt));
  killTimer(mTimerId);
  mTimerId = -1;
  cancel();
}

// Only the first call acts. The flag is set before the abort so that handlers run by it already
// see the attempt as cancelled. This method does not call the completion itself; the aborted reply
// or the next step does.
void uploadinstance::cancel() {
  if (mCancelled) return;
  mCancelled = true;
  if (!mReply) {
    uploadinstanceLog().warn(QStringLiteral("[%1] No abort possible [%2]").arg(mRequest->id).arg(mRequest->data->localpath));
    return;
  }
  uploadinstanceLog().debug(QStringLiteral("[%1] Aborting [%2] [%3]").arg(mRequest->id).arg(progressString(), mReply->url().toString(QUrl::RemoveQuery)));
  if (QNetworkReply* r = mReply->reply()) r->abort();
}

QString uploadinstance::progressString() const {
  if (!mDevice) return QStringLiteral("Posting");
  // The arguments fill the places by number, not by position: with sent() at 700, size 1000 and
  // mWritten 600 the text is "Uploading (600) 700/1000".
  return QStringLiteral("Uploading (%3) %1/%2").arg(mDevice->sent()).arg(mRequest->data->size).arg(mWritten);
}

// Checks in order of precedence: a cancel hides any other cause, then the listed connection
// errors, then the HTTP status. The body is parsed only after the first two, and what matches
// nothing becomes UnkownError with the service's code, id and message.
Error uploadinstance::transform_error(int status, MNetworkReply* reply) {
  if (mCancelled) return Error(Error::Cancelled, QString());
  QNetworkReply* r = reply ? reply->reply() : nullptr;
  if (r) {
    switch (r->error()) {
      case QNetworkReply::ConnectionRefusedError:
        return Error(Error::HostNotFound, QStringLiteral("Connection refused"));
      case QNetworkReply::RemoteHostClosedError:
        return Error(Error::HostNotFound, QStringLiteral("Connection reset"));
      case QNetworkReply::ContentReSendError:
        // The connection was cut while the body went out, and the device refused to start it
        // again.
        return Error(Error::HostNotFound, QStringLiteral("Connection reset while sending"));
      case QNetworkReply::HostNotFoundError:
        return Error(Error::HostNotFound, QStringLiteral("Host not found"));
      case QNetworkReply::SslHandshakeFailedError:
        return Error(Error::SSLError, r->errorString());
      default:
        break;
    }
  }
  const auto body = uploaderror::create(readBounded(reply));
  switch (status) {
    case 401:
      return Error(Error::AuthenticationError, QString());
    case 409:
      return Error(Error::ConflictError, QStringLiteral("Constraint violation"));
    case 420:
      return Error(Error::DataChanged, QStringLiteral("Incomplete upload. Assume data changed"));
    case 460:
    case 507:
      return Error(Error::CapacityError, QString());
    case 480:
    case 481: {
      // The status gives the direction and the cause gives the kind of lock: 480 with
      // "EXPIRE_LOCK" is WriteExpireLock, 481 with the same cause is ReadExpireLock. An unlisted
      // cause falls through to the general error.
      const bool write = status == 480;
      if (body->cause == QLatin1String("PAYMENT_LOCK"))
        return Error(write ? Error::WritePaymentLock : Error::ReadPaymentLock, QString());
      if (body->cause == QLatin1String("EXPIRE_LOCK"))
        return Error(write ? Error::WriteExpireLock : Error::ReadExpireLock, QString());
      if (body->cause == QLatin1String("BUSINESS_LOCK"))
        return Error(write ? Error::WriteBusinessLock : Error::ReadBusinessLock, QString());
      if (body->cause == QLatin1String("BREACH_LOCK"))
        return Error(write ? Error::WriteBreachLock : Error::ReadBrechLock, QString());
      break;
    }
    default:
      break;
  }
  return Error(Error::UnkownError,
               QStringLiteral("code:%1 xid:%2 message:%3").arg(body->code).arg(body->xid, body->message));
}

// Settles the result; the first call wins and later ones are ignored. A caller that passes a reply
// must also release it with deleteLater, since the completion waits for its destruction. With null
// the completion runs before this method returns.
void uploadinstance::finishUpload(Error error, MNetworkReply* reply) {
  if (mFinishing) return;
  mFinishing = true;
  // A timeout outranks whatever error the abort produced on its way here.
  mError = mTimedOut ? Error(Error::Timeout, QString()) : error;
  if (mTimerId != -1) {
    killTimer(mTimerId);
    mTimerId = -1;
  }
  if (!reply) {
    finishedRequest();
    return;
  }
  // The completion runs once the reply object is gone, never inside its signal.
  QPointer<uploadinstance> self(this);
  connect(reply, &QObject::destroyed, this, [self] {
    // Queued, so the completion runs from the event loop and not inside the reply's destructor.
    // The pointer is checked again on arrival because the instance may have gone in between.
    if (self) QMetaObject::invokeMethod(self.data(), [self] { if (self) self->finishedRequest(); }, Qt::QueuedConnection);
  });
}

void uploadinstance::finishedRequest() {
  if (mDevice && mDevice->isOpen()) mDevice->close();
  // The completion may drop the last reference to this instance, so everything it needs is copied
  // to locals and no member is touched after the call. Replacing mDone first makes a second run do
  // nothing.
  Done done = mDone;
  mDone = [](std::shared_ptr<uploadrequest>, Error) {};
  std::shared_ptr<uploadrequest> request = mRequest;
  const Error error = mError;
  done(request, error);
}

}  // namespace mupl
