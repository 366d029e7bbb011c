#pragma once

#include <QtGlobal>

// Wall-clock time of the token service, in whole seconds and in milliseconds since the epoch.
namespace mauth::clock {
qint64 seconds();
qint64 milliseconds();
}  // namespace mauth::clock
