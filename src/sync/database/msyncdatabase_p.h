#pragma once

#include <QSqlQuery>

#include "common/mlogger.h"

// Shared by the sync database's source files only.
namespace MDao {
namespace detail {

inline const MLogger::Logger& dbLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("MSDB"));
  return logger;
}

// Lets a cached statement go when the operation ends, so no read stays open across a commit.
struct Finish {
  QSqlQuery* q;
  ~Finish() {
    if (q) q->finish();
  }
};

}  // namespace detail
}  // namespace MDao
