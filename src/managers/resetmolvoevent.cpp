#include "managers/resetmolvoevent.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include "auth/store.h"
#include "common/mnetworkaccessmanager.h"
#include "settings/mwsettings.h"

namespace {

const char kScript[] =
    "#!/bin/sh\n"
    "# Molvo Unlink Script\n"
    "# Kill the Molvoworld process\n"
    "kill \"$1\"\n"
    "# Wait until it has gone: it must not write into the folder being removed, and a new\n"
    "# start would otherwise meet it as a running instance.\n"
    "i=0\n"
    "while kill -0 \"$1\" 2>/dev/null && [ \"$i\" -lt 100 ]; do sleep 0.1; i=$((i+1)); done\n"
    "\n"
    "# Remove the Molvo Program Data\n"
    "case \"$3\" in\n"
    "  /?*) rm -R -f -- \"$3\" ;;\n"
    "  *) exit 1 ;;\n"
    "esac\n"
    "#\n"
    "# Launch Molvo with clean configuration\n"
    "\"$2\" >/dev/null 2>&1 &\n";

// How long the reset waits for the script to end this process before it gives up.
constexpr int kKillWaitMs = 30000;

const QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

}  // namespace

QByteArray resetMolvoEvent::scriptText() { return QByteArray(kScript); }

QString resetMolvoEvent::scriptPath(const QString& tempDir) {
  return QDir(tempDir).filePath(QStringLiteral("unlink.sh"));
}

Error resetMolvoEvent::writeScript(const QString& tempDir) {
  QDir dir(tempDir);
  if (!dir.exists()) {
    if (!QDir().mkpath(dir.absolutePath())) {
      qDebug() << "MReset - create tmp path failed" << dir.absolutePath();
      return Error(Error::CannotCreate, QStringLiteral("cannot create %1").arg(dir.absolutePath()));
    }
    QFile::setPermissions(dir.absolutePath(), kOwnerOnly);
  }
  qDebug() << "MReset - tmp path OK";

  const QString path = scriptPath(dir.absolutePath());
  const QFileInfo existing(path);
  if (existing.exists() || existing.isSymLink()) {
    // Removes a planted link itself, not what it points to.
    QFile::remove(path);
    qDebug() << "MReset - Removed existing unlink file";
  }
  // Created anew or not at all: whatever appears under the name in between is not written
  // through.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    qDebug() << "MReset - Error opening script file for writing. aborting";
    return Error(Error::CannotCreate, QStringLiteral("cannot open %1").arg(path));
  }
  file.setPermissions(kOwnerOnly);
  const QByteArray text = scriptText();
  const qint64 written = file.write(text);
  if (written != text.size() || !file.flush()) {
    qDebug() << "MReset - Error writing to script file" << written << text.size();
    file.remove();
    return Error(Error::CannotCreate, QStringLiteral("short write to %1").arg(path));
  }
  file.close();
  qDebug() << "MReset - Wrote script file file" << written << text.size();
  return Error();
}

Error resetMolvoEvent::checkDataFolder(const QString& dataFolder) {
  const auto refuse = [&dataFolder](const QString& why) {
    return Error(Error::InvalidRequest, QStringLiteral("refusing to remove \"%1\": %2").arg(dataFolder, why));
  };
  if (dataFolder.isEmpty() || !QDir::isAbsolutePath(dataFolder))
    return refuse(QStringLiteral("not an absolute path"));
  if (QDir::cleanPath(dataFolder) != dataFolder) return refuse(QStringLiteral("not a clean path"));
  if (dataFolder == QLatin1String("/")) return refuse(QStringLiteral("the root folder"));
  const QString home = QDir::cleanPath(QDir::homePath());
  if (home == dataFolder || home.startsWith(dataFolder + QLatin1Char('/')))
    return refuse(QStringLiteral("the home folder or one of its parents"));
  return Error();
}

QStringList resetMolvoEvent::scriptArguments(qint64 pid, const QString& program, const QString& dataFolder) {
  return {QString::number(pid), program, dataFolder};
}

Error resetMolvoEvent::launchScript(const QString& script, const QStringList& arguments) {
  qDebug() << "MReset - Running ::" << script << arguments;
  if (!QProcess::startDetached(QStringLiteral("/bin/sh"), QStringList{script} + arguments)) {
    return Error(Error::CannotCreate, QStringLiteral("cannot start %1").arg(script));
  }
  return Error();
}

void resetMolvoEvent::doReset() {
  std::shared_ptr<mauth::store> handle = mauth::store::create();
  // The callback holds the handle, so that it lives until the sign-out has been reported.
  handle->logout([handle] {
    qDebug() << Q_FUNC_INFO << handle.get();
    // Released from the event loop rather than inside the handle's own call.
    QTimer::singleShot(0, [handle] {});
    actually_do_reset();
  });
}

void resetMolvoEvent::actually_do_reset() {
  // For the rest of the process, also when the reset stops early.
  MNetworkAccessManager::set_stopping();
  MWSettings* settings = MWSettings::instance();
  // Checked before anything is changed: a data folder that the script must not remove stops
  // the reset with the settings intact.
  const QString dataFolder = settings->appDirLocation();
  const Error folderCheck = checkDataFolder(dataFolder);
  if (folderCheck.type() != Error::NoError) {
    qDebug() << "MReset -" << folderCheck.message();
    return;
  }
  const QString tempDir = settings->tempDir();
  if (writeScript(tempDir).type() != Error::NoError) return;

  settings->clearSettings();

  // On this platform the program is started again from its own file.
  const QStringList arguments = scriptArguments(QCoreApplication::applicationPid(),
                                                QCoreApplication::applicationFilePath(), dataFolder);
  if (launchScript(scriptPath(tempDir), arguments).type() != Error::NoError) {
    qDebug() << "MReset - could not start the script";
    return;
  }
  // The script's first command ends this process; nothing else is meant to run meanwhile.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < kKillWaitMs) QThread::msleep(100);
  qDebug() << "MReset - the script did not end the client";
}
