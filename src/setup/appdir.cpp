#include "setup/appdir.h"

#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <cstring>

#include "common/filesystem.h"
#include "platform/privatefolder.h"
#include "settings/mwsettings.h"

namespace settings::appdir {

QString location() {
  const QString org = QCoreApplication::organizationName();
  const QString app = QCoreApplication::applicationName();
  if (org.isEmpty() || app.isEmpty()) return QString();
  // The folder the client itself reads at its next start: prepared anywhere else, the token,
  // backup folders and sync database of the set-up would be split from each other and lost.
  return MWSettings::instance()->appDirLocation();
}

bool ensure() {
  const QString dir = location();
  if (dir.isEmpty()) {
    qDebug("empty appdatadir: APPDIR not set?");
    return false;
  }
  if (!FileSystem::exists(dir)) {
    qDebug("setting up addatadir in %s", dir.toUtf8().constData());
    if (!FileSystem::mkpath(dir)) {
      qDebug("unable to mkpath: %s => %s", dir.toUtf8().constData(), std::strerror(errno));
      return false;
    }
  }
  const QString log = dir + QStringLiteral("/log");
  if (!FileSystem::exists(log) && !FileSystem::mkpath(log)) {
    qDebug("unable to create log dir: %s", std::strerror(errno));
    return false;
  }
  // The databases and the sign-in records: nobody else may look in.
  if (!Platform::makePrivateFolder(dir + QStringLiteral("/db"))) {
    qDebug("unable to create db dir: %s", std::strerror(errno));
    return false;
  }
  return true;
}

bool reset() {
  const QString dir = location();
  if (dir.isEmpty()) {
    qDebug("empty appdatadir: APPDIR not set?");
    return false;
  }
  if (!FileSystem::exists(dir) || FileSystem::remove(dir, false)) {
    qDebug("reset appdatadir: %s", dir.toUtf8().constData());
    return ensure();
  }
  qWarning("unable to remove appdatadir: %s => %s", dir.toUtf8().constData(), std::strerror(errno));
  return false;
}

}  // namespace settings::appdir
