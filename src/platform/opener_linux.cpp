#include "platform/opener.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace Platform {

namespace {

QString openerFailure(int code) {
  // The exit codes xdg-open documents.
  switch (code) {
    case 1:
      return QStringLiteral("xdg-open: error in the command line");
    case 2:
      return QStringLiteral("xdg-open: the file does not exist");
    case 3:
      return QStringLiteral("xdg-open: no program is available to open it");
    case 4:
      return QStringLiteral("xdg-open: the program to open it failed");
    default:
      return QStringLiteral("xdg-open ended with code %1").arg(code);
  }
}

}  // namespace

bool openUrl(const QString& url, QString* errorText, std::function<void(const QString&)> failedLater) {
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
  // Watched, not detached: the opener's end says whether it found something to open the
  // address with. Its process object is never destroyed while it runs (that would end the
  // browser it may be waiting for); it goes once the opener has ended.
  auto* process = new QProcess;
  process->setProgram(opener);
  process->setArguments({url});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                   [process, failedLater](int code, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (!failedLater) return;
                     if (status != QProcess::NormalExit)
                       failedLater(QStringLiteral("xdg-open crashed"));
                     else if (code != 0)
                       failedLater(openerFailure(code));
                   });
  process->start();
  if (!process->waitForStarted(5000)) {
    if (errorText) *errorText = QStringLiteral("xdg-open could not be started: %1").arg(process->errorString());
    process->deleteLater();
    return false;
  }
  return true;
}

}  // namespace Platform
