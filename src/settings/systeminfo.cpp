/*
 * Builds a one-line description of the operating system and machine type from the release file and
 * the uname output. Both readers share one mutex, and systemArchitechture() joins their results
 * and keeps them for the rest of the process.
 */
#include "settings/systeminfo.h"

#include <QMutex>
#include <QMutexLocker>

#include "platform/osinfo.h"

namespace {
QMutex& sysInfoMutex() {
  static QMutex mutex;
  return mutex;
}
}  // namespace

// The field names serve as placeholders, so a field missing from the release file shows up by name
// in the result.
osx_info_::osx_info_()
    : productName(QStringLiteral("productName")),
      productBuildVersion(QStringLiteral("productBuildVersion")),
      productUserVisibleVersion(QStringLiteral("productUserVisibleVersion")) {}

QString get_osx_os_info(const QString& path) {
  QMutexLocker lock(&sysInfoMutex());
  bool ok = false;
  const QHash<QString, QString> fields = Platform::readOsRelease(path, &ok);
  if (!ok) return QStringLiteral("Uknown os version");
  osx_info_ info;
  if (fields.contains(QStringLiteral("NAME"))) info.productName = fields.value(QStringLiteral("NAME"));
  if (fields.contains(QStringLiteral("VERSION_ID")))
    info.productUserVisibleVersion = fields.value(QStringLiteral("VERSION_ID"));
  if (fields.contains(QStringLiteral("BUILD_ID"))) {
    info.productBuildVersion = fields.value(QStringLiteral("BUILD_ID"));
  } else if (fields.contains(QStringLiteral("VERSION_CODENAME"))) {
    info.productBuildVersion = fields.value(QStringLiteral("VERSION_CODENAME"));
  }
  QString name = info.productName;
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  // NAME "My Linux", VERSION_ID "12" and BUILD_ID "7" give "My_Linux 12.7"; VERSION_CODENAME is
  // used only when BUILD_ID is absent.
  return QStringLiteral("%1 %2.%3").arg(name, info.productUserVisibleVersion, info.productBuildVersion);
}

QString get_osx_arch() {
  QMutexLocker lock(&sysInfoMutex());
  QByteArray out = Platform::unameMachineOutput(30000);
  const int zero = out.indexOf('\0');
  if (zero >= 0) out.truncate(zero);
  QString arch = QString::fromLocal8Bit(out);
  // Drops the newline that ends the uname output; on empty output chop() does nothing.
  arch.chop(1);
  return arch;
}

namespace Molvo {
QString systemArchitechture() {
  static const QString arch = get_osx_arch();
  static const QString os = get_osx_os_info();
  return QStringLiteral("%1 %2").arg(os, arch);
}
}  // namespace Molvo
