#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {

// Hands an address (a web page, or a local file to show in its default program) to the
// desktop's opener, "xdg-open", found on PATH, with the address as its one argument and no
// shell in between, so nothing in the address is ever read as a command.
// True when the opener started; false, with `errorText` saying why, when it could not be
// started. The opener may still fail after it started (no browser is installed, none could be
// found): `failedLater`, when given, is then called once, in this thread, with the reason.
// Whether a browser that did start really shows the page is the desktop's business.
bool openUrl(const QString& url, QString* errorText = nullptr,
             std::function<void(const QString& why)> failedLater = {});

}  // namespace Platform
