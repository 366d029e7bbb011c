#pragma once

#include <QSqlQuery>
#include <QString>
#include <sqlite3.h>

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

// The (dir, name) key of a path bound to the placeholder `param` by bindPathKey, split in C++
// (cheaper than splitting it in SQL): `param`_parent and `param`_name hold its two parts. Each
// is a plain expression with one indexed look-up of the parent folder row, so statements built
// from them run without a temporary table per execution.
inline QString sqlDirOfBound(const Side& side, const QString& param) {
  return QStringLiteral("coalesce((SELECT mwc_id FROM mwt_folders WHERE %2 = %1_parent), 0)")
      .arg(param, QLatin1String(side.folder));
}
// The parent is bound a second time, as `param`_parent2: a placeholder named twice in one
// statement sends the driver down a slow path on every execution.
inline QString sqlNameOfBound(const Side& side, const QString& param) {
  return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM mwt_folders WHERE %2 = %1_parent2) THEN %1_name ELSE %1 END")
      .arg(param, QLatin1String(side.folder));
}

// A full path as the expressions above take it: the path, its parent (up to the last '/') and
// its name.
struct PathKey {
  explicit PathKey(const QString& full) : path(full) {
    const int slash = full.lastIndexOf(QLatin1Char('/'));
    parent = full.isNull() ? QString() : full.left(qMax(slash, 0));
    name = full.mid(slash + 1);
  }
  QString path;
  QString parent;
  QString name;
};

// Binds a full path for the expressions above.
inline void bindPathKey(QSqlQuery* q, const QString& param, const QString& path) {
  const PathKey key(path);
  q->bindValue(param, key.path);
  q->bindValue(param + QLatin1String("_parent"), key.parent);
  q->bindValue(param + QLatin1String("_parent2"), key.parent);
  q->bindValue(param + QLatin1String("_name"), key.name);
}

// The condition on mwt_filerows (as `table`) that selects the rows at a full path (bound by
// bindPathKey to `param`) on one side, through the unique key index.
inline QString sqlRowsAtWhere(const Side& side, const QString& param, const QString& table = QStringLiteral("mwt_filerows")) {
  return QStringLiteral("%1.%2 = %3 AND %1.%4 = %5")
      .arg(table, QLatin1String(side.dir), sqlDirOfBound(side, param), QLatin1String(side.name),
           sqlNameOfBound(side, param));
}

// Both keys of a file row's two paths, bound as ":localpath" and ":remotepath" by
// bindPathKey, as the four values mwc_ldir, mwc_lname, mwc_rdir, mwc_rname.
inline QString sqlBoundKeys() {
  return QStringLiteral("%1, %2, %3, %4")
      .arg(sqlDirOfBound(localSide(), QStringLiteral(":localpath")),
           sqlNameOfBound(localSide(), QStringLiteral(":localpath")),
           sqlDirOfBound(remoteSide(), QStringLiteral(":remotepath")),
           sqlNameOfBound(remoteSide(), QStringLiteral(":remotepath")));
}

// The insert of a new file row through the SQLite library itself, on the connection's own
// handle: a row costs its values bound by position and one step, where the driver's named
// values cost a look-up and a conversion each. The row is the one insertFileSql() makes.
//
// Inside a write transaction of this connection, the folder rows that hold a file's parent on
// each side are looked up once for all the new files of one folder: the answer stays true
// while the connection changes no row but the files it inserts (nothing else can write while
// the transaction is open), and goes with any other change or statement run through exec().
// Outside one, the statement looks them up itself, as one step.
struct NewFileInsert {
  ~NewFileInsert();

  sqlite3* db = nullptr;
  sqlite3_stmt* withLookups = nullptr;  // insertFileSql() itself
  sqlite3_stmt* withKeys = nullptr;     // the same row with its four key values bound
  sqlite3_stmt* folderAt[2] = {};       // the folder row id at a local, a remote path
  struct Known {
    bool valid = false;
    QString parent;
    qint64 dir = 0;  // 0: no folder row holds the parent
  };
  Known known[2];
  sqlite3_int64 changesMark = -1;  // the connection's change count the answers hold for
  // Each statement's place of every value it takes, by the values' order in the source file.
  static constexpr int kValues = 32;
  int valueIndex[2][kValues] = {};
  // The UTF-8 of the row's texts and of the parent looked up, until they are stepped.
  QByteArray buffers[16];
  QByteArray lookupBuffer;
  void forget() { changesMark = -1; }
};

}  // namespace detail
}  // namespace MDao
