/*
 * Reads the file rows of one state over a short-lived, read-only SQLite connection and hands them
 * to a callback one at a time, so the whole result is never held here. The connection is opened,
 * used and removed within the one call.
 */
#include "sync/database/filerowsreader.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/dbhelpers.h"
#include "sync/database/msyncdatabase_p.h"

namespace MDao {

bool readFileRows(const QString& databasePath, MSync::LocalFileState state,
                  const std::function<bool(const MSync::MSyncFile&)>& row) {
  if (databasePath.isEmpty() || databasePath.startsWith(QLatin1Char(':')) || !QFileInfo::exists(databasePath))
    return false;
  static QAtomicInt counter(0);
  // Adding a connection under a name in use replaces the old one, so concurrent reads each need
  // their own number.
  const QString name = QStringLiteral("molvo-file-rows-%1").arg(counter.fetchAndAddRelaxed(1));
  bool ok = false;
  {
    // The inner block destroys the connection and query objects before removeDatabase, which needs
    // them gone.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(databasePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    MDao::makeDatabasePrivate(databasePath, false);
    if (db.open()) {
      // One pass over the table reads each page once: a page cache of the usual size would only
      // fill up with a large sync folder's rows, adding to the client's peak while it lasts.
      QSqlQuery pragma(db);
      // A negative cache size counts KiB, so this is 256 KiB rather than 256 pages.
      if (!pragma.exec(QStringLiteral("PRAGMA cache_size=-256")))
        detail::dbLog().warn(QStringLiteral("Unable to bound the page cache of %1").arg(name));
      pragma.finish();
      QSqlQuery q(db);
      q.setForwardOnly(true);
      // mwt_files is a view that joins folder paths to names: folder "/s/a" and name "b.txt" read
      // as "/s/a/b.txt".
      if (q.prepare(QStringLiteral("SELECT mwc_localpath, mwc_remotepath, mwc_localsize, mwc_modified, mwc_checksum, "
                                   "mwc_state, mwc_newpath FROM mwt_files WHERE mwc_state = :state")))
        q.bindValue(QStringLiteral(":state"), MSync::get_string_from_file_state(state));
      if (q.exec()) {
        const MSync::MSyncFile::Columns columns(q.record());
        ok = true;
        while (q.next())
          if (!row(MSync::MSyncFile::fromRow(q, columns))) break;
      }
      if (q.lastError().isValid())
        detail::dbLog().error(QStringLiteral("Unable to read the updated file rows %1").arg(q.lastError().text()));
      // An error midway turns the result false after some rows were already handed over; an early
      // end by the callback still counts as success.
      if (q.lastError().isValid()) ok = false;
      q.finish();
      db.close();
    } else {
      detail::dbLog().error(QStringLiteral("Unable to open %1 for reading: %2").arg(databasePath, db.lastError().text()));
    }
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

}  // namespace MDao
