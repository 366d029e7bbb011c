#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace emu {

class Emulator;

// A module adds routes (and its own state) to every emulator that is built. A module lives in
// its own .cpp file of this folder and registers itself with a file-scope
//
//   MOLVO_EMULATOR_MODULE(oidc, [](emu::Emulator& e) { e.route(...); });
//
// The library is linked whole, so no central list has to name the module. Modules install in
// the order of their names.
using ModuleInstaller = std::function<void(Emulator&)>;

struct ModuleRegistration {
  ModuleRegistration(const char* name, ModuleInstaller installer);
};

// The registered modules, sorted by name.
std::vector<std::pair<const char*, ModuleInstaller>> registeredModules();

}  // namespace emu

#define MOLVO_EMULATOR_MODULE(name, installer) \
  static const ::emu::ModuleRegistration molvo_emulator_module_##name(#name, installer)
