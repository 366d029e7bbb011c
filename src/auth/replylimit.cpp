/*
 * watch marks an oversized reply with a property and aborts it. The other functions check that
 * mark first, so a finished handler gets a matching error text, status 0 and no partial body.
 */
#include "auth/replylimit.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace mauth::replylimit {

namespace {

const char* const kExceeded = "mauth_reply_exceeded";

void end(QNetworkReply* reply) {
  if (exceeded(reply)) return;
  // Set before the abort, because finished handlers can run inside abort() and must already see
  // the mark.
  reply->setProperty(kExceeded, true);
  reply->abort();
}

}  // namespace

void watch(QNetworkReply* reply) {
  if (!reply) return;
  QObject::connect(
      reply, &QNetworkReply::metaDataChanged, reply,
      [reply]() {
        // A reply without a length header reads as 0 here and is caught by the count of received
        // bytes below.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > max_bytes) end(reply);
      },
      Qt::DirectConnection);
  QObject::connect(
      reply, &QNetworkReply::downloadProgress, reply,
      [reply](qint64 received, qint64) {
        if (received > max_bytes) end(reply);
      },
      Qt::DirectConnection);
}

bool exceeded(const QNetworkReply* reply) { return reply && reply->property(kExceeded).toBool(); }

QString errorText(const QNetworkReply* reply) {
  if (exceeded(reply)) return QStringLiteral("reply exceeds %1 bytes").arg(max_bytes);
  return reply ? reply->errorString() : QString();
}

int status(const QNetworkReply* reply) {
  if (!reply || exceeded(reply)) return 0;
  return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QByteArray body(QNetworkReply* reply) {
  if (!reply || exceeded(reply) || !reply->isOpen()) return QByteArray();
  return reply->readAll();
}

}  // namespace mauth::replylimit
