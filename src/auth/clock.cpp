/*
 * Both readings come from Util, in seconds and in milliseconds.
 */
#include "auth/clock.h"

#include "common/util.h"

namespace mauth::clock {
qint64 seconds() { return Util::getmolvotimeofday(); }
qint64 milliseconds() { return Util::getmolvotimeofdayms(); }
}  // namespace mauth::clock
