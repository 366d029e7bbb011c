#pragma once

#include <QString>
#include <QStringList>

// The windows of other programs under the test's X server, found and driven with xdotool as a
// person would: by their titles and the keyboard.
namespace xwindows {

// The windows whose titles start with `title`, the first one, or empty.
QStringList startingWith(const QString& title);
QString firstStartingWith(const QString& title);
// Waits for such a window; empty when none came in time.
QString waitFor(const QString& title, int timeoutMs);
QString titleOf(const QString& window);
// The keyboard on the window first (the browser may have taken it meanwhile), then the keys.
void keys(const QString& window, const QStringList& names);
// Why a browser sign-in cannot be played here (no X display, no chromium, node, xdotool or
// certutil, no puppeteer-core in the driver's folder), or empty when it can.
QString missingForBrowserSignIn(const QString& driverFolder);
// The window as it is on the screen now, as <folder>/<name>.png; the file, or empty.
QString screenshot(const QString& window, const QString& folder, const QString& name);

}  // namespace xwindows
