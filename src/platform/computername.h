#pragma once

#include <QString>

namespace Platform {

// The name this computer goes by on the network; empty when the system does not know it.
QString computerName();

}  // namespace Platform
