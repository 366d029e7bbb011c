#pragma once

#include <QString>
#include <memory>

// The memory use of this process, as the scan engine logs it.
struct MemoryInfo {
  qint64 current = 0;
  qint64 maximum = 0;

  // "current: 1.00 MB max: 2.00 MB"
  QString toString() const;
};

// A new record on every call. The probe reports no figures on this platform, so both are 0.
std::shared_ptr<MemoryInfo> GetProcessMemory();
