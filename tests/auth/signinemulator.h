#pragma once

#include <QString>

#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"
#include "logcapture.h"

// The service emulator with its sign-in provider, started on loopback HTTPS, and the client's
// provider settings pointed at it. While it lives, every log line is captured at the most
// verbose level; when it goes, the running test fails if a line holds any secret that the
// provider handed out or was sent (tokens, codes, verifiers, passwords, session states, keys).
class SignInEmulator {
 public:
  SignInEmulator();
  ~SignInEmulator();

  emu::Emulator& emulator() { return m_emu; }
  emu::OidcProvider& provider() { return emu::OidcProvider::of(m_emu); }
  // "https://127.0.0.1:<port>" of the API and the sign-in roles.
  QString apiBase() const;
  QString base() const { return m_emu.url(emu::Role::SignIn).toString(QUrl::StripTrailingSlash); }
  // Points the token service's hosts at this emulator.
  void useForClient();
  // The captured lines that hold a secret of the provider.
  QStringList leakedLines();

 private:
  LogCapture m_watch;  // first, so that it sees the emulator's whole life
  emu::Emulator m_emu;
};
