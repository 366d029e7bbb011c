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
