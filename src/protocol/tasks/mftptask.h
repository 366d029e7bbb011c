#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "protocol/tasks/mftpconfig.h"

class MNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QTimer;

namespace Mftp {
class TokenHandle;
}

namespace MFTP {

// The base of the older task family. A task keeps its outcome in itself: start() it, wait for
// completed(), then read success(), errorString() and result() or data(). Tasks can be chained
// through setNext() and completedInternal(). The issuer owns the task and releases it only after
// completed() has been delivered.
class MftpTask : public QObject {
  Q_OBJECT

 public:
  MftpTask(MNetworkAccessManager* manager, QObject* parent);
  MftpTask(QString name, MNetworkAccessManager* manager, QObject* parent);
  ~MftpTask() override;

  // Copies the configuration for every task; returns whether it is valid.
  static bool Initialize(Config config);
  static Config mConfig;

  // True: the operation runs and completed() follows. False: the error is set, no completed().
  virtual bool start() = 0;
  virtual QString toString() const = 0;
  virtual bool cannotFail() const { return false; }
  virtual int taskCount() const { return 1; }
  virtual void abort();
  // Whether a completed chained task counts as handled.
  virtual bool handleInternal(MftpTask* task);
  // A network access manager is set and the configuration is valid.
  virtual bool sanity() const;

  bool success() const { return m_finished && m_success; }
  bool finished() const { return m_finished; }
  // The error text once finished, "Not completed yet" before.
  QString errorString() const;
  int errorCode() const { return m_errorCode; }
  QVariant result() const { return m_result; }
  QVariant data() const { return m_data; }
  QString name() const { return m_name; }
  bool aborted() const { return m_aborted; }

  void setResult(QVariant result);
  void setData(QVariant data);
  // Each sets the error and returns false, so that start() can end with it.
  bool setError(QString message);
  bool setError(QString format, QString argument);
  // The text comes from the reply body's error element, or names the task, status and body.
  bool setError(QNetworkReply* reply);

  void setNext(MftpTask* task) { m_next = task; }
  MftpTask* next() const { return m_next; }

  void setTimeout(int milliseconds);
  void log_rep_start(QNetworkReply* reply);
  void log_rep_end(QNetworkReply* reply);

  bool prepareRequest(QNetworkRequest* request);
  bool prepareBasicAuthRequest(QNetworkRequest* request);

  // UTF-8, percent-encoded with "/" and ":" kept and "%", "+" and "?" always encoded.
  static QByteArray EncodeUrlBytes(QString text);
  static QUrl CreateUrl(QString text);

 signals:
  void completed();

 protected slots:
  virtual void timeout_slot();
  void completedInternal();

 protected:
  // Posts completed() through the event loop of the task's thread.
  void postCompleted();
  MNetworkAccessManager* manager() const { return m_manager; }
  std::shared_ptr<Mftp::TokenHandle> tokenStore() const { return m_store; }

 private:
  MftpTask* m_current = nullptr;
  QNetworkReply* m_reply = nullptr;
  bool m_aborted = false;
  QTimer* m_timer = nullptr;
  std::shared_ptr<Mftp::TokenHandle> m_store;
  MNetworkAccessManager* m_manager = nullptr;
  MftpTask* m_next = nullptr;
  int m_errorCode = 0;
  bool m_finished = false;
  bool m_success = false;
  QString m_errorString;
  bool m_announced = false;
  QVariant m_data;
  QVariant m_result;
  QString m_name;
};

}  // namespace MFTP
