#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace Mftp {

// An address on the tasks host: pathTemplate's %1, %2, ... are filled with the values, each
// percent-encoded as exactly one path segment, so that no name can add or climb segments. A value
// that is "." or ".." gives an empty URL, which the request base refuses to send.
QUrl taskHostUrl(const QString& pathTemplate, const QStringList& values);

}  // namespace Mftp
