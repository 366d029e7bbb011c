#pragma once

#include <QString>

// The operating system's product name, build version and user-visible version; each keeps its
// literal placeholder when the system does not say.
struct osx_info_ {
  osx_info_();
  QString productName;
  QString productBuildVersion;
  QString productUserVisibleVersion;
};

// "<name with blanks as _> <version>.<build>" from the system's os-release file (NAME, VERSION_ID
// and BUILD_ID, or VERSION_CODENAME where there is no build id); "Uknown os version" when the file
// cannot be read.
QString get_osx_os_info(const QString& path = QStringLiteral("/etc/os-release"));

// The processor architecture as "uname -m" prints it, without its line end; empty when it prints nothing.
QString get_osx_arch();

namespace Molvo {
// "<OS description> <architecture>", each found once per process.
QString systemArchitechture();
}  // namespace Molvo
