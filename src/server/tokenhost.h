#pragma once

#include <QUrl>

namespace Molvo {

// Whether a request to this address may carry the user's bearer token: only over TLS, or to
// this machine (where the development service emulator listens).
bool mayCarryToken(const QUrl& url);

}  // namespace Molvo
