#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "common/error.h"
#include "platform/confined.h"
#include "upload/model/uploadrequest.h"

class MNetworkAccessManager;
class MNetworkReply;
class QTimerEvent;

namespace Mftp {
class TokenHandle;
class UploadDevice;
struct TokenAnswer;
}  // namespace Mftp

namespace mupl {

class uploadobserver;

// The allocation answer: where to send the bytes and from which offset.
struct allocation {
  static std::shared_ptr<allocation> create(const QByteArray& body);
  QString name;
  QString path;
  QString state;
  QString upload_url;
  qint64 bytes = 0;
  qint64 resume_pos = 0;
};

// The service's JSON error body.
struct uploaderror {
  static std::shared_ptr<uploaderror> create(const QByteArray& body);
  QString message;
  QString xid;
  QString cause;
  int code = 0;
};

// One attempt at uploading one request: takes a token, asks the allocation endpoint whether and
// from where the file must be sent, streams it to the upload address the service names, watches
// for stalls and ends in exactly one call of the completion, in the upload thread, after the
// last reply object is gone. Lives in the upload thread; never reused.
class uploadinstance : public QObject {
  Q_OBJECT

 public:
  using Done = std::function<void(std::shared_ptr<uploadrequest>, Error)>;
  using Prepare = std::function<void(QNetworkRequest&)>;

  // Bodies of the service are read up to this many bytes; an answer is never that long.
  static constexpr qint64 MaxAnswerBytes = 64 * 1024;

  // uploadHosts: the hosts (besides the allocation endpoint's own) an upload address may name.
  uploadinstance(std::shared_ptr<uploadrequest> request, std::shared_ptr<MNetworkAccessManager> network,
                 std::shared_ptr<uploadobserver> observer, std::shared_ptr<Mftp::TokenHandle> store,
                 Prepare prepare, QString allocateUrl, QStringList uploadHosts = {});
  ~uploadinstance() override;

  void start(Done done);
  void cancel();
  // The file that was hashed for this upload; another one at the path is not sent.
  void expectFile(const Platform::ItemIdentity& identity) {
    mExpected = identity;
    mHasExpected = true;
  }
  QString progressString() const;
  QString xid() const { return mXid; }
  std::shared_ptr<uploadrequest> request() const { return mRequest; }
  // Seconds without a sign of life after which the attempt times out.
  qint64 timeoutSeconds() const { return mTimeout; }
  // The stall check's interval; tests shorten it.
  static void setCheckInterval(int ms);
  // An answer of 503 or 429 (the service did nothing and asks to be asked later) is met by a
  // fresh allocation after this delay, doubled each time, at most MaxBusyRetries times in an
  // attempt; a longer "Retry-After" (up to 30 s) is kept. 1 s unless a test gives its own.
  static constexpr int MaxBusyRetries = 3;
  static void setBusyDelay(int ms);
  // The seconds without a sign of life after which an attempt whose data sets no timeout of
  // its own ends with Timeout; 60 unless a test gives its own.
  static void setDefaultTimeout(qint64 seconds);

  // "bytes=from-(size-1)".
  static QByteArray rangeHeader(qint64 from, qint64 size);
  // True for an absolute https URL on the allocation endpoint's host or an upload host.
  bool uploadUrlAllowed(const QUrl& url) const;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private slots:
  void progress(qlonglong completed, qlonglong total);
  void finishedRequest();

 private:
  void tokenArrived(const Mftp::TokenAnswer& answer);
  void startCphash();
  void allocated(MNetworkReply* reply, qint64 sentAt);
  void startUpload(const std::shared_ptr<allocation>& alloc);
  void uploaded(MNetworkReply* reply, qint64 sentAt);
  void setHeaders(QNetworkRequest& request);
  void finishUpload(Error error, MNetworkReply* reply);
  Error transform_error(int status, MNetworkReply* reply);
  // Arranges a new allocation when the answer says the service is busy; false when it does not
  // or the retries are spent.
  bool retryWhenBusy(MNetworkReply* reply, int status);
  static int statusOf(MNetworkReply* reply);
  static QByteArray readBounded(MNetworkReply* reply);

  std::shared_ptr<uploadrequest> mRequest;
  std::shared_ptr<MNetworkAccessManager> mNetwork;
  std::shared_ptr<uploadobserver> mObserver;
  std::shared_ptr<Mftp::TokenHandle> mStore;
  Done mDone;
  Prepare mPrepare;
  std::shared_ptr<Mftp::UploadDevice> mDevice;
  std::function<void(QNetworkRequest*)> mWriteToken;
  bool mCancelled = false;
  bool mTimedOut = false;
  bool mFinishing = false;
  int mBusyRetries = 0;
  MNetworkReply* mReply = nullptr;
  Error mError;
  int mTimerId = -1;
  qint64 mTimeout = 60;
  bool mHasExpected = false;
  Platform::ItemIdentity mExpected;
  qint64 mLastActivity = 0;
  quint64 mStartedAt = 0;
  quint64 mWritten = 0;
  QString mAllocateUrl;
  QStringList mUploadHosts;
  QString mXid;
  QMetaObject::Connection mProgressConnection;
};

// The value of the service's "X-RESP" header in milliseconds, 0 when missing or not a number.
qint64 get_server_duration(MNetworkReply* reply);

}  // namespace mupl
