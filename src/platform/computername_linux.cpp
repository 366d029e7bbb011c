/*
 * Trims the host name Qt reports; an unknown one stays empty.
 */
#include <QSysInfo>

#include "platform/computername.h"

namespace Platform {

QString computerName() { return QSysInfo::machineHostName().trimmed(); }

}  // namespace Platform
