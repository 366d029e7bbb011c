#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include "emulator/fault.h"
#include "emulator/http.h"

namespace emu {

class Emulator;

// The conventions of the service's file-system interface: the headers every file-protocol
// request carries, the bearer token, and the XML error body of failed answers.
namespace mfs {

// Bearer tokens the file-system interface accepts. With none registered any bearer token is
// accepted (but one must be sent).
struct BearerTokens {
  QSet<QByteArray> accepted;
};
void acceptBearer(Emulator& e, const QByteArray& token);

// What a request gets wrong against the conventions, one text per problem; empty when it
// follows them: "User-Agent" present, "x-mftp-version" = "2.4", "X-Mfs-DeviceName-Base64"
// valid Base64 of UTF-8, "X-ID" 12 digits not starting with 0, and (when asked) a bearer token
// that is accepted.
QStringList conventionProblems(Emulator& e, const Request& request, bool bearer = true);

// The device a request names in "X-Mfs-DeviceName-Base64" (empty when it names none).
QString deviceName(const Request& request);

// For route handlers: answers 400 (headers) or 401 (token) with an error body and returns false
// when the request breaks the conventions.
bool admit(Emulator& e, const Request& request, Response& response, bool bearer = true);

// <error><code/><message/><reason/><hostname/><x-id/><cause/></error>; elements with empty
// texts are left out, except code.
QByteArray errorBody(int code, const QString& message, const QString& reason = QString(),
                     const QString& hostname = QStringLiteral("emulator"), const QString& xid = QString(),
                     const QString& cause = QString());

// The answer the service gives for a status of its table, with the body it sends:
// 401, 404, 409 and 507 with a plain error body, 460 (over quota), 480 and 481 (write and read
// lock) with the lock cause ("PAYMENT_LOCK", "EXPIRE_LOCK", "BUSINESS_LOCK", "BREACH_LOCK" or
// anything else), 482 (client disabled), any other status with a service error of code
// `status`.
void answerStatus(Response& response, int status, const QString& cause = QString(),
                  const QString& xid = QString());
// The same as a fault, so that any route can be made to answer it.
Fault statusFault(int status, const QString& cause = QString());

}  // namespace mfs
}  // namespace emu
