#include "protocol/tasks/resolvelockpronblemtask.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "auth/error.h"
#include "auth/store.h"
#include "auth/token.h"
#include "common/mnetworkaccessmanager.h"
#include "settings/molvoconfig.h"

namespace MFTP {

ResolveLockPronblemTask::ResolveLockPronblemTask(MNetworkAccessManager* manager, QObject* parent)
    : MftpTask(manager, parent), m_tokens(tokenStore()) {}

bool ResolveLockPronblemTask::start() {
  if (!sanity()) return setError(QStringLiteral("Insane"));
  if (!m_tokens) {
    setError(QStringLiteral("No token source"));
    postCompleted();
    return true;
  }
  QPointer<ResolveLockPronblemTask> self(this);
  m_tokens->get([self](std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> error) {
    if (!self) return;
    if (!error || !error->success() || !token) {
      self->setError(error ? error->message() : QStringLiteral("No token"));
      self->postCompleted();
      return;
    }
    const QUrl url(mConfig.baseUrl + QLatin1Char('/') + mConfig.statusPath, QUrl::TolerantMode);
    QNetworkRequest request(url);
    Molvo::Config::Get().setHeaders(&request);
    token->writeHeader(&request);
    QNetworkReply* reply = self->manager()->get(request);
    connect(reply, &QNetworkReply::finished, self.data(), &ResolveLockPronblemTask::_finished);
    self->log_rep_start(reply);
  });
  return true;
}

void ResolveLockPronblemTask::_finished() {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply) return;
  log_rep_end(reply);
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status == 423) {
    m_locked = true;
    setResult(true);
  } else if (reply->error() == QNetworkReply::NoError && status == 200) {
    setResult(true);
  } else {
    setError(reply);
  }
  reply->deleteLater();
  postCompleted();
}

}  // namespace MFTP
