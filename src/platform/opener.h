#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// Hands an address (a web page, or a local file to show in its default program) to the
// desktop's opener, "xdg-open", found on PATH. It runs detached, with the address as its one
// argument and no shell in between, so nothing in the address is ever read as a command.
// True when the opener started; false, with `errorText` saying why, when it could not be
// started. Whether a browser then really shows the page is the desktop's business.
bool openUrl(const QString& url, QString* errorText = nullptr);

}  // namespace Platform
