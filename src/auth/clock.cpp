#include "auth/clock.h"

#include <QDateTime>

namespace mauth::clock {
qint64 seconds() { return QDateTime::currentMSecsSinceEpoch() / 1000; }
qint64 milliseconds() { return QDateTime::currentMSecsSinceEpoch(); }
}  // namespace mauth::clock
