#pragma once

// What the server tests share: an emulator whose file-system, api and tasks roles the client
// reaches over TLS with the test CA, and a token service that grants a fixed bearer token.

#include <memory>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "settings/mwsettings.h"
#include "tokenfixture.h"

namespace ServerTest {

inline QString base(const emu::Emulator& e, emu::Role role) {
  QString u = e.url(role).toString();
  while (u.endsWith(QLatin1Char('/'))) u.chop(1);
  return u;
}

// Points the file protocol and the service hosts at the emulator. Call once, after start().
inline std::unique_ptr<TLSConfig> connect(emu::Emulator& e) {
  auto tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
  tls->isValid();
  TokenFixture::get().install();
  Mftp::UrlTable t;
  t[QStringLiteral("default")][QStringLiteral("default")] = base(e, emu::Role::FileSystem);
  t[QStringLiteral("tasks")][QStringLiteral("tasks")] = base(e, emu::Role::Tasks);
  Mftp::set_base_url(t);
  Mftp::set_useragent("Server test");
  qputenv("MOLVO_HOST_API", e.hostAndPort(emu::Role::Api).toUtf8());
  qputenv("MOLVO_HOST_TASKS", e.hostAndPort(emu::Role::Tasks).toUtf8());
  Mftp::initialize_stubs();
  MWSettings::instance()->setUname(e.account().user.username);
  return tls;
}

}  // namespace ServerTest
