#pragma once

#include "common/mlogger.h"

// The loggers of the folder cache and the block index, shared by their source files.
namespace MSync {
namespace detail {

inline const MLogger::Logger& folderCacheLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("MSFC"));
  return logger;
}

inline const MLogger::Logger& blockIndexLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("BlockedIndex"));
  return logger;
}

}  // namespace detail
}  // namespace MSync
