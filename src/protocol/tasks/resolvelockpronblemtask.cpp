/*
 * Finds out in two asynchronous steps whether the account is locked. start() asks the token store
 * for a token, the token callback sends the GET request, and _finished() turns the HTTP status
 * into a result or an error. Once start() has passed its first check, both a failed token and a
 * finished reply end in postCompleted().
 */
#include "protocol/tasks/resolvelockpronblemtask.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "protocol/core/tokenhandle.h"
#include "settings/molvoconfig.h"

namespace MFTP {

ResolveLockPronblemTask::ResolveLockPronblemTask(MNetworkAccessManager* manager, QObject* parent)
    : MftpTask(manager, parent), m_tokens(tokenStore()) {}

bool ResolveLockPronblemTask::start() {
  if (!sanity()) return setError(QStringLiteral("Insane"));
  // The token answer may come after the task has been deleted, so the callback holds a guarded
  // pointer.
  QPointer<ResolveLockPronblemTask> self(this);
  m_tokens->get([self](const Mftp::TokenAnswer& answer) {
    if (!self) return;
    if (!answer.success) {
      self->setError(answer.message);
      self->postCompleted();
      return;
    }
    const QUrl url(mConfig.baseUrl + QLatin1Char('/') + mConfig.statusPath, QUrl::TolerantMode);
    QNetworkRequest request(url);
    Molvo::Config::Get().setHeaders(&request);
    answer.writeHeader(&request);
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
  // Tested before the status, so an oversized answer is an error even with 423 or 200.
  if (replyOverLimit(reply)) {
    setError(reply);
  } else if (status == 423) {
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
