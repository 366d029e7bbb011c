/*
 * Creates and starts the generic GET, POST and streaming tasks, which need no server root. Each
 * function moves its arguments into a new task and returns it through startTask(), so the caller
 * gets a task even when the start failed.
 */
#include "protocol/core/factories.h"

namespace Mftp {

GetTask* Get(QString uri, MNetworkAccessManager* manager, QHash<QString, QString> query) {
  return startTask(new GetTask(std::move(uri), manager, std::move(query), nullptr));
}

PostTask* Post(QString uri, MNetworkAccessManager* manager, QHash<QString, QString> query) {
  return startTask(new PostTask(std::move(uri), manager, std::move(query), nullptr));
}

// Picks the PostTask constructor that takes a body.
PostTask* PostData(QString uri, MNetworkAccessManager* manager, QByteArray body, QByteArray contentType,
                   QHash<QString, QString> query) {
  return startTask(new PostTask(std::move(uri), manager, std::move(body), std::move(contentType),
                                std::move(query), nullptr));
}

StreamTask* Stream(QString uri, MNetworkAccessManager* manager, QHash<QString, QString> query) {
  return startTask(new StreamTask(std::move(uri), manager, std::move(query), nullptr));
}

}  // namespace Mftp
