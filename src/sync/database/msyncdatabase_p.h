#pragma once

#include <QSqlQuery>
#include <QString>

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

// File rows are stored in mwt_filerows keyed by their parent folder row and their name on
// each side: mwc_ldir/mwc_lname locally, mwc_rdir/mwc_rname remotely. A dir is the id of the
// mwt_folders row whose path is exactly the file's parent, or 0 when there is no such row;
// the name then holds the whole path. The view mwt_files shows the rows with full paths.
// Moving a folder thus rewrites folder rows only.
struct Side {
  const char* dir;     // mwc_ldir
  const char* name;    // mwc_lname
  const char* folder;  // the mwt_folders column: mwc_localpath
};
inline const Side& localSide() {
  static const Side side{"mwc_ldir", "mwc_lname", "mwc_localpath"};
  return side;
}
inline const Side& remoteSide() {
  static const Side side{"mwc_rdir", "mwc_rname", "mwc_remotepath"};
  return side;
}

// The parent path (text up to the last '/') and the last name of a path held in SQL `x`.
inline QString sqlParentOf(const QString& x) {
  return QStringLiteral("substr(%1, 1, length(rtrim(%1, replace(%1, '/', ''))) - 1)").arg(x);
}
inline QString sqlNameOf(const QString& x) {
  return QStringLiteral("substr(%1, length(rtrim(%1, replace(%1, '/', ''))) + 1)").arg(x);
}

// A one-row subquery with the (dir, name) key of the full path in SQL `path` on one side; one
// indexed look-up of the parent folder row.
inline QString sqlKeyOf(const Side& side, const QString& path) {
  return QStringLiteral(
             "(SELECT coalesce(d.mwc_id, 0) AS dir, CASE WHEN d.mwc_id IS NULL THEN p.v ELSE %3 END AS name "
             "FROM (SELECT %1 AS v) p LEFT JOIN mwt_folders d ON d.%2 = %4)")
      .arg(path, QLatin1String(side.folder), sqlNameOf(QStringLiteral("p.v")), sqlParentOf(QStringLiteral("p.v")));
}

// The ids of the file rows at a full path on one side, found through the unique key index.
inline QString sqlRowsAt(const Side& side, const QString& path) {
  return QStringLiteral("SELECT f.mwc_id FROM %1 k CROSS JOIN mwt_filerows f WHERE f.%2 = k.dir AND f.%3 = k.name")
      .arg(sqlKeyOf(side, path), QLatin1String(side.dir), QLatin1String(side.name));
}

// Both keys of a file row's two paths (SQL `local` and `remote`) as the row source "l, r".
inline QString sqlKeysOf(const QString& local, const QString& remote) {
  return QStringLiteral("%1 l, %2 r").arg(sqlKeyOf(localSide(), local), sqlKeyOf(remoteSide(), remote));
}

}  // namespace detail
}  // namespace MDao
