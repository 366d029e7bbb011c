#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "protocol/core/networkrequest.h"

namespace Mftp {

using QStringHash = QHash<QString, QString>;

// GET of a path or full URL; the body of a successful answer is kept for data().
class GetTask : public NetworkRequest {
  Q_OBJECT
 public:
  GetTask(QString uri, MNetworkAccessManager* manager, QStringHash params, QObject* parent = nullptr);
  GetTask(QString uri, MNetworkAccessManager* manager, QObject* parent = nullptr);

  QString toString() const override;
  Error start() override;
  QByteArray data() const { return m_body; }

 protected slots:
  void parseData(QByteArray body) override;

 private:
  QString m_uri;
  QByteArray m_body;
  QStringHash m_params;
};

// POST of query items (an empty form body) or of a body with its content type.
class PostTask : public NetworkRequest {
  Q_OBJECT
 public:
  PostTask(QString uri, MNetworkAccessManager* manager, QStringHash params, QObject* parent = nullptr);
  PostTask(QString uri, MNetworkAccessManager* manager, QByteArray data, QByteArray contentType,
           QStringHash params, QObject* parent = nullptr);

  QString toString() const override;
  Error start() override;
  QByteArray data() const { return m_body; }

 protected slots:
  void parseData(QByteArray body) override;

 private:
  QString m_uri;
  QByteArray m_body;
  QStringHash m_params;
  QByteArray m_data;
  QByteArray m_contentType;
};

// GET whose answer leaves in pieces by streamed() as it arrives; nothing is kept.
class StreamTask : public NetworkRequest {
  Q_OBJECT
 public:
  StreamTask(QString uri, MNetworkAccessManager* manager, QStringHash params, QObject* parent = nullptr);

  QString toString() const override;
  Error start() override;

 protected slots:
  void addData(QByteArray chunk) override;
  void parseData(QByteArray rest) override;

 private:
  QString m_uri;
  QStringHash m_params;
};

}  // namespace Mftp
