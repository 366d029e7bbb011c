#pragma once

#include <QList>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <functional>

// Bounds on what is kept of an answer that is read whole into memory. Each is far above what
// the service sends for that kind of answer; a peer that goes past it is broken or hostile, and
// the answer ends with an error instead of taking the memory it wants.
namespace ReplyLimit {
constexpr qint64 Token = qint64(1) << 20;           // an access token's answer: a few hundred bytes
constexpr qint64 Answer = qint64(16) << 20;         // a task's XML or JSON answer, or an error page
constexpr qint64 TaskList = qint64(64) << 20;       // task, checksum and file lists read whole
constexpr qint64 ListingElement = qint64(1) << 20;  // one record of a listing read in pieces
}  // namespace ReplyLimit

// Ends `reply` once more than `maxBytes` of its body have arrived, or as soon as its announced
// length is above that. What it read stays in the reply; the caller tells the case by
// replyOverLimit() when the reply has finished and reports replyOverLimitText().
void limitReply(QNetworkReply* reply, qint64 maxBytes);
bool replyOverLimit(const QNetworkReply* reply);
// "The answer from <host> passed its limit of <n> bytes".
QString replyOverLimitText(const QNetworkReply* reply);

// One reply together with its request, for callers that want progress and finished signals on
// an object of their own and easy access to the response headers. A reply that reports TLS
// errors is aborted, never continued.
class MNetworkReply : public QObject {
  Q_OBJECT

 public:
  MNetworkReply(QNetworkRequest request, QNetworkReply* reply);
  ~MNetworkReply() override;

  // The raw header's value as text, up to its first NUL byte; empty without a reply.
  QString header(const QString& name) const;
  QUrl url() const;
  void listHeaders(const std::function<void(QString, QString)>& fn) const;

  QNetworkReply* reply() const { return m_reply; }
  const QNetworkRequest& request() const { return m_request; }

 signals:
  void uploadProgress(qlonglong sent, qlonglong total);
  void finished();

 private slots:
  void sslErrors(QList<QSslError> errors);

 private:
  QNetworkRequest m_request;
  QPointer<QNetworkReply> m_reply;  // null once its manager has gone
};
