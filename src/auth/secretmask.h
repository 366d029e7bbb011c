#pragma once

#include <QByteArray>
#include <QString>

// Masking of secrets in log lines: headers, form bodies, JSON bodies and query items. Every
// request log of the client goes through isSecret, so one rule decides what stays out of logs.
namespace mauth::mask {

extern const QString masked;

// True for the names whose values never reach a log line (headers, form fields, JSON members,
// query items): every name ending in "token", and every name holding "session", "secret",
// "password", "code", "verifier", "authorization", "cookie" or "apikey", in any letter case.
bool isSecret(const QString& name);
QString header(const QByteArray& name, const QByteArray& value);
// A form or JSON body with every secret value masked. Any other body is shown only by its
// length, since it may carry a secret in a form we cannot pick apart.
QString body(const QByteArray& body);

}  // namespace mauth::mask
