#pragma once

#include <QString>

// A backup folder's name, and the device's, become one path segment on the service
// ("/mfs/<device>/<name>"). A name that could name another place there is refused.
namespace FolderName {

inline bool isSafeSegment(const QString& name) {
  const QString t = name.trimmed();
  return !t.isEmpty() && t != QLatin1String(".") && t != QLatin1String("..") && !name.contains(QLatin1Char('/')) &&
         !name.contains(QChar(0));
}

}  // namespace FolderName
