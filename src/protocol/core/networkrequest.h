#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "common/error.h"
#include "protocol/core/mfserror.h"
#include "protocol/core/serverpath.h"
#include "protocol/core/tokenhandle.h"

class MNetworkAccessManager;
class QIODevice;
class QNetworkReply;
class QTimer;

namespace Mftp {

class DownloadRateController;
class ActivityTicker;

// Whether the sending and completion of a request go to the request log: never when the query
// carries an API key or a web token, otherwise only for deletions ("dl", "dlDir") and listings
// and downloads ("mode").
bool log_request(const QNetworkRequest& request);

// The base of every request task of the file protocol. A subclass builds its request in
// start() and reads the answer in parseData(); the base fetches the bearer token, sends,
// watches for inactivity, maps the reply's status and error body to an Error, retries as the
// subclass allows, and announces the end once with finished(id), always through the event loop
// of the task's thread. A task lives in the thread that created it; its holder deletes it after
// finished().
class NetworkRequest : public QObject {
  Q_OBJECT

 public:
  enum RequestType { Normal = 0, Listing = 1, Download = 2 };
  // How createUrl treats the path: Plain text is percent-encoded there; Encoded paths were
  // built from percent-encoded segments (encodePathSegment) and are used as they are.
  enum class PathForm { Plain, Encoded };

  NetworkRequest(ServerPath path, MNetworkAccessManager* manager, QObject* parent = nullptr,
                 RequestType type = Normal, DownloadRateController* controller = nullptr);
  ~NetworkRequest() override;

  virtual QString toString() const = 0;
  virtual Error start() = 0;
  virtual QHash<QString, QString> debug_data();
  // The local file the task sends or writes; checked for characters the service refuses.
  virtual QString localFilePath() const;
  QString localPath() const { return localFilePath(); }

  static QUrl createUrl(QString path, QHash<QString, QString> items, bool prefix,
                        PathForm form = PathForm::Plain);
  QNetworkRequest createRequest(QString path, QHash<QString, QString> items, bool prefix,
                                PathForm form = PathForm::Plain);
  QNetworkRequest createRequest(QString path, bool prefix, PathForm form = PathForm::Plain);
  QNetworkRequest createRequest(QUrl url);
  // The request every task sends to an address, with the headers of this client and a fresh
  // transaction id (given back in xid) for the device name of a server path.
  static QNetworkRequest createRequest(QUrl url, const QString& device, QString* xid);
  // The URL as text for the log: without its query when that holds an API key or web token.
  static QString sanitizedUrl(const QUrl& url);

  int id() const { return m_id; }
  void setId(int id) { m_id = id; }
  Error error() const { return m_error; }
  MfsError mfsError() const { return m_mfsError; }
  int httpStatus() const { return m_httpStatus; }
  // The last answer's headers, names and values in lower case.
  QHash<QString, QString> responseHeaders() const;
  QString xid() const { return m_xid; }
  RequestType requestType() const { return m_type; }
  const ServerPath& serverPath() const { return m_root; }
  MNetworkAccessManager* manager() const { return m_manager; }
  std::shared_ptr<TokenHandle> tokenStore() const { return m_tokens; }
  bool isFinished() const { return m_finished; }
  bool timedOut() const { return m_timedOut; }
  bool wasAborted() const { return m_aborted; }
  int retries() const { return m_retries; }
  int maxRetries() const { return m_maxRetries; }
  void setMaxRetries(int limit) { m_maxRetries = limit; }
  int timeout() const { return m_timeout; }
  qint64 tlsTime() const { return m_tlsTime; }

  Error setError(Error e);
  Error setError(Error::ErrorType type);
  Error setError(MfsError e, const QString& url);

  void setTimeout(int seconds);
  void stillActive();
  qint64 elapsed_milliseconds() const;
  qint64 bytesAvailiable() const;
  qint64 bytesWriteable(qint64 wanted);
  void setDownloadRateController(DownloadRateController* controller);

  // How long a task waits for the token service before it ends with Timeout (process-wide;
  // tests shorten it).
  static void setTokenWaitLimit(int milliseconds);
  static int tokenWaitLimit();

 signals:
  void streamed(QByteArray data);
  void progress(qlonglong sofar, qlonglong total);
  void finished(int id);

 public slots:
  virtual void abort();
  // Takes in what waited while holdsBack() was true.
  void resumeReading() { readyRead(); }

 protected:
  virtual void processError();
  virtual void parseData(QByteArray body) = 0;
  virtual void addData(QByteArray chunk);
  // Whether this failed attempt is repeated: at most maxRetries() times in all, and a request
  // that changes state on the service (a POST) only when the service cannot have acted on it.
  virtual bool retry();
  // Resets the task for a new attempt; an override calls it and then start().
  virtual void doretry();
  // Called once a second while the request has been inactive for 11 s or more.
  virtual void poke();
  // A listing whose parser reads in pieces: the body goes to parseData() as it arrives and is
  // never held whole, so it is bounded per record by the parser instead of as a whole.
  virtual bool readsInPieces() const { return false; }
  // The most of an answer that is held in memory at once (the body of a Normal or Listing
  // request read whole, an error page); a longer answer ends the attempt with an error.
  virtual qint64 answerLimit() const;
  // A Download task whose reader takes the answer in at its own pace: while this is true, what
  // arrives waits (in a reply read buffer of readBuffer() bytes, then in the socket) until
  // resumeReading() is called.
  virtual bool holdsBack() const { return false; }
  virtual qint64 readBuffer() const { return 0; }
  // Ends the reply in flight with `error` as the attempt's outcome, which is not repeated: the
  // answer itself was unusable. For a subclass that finds the answer broken while it arrives.
  void failReply(const Error& error);

  // True when the last attempt is known not to have been carried out by the service: no
  // connection was made, or the service answered that it did not process it (429, 503).
  bool lastAttemptNotCarriedOut() const { return m_notCarriedOut; }
  bool lastAttemptWasPost() const { return m_isPost; }
  // The reply being waited for; null when none.
  QNetworkReply* currentReply() const { return m_reply; }

  Error Get(QNetworkRequest request);
  Error GetUnauthenticated(QNetworkRequest request);
  Error Post(QNetworkRequest request, QByteArray body);
  Error Post(QNetworkRequest request, QString contentType, QByteArray body);
  Error PostFile(QNetworkRequest request, QIODevice* device, std::function<void(Error)> sent);
  Error Send(QNetworkReply* reply);
  void finish();
  // Stops the reply in flight and frees it at once, without an outcome for this attempt. A
  // task whose upload source it frees itself (before this base is destroyed) calls it first.
  void releaseReply();

  QNetworkRequest m_request;

 private slots:
  void networkFinished();
  void sslerror(QList<QSslError> errors);
  void readyRead();
  void pieceArrived();
  void progress_update(qlonglong sofar, qlonglong total);
  void timeoutTick();

 private:
  enum class SendKind { Get, PostBody, PostDevice };
  void withToken(SendKind kind, QByteArray body, QIODevice* device, std::function<void(Error)> sent);
  void tokenArrived(const TokenAnswer& answer, SendKind kind, QByteArray body, QPointer<QIODevice> device,
                    std::function<void(Error)> sent);
  void endOfAttempt();
  enum FinishWhen { FinishLater, FinishNow };
  void finish(FinishWhen when);
  void stopWatch();
  friend class ActivityTicker;
  Error refuseAddress();
  QNetworkReply* startReply(SendKind kind, const QByteArray& body, QIODevice* device);

  QList<QPair<QByteArray, QByteArray>> m_rawResponseHeaders;
  mutable std::optional<QHash<QString, QString>> m_responseHeaders;
  std::shared_ptr<TokenHandle> m_tokens;
  qint64 m_tlsTime = 0;
  Error m_error;
  MfsError m_mfsError;
  RequestType m_type = Normal;
  int m_httpStatus = 0;
  int m_timeout = 0;
  // The thread's activity watch, while this request has a timeout.
  QPointer<ActivityTicker> m_ticker;
  QElapsedTimer m_activity;
  QElapsedTimer m_requestClock;
  int m_retries = 0;
  int m_maxRetries = 0;
  int m_id = 0;
  bool m_finished = false;
  QString m_xid;
  DownloadRateController* m_controller = nullptr;
  bool m_timedOut = false;
  bool m_aborted = false;
  QNetworkReply* m_reply = nullptr;
  MNetworkAccessManager* m_manager = nullptr;
  ServerPath m_root;
  bool m_replyHandled = false;
  bool m_waitingForToken = false;
  int m_tokenRound = 0;
  QTimer* m_tokenTimer = nullptr;
  bool m_isPost = false;
  bool m_notCarriedOut = false;
  // Set by failReply() or by an answer past its limit; such an attempt is not repeated.
  Error m_replyFailure;
  // The error page of a request that reads in pieces, held until the reply ends.
  QByteArray m_pieceErrorBody;
  // Depth of the reply's signals that this task is handling right now.
  int m_inReplySignal = 0;
  // (A holder may delete the task from within such a signal; the guard then touches nothing.)
  struct InReplySignal {
    explicit InReplySignal(NetworkRequest* r) : request(r) { ++r->m_inReplySignal; }
    ~InReplySignal() {
      if (request) --request->m_inReplySignal;
    }
    QPointer<NetworkRequest> request;
  };

  static std::atomic<int> ids_;
};

}  // namespace Mftp
