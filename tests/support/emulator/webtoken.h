#pragma once

#include <QByteArray>
#include <QString>

namespace emu {

// The web login token endpoint of the API host, GET /rest/token/{user}/createToken with a
// bearer token: answers <token><authToken>..</authToken><username>..</username></token>, a new
// token per request ("wt-<user>-<n>"). Kept with Emulator::state<WebTokens>().
struct WebTokens {
  int issued = 0;
  QString lastToken;
  QString lastUser;  // the path segment as the emulator decoded it
};

}  // namespace emu
