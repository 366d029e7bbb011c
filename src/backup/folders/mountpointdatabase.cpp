/*
 * Stores backup folders, their schedules and their excludes in one SQLite file through a Qt
 * connection of its own. open() prepares the tables and must succeed before the data calls, and
 * close() is final for the object. Folder rows are inserted, changed and deleted one by one, while
 * schedules and excludes are rewritten as whole lists through a shared helper. That helper runs in
 * one transaction, so a failed rewrite leaves the old list in place.
 */
#include "backup/folders/mountpointdatabase.h"

#include <QAtomicInt>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/dbhelpers.h"

namespace {

// AUTOINCREMENT keeps a deleted folder's id from being given out again, which matters because
// schedule and exclude rows refer to it and rem() leaves them in place. mwc_identity is not
// listed; initializeDatabase adds it to new and existing tables alike.
const char* const kCreateMountpoints =
    "CREATE TABLE mountpoints(mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT,mwc_name,mwc_path,mwc_device,"
    "mwc_description,mwc_status,mwc_location,mwc_type,mwc_ip,mwc_suspended )";
const char* const kCreateSchedule =
    "CREATE TABLE backup_schedule(id INTEGER PRIMARY KEY, mountpoint INTEGER, start_day TEXT, start_hour "
    "INTEGER, start_minute INTEGER, end_day TEXT, end_hour INTEGER, end_minute INTEGER)";
const char* const kCreateScheduleCopy =
    "CREATE TABLE backup_schedule_copy(id INTEGER PRIMARY KEY, mountpoint INTEGER, start_day TEXT, "
    "start_hour INTEGER,start_minute INTEGER, end_day TEXT, end_hour INTEGER, end_minute INTEGER)";
const char* const kCreateExcludes =
    "CREATE TABLE excludes(id INTEGER PRIMARY KEY, mountpoint INTEGER, pattern VARCHAR(1024))";
const char* const kCreateExcludesCopy =
    "CREATE TABLE excludes_copy(id INTEGER PRIMARY KEY, mountpoint INTEGER, pattern VARCHAR(1024))";
// Readers take the columns by position, 0 mountpoint to 6 end_minute, so a change of order must
// reach getSchedules and backupSchedule as well.
const char* const kSelectSchedule =
    "SELECT mountpoint, start_day, start_hour, start_minute, end_day, end_hour, end_minute FROM "
    "backup_schedule";

QAtomicInt g_connectionCounter;

// Qt registers connections by name for the whole process, and a second one under the same name
// would replace the first. fetchAndAdd returns the old count, so the first name is MPDB-1.
QString uniqueConnectionName() {
  return QStringLiteral("MPDB-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1);
}

bool hasTable(const QString& name, QSqlDatabase& db, bool* failed = nullptr) {
  bool f = false;
  bool has = MDao::database_has_table(name, db, &f);
  if (failed) *failed = f;
  return has;
}

// Binds the placeholders that INSERT and UPDATE share; the callers add :type or :id. With
// withSuspended false the record's flag is ignored, so add() stores a folder as not suspended. The
// row constructor later recognizes the text "suspended" by its length.
void bindRecord(QSqlQuery& q, const Mountpoint* mp, bool withSuspended) {
  q.bindValue(QStringLiteral(":name"), mp->name);
  q.bindValue(QStringLiteral(":path"), mp->path);
  q.bindValue(QStringLiteral(":device"), mp->device);
  q.bindValue(QStringLiteral(":desc"), mp->description);
  q.bindValue(QStringLiteral(":status"), Mountpoint::toString(mp->status));
  q.bindValue(QStringLiteral(":location"), FileSystem::to_location_string(mp->location));
  q.bindValue(QStringLiteral(":ip"), mp->ip);
  q.bindValue(QStringLiteral(":identity"), mp->identity);
  q.bindValue(QStringLiteral(":suspended"),
              withSuspended && mp->suspended ? QStringLiteral("suspended") : QString(QLatin1String("")));
}

}  // namespace

MLogger::Logger MountpointDatabase::logger() { return MLogger::logger(QStringLiteral("MPBB")); }

MountpointDatabase::MountpointDatabase(QString path) : MountpointDatabase(path, uniqueConnectionName()) {}

MountpointDatabase::MountpointDatabase(QString path, QString connectionName)
    : m_path(std::move(path)), m_connectionName(std::move(connectionName)) {
  QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

MountpointDatabase::~MountpointDatabase() { close(); }

Error MountpointDatabase::open() {
  if (m_database.isValid() && m_database.isOpen()) return Error();
  // close() has removed the connection's name, so the object cannot be opened again.
  if (m_closed) return Error(QStringLiteral("Invalid database"));
  // false fetches the handle without opening it, as the file name is set only below.
  m_database = QSqlDatabase::database(m_connectionName, false);
  if (!m_database.isValid()) return Error(QStringLiteral("Invalid database"));
  if (!m_database.driver()->hasFeature(QSqlDriver::Transactions))
    return Error(QStringLiteral("Database driver does not support transactions"));
  m_database.setDatabaseName(m_path);
  MDao::makeDatabasePrivate(m_path);
  if (!m_database.open())
    return Error(QStringLiteral("Unable to open database %1 - %2").arg(m_path, m_database.lastError().text()));
  // The schema steps succeed or fail together. After a failure the handle is dropped too, so
  // isOpen() says false and open() can be tried again.
  if (m_database.transaction()) {
    Error err = initializeDatabase();
    if (err.type() != Error::NoError) {
      m_database.rollback();
      m_database.close();
      m_database = QSqlDatabase();
      return err;
    }
    m_database.commit();
  }
  // SQLite does not let this setting change inside a transaction, hence its place after the
  // commit. With OFF, writes are handed to the system without waiting for the disk: a crash of the
  // process alone loses nothing committed, but a power cut can damage the file.
  QSqlQuery pragma(m_database);
  if (!pragma.exec(QStringLiteral("PRAGMA synchronous=OFF")))
    return Error(QStringLiteral("Unable to set sqlite synchronous too OFF"));
  return Error();
}

Error MountpointDatabase::close() {
  if (m_closed) return Error();
  m_closed = true;
  if (m_database.isValid()) m_database.close();
  // The handle has to be released before removeDatabase; Qt otherwise warns that the connection is
  // still in use.
  m_database = QSqlDatabase();
  QSqlDatabase::removeDatabase(m_connectionName);
  return Error();
}

bool MountpointDatabase::isOpen() const { return m_database.isValid() && m_database.isOpen(); }

// Runs inside open()'s transaction and again at each open, so each step must do nothing when its
// work is already done.
Error MountpointDatabase::initializeDatabase() {
  bool failed = false;
  if (!hasTable(QStringLiteral("mountpoints"), m_database, &failed)) {
    QSqlQuery q(m_database);
    if (!q.exec(QLatin1String(kCreateMountpoints)))
      return Error(QStringLiteral("Unable to create table : %1").arg(q.lastError().text()));
  }
  QSqlError e = MDao::table_add_column_if_hasnot(QStringLiteral("mountpoints"), QStringLiteral("mwc_suspended"),
                                                 m_database);
  if (e.type() != QSqlError::NoError)
    return Error(Error::DatabaseError, QStringLiteral("Unable to add suspended table to : %1").arg(e.text()));
  // Which mount held each root, so that an unmounted volume's empty folder is not taken for
  // the folder itself, also across a restart.
  e = MDao::table_add_column_if_hasnot(QStringLiteral("mountpoints"), QStringLiteral("mwc_identity"), m_database);
  if (e.type() != QSqlError::NoError)
    return Error(Error::DatabaseError, QStringLiteral("Unable to add identity column to : %1").arg(e.text()));
  // The schedule table is created by the first backupSchedule, so its absence is normal here. A
  // failed patch is only logged and does not stop the opening.
  if (hasTable(QStringLiteral("backup_schedule"), m_database)) {
    QSqlQuery q(m_database);
    if (q.exec(QStringLiteral("UPDATE backup_schedule SET end_day='Sunday' WHERE end_day is null")))
      logger().trace(QStringLiteral("Patched borked schedules : %1").arg(q.numRowsAffected()));
    else
      logger().warn(QStringLiteral("Unable to patch borked backup schedules : %1").arg(q.lastError().text()));
  }
  return Error();
}

// The caller owns the returned records; the database keeps no pointer to them.
QList<Mountpoint*> MountpointDatabase::getAll(Error* error) {
  QList<Mountpoint*> result;
  QSqlQuery q(m_database);
  if (!q.exec(QStringLiteral("SELECT * FROM mountpoints"))) {
    if (error) *error = Error(q.lastError().text());
    return result;
  }
  if (error) *error = Error();
  while (q.next()) {
    auto* mp = new Mountpoint(q.record());
    // A scan, upload or deletion that the row shows as under way is not running for a freshly
    // loaded record, so the status goes back to where the work starts: Scanning becomes Ready,
    // Deleting becomes DeleteQueue, AddError becomes Added. Only the record in memory changes, and
    // no observer is told; the row keeps its text until update().
    switch (mp->status) {
      case Mountpoint::QueuedForScan:
      case Mountpoint::Scanning:
      case Mountpoint::Uploading:
        mp->status = Mountpoint::Ready;
        break;
      case Mountpoint::Deleting:
        mp->status = Mountpoint::DeleteQueue;
        break;
      case Mountpoint::AddingRemotely:
      case Mountpoint::AddError:
        mp->status = Mountpoint::Added;
        break;
      default:
        break;
    }
    result.append(mp);
  }
  return result;
}

// A missing table gives an empty result without an error. error is written only on failure, so it
// should come in clear.
QMultiHash<int, MScheduler::MSchedulerPeriod> MountpointDatabase::getSchedules(Error* error) {
  QMultiHash<int, MScheduler::MSchedulerPeriod> result;
  if (!hasTable(QStringLiteral("backup_schedule"), m_database)) return result;
  QSqlQuery q(m_database);
  if (!q.exec(QLatin1String(kSelectSchedule))) {
    if (error) *error = Error(q.lastError().text());
    return result;
  }
  while (q.next()) {
    MScheduler::MSchedulerPeriod p;
    p.mountpoint = q.value(0).toInt();
    p.start = MScheduler::MSchedulerPoint(MScheduler::fromString(q.value(1).toString()), q.value(2).toInt(),
                                          q.value(3).toInt());
    p.end = MScheduler::MSchedulerPoint(MScheduler::fromString(q.value(4).toString()), q.value(5).toInt(),
                                        q.value(6).toInt());
    result.insert(p.mountpoint, p);
  }
  return result;
}

MExcluder::MExcludes MountpointDatabase::getExcludes(Error* error) {
  MExcluder::MExcludes result;
  if (hasTable(QStringLiteral("excludes"), m_database)) {
    QSqlQuery q(m_database);
    if (!q.exec(QStringLiteral("SELECT id, mountpoint, pattern FROM excludes"))) {
      if (error) *error = Error(q.lastError().text());
      return result;
    }
    // A duplicate repeats both the folder and the pattern: the same pattern under another
    // folder is that folder's own exclude.
    QSet<QPair<int, QString>> seen;
    // Collected here and deleted after the loop, so that the table is not changed under the
    // running SELECT.
    QList<qint64> duplicates;
    while (q.next()) {
      QPair<int, QString> key(q.value(1).toInt(), q.value(2).toString());
      if (seen.contains(key)) {
        duplicates.append(q.value(0).toLongLong());
        continue;
      }
      // The first row of a pair is kept: of id 1 and id 2, both folder 3 with "*.tmp", and id 3,
      // folder 4 with "*.tmp", only id 2 is deleted.
      seen.insert(key);
      result.insert(key.first, key.second);
    }
    for (qint64 id : duplicates) {
      QSqlQuery del(m_database);
      del.prepare(QStringLiteral("DELETE FROM excludes WHERE id = :id"));
      del.bindValue(QStringLiteral(":id"), id);
      if (!del.exec()) logger().warn(QStringLiteral("Unable to delete duplicate exclude : %1").arg(del.lastError().text()));
    }
  }
  // The folder that holds the data directory keeps the client's own files out of every backup.
  // A short path would name the file system's root, which must never become an exclude.
  const QString dataHome = m_path.section(QLatin1Char('/'), 0, -4);
  // section() dropped the last three segments: "/a/b/c/d/e.db" gives "/a/b", while "/a/b/e.db"
  // gives an empty text and so no exclude. Key -1 applies the entry to every backup folder.
  if (!dataHome.isEmpty() && dataHome != QLatin1String("/")) result.insert(-1, dataHome);
  return result;
}

Error MountpointDatabase::add(Mountpoint* mp) {
  if (!mp) return Error(Error::InvalidRequest, QStringLiteral("No mountpoint"));
  QSqlQuery q(m_database);
  q.prepare(QStringLiteral(
      "INSERT INTO mountpoints(mwc_name,mwc_path,mwc_device,mwc_description, mwc_status, mwc_location, mwc_type, "
      "mwc_ip, mwc_suspended, mwc_identity ) values (:name,:path,:device,:desc,:status, :location, :type, :ip, "
      ":suspended, :identity )"));
  bindRecord(q, mp, false);
  q.bindValue(QStringLiteral(":type"), static_cast<int>(mp->type));
  if (!q.exec()) return Error(q.lastError().text());
  // The counters carry their own copy of the id, so both are set together.
  mp->id = static_cast<qint32>(q.lastInsertId().toLongLong());
  mp->count.mountpoint = mp->id;
  return Error();
}

Error MountpointDatabase::update(Mountpoint* mp) {
  if (!mp) return Error(Error::InvalidRequest, QStringLiteral("No mountpoint"));
  QSqlQuery q(m_database);
  q.prepare(QStringLiteral(
      "UPDATE mountpoints set mwc_name = :name, mwc_path = :path, mwc_device = :device, mwc_description = :desc, "
      "mwc_status = :status, mwc_location = :location, mwc_ip = :ip, mwc_suspended = :suspended, mwc_identity = "
      ":identity WHERE mwc_id = :id"));
  bindRecord(q, mp, true);
  q.bindValue(QStringLiteral(":id"), mp->id);
  if (!q.exec()) return Error(q.lastError().text());
  // SQLite counts each row the WHERE clause finds, also when the values stay the same, so 0 means
  // that the id is unknown, not that nothing changed.
  if (q.numRowsAffected() != 1) return Error(Error::DoesNotExist, QStringLiteral("No such mountpoint existed"));
  return Error();
}

// Deletes the folder's row only: its schedules and excludes stay in their tables, and mp is not
// freed.
Error MountpointDatabase::rem(Mountpoint* mp) {
  if (!mp) return Error(Error::InvalidRequest, QStringLiteral("No mountpoint"));
  QSqlQuery q(m_database);
  q.prepare(QStringLiteral("DELETE FROM mountpoints WHERE mwc_id = :id"));
  q.bindValue(QStringLiteral(":id"), mp->id);
  if (!q.exec()) return Error(q.lastError().text());
  if (q.numRowsAffected() != 1) return Error(Error::DoesNotExist, QStringLiteral("No such mountpoint existed"));
  return Error();
}

// A failed query and an unknown path both give the empty record, with id -1. The path must match
// exactly, letter case included, and the status is not reset the way getAll does it.
Mountpoint MountpointDatabase::get(const QString& path) {
  QSqlQuery q(m_database);
  q.prepare(QStringLiteral("SELECT * FROM mountpoints WHERE mwc_path = :path"));
  q.bindValue(QStringLiteral(":path"), path);
  if (!q.exec()) {
    logger().warn(QStringLiteral("error : get() %1").arg(q.lastError().text()));
    return Mountpoint();
  }
  if (!q.next()) return Mountpoint();
  return Mountpoint(q.record());
}

// A failed query also answers false, so false does not prove that the path is absent.
bool MountpointDatabase::contains(const QString& path) {
  QSqlQuery q(m_database);
  q.prepare(QStringLiteral("SELECT * FROM mountpoints WHERE mwc_path = :path"));
  q.bindValue(QStringLiteral(":path"), path);
  if (!q.exec()) {
    logger().warn(QStringLiteral("error : contains() %1").arg(q.lastError().text()));
    return false;
  }
  return q.next();
}

// Makes a rewrite fail at a chosen insert, counted from 1 after rewriteList resets the counter:
// with m_faultAt 3, two rows go in and the third is refused. Zero turns it off.
bool MountpointDatabase::faultNow() {
  ++m_inserts;
  return m_faultAt > 0 && m_inserts == m_faultAt;
}

// Replaces a table's content in this order: drop a left-over copy, copy the current rows aside,
// drop and recreate the table, write the new rows. SQLite rolls back the creating and dropping of
// tables too, so a failure on the way restores the old table and the old copy. Both callbacks
// return an empty text for success and otherwise the error. SQLite does not nest transactions, so
// none may be open on this connection at the call.
Error MountpointDatabase::rewriteList(const QString& table, const QString& createTable, const QString& createCopy,
                                      const std::function<QString(QSqlDatabase&)>& copyRows,
                                      const std::function<QString(QSqlDatabase&)>& writeRows) {
  const QString copy = table + QStringLiteral("_copy");
  if (!m_database.transaction()) return Error(QStringLiteral("Unable to begin a transaction : %1").arg(m_database.lastError().text()));
  m_inserts = 0;
  // The message is built before fail() runs, so the rollback cannot overwrite the lastError it
  // quotes.
  auto fail = [this](const QString& text) {
    m_database.rollback();
    return Error(text);
  };
  QSqlQuery q(m_database);
  if (hasTable(copy, m_database) && !q.exec(QStringLiteral("DROP TABLE ") + copy))
    return fail(QStringLiteral("Problem creating copy : %1").arg(q.lastError().text()));
  if (hasTable(table, m_database)) {
    if (!q.exec(createCopy)) return fail(QStringLiteral("Unable to create a backup of table : %1").arg(q.lastError().text()));
    QString copyError = copyRows(m_database);
    if (!copyError.isEmpty()) return fail(QStringLiteral("Problem writing copied data : %1").arg(copyError));
    // copyRows has destroyed its queries by now; SQLite refuses to drop a table that a statement
    // is still reading.
    if (!q.exec(QStringLiteral("DROP TABLE ") + table))
      return fail(QStringLiteral("Problem dropping copy table : %1").arg(q.lastError().text()));
  }
  if (!q.exec(createTable)) return fail(QStringLiteral("Could not create new table : %1").arg(q.lastError().text()));
  QString writeError = writeRows(m_database);
  if (!writeError.isEmpty()) return fail(QStringLiteral("Could not write : %1").arg(writeError));
  if (!m_database.commit()) return fail(QStringLiteral("Could not commit : %1").arg(m_database.lastError().text()));
  return Error();
}

// Stores the given schedules as the full list: one missing from the argument is gone from the
// table, and an empty hash empties it. The previous rows remain in backup_schedule_copy until the
// next rewrite.
Error MountpointDatabase::backupSchedule(const QMultiHash<int, MScheduler::MSchedulerPeriod>& schedules) {
  auto copyRows = [](QSqlDatabase& db) -> QString {
    // All rows are read before the first is written. Their ids are not copied, so the copy numbers
    // its rows afresh.
    QList<BackupScheduleRow> rows;
    QSqlQuery read(db);
    if (!read.exec(QLatin1String(kSelectSchedule))) return QStringLiteral("Problem copying data : ") + read.lastError().text();
    while (read.next()) {
      BackupScheduleRow r;
      r.mountpoint = read.value(0).toInt();
      r.start_day = read.value(1).toString();
      r.start_hour = read.value(2).toInt();
      r.start_minute = read.value(3).toInt();
      r.end_day = read.value(4).toString();
      r.end_hour = read.value(5).toInt();
      r.end_minute = read.value(6).toInt();
      rows.append(r);
    }
    for (const BackupScheduleRow& r : rows) {
      QSqlQuery ins(db);
      ins.prepare(QStringLiteral(
          "INSERT INTO backup_schedule_copy(mountpoint, start_day, start_hour, start_minute, end_day, end_hour, "
          "end_minute)VALUES(:mountpoint, :start_day, :start_hour, :start_minute, :end_day, :end_hour, :end_minute)"));
      ins.bindValue(QStringLiteral(":mountpoint"), r.mountpoint);
      ins.bindValue(QStringLiteral(":start_day"), r.start_day);
      ins.bindValue(QStringLiteral(":start_hour"), r.start_hour);
      ins.bindValue(QStringLiteral(":start_minute"), r.start_minute);
      ins.bindValue(QStringLiteral(":end_day"), r.end_day);
      ins.bindValue(QStringLiteral(":end_hour"), r.end_hour);
      ins.bindValue(QStringLiteral(":end_minute"), r.end_minute);
      if (!ins.exec()) return ins.lastError().text();
    }
    return QString();
  };
  auto writeRows = [this, &schedules](QSqlDatabase& db) -> QString {
    for (const MScheduler::MSchedulerPeriod& p : schedules) {
      QSqlQuery ins(db);
      ins.prepare(QStringLiteral(
          "INSERT INTO backup_schedule(mountpoint, start_day, start_hour, start_minute, end_day, end_hour, "
          "end_minute) VALUES (:mountpoint, :start_day, :start_hour, :start_minute, :end_day, :end_hour, "
          ":end_minute)"));
      ins.bindValue(QStringLiteral(":mountpoint"), p.mountpoint);
      // Days are stored by name and getSchedules turns them back with fromString, so both
      // functions must know the same names.
      ins.bindValue(QStringLiteral(":start_day"), MScheduler::toString(static_cast<MScheduler::Days>(p.start.day)));
      ins.bindValue(QStringLiteral(":start_hour"), p.start.hour);
      ins.bindValue(QStringLiteral(":start_minute"), p.start.minute);
      ins.bindValue(QStringLiteral(":end_day"), MScheduler::toString(static_cast<MScheduler::Days>(p.end.day)));
      ins.bindValue(QStringLiteral(":end_hour"), p.end.hour);
      ins.bindValue(QStringLiteral(":end_minute"), p.end.minute);
      if (faultNow()) return QStringLiteral("injected fault");
      if (!ins.exec()) return ins.lastError().text();
    }
    return QString();
  };
  return rewriteList(QStringLiteral("backup_schedule"), QLatin1String(kCreateSchedule),
                     QLatin1String(kCreateScheduleCopy), copyRows, writeRows);
}

Error MountpointDatabase::excludeList(MExcluder::MExcludes& excludes) {
  auto copyRows = [](QSqlDatabase& db) -> QString {
    QList<ExcludesRow> rows;
    QSqlQuery read(db);
    if (!read.exec(QStringLiteral("SELECT mountpoint, pattern FROM excludes"))) return read.lastError().text();
    while (read.next()) rows.append({read.value(0).toInt(), read.value(1).toString()});
    for (const ExcludesRow& r : rows) {
      QSqlQuery ins(db);
      ins.prepare(QStringLiteral("INSERT INTO excludes_copy(mountpoint, pattern) VALUES(:mountpoint, :pattern)"));
      ins.bindValue(QStringLiteral(":mountpoint"), r.mountpoint);
      ins.bindValue(QStringLiteral(":pattern"), r.pattern);
      if (!ins.exec()) return ins.lastError().text();
    }
    return QString();
  };
  // Counts rows as they are inserted; a rollback does not reset it, so only the success message
  // uses it.
  int written = 0;
  auto writeRows = [this, &excludes, &written](QSqlDatabase& db) -> QString {
    // Grouping into sets stores a repeated pair once: folder 3 with "*.tmp" twice and -1 with "/a"
    // give two rows, -1 first, since QMap sorts its keys. The order of patterns within one folder
    // is open.
    QMap<int, QSet<QString>> grouped;
    for (auto it = excludes.constBegin(); it != excludes.constEnd(); ++it) grouped[it.key()].insert(it.value());
    for (auto it = grouped.constBegin(); it != grouped.constEnd(); ++it) {
      for (const QString& pattern : it.value()) {
        QSqlQuery ins(db);
        ins.prepare(QStringLiteral("INSERT INTO excludes(mountpoint, pattern) VALUES (:mountpoint, :pattern)"));
        ins.bindValue(QStringLiteral(":mountpoint"), it.key());
        ins.bindValue(QStringLiteral(":pattern"), pattern);
        if (faultNow()) return QStringLiteral("injected fault");
        if (!ins.exec()) return ins.lastError().text();
        ++written;
      }
    }
    return QString();
  };
  Error err = rewriteList(QStringLiteral("excludes"), QLatin1String(kCreateExcludes), QLatin1String(kCreateExcludesCopy),
                          copyRows, writeRows);
  if (err.type() != Error::NoError)
    logger().warn(err.errorString());
  else
    logger().trace(QStringLiteral("Saved %1 excludes").arg(written));
  return err;
}
