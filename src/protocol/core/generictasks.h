#pragma once

#include <atomic>
#include <memory>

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
  // The bytes handed on by streamed() that its reader has not taken yet, counted by the one who
  // hands them on and the reader. While they reach `window`, the task reads no more: an answer
  // that arrives faster than it is taken in waits in the network instead of in memory.
  void setWindow(std::shared_ptr<std::atomic<qint64>> pending, qint64 window) {
    m_pending = std::move(pending);
    m_window = window;
  }

 protected:
  bool holdsBack() const override { return m_pending && m_pending->load() >= m_window; }
  qint64 readBuffer() const override { return m_pending ? m_window : 0; }

 protected slots:
  void addData(QByteArray chunk) override;
  void parseData(QByteArray rest) override;

 private:
  QString m_uri;
  QStringHash m_params;
  std::shared_ptr<std::atomic<qint64>> m_pending;
  qint64 m_window = 0;
};

}  // namespace Mftp
