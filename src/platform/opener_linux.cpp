#include "platform/opener.h"

#include <QProcess>
#include <QStandardPaths>

namespace Platform {

bool openUrl(const QString& url, QString* errorText) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (errorText) *errorText = QStringLiteral("xdg-open is not installed");
    return false;
  }
  // An argument that starts with "-" would be read as an option of the opener.
  if (url.isEmpty() || url.startsWith(QLatin1Char('-'))) {
    if (errorText) *errorText = QStringLiteral("not an address");
    return false;
  }
  QProcess process;
  process.setProgram(opener);
  process.setArguments({url});
  process.setStandardInputFile(QProcess::nullDevice());
  if (!process.startDetached()) {
    if (errorText) *errorText = QStringLiteral("xdg-open could not be started");
    return false;
  }
  return true;
}

}  // namespace Platform
