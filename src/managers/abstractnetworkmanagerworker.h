#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QNetworkRequest>
#include <memory>

#include "common/credentials.h"
#include "managers/abstractmanagerworker.h"
#include "protocol/types/device.h"

class MNetworkAccessManager;
class QNetworkReply;

namespace Mftp {
class Connection;
}

// The base of a manager worker that talks to the storage service. It holds the account's
// credentials, this computer's device record, its own network access manager (made in the worker's thread)
// and the connections its subclass opens, and it tries changed credentials with one authenticated request
// before adopting them.
class AbstractNetworkManagerWorker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  class CredentialsChange {
   public:
    enum State { Idle = 0, Checking = 1, Accepted = 2, Rejected = 3, Quarantined = 4 };

    // GET of the user's record on the file service, with Basic authorization. The user name
    // is one path segment, percent-encoded.
    static QNetworkRequest createRequest(const QString& username, const QString& password);

    int state = Idle;
    QNetworkReply* reply = nullptr;
  };

  static constexpr int QuarantineInterval = 60000;

  AbstractNetworkManagerWorker(Credentials credentials, Mftp::Device device, QObject* owner);
  ~AbstractNetworkManagerWorker() override;

  // Created on first use; call in the worker's thread, to which it then belongs.
  MNetworkAccessManager* GetNetworkMananger();
  // Hands in new credentials; they are adopted once a test request with them succeeds. May be
  // called from the manager's thread.
  void updateCredentials(Credentials credentials);
  // One step of the credential check, at the start of each working tick, in the worker's thread.
  void checkCredentials();

  // How long a rejected change waits before it is tried again.
  void setQuarantineInterval(int ms);

 protected slots:
  void checkFinished();
  void unquarantineCheck();

 private slots:
  void clearAccessCache();

 protected:
  void threadFinishing() override;

  MNetworkAccessManager* networkManager = nullptr;
  Credentials credentials;         // in use; worker's thread only
  Credentials pendingCredentials;  // guarded by queueLock
  Mftp::Device device;             // for the subclass
  QHash<qint32, std::shared_ptr<Mftp::Connection>> connections;
  CredentialsChange* credentialsChange;

 private:
  int m_quarantineInterval = QuarantineInterval;
};
