#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QNetworkReply;

// A bound on every reply that the token service reads. The provider's and the service's
// answers to it are a few kilobytes at most; a peer that sends more is broken or hostile, and
// without a bound it could stream until memory runs out.
namespace mauth::replylimit {

constexpr qint64 max_bytes = 1024 * 1024;

// Ends the reply (an abort, so it finishes at once) as soon as its announced length or the
// bytes received pass max_bytes. Call it right after the request is sent, in the reply's thread.
void watch(QNetworkReply* reply);
// The reply was ended by watch.
bool exceeded(const QNetworkReply* reply);
// The text for a failed reply: "reply exceeds ... bytes" for one ended by watch, else the
// reply's own error text.
QString errorText(const QNetworkReply* reply);
// The HTTP status, or 0 when there is none or the reply was ended by watch.
int status(const QNetworkReply* reply);
// The body, or nothing when the reply was ended by watch.
QByteArray body(QNetworkReply* reply);

}  // namespace mauth::replylimit
