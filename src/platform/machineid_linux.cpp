/*
 * Formats the first source holding exactly 32 hex digits as a quoted upper-case UUID; a missing or
 * malformed file passes the turn to the next.
 */
#include <QFile>

#include "platform/machineid.h"

namespace Platform {

QStringList machineIdSources() {
  return {QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")};
}

QByteArray machineIdentifierOutput(const QStringList& sources) {
  for (const QString& path : sources) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray id = file.read(64).trimmed().toUpper();
    // An id already written with dashes has 36 characters and is passed over.
    if (id.size() != 32) continue;
    bool hex = true;
    for (char c : id) hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    if (!hex) continue;
    return '"' + id.mid(0, 8) + '-' + id.mid(8, 4) + '-' + id.mid(12, 4) + '-' + id.mid(16, 4) + '-' +
           id.mid(20) + "\"\n";
  }
  return {};
}

}  // namespace Platform
