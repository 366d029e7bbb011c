#include "emulator/emulator.h"
#include "emulator/module.h"

// The service's public web host: the online check only needs it to answer at all.
MOLVO_EMULATOR_MODULE(publicweb, [](emu::Emulator& e) {
  e.route(std::nullopt, "GET", QStringLiteral("/index.html"), [](const emu::Request&, emu::Response& r) {
    r.setBody("<html><body>molvo-devservice</body></html>\n", "text/html; charset=utf-8");
  });
});
