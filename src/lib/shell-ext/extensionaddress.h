#pragma once

#include <QString>

#include "lib/file-socket/address.h"

namespace shellext {

// Where the extension listens for the client: "extension-0956579513.p" in the folder
// "$XDG_RUNTIME_DIR/<application>" (the user's private temporary folder for the application
// where the session has no runtime folder). The folder is made the user's own and private
// (0700, not a link); when that cannot be had, the address is not valid and nothing connects.
Filesocket::Address extensionAddress(const QString& applicationName);

}  // namespace shellext
