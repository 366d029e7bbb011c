/*
 * Matches a task to its network reply by scanning the manager's children, so it finds only replies
 * that are still parented to that manager.
 */
#include "protocol/tasks/taskreply.h"

#include <QNetworkReply>

#include "common/mnetworkaccessmanager.h"
#include "protocol/core/networkrequest.h"

namespace Mftp {

QNetworkReply* runningReply(const NetworkRequest* task) {
  if (!task || !task->manager() || task->xid().isEmpty()) return nullptr;
  const QByteArray id = task->xid().toLatin1();
  const auto replies = task->manager()->findChildren<QNetworkReply*>();
  for (QNetworkReply* r : replies) {
    // A finished reply can remain a child until it is deleted, hence the running test.
    if (r->isRunning() && r->request().rawHeader("X-ID") == id) return r;
  }
  return nullptr;
}

}  // namespace Mftp
