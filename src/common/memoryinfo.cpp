/*
 * Renders memory figures as text and supplies zeroed records.
 */
#include "common/memoryinfo.h"

#include "common/util.h"

QString MemoryInfo::toString() const {
  // One arg() call fills both places in a single pass.
  return QStringLiteral("current: %1 max: %2").arg(Util::SizeCalc(current), Util::SizeCalc(maximum));
}

std::shared_ptr<MemoryInfo> GetProcessMemory() { return std::make_shared<MemoryInfo>(); }
