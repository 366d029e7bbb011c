#pragma once

#include <QDBusConnection>

namespace Platform {

// Whether the desktop asks applications for dark colours: the desktop's colour-scheme
// preference where it can be read (the settings portal), otherwise how dark the
// application's palette is.
bool desktopPrefersDark();
bool desktopPrefersDark(const QDBusConnection& sessionBus);

}  // namespace Platform
