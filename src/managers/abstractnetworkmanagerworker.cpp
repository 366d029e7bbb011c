#include "managers/abstractnetworkmanagerworker.h"

#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <mutex>

#include "common/mnetworkaccessmanager.h"
#include "settings/molvoconfig.h"
#include "settings/servicehosts.h"

QNetworkRequest AbstractNetworkManagerWorker::CredentialsChange::createRequest(const QString& username,
                                                                               const QString& password) {
  QString base = sanitize(ServiceHosts::host(QString::fromLatin1(ServiceHosts::FileSystem)));
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  // A name holding "/", "?" or "#" must not reach another path or the query.
  const QByteArray target = base.toUtf8() + "/mfs/" + QUrl::toPercentEncoding(username);
  QNetworkRequest request(QUrl::fromEncoded(target, QUrl::StrictMode));
  request.setRawHeader("Accept", "application/xml");
  request.setRawHeader("User-Agent", "Desktop_Client");
  request.setRawHeader("Authorization",
                       "Basic " + (username + QLatin1Char(':') + password).toUtf8().toBase64());
  return request;
}

AbstractNetworkManagerWorker::AbstractNetworkManagerWorker(Credentials credentials, Mftp::Device device,
                                                           QObject* owner)
    : AbstractManagerWorker(owner),
      credentials(credentials),
      pendingCredentials(credentials),
      device(std::move(device)),
      credentialsChange(new CredentialsChange) {}

AbstractNetworkManagerWorker::~AbstractNetworkManagerWorker() {
  connections.clear();
  delete networkManager;  // only when the thread never ran: run() releases it in the thread
  delete credentialsChange;
}

MNetworkAccessManager* AbstractNetworkManagerWorker::GetNetworkMananger() {
  if (!networkManager) networkManager = new MNetworkAccessManager();
  return networkManager;
}

void AbstractNetworkManagerWorker::updateCredentials(Credentials newCredentials) {
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    pendingCredentials = newCredentials;
  }
  // The access manager belongs to the worker's thread: clear its cache there.
  QMetaObject::invokeMethod(this, "clearAccessCache", Qt::QueuedConnection);
}

void AbstractNetworkManagerWorker::clearAccessCache() {
  if (networkManager) networkManager->clearAccessCache();
}

void AbstractNetworkManagerWorker::checkCredentials() {
  Credentials pending;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    pending = pendingCredentials;
  }
  if (pending.username() == credentials.username() && pending.password() == credentials.password()) return;

  switch (credentialsChange->state) {
    case CredentialsChange::Idle: {
      QNetworkReply* reply =
          GetNetworkMananger()->get(CredentialsChange::createRequest(pending.username(), pending.password()));
      connect(reply, &QNetworkReply::finished, this, &AbstractNetworkManagerWorker::checkFinished);
      credentialsChange->reply = reply;
      credentialsChange->state = CredentialsChange::Checking;
      break;
    }
    case CredentialsChange::Accepted:
      credentials = Credentials(pending.username(), pending.password());
      credentialsChange->state = CredentialsChange::Idle;
      break;
    case CredentialsChange::Rejected:
      credentialsChange->state = CredentialsChange::Quarantined;
      QTimer::singleShot(m_quarantineInterval, this, &AbstractNetworkManagerWorker::unquarantineCheck);
      break;
    case CredentialsChange::Checking:
    case CredentialsChange::Quarantined:
    default:
      break;
  }
}

void AbstractNetworkManagerWorker::setQuarantineInterval(int ms) { m_quarantineInterval = ms; }

void AbstractNetworkManagerWorker::checkFinished() {
  QNetworkReply* reply = credentialsChange->reply;
  credentialsChange->reply = nullptr;
  if (!reply) return;
  credentialsChange->state =
      reply->error() != QNetworkReply::NoError ? CredentialsChange::Rejected : CredentialsChange::Accepted;
  disconnect(reply, &QNetworkReply::finished, this, &AbstractNetworkManagerWorker::checkFinished);
  reply->deleteLater();
}

void AbstractNetworkManagerWorker::unquarantineCheck() { credentialsChange->state = CredentialsChange::Idle; }

void AbstractNetworkManagerWorker::threadFinishing() {
  // In the worker's thread, to which the access manager belongs. An outstanding test reply and a running
  // quarantine end with the thread, so the next run tries again. The folders' connections speak
  // through that access manager, so they go with it: the next run makes them again as the folders
  // start (one kept for a folder whose creation was under way would use the manager once gone).
  connections.clear();
  delete networkManager;
  networkManager = nullptr;
  credentialsChange->reply = nullptr;
  if (credentialsChange->state == CredentialsChange::Checking ||
      credentialsChange->state == CredentialsChange::Quarantined) {
    credentialsChange->state = CredentialsChange::Idle;
  }
}
