#pragma once

#include <QByteArray>
#include <QString>

// Masking of secrets in log lines: headers, form bodies and JSON bodies.
namespace mauth::mask {

extern const QString masked;

// True for the names whose values never reach a log line (headers, form fields, JSON members).
bool isSecret(const QString& name);
QString header(const QByteArray& name, const QByteArray& value);
// A form or JSON body with every secret value masked. Any other body is shown only by its
// length, since it may carry a secret in a form we cannot pick apart.
QString body(const QByteArray& body);

}  // namespace mauth::mask
