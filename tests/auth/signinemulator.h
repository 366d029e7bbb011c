#pragma once

#include <QString>

#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"

// The service emulator with its sign-in provider, started on loopback HTTPS, and the client's
// provider settings pointed at it.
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

 private:
  emu::Emulator m_emu;
};
