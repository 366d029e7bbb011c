/*
 * Remembers in one SQLite file what the scanner knows of each backup folder: a row per folder and
 * per file, whose state tells how far its upload or removal has come. init() has to succeed on the
 * thread that uses the object before the queries can work; from then on connection() hands out the
 * open connection and prepared() the statements kept for it. Deleting takes two steps:
 * deleteFolder() and deleteFile() mark rows as Removed, removeFolder() and removeFile() drop them.
 * Changes of several statements stand between begin() and commit(), which nest. File inserts use
 * SQLite directly, on the same connection and so within the same transaction.
 */
#include "backup/scan/scandatabase.h"

#include <QAtomicInt>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <sqlite3.h>

#include "common/dbhelpers.h"
#include "common/util.h"
#include "platform/privatefolder.h"

namespace Scan {

namespace {
// Numbers the connection names; atomic, so that instances constructed on different threads at the
// same moment still get different numbers.
QAtomicInt g_instances;

using A = ScanManagerMessage;

// The UNIQUE paths carry logic: addFolder() and insertOrUpdateFile() try an insert first and learn
// from the failed constraint that the path has a row. With autoincrement SQLite does not give an
// id out again after its row is deleted, and it keeps the counters in a table of its own,
// sqlite_sequence, which oldDatabase() has to tolerate and insertFileRows() corrects.
const char* const kCreateTables[] = {
    "CREATE TABLE folders (id integer primary key autoincrement, path text UNIQUE, state integer, parent integer, "
    "mountpoint integer, checksum varchar(20), device integer)",
    "CREATE TABLE files (id integer primary key autoincrement, path text UNIQUE, parent integer, size integer, "
    "modified integer, created integer, checksum varchar(16), state integer, mountpoint integer, changed integer)",
    "CREATE TABLE mountpoint_status (id integer primary key autoincrement, mountpoint integer, date integer, "
    "files integer, folders integer, other integer, bytes integer)",
};

// Columns later versions added: a database written before them gets them, empty, when it is
// opened. An empty device or change time is unknown and taken from the next scan.
struct ColumnDef {
  const char* table;
  const char* name;
  const char* sql;
};
// kCreateTables already has these columns, so a fresh file passes ensureColumns() unchanged. A
// further column belongs in both places, or new and old databases would differ.
const ColumnDef kAddedColumns[] = {
    {"folders", "device", "ALTER TABLE folders ADD COLUMN device integer"},
    {"files", "changed", "ALTER TABLE files ADD COLUMN changed integer"},
};

// ensureIndices() looks an index up by table and name and does not compare its definition: a
// changed statement under an old name would not reach databases that have that index already.
struct IndexDef {
  const char* table;
  const char* name;
  const char* sql;
};
// The mountpoint indexes serve the whole-folder operations (start-up repair, deletes of a
// backup folder's rows), which otherwise read every row of every backup folder.
const IndexDef kIndexes[] = {
    {"folders", "folder_parent_index", "CREATE INDEX folder_parent_index on folders (parent)"},
    {"files", "files_parent_index", "CREATE INDEX files_parent_index on files (parent)"},
    {"folders", "folder_path_index", "CREATE INDEX folder_path_index on folders (path)"},
    {"files", "files_mountpoint_index", "CREATE INDEX files_mountpoint_index on files (mountpoint)"},
    {"folders", "folders_mountpoint_index", "CREATE INDEX folders_mountpoint_index on folders (mountpoint)"},
};

// Literals, so that each full statement is one literal and is prepared once.
#define FOLDER_COLUMNS "SELECT id, path, state, parent, mountpoint, checksum, device FROM folders "
// folderFromRow() and fileFromRow() read these columns by position, so a column that is moved or
// inserted here changes the numbers there too. The WHERE clause is joined on as an adjacent
// literal, hence the space at the end.
#define FILE_COLUMNS "SELECT id, path, parent, size, modified, created, checksum, state, mountpoint, changed FROM files "

Database::FolderPtr folderFromRow(const QSqlQuery& q) {
  auto r = std::make_shared<Database::FoldersTableRecord>();
  r->id = q.value(0).toInt();
  r->path = q.value(1).toString();
  r->state = A::Action(q.value(2).toInt());
  r->parent = q.value(3).toInt();
  r->mountpoint = q.value(4).toInt();
  r->checksum = q.value(5).toByteArray();
  const QVariant device = q.value(6);
  // NULL means that the device is not known yet and becomes -1 in memory; addFolder() and
  // setFolderDevice() turn a negative value back into NULL. Without the test NULL would read as 0
  // and pass for a known device.
  r->device = device.isNull() ? -1 : device.toLongLong();
  return r;
}

Database::FilePtr fileFromRow(const QSqlQuery& q) {
  auto r = std::make_shared<Database::FilesTableRecord>();
  r->id = q.value(0).toInt();
  r->path = q.value(1).toString();
  r->parent = q.value(2).toInt();
  r->size = q.value(3).toLongLong();
  r->modified = q.value(4).toUInt();
  r->created = q.value(5).toUInt();
  r->checksum = q.value(6).toString();
  r->state = q.value(7).toInt();
  r->mountpoint = q.value(8).toInt();
  // A row from before this column was added holds NULL here, which toLongLong() turns into 0.
  r->changed = q.value(9).toLongLong();
  return r;
}
}  // namespace

namespace {
// The writers below put the first number in front of a record and the second behind it, so a
// record cut short shows by its absent end mark.
constexpr quint32 kJournalMagic = 0xAA550010u;
constexpr quint32 kJournalTrailer = 0x55AA55AAu;

std::shared_ptr<QTemporaryFile> freshJournal() {
  // Private to this user (0600), removed with its last reference.
  return std::make_shared<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/molvo-scan-journal-XXXXXX"));
}
}  // namespace

// The temporary file comes into being with the first record of its type, since QTemporaryFile
// creates it on open(); a journal that is never used leaves nothing on the disk. False means that
// the file could not be opened and the record was not written.
bool Database::appendToJournal(int type, const QByteArray& record) {
  std::shared_ptr<QTemporaryFile>& journal = m_journals[type];
  if (!journal) journal = freshJournal();
  if (!journal->isOpen() && !journal->open()) return false;
  journal->write(record);
  return true;
}

// QDataStream stores no field names, so the order and the widths in this statement are the format:
// whoever reads a record has to take the same types in the same order. The number after the magic
// tells the kinds apart: 1 for a file, 2 for a folder, 4 for a mountpoint record. A file's
// checksum goes out as a QString, a folder's as a QByteArray, and the two are laid out
// differently.
bool Database::writeToFilesJournal(FilesTableRecord* r) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << kJournalMagic << qint32(1) << qint32(r->state) << r->checksum << quint32(r->created) << qint32(r->id)
      << quint32(r->modified) << qint32(r->mountpoint) << qint32(r->parent) << r->path << qint64(r->size)
      << kJournalTrailer;
  return appendToJournal(FilesJournal, bytes);
}

bool Database::writeToFoldersJournal(FoldersTableRecord* r) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << kJournalMagic << qint32(2) << qint32(r->state) << r->checksum << qint32(r->id) << qint32(r->mountpoint)
      << qint32(r->parent) << r->path << kJournalTrailer;
  return appendToJournal(FoldersJournal, bytes);
}

// The fields leave in the order written here, not by their index in ints and longs. Sorting them
// would change the format.
bool Database::writeToMountpointsJournal(MountpointStatusTableRecord* r) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << kJournalMagic << qint32(4) << r->ints[2] << r->longs[2] << r->longs[5] << r->longs[8] << r->longs[0]
      << r->longs[3] << r->ints[0] << r->longs[1] << r->longs[4] << r->longs[7] << r->longs[6] << r->ints[1]
      << kJournalTrailer;
  return appendToJournal(MountpointsJournal, bytes);
}

// Copies one journal to a file beside the database, with the current time in its name, and returns
// the path of the copy. The result is empty when the type is out of range or the copy cannot be
// opened. A journal that never got a record gives an empty copy.
QString Database::preserveJournal(int type) {
  static const char* const names[] = {"/file-journal-%1.jdb", "/folder-journal-%1.jdb", "/mountpoint-journal-%1.jdb"};
  static const char* const lines[] = {"File journal preserved at: %1", "Folder journal preserved at: %1",
                                      "Mountpoint journal preserved at: %1"};
  if (type < FilesJournal || type > MountpointsJournal) return QString();
  std::shared_ptr<QTemporaryFile> old = m_journals[type];
  const QString target = QFileInfo(databasePath).absolutePath() +
                         QString::fromLatin1(names[type]).arg(Util::getmolvotimeofdayms());
  // The fresh journal takes the place of the old one before the copying starts, so later records
  // go to the new file and the seek below moves only the old one's position. The local pointer
  // keeps the old temporary file alive until the method returns.
  m_journals[type] = freshJournal();
  logger().error(QString::fromLatin1(lines[type]).arg(target));
  QFile out(target);
  // The records name the user's files: the copy is as private as the database.
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (old && old->isOpen()) {
    // Appending left the position at the end and perhaps some bytes in the buffer: both have to be
    // settled before the file can be read from its start.
    old->flush();
    old->seek(0);
    char buffer[8192];
    while (!old->atEnd()) {
      const qint64 n = old->read(buffer, sizeof buffer);
      // 0 is the end and -1 a read error. Either one ends the loop, so a file that fails before
      // its end cannot keep it running.
      if (n <= 0) break;
      out.write(buffer, n);
    }
  }
  out.close();
  return target;
}

void Database::preserve() {
  logger().error(QStringLiteral("Preserving journals, most likely about to crash!!!"));
  for (int t = FilesJournal; t <= MountpointsJournal; ++t) preserveJournal(t);
}

MLogger::Logger& Database::logger() {
  static MLogger::Logger log(QStringLiteral("SCANDB"));
  return log;
}

// Touches neither the file nor Qt's list of connections: that is left to init(), because a Qt
// connection belongs to the thread that registers it, and this may be a different one.
Database::Database(const QString& path, std::function<bool()> abort)
    : shouldAbort(std::move(abort)),
      databasePath(path),
      // One name per instance: a second instance (the migration, a checksum lookup) must
      // never replace the connection the worker is using.
      m_connectionName(QStringLiteral("scanmanager-%1").arg(g_instances.fetchAndAddRelaxed(1))) {
  // An empty function is replaced by one that answers no, so that startupSanityForMountpoint() can
  // call it without a test.
  if (!shouldAbort) shouldAbort = [] { return false; };
}

// Statements go first, then the connection, then its name. SQLite cannot fully close a connection
// that still has statements, and Qt complains about removing one that is in use. An instance that
// never ran init() has no connection registered and skips the rest.
Database::~Database() {
  m_statements.clear();
  finalizeRowInserts();
  if (m_registered) {
    {
      // The handle lives in a block of its own because it has to be gone before removeDatabase().
      // The false keeps Qt from opening the database merely to close it.
      QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
      if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
  }
}

// Returns the open connection and opens it when it is closed, as it is after newDatabase() and
// oldDatabase(). When init() has not succeeded or the file does not open, the result is a
// connection that is not open; callers test isOpen() rather than expect an error.
QSqlDatabase Database::connection() {
  if (!ready) return QSqlDatabase();
  QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
  if (db.isOpen()) return db;
  m_statements.clear();  // they belonged to the connection that was closed
  finalizeRowInserts();
  db.setDatabaseName(databasePath);
  MDao::makeDatabasePrivate(databasePath, false);
  if (db.open()) {
    tune(db);
    return db;
  }
  return QSqlDatabase();
}

// Runs on each open by connection(), not just when the file is created: the log mode is stored in
// the file, but the sync level and the checkpoint size last only as long as the connection.
void Database::tune(QSqlDatabase& db) {
  // A write-ahead log with normal syncing: a commit costs no fsync (a scan commits once per
  // folder), a killed process loses nothing, and after a power cut the file is whole and at
  // worst the last commits are found again by the next scan. Readers on other connections
  // (the checksum lookup) are not blocked by the worker's writes.
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
    logger().warn(QStringLiteral("Unable to use a write-ahead log: %1").arg(q.lastError().text()));
  q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
  // Each checkpoint syncs the log and the file. A first scan writes many megabytes in
  // small commits: checkpointing every 16 MB rather than every 4 MB syncs a quarter as often
  // and loses nothing.
  qint64 pageSize = 4096;
  if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next() && q.value(0).toLongLong() > 0)
    pageSize = q.value(0).toLongLong();
  q.finish();
  q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg((qint64(16) << 20) / pageSize));
}

bool Database::init() {
  // Qt binds a connection to the thread that registered it, and refuses it to any other. Work
  // run on another thread before the worker's own started (a scan driven by its creator) left
  // one there: it is let go, and this thread opens its own.
  if (m_registered && m_thread != QThread::currentThread()) {
    m_statements.clear();
    finalizeRowInserts();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_registered = false;
    // A transaction that was open belonged to the connection just dropped. With the old depth
    // kept, the next begin() would take itself for a nested one and start nothing.
    m_transactionDepth = 0;
    ready = false;
  }
  if (ready) return true;
  m_statements.clear();
  finalizeRowInserts();
  // After a failed init() the connection is still registered and is used again; adding the same
  // name a second time would make Qt replace it.
  if (!m_registered) {
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_registered = true;
    m_thread = QThread::currentThread();
  }
  // Both ways leave the connection closed, and the call of connection() below opens it with its
  // tuning. When they fail, ready stays false, so a later init() tries again from here.
  const bool ok = QFileInfo::exists(databasePath) ? oldDatabase() : newDatabase();
  // Set before connection() is called, which hands out nothing while ready is false.
  ready = ok;
  logger().trace(QStringLiteral("Initialized %1").arg(ok ? QStringLiteral("Ok") : QStringLiteral("Error")));
  if (ok) {
    QSqlDatabase db = connection();
    // This is the moment for it: VACUUM refuses to run inside a transaction, and none has been
    // started on this connection yet.
    vacuumIfWorthIt(db);
  }
  return ok;
}

// Puts the present file aside under the suffix .old and clears the way; it creates nothing, so
// oldDatabase() calls newDatabase() right after it. A copy kept from an earlier replacement is
// lost.
void Database::replaceWithFresh() {
  const QString old = databasePath + QStringLiteral(".old");
  // QFile::copy() does not overwrite: with an earlier .old still there the copy would fail, and
  // the file removed below would be gone without one.
  QFile::remove(old);
  QFile::copy(databasePath, old);
  Platform::makePrivateFile(old, false);
  QFile::remove(databasePath);
  // The log and index of the file replaced belong to it.
  QFile::remove(databasePath + QStringLiteral("-wal"));
  QFile::remove(databasePath + QStringLiteral("-shm"));
  logger().warn(QStringLiteral("Not a scan database, kept as %1").arg(old));
}

// Creates the file with its tables and indexes and closes it again. False means that it could not
// be opened or a table could not be made.
bool Database::newDatabase() {
  QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
  db.setDatabaseName(databasePath);
  MDao::makeDatabasePrivate(databasePath);
  if (!db.open()) {
    QFile::remove(databasePath);
    ready = false;
    return false;
  }
  tune(db);
  for (const char* sql : kCreateTables) {
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(sql))) {
      logger().error(QStringLiteral("Unable to create table: %1").arg(q.lastError().text()));
      q.finish();
      db.close();
      // Half a set of tables must not stay: the next init() would find a file, take it for an old
      // database and put it aside, instead of simply creating a new one.
      QFile::remove(databasePath);
      return false;
    }
  }
  ensureIndices(db);
  db.close();
  return true;
}

// Judges by the tables whether the file is a scan database: the three known ones have to be there,
// and no strange one beside them. Anything else is put aside as .old and replaced by an empty
// database, after which the next scan finds no rows.
bool Database::oldDatabase() {
  QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
  db.setDatabaseName(databasePath);
  // A file written before databases were kept private is narrowed to 0600 before it is read.
  MDao::makeDatabasePrivate(databasePath, false);
  // SQLite reads little when it opens a file, so one that is no database may well get past this
  // test. It then lists no tables and is replaced further down.
  if (!db.open()) {
    replaceWithFresh();
    return newDatabase();
  }
  bool folders = false, files = false, status = false;
  const QStringList tables = db.tables(QSql::Tables);
  for (const QString& t : tables) {
    if (t == QLatin1String("folders")) {
      folders = true;
    } else if (t == QLatin1String("files")) {
      files = true;
    } else if (t == QLatin1String("mountpoint_status")) {
      status = true;
    } else if (t == QLatin1String("sqlite_sequence")) {
      // SQLite's own table for the autoincrement counters, which comes with the tables of
      // kCreateTables; counted as strange, it would have every database replaced.
      continue;
    } else {
      // One unknown table is enough to call the file foreign, even when the three known ones were
      // seen before it; hence all three flags are taken back and the search ends.
      folders = files = status = false;
      break;
    }
  }
  // Closed before the file may be copied: when the last connection closes, SQLite writes the log
  // back into the main file, and the main file is the one that replaceWithFresh() copies.
  db.close();
  bool result = true;
  if (!(folders && files && status)) {
    replaceWithFresh();
    result = newDatabase();
  }
  // Brings a file of an earlier version up to date. After a successful replacement the columns and
  // indexes are there already, and both calls find nothing to do.
  if (db.open()) {
    ensureColumns(db);
    ensureIndices(db);
    db.close();
  }
  return result;
}

// Asks for the columns first, because SQLite has no "if not exists" for ADD COLUMN and would
// report an error for one that is there. A column that cannot be added is logged and the others
// are still tried.
void Database::ensureColumns(QSqlDatabase& db) {
  for (const ColumnDef& c : kAddedColumns) {
    QSqlQuery info(db);
    bool present = false;
    // Each row that table_info returns describes one column of the table, with the column's name
    // in field 1.
    if (info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(c.table)))) {
      while (info.next()) present = present || info.value(1).toString() == QLatin1String(c.name);
    }
    info.finish();
    if (present) continue;
    QSqlQuery q(db);
    if (q.exec(QString::fromLatin1(c.sql)))
      logger().info(QStringLiteral("Added column %1 to %2").arg(QLatin1String(c.name), QLatin1String(c.table)));
    else
      logger().error(QStringLiteral("Unable to add column %1: %2").arg(QLatin1String(c.name), q.lastError().text()));
  }
}

// A failure is only a warning here: queries give the same answers without the index and merely
// take longer.
void Database::ensureIndices(QSqlDatabase& db) {
  for (const IndexDef& idx : kIndexes) {
    bool failed = false;
    if (MDao::table_has_index(QString::fromLatin1(idx.table), QString::fromLatin1(idx.name), db, &failed)) continue;
    QSqlQuery q(db);
    if (!q.exec(QString::fromLatin1(idx.sql)))
      logger().warn(QStringLiteral("Unable to create index %1").arg(q.lastError().text()));
  }
}

void Database::vacuumIfWorthIt(QSqlDatabase& db) {
  // VACUUM rewrites the whole file: only worth it once a quarter of it is free pages.
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA page_count")) || !q.next()) return;
  const qint64 pages = q.value(0).toLongLong();
  if (!q.exec(QStringLiteral("PRAGMA freelist_count")) || !q.next()) return;
  const qint64 freePages = q.value(0).toLongLong();
  // VACUUM also refuses to run while another statement on the connection is still active, and the
  // last count was read from this one.
  q.finish();
  // Strictly more than a quarter: of 1000 pages 250 free ones give 1000 <= 1000 and nothing
  // happens, 251 give 1004 and the file is rewritten. An empty file is left alone.
  if (pages <= 0 || freePages * 4 <= pages) return;
  if (q.exec(QStringLiteral("VACUUM")))
    logger().trace(QStringLiteral("Performed sqlite vacuum on %1").arg(databasePath));
  else
    logger().warn(QStringLiteral("Unable to vacuum database %1").arg(q.lastError().text()));
}

// Runs a statement that is already bound and tries once more when it fails, so a lasting error
// shows up twice in the log. After false the query still holds the error, which callers add to
// their own message. Before init() has succeeded the statement is not run at all.
bool Database::runQuery(QSqlQuery& query) {
  if (!ready) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (query.exec()) return true;
    logger().warn(QStringLiteral("Error running query : %1 : %2").arg(MDao::toString(query), query.lastError().text()));
  }
  return false;
}

// Only the outermost pair reaches SQLite: for begin, begin, commit, commit the depth runs 1, 2, 1,
// 0, the first call starts the transaction and the last one ends it. The depth rises even when the
// transaction cannot be started, so each begin() needs its commit(), on early returns too.
bool Database::begin() {
  if (m_transactionDepth++ > 0) return true;
  QSqlDatabase db = connection();
  return db.isOpen() && db.transaction();
}

bool Database::commit() {
  // A commit() without its begin() is turned away here, which keeps the depth from falling below
  // zero and the later pairs in step.
  if (m_transactionDepth == 0) return false;
  if (--m_transactionDepth > 0) return true;
  QSqlDatabase db = connection();
  // Kept reads would pin the log's old pages.
  for (QSqlQuery& q : m_statements) q.finish();
  return db.isOpen() && db.commit();
}

QSqlQuery Database::prepared(const char* sql) {
  // Statements are prepared once per connection and kept: a scan runs the same few for every
  // entry. A copy shares the statement, so a caller must be done with it before the same
  // text is asked for again (every caller reads its rows out before calling on).
  auto it = m_statements.find(sql);
  if (it != m_statements.end()) {
    // Ends the earlier run so that the statement can be bound and run again. It may still carry
    // the values of that run, so a caller has to bind each placeholder anew.
    it->finish();
    return *it;
  }
  QSqlQuery q(connection());
  // Rows are read once, front to back: no cache of the rows already passed.
  q.setForwardOnly(true);
  // A statement that could not be prepared is returned but not kept: running it fails and reports
  // the error, and the next call prepares it afresh.
  if (q.prepare(QString::fromLatin1(sql))) m_statements.insert(sql, q);
  return q;
}

// Reads the first column to its end, which frees the statement for the next use. A failed query
// gives an empty list, just as one without rows does.
QList<int> Database::intColumn(QSqlQuery& q) {
  QList<int> out;
  if (!runQuery(q)) return out;
  while (q.next()) out.append(q.value(0).toInt());
  return out;
}

// Marks as failed each folder of the backup folder that directly holds a failed file.
// isFolderUpdated() accepts only Persisted folders, so even with an unchanged digest such a folder
// no longer counts as up to date. The states of the files stay as they are.
void Database::sanityForMountpoint(int mountpoint) {
  if (!ready || !connection().isOpen()) return;
  const qint64 start = Util::getmolvotimeofdayms();
  QSqlQuery q = prepared("SELECT DISTINCT parent FROM files WHERE mountpoint = :mp AND state = :state");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  q.bindValue(QStringLiteral(":state"), int(A::PersistedError));
  if (!q.exec()) {
    logger().warn(QStringLiteral("Unable to execute sanity query %1").arg(q.lastError().text()));
    return;
  }
  // The ids are read out in full before the first update, so that no read of the files is still
  // going on while the folders are written.
  QList<int> parents;
  while (q.next()) parents.append(q.value(0).toInt());
  begin();
  for (int p : parents) persistFolder(p, true);
  commit();
  if (parents.isEmpty())
    logger().trace(QStringLiteral("Mountpoint: %1 sane in %2ms").arg(mountpoint).arg(Util::getmolvotimeofdayms() - start));
  else
    logger().info(QStringLiteral("Reset mp: %1 folders: %2 to initial in %3ms")
                      .arg(mountpoint)
                      .arg(parents.size())
                      .arg(Util::getmolvotimeofdayms() - start));
}

// Repairs what the last run left undone: each file of the backup folder that is not Persisted,
// whether it was added, changed, removed or failed, becomes PersistedError, and so does the folder
// that holds it.
void Database::startupSanityForMountpoint(int mountpoint) {
  if (!ready || !connection().isOpen()) return;
  const qint64 start = Util::getmolvotimeofdayms();
  QSqlQuery q = prepared("SELECT parent FROM files WHERE mountpoint = :mp AND state != :state");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  q.bindValue(QStringLiteral(":state"), int(A::Persisted));
  if (!q.exec()) {
    logger().warn(QStringLiteral("Unable to execute sanity query %1").arg(q.lastError().text()));
    return;
  }
  // Asked before anything is written: an abort at this point leaves the rows untouched.
  if (shouldAbort()) return;
  int fileCount = 0;
  QSet<int> parents;
  // Files are counted row by row for the log, while the set keeps each folder once: five files in
  // two folders give a count of 5 and two folders to mark.
  while (q.next()) {
    ++fileCount;
    parents.insert(q.value(0).toInt());
  }
  q.finish();
  begin();
  // Only this backup folder: the others are repaired when they start, and may be running.
  QSqlQuery u = prepared("UPDATE files SET state = :to WHERE mountpoint = :mp AND state != :persisted");
  u.bindValue(QStringLiteral(":to"), int(A::PersistedError));
  u.bindValue(QStringLiteral(":mp"), mountpoint);
  u.bindValue(QStringLiteral(":persisted"), int(A::Persisted));
  if (!u.exec())
    logger().warn(QStringLiteral("Unable to reset %1 file-states : %2").arg(fileCount).arg(u.lastError().text()));
  for (int id : parents) {
    // Stopping halfway loses nothing. The files are PersistedError already, which the query above
    // finds again at the next start, so the folders not reached here get their turn then. The
    // commit() is still needed to balance the begin().
    if (shouldAbort()) {
      commit();
      return;
    }
    persistFolder(id, true);
  }
  commit();
  logger().info(QStringLiteral("Reset mp: %1 folders: %2 files: %3 to initial in %4ms")
                    .arg(mountpoint)
                    .arg(parents.size())
                    .arg(fileCount)
                    .arg(Util::getmolvotimeofdayms() - start));
}

// ---- folders

QString Database::GetFolderPathForID(int id) {
  QSqlQuery q = prepared("SELECT path FROM folders WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) {
    qWarning("Error getting path for folder id : %d : %s", id, q.lastError().text().toUtf8().constData());
    return QString();
  }
  return q.next() ? q.value(0).toString() : QString();
}

// Finds rows in any state, also Removed ones; updateFolder() depends on that when it takes over
// the row of a folder that came back. -1 means no row or a failed query.
int Database::GetFolderIdForPath(const QString& path) {
  QSqlQuery q = prepared("SELECT id FROM folders WHERE path = :path");
  q.bindValue(QStringLiteral(":path"), path);
  if (!q.exec()) {
    qWarning("Error getting id for folder path : %s : %s", path.toUtf8().constData(),
             q.lastError().text().toUtf8().constData());
    return -1;
  }
  return q.next() ? q.value(0).toInt() : -1;
}

// The result is not a null pointer, even for an unknown path or a failed query: it is then a
// default record, which deleteFolder() recognises by its id of -1.
Database::FolderPtr Database::folder(const QString& path) {
  QSqlQuery q = prepared(FOLDER_COLUMNS "WHERE path = :path");
  q.bindValue(QStringLiteral(":path"), path);
  if (q.exec() && q.next()) {
    auto r = folderFromRow(q);
    // Equal text, but now the record shares the caller's string instead of holding a second copy
    // of it.
    r->path = path;
    return r;
  }
  return std::make_shared<FoldersTableRecord>();
}

Database::FolderPtr Database::folder(int id) {
  QSqlQuery q = prepared(FOLDER_COLUMNS "WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  if (q.exec() && q.next()) return folderFromRow(q);
  return std::make_shared<FoldersTableRecord>();
}

// Lists the direct children only; going deeper takes one call per level and folder. An empty list
// can also mean that the query failed, which is then logged.
QList<Database::FolderPtr> Database::folders(int parent, bool includeRemoved) {
  QList<FolderPtr> out;
  QSqlQuery q = includeRemoved ? prepared(FOLDER_COLUMNS "WHERE parent = :parent")
                               : prepared(FOLDER_COLUMNS "WHERE parent = :parent AND state != :removed");
  q.bindValue(QStringLiteral(":parent"), parent);
  // The placeholder exists only in the statement that leaves removed rows out, so it is bound only
  // for that one.
  if (!includeRemoved) q.bindValue(QStringLiteral(":removed"), int(A::Removed));
  if (!runQuery(q)) {
    logger().error(QStringLiteral("Could not get folder list! (parent = %1)").arg(parent));
    return out;
  }
  while (q.next()) out.append(folderFromRow(q));
  return out;
}

// Includes the rows marked as Removed, unlike folders() without its flag.
QList<Database::FolderPtr> Database::foldersOfMountpoint(int mountpoint) {
  QList<FolderPtr> out;
  QSqlQuery q = prepared(FOLDER_COLUMNS "WHERE mountpoint = :mp");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!runQuery(q)) return out;
  while (q.next()) out.append(folderFromRow(q));
  return out;
}

// True when the folder is settled and its digest is the one stored, so that nothing in it needs a
// closer look. When there is a row, id and state are filled in even if the answer is false;
// without one they are left untouched, which lets a caller tell a changed folder from an unknown
// one by the values it put there before.
bool Database::isFolderUpdated(int mountpoint, const QString& path, const QByteArray& digest, int* id,
                               ScanManagerMessage::Action* state) {
  if (!connection().isOpen()) {
    logger().error(QStringLiteral("Database is not open!"));
    return false;
  }
  QSqlQuery q = prepared("SELECT checksum, state, id FROM folders WHERE path = :path AND mountpoint = :mp");
  q.bindValue(QStringLiteral(":path"), path);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!runQuery(q) || !q.next()) return false;
  if (id) *id = q.value(2).toInt();
  if (state) *state = A::Action(q.value(1).toInt());
  // Digests are stored as hexadecimal text, so the raw one has to be converted before the two are
  // compared. The state counts as well: a folder with the right digest but unfinished or failed
  // files is not up to date.
  return q.value(1).toInt() == A::Persisted && q.value(0).toByteArray() == digest.toHex();
}

// The top folder of a backup folder has -1 as its parent, and this is what sets it apart from a
// subfolder with the same path that belongs to another scan.
int Database::rootFolderId(const QString& path, int mountpoint) {
  QSqlQuery q = prepared("SELECT id FROM folders WHERE path = :path AND state != :removed AND parent = -1 AND "
                         "mountpoint = :mp");
  q.bindValue(QStringLiteral(":path"), path);
  q.bindValue(QStringLiteral(":removed"), int(A::Removed));
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (runQuery(q) && q.next()) return q.value(0).toInt();
  return -1;
}

// Starts as Persisted, not as Added like other folders, but without a digest, so isFolderUpdated()
// does not take it for unchanged. There is no falling back on an update here: a path that has a
// row already, even a Removed one, gives -1.
int Database::addRootFolder(const QString& path, int mountpoint) {
  if (!connection().isOpen()) return -1;
  QSqlQuery q = prepared(
      "INSERT INTO folders (path, parent, mountpoint, checksum, state) VALUES (:path, -1, :mp, NULL, :state)");
  q.bindValue(QStringLiteral(":path"), path);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  q.bindValue(QStringLiteral(":state"), int(A::Persisted));
  if (q.exec()) return q.lastInsertId().toInt();
  return -1;
}

// Returns the id of the folder's row whether it was created now or existed before; inserted tells
// which, and callers that count new folders need the difference. The state becomes Added in both
// cases, whatever the record says.
int Database::addFolder(FoldersTableRecord* record, bool* inserted) {
  if (inserted) *inserted = false;
  if (!record || !connection().isOpen()) return -1;
  QSqlQuery q = prepared(
      "INSERT INTO folders (path, parent, mountpoint, checksum, state, device) VALUES (:path, :parent, :mp, "
      ":checksum, :state, :device)");
  q.bindValue(QStringLiteral(":path"), record->path);
  q.bindValue(QStringLiteral(":parent"), record->parent);
  q.bindValue(QStringLiteral(":mp"), record->mountpoint);
  q.bindValue(QStringLiteral(":checksum"), record->checksum.isNull() ? QVariant(QVariant::ByteArray) : record->checksum);
  q.bindValue(QStringLiteral(":state"), int(A::Added));
  q.bindValue(QStringLiteral(":device"), record->device < 0 ? QVariant(QVariant::LongLong) : QVariant(record->device));
  if (q.exec()) {
    if (inserted) *inserted = true;
    return q.lastInsertId().toInt();
  }
  // The text names the constraint and the column, which separates a path that is known already
  // from real failures. The row is then taken over under its old id and inserted stays false.
  if (q.lastError().text().contains(QLatin1String("UNIQUE constraint failed: folders.path"))) return updateFolder(record);
  logger().error(QStringLiteral("Could not insert folder: %1 [%2]").arg(record->path, q.lastError().text()));
  return -1;
}

// Finds the row by its path and keeps its id, so that the files and folders that name it as their
// parent stay attached. A row marked as Removed comes back to life this way. The device is not
// written; setFolderDevice() does that.
int Database::updateFolder(FoldersTableRecord* record) {
  if (!record || !connection().isOpen()) return -1;
  const int id = GetFolderIdForPath(record->path);
  if (id == -1) return -1;
  QSqlQuery q = prepared(
      "UPDATE folders SET state = :state, checksum = :checksum, parent = :parent, mountpoint = :mp WHERE id = :id");
  q.bindValue(QStringLiteral(":state"), int(A::Added));
  q.bindValue(QStringLiteral(":checksum"), record->checksum.isNull() ? QVariant(QVariant::ByteArray) : record->checksum);
  q.bindValue(QStringLiteral(":parent"), record->parent);
  q.bindValue(QStringLiteral(":mp"), record->mountpoint);
  q.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(q)) {
    logger().warn(QStringLiteral("Could not update folder on add: %1 [%2]").arg(record->path, q.lastError().text()));
    return -1;
  }
  return id;
}

// A negative device is stored as NULL, the same form in which addFolder() writes an unknown one
// and folderFromRow() reads it.
void Database::setFolderDevice(int id, qint64 device) {
  if (!connection().isOpen()) return;
  QSqlQuery q = prepared("UPDATE folders SET device = :device WHERE id = :id");
  q.bindValue(QStringLiteral(":device"), device < 0 ? QVariant(QVariant::LongLong) : QVariant(device));
  q.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not note the device of folder %1").arg(id));
}

void Database::renameFolder(int id, const QString& from, const QString& to) {
  // An empty old name would be harmful, not just useless: the prefix would be a lone slash, which
  // each absolute path begins with, and all of them would be renamed.
  if (!connection().isOpen() || from.isEmpty() || to.isEmpty()) return;
  begin();
  QSqlQuery self = prepared("UPDATE folders SET path = :to WHERE id = :id");
  self.bindValue(QStringLiteral(":to"), to);
  self.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(self)) logger().error(QStringLiteral("Could not rename folder %1 to %2").arg(from, to));
  // What lies below takes the new name too; compared by prefix, not by a pattern. SQLite
  // counts a text's characters, not its UTF-16 units.
  const QString below = from + QLatin1Char('/');
  const int fromChars = from.toUcs4().size();
  for (const char* sql : {"UPDATE folders SET path = :to || substr(path, :cut) WHERE substr(path, 1, :n) = :below",
                          "UPDATE files SET path = :to || substr(path, :cut) WHERE substr(path, 1, :n) = :below"}) {
    QSqlQuery q = prepared(sql);
    q.bindValue(QStringLiteral(":to"), to);
    // substr() counts from 1. Renaming /a/b to /a/c gives fromChars 4, so the first 5 characters
    // are compared with /a/b/ and the rest is taken from character 5: /a/b/x keeps /x and becomes
    // /a/c/x, while /a/bc does not match. A character outside the basic plane is 2 units in a
    // QString but 1 here.
    q.bindValue(QStringLiteral(":cut"), fromChars + 1);
    q.bindValue(QStringLiteral(":n"), fromChars + 1);
    q.bindValue(QStringLiteral(":below"), below);
    if (!runQuery(q)) logger().error(QStringLiteral("Could not rename what lies below %1").arg(from));
  }
  commit();
}

// Paths are unique: when another row already has the new name the update fails, the file keeps its
// old one and the error is logged.
void Database::renameFile(int id, const QString& to) {
  if (!connection().isOpen()) return;
  QSqlQuery q = prepared("UPDATE files SET path = :to WHERE id = :id");
  q.bindValue(QStringLiteral(":to"), to);
  q.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not rename file %1 to %2").arg(id).arg(to));
}

// Notes the change time alone. The state is not touched, so the file is not offered for upload
// because of it.
void Database::setFileChanged(int id, qint64 changed) {
  if (!connection().isOpen()) return;
  QSqlQuery q = prepared("UPDATE files SET changed = :changed WHERE id = :id");
  q.bindValue(QStringLiteral(":changed"), changed);
  q.bindValue(QStringLiteral(":id"), id);
  runQuery(q);
}

// Ends the work on a folder by its state alone; the digest that updateFolderChecksumById() stored
// before is kept and counts from now on, provided there were no errors.
void Database::persistFolder(int id, bool withErrors) {
  changeFolderState(id, withErrors ? A::PersistedError : A::Persisted);
}

void Database::changeFolderState(int id, ScanManagerMessage::Action state) {
  if (!connection().isOpen()) return;
  QSqlQuery q = prepared("UPDATE folders SET state = :state WHERE id = :id");
  q.bindValue(QStringLiteral(":state"), int(state));
  q.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(q))
    logger().error(
        QStringLiteral("Could not change state of folder: %1 to %2 [%3]").arg(id).arg(int(state)).arg(q.lastError().text()));
}

// Stores the new digest but leaves the folder as Updated. Only a later persistFolder() without
// errors makes isFolderUpdated() accept it, so a scan that breaks off in between does not pass for
// a finished one.
void Database::updateFolderChecksumById(const QByteArray& digest, int id) {
  QSqlQuery q = prepared("UPDATE folders SET checksum = :checksum, state = :state WHERE id = :id");
  q.bindValue(QStringLiteral(":checksum"), digest.toHex());
  q.bindValue(QStringLiteral(":state"), int(A::Updated));
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) logger().error(QStringLiteral("Error running update_checksum : %1").arg(q.lastError().text()));
}

void Database::clearFolderChecksum(int id) {
  QSqlQuery q = prepared("UPDATE folders SET checksum = :checksum WHERE id = :id");
  q.bindValue(QStringLiteral(":checksum"), QByteArray(""));
  q.bindValue(QStringLiteral(":id"), id);
  runQuery(q);
}

// Marks a folder and what lies below it as Removed, level by level, and adds up what that takes
// away. Files whose upload was still to be finished are also listed, for the caller to cancel:
// with one Persisted file of 10 bytes and one Added file of 5 the totals are 2 files and 15 bytes,
// the cancelled part 1 file and 5 bytes.
Database::DeleteFolderResult Database::deleteFolder(int id) {
  DeleteFolderResult r;
  if (!connection().isOpen()) {
    logger().error(QStringLiteral("Database is not open!"));
    return r;
  }
  begin();
  QList<int> queue{id};
  while (!queue.isEmpty()) {
    const int f = queue.takeFirst();
    // Both reads come before the updates: they leave Removed rows out, so after the updates they
    // would find nothing. Leaving those out also keeps what was removed earlier from being counted
    // again.
    QSqlQuery c = prepared("SELECT id FROM folders WHERE parent = :p AND state != :removed");
    c.bindValue(QStringLiteral(":p"), f);
    c.bindValue(QStringLiteral(":removed"), int(A::Removed));
    queue += intColumn(c);
    QSqlQuery fq = prepared("SELECT id, size, state FROM files WHERE parent = :p AND state != :removed");
    fq.bindValue(QStringLiteral(":p"), f);
    fq.bindValue(QStringLiteral(":removed"), int(A::Removed));
    if (runQuery(fq)) {
      while (fq.next()) {
        const int st = fq.value(2).toInt();
        const qint64 size = fq.value(1).toLongLong();
        r.totalFiles += 1;
        r.totalBytes += size;
        // Added and Updated mean that the upload has not been confirmed yet. A Persisted or failed
        // file has nothing under way and counts in the totals only.
        if (st == A::Added || st == A::Updated) {
          r.cancelFileIds.append(fq.value(0).toInt());
          r.cancelledFiles += 1;
          r.cancelledBytes += size;
        }
      }
    }
    QSqlQuery uf = prepared("UPDATE files SET state = :removed WHERE parent = :p");
    uf.bindValue(QStringLiteral(":removed"), int(A::Removed));
    uf.bindValue(QStringLiteral(":p"), f);
    uf.exec();
    // The children are marked here and once more when their own turn comes. The second time
    // changes nothing, and they are in the queue already, so marking them early does not hide them
    // from the walk.
    QSqlQuery ud = prepared("UPDATE folders SET state = :removed WHERE parent = :p");
    ud.bindValue(QStringLiteral(":removed"), int(A::Removed));
    ud.bindValue(QStringLiteral(":p"), f);
    ud.exec();
    QSqlQuery self = prepared("UPDATE folders SET state = :removed WHERE id = :id");
    self.bindValue(QStringLiteral(":removed"), int(A::Removed));
    self.bindValue(QStringLiteral(":id"), f);
    if (!self.exec() && folder(f)->id != -1) logger().error(QStringLiteral("Could not delete folder id: %1").arg(f));
  }
  commit();
  return r;
}

void Database::undeleteFolder(int id) {
  if (!connection().isOpen()) {
    logger().error(QStringLiteral("Database is not open!"));
    return;
  }
  // The service refused the removal: what is below may never have been uploaded, so the
  // files count as failed and the folders lose their digest; the next scan offers them again.
  begin();
  QList<int> queue{id};
  while (!queue.isEmpty()) {
    const int f = queue.takeFirst();
    // Follows only the children that a removal or a cancelled transfer has marked. A subfolder in
    // another state was not part of it and keeps its state and digest, with all that lies below
    // it.
    QSqlQuery c = prepared("SELECT id FROM folders WHERE parent = :p AND state IN (:a, :b, :c)");
    c.bindValue(QStringLiteral(":p"), f);
    c.bindValue(QStringLiteral(":a"), int(A::Removed));
    c.bindValue(QStringLiteral(":b"), int(A::CancelUpdate));
    c.bindValue(QStringLiteral(":c"), int(A::CancelUpload));
    queue += intColumn(c);
    // Takes in each file of the folder, without regard to its state: one that had been uploaded
    // long ago is checked again as well.
    QSqlQuery uf = prepared("UPDATE files SET state = :s WHERE parent = :p");
    uf.bindValue(QStringLiteral(":s"), int(A::PersistedError));
    uf.bindValue(QStringLiteral(":p"), f);
    uf.exec();
    QSqlQuery self = prepared("UPDATE folders SET state = :s, checksum = :checksum WHERE id = :id");
    self.bindValue(QStringLiteral(":s"), int(A::PersistedError));
    self.bindValue(QStringLiteral(":checksum"), QByteArray(""));
    self.bindValue(QStringLiteral(":id"), f);
    if (!self.exec() && folder(f)->id != -1) logger().error(QStringLiteral("Could not restore folder id: %1").arg(f));
  }
  commit();
}

// Drops the rows for good. Unlike deleteFolder() it also follows children that are marked as
// Removed, since these would otherwise stay behind with a parent that no longer exists.
void Database::removeFolder(int id) {
  if (!connection().isOpen()) return;
  QList<int> queue{id}, all{id};
  while (!queue.isEmpty()) {
    const int f = queue.takeFirst();
    QSqlQuery c = prepared("SELECT id FROM folders WHERE parent = :p");
    c.bindValue(QStringLiteral(":p"), f);
    const QList<int> kids = intColumn(c);
    queue += kids;
    all += kids;
  }
  begin();
  // The list was filled level by level, so going backwards deletes the deepest folders first: with
  // 1 holding 2 and 3, and 2 holding 4, the list is 1, 2, 3, 4 and the rows go in the order 4, 3,
  // 2, 1.
  for (int i = all.size() - 1; i >= 0; --i) {
    QSqlQuery d = prepared("DELETE FROM folders WHERE id = :id");
    d.bindValue(QStringLiteral(":id"), all[i]);
    if (!runQuery(d)) {
      logger().error(QStringLiteral("Error running removeFolder : %1").arg(d.lastError().text()));
      // A folder row that cannot be deleted causes the folder journal to be set aside beside the
      // database; the loop then goes on with the remaining rows.
      preserveJournal(FoldersJournal);
    }
    QSqlQuery df = prepared("DELETE FROM files WHERE parent = :p");
    df.bindValue(QStringLiteral(":p"), all[i]);
    if (!runQuery(df)) logger().error(QStringLiteral("Error running removeFiles : %1").arg(df.lastError().text()));
  }
  commit();
}

// Covers the folder rows only. The files of the backup folder have a call of their own,
// deleteFromFilesByMountpoint().
void Database::deleteFromFoldersByMountpoint(int mountpoint) {
  QSqlQuery q = prepared("DELETE FROM folders WHERE mountpoint = :mp");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  runQuery(q);
}

void Database::updateFolderStateByStateAndMountpoint(int fromState, int toState, int mountpoint) {
  QSqlQuery q = prepared("UPDATE folders SET state = :to WHERE state = :from AND mountpoint = :mp");
  q.bindValue(QStringLiteral(":to"), toState);
  q.bindValue(QStringLiteral(":from"), fromState);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not delete pending removals from mountpoint: %1").arg(mountpoint));
}

// Finds the parents through their children's Removed state, so it has to run before those rows are
// given another state or deleted; afterwards it would match nothing. The parents' own states stay
// as they are.
void Database::unsettleParentsOfRemovedFolders(int mountpoint) {
  QSqlQuery q = prepared(
      "UPDATE folders SET checksum = :c WHERE id IN "
      "(SELECT parent FROM folders WHERE mountpoint = :mp AND state = :removed)");
  q.bindValue(QStringLiteral(":c"), QByteArray(""));
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  q.bindValue(QStringLiteral(":removed"), int(A::Removed));
  if (!runQuery(q)) logger().error(QStringLiteral("Could not unsettle folders of pending removals: %1").arg(mountpoint));
}

// The target state comes first and the source state later, the other way round than in
// updateFolderStateByStateAndMountpoint(). Both are plain ints, so the compiler does not notice
// when they are swapped.
void Database::updateFolderStateAndChecksumByStateAndMountpoint(int toState, const QByteArray& checksum, int fromState,
                                                                int mountpoint) {
  QSqlQuery q = prepared("UPDATE folders SET state = :to, checksum = :c WHERE state = :from AND mountpoint = :mp");
  q.bindValue(QStringLiteral(":to"), toState);
  q.bindValue(QStringLiteral(":c"), checksum.isNull() ? QVariant(QVariant::ByteArray) : checksum);
  q.bindValue(QStringLiteral(":from"), fromState);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not delete pending updates from mountpoint: %1").arg(mountpoint));
}

// ---- files

QList<Database::FilePtr> Database::files(int parent, bool includeRemoved) {
  QList<FilePtr> out;
  if (!connection().isOpen()) return out;
  QSqlQuery q;
  // -1 does not mean the top folder here: it asks for the files of all folders in all backup
  // folders. The files of a top folder are found by the id of its row.
  if (parent == -1)
    q = includeRemoved ? prepared(FILE_COLUMNS) : prepared(FILE_COLUMNS "WHERE state != :removed");
  else
    q = includeRemoved ? prepared(FILE_COLUMNS "WHERE parent = :parent")
                       : prepared(FILE_COLUMNS "WHERE parent = :parent AND state != :removed");
  if (parent != -1) q.bindValue(QStringLiteral(":parent"), parent);
  if (!includeRemoved) q.bindValue(QStringLiteral(":removed"), int(A::Removed));
  if (!runQuery(q)) {
    logger().error(QStringLiteral("Could not get file list! (parent = %1, includeRemoved = %2)")
                       .arg(parent)
                       .arg(includeRemoved ? 1 : 0));
    return out;
  }
  while (q.next()) out.append(fileFromRow(q));
  return out;
}

QList<Database::FilePtr> Database::filesOfMountpoint(int mountpoint, bool includeRemoved) {
  QList<FilePtr> out;
  QSqlQuery q = includeRemoved ? prepared(FILE_COLUMNS "WHERE mountpoint = :mp")
                               : prepared(FILE_COLUMNS "WHERE mountpoint = :mp AND state != :removed");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!includeRemoved) q.bindValue(QStringLiteral(":removed"), int(A::Removed));
  if (!runQuery(q)) return out;
  while (q.next()) out.append(fileFromRow(q));
  return out;
}

// Like folder(), gives a default record instead of a null pointer when there is no such row or the
// query fails.
Database::FilePtr Database::file(int id) {
  QSqlQuery q = prepared(FILE_COLUMNS "WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  if (connection().isOpen() && runQuery(q) && q.next()) return fileFromRow(q);
  return std::make_shared<FilesTableRecord>();
}

// With a parent of -1 the path alone decides. As paths are unique this finds at most one row; a
// real parent only adds the condition that the file lies in that folder.
Database::FilePtr Database::GetFileFromPath(const QString& path, int parent) {
  QSqlQuery q = parent == -1 ? prepared(FILE_COLUMNS "WHERE path = :path")
                             : prepared(FILE_COLUMNS "WHERE path = :path AND parent = :p");
  q.bindValue(QStringLiteral(":path"), path);
  if (parent != -1) q.bindValue(QStringLiteral(":p"), parent);
  if (!q.exec()) {
    logger().warn(QStringLiteral("Error getting file for path %1").arg(q.lastError().text()));
    return std::make_shared<FilesTableRecord>();
  }
  if (q.next()) return fileFromRow(q);
  return std::make_shared<FilesTableRecord>();
}

// Returns the id of the new row or of the one that already had this path, and -1 when neither
// could be had.
int Database::addFile(FilesTableRecord* record) {
  if (!record || !connection().isOpen()) return -1;
  return insertOrUpdateFile(*record);
}

// Gives each record's id at the same position in the result, with -1 for one that could not be
// stored. Callers can therefore match ids to records by index even after failures in between.
QVector<int> Database::addFiles(const FilesTableRecord* records, int count) {
  QVector<int> ids(count, -1);
  if (count <= 0 || !connection().isOpen()) return ids;
  // A first scan adds every file: by up to 32 rows a statement, each statement's own work
  // (cursors, the id counter's row, its end) is shared by its rows.
  int at = 0;
  // Goes through the statement sizes from the largest down, each a power of two: 45 files take one
  // statement of 32 rows, then 8, 4 and 1. The size of one row comes last, so nothing is left
  // over.
  for (int log2 = kRowInserts - 1; log2 >= 0 && at < count; --log2) {
    const int rows = 1 << log2;
    while (count - at >= rows) {
      const int added = insertFileRows(records + at, log2, ids.data() + at);
      // The rest of a statement that stopped at a row of its own: one by one.
      for (int i = at + added; i < at + rows; ++i) ids[i] = insertOrUpdateFile(records[i]);
      at += rows;
    }
  }
  return ids;
}

sqlite3* Database::handle() { return MDao::sqliteHandle(connection()); }

// Keeps one statement for each size and prepares it when it is first needed. The local name is a
// reference into the array, so preparing fills the kept slot directly. The checksum is not among
// the columns: it stays NULL until persistFile() stores one.
sqlite3_stmt* Database::rowInsert(int log2Rows) {
  sqlite3_stmt*& statement = m_rowInserts[log2Rows];
  if (statement) return statement;
  sqlite3* db = handle();
  if (!db) return nullptr;
  QByteArray sql(
      "INSERT OR FAIL INTO files (path, parent, size, modified, created, state, mountpoint, changed) VALUES ");
  // Appends one group of eight placeholders per row, 1 << log2Rows groups in all. Their order has
  // to match the column list above and the binding in insertFileRows().
  for (int i = 0; i < (1 << log2Rows); ++i) sql += i == 0 ? "(?, ?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?, ?)";
  if (sqlite3_prepare_v3(db, sql.constData(), sql.size() + 1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
      SQLITE_OK) {
    logger().error(QStringLiteral("Unable to prepare the file insert: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
    // Leaves the slot empty after a failure, so that the next call tries to prepare the statement
    // again.
    statement = nullptr;
  }
  return statement;
}

// Stores the records as one statement and returns how many got in, counted from the front; only
// those have their ids filled in. A full success reports SQLITE_DONE through error, and a path
// that exists already SQLITE_CONSTRAINT_UNIQUE, which is how insertOrUpdateFile() knows when to
// take over a row. The rows start as Added, whatever state the records carry.
int Database::insertFileRows(const FilesTableRecord* records, int log2Rows, int* ids, int* error) {
  if (error) *error = SQLITE_ERROR;
  sqlite3_stmt* statement = rowInsert(log2Rows);
  if (!statement) return 0;
  const int rows = 1 << log2Rows;
  // Placeholders count from 1 and run on across the rows: with eight to a row, the first takes 1
  // to 8 and the third starts at 17.
  int column = 1;
  for (int i = 0; i < rows; ++i) {
    const FilesTableRecord& r = records[i];
    // Each row passes a buffer of its own, because the paths of all rows are bound together before
    // the one step that runs the statement.
    MDao::bindText(statement, column++, r.path, &m_rowPaths[size_t(i)]);
    sqlite3_bind_int64(statement, column++, r.parent);
    sqlite3_bind_int64(statement, column++, r.size);
    sqlite3_bind_int64(statement, column++, r.modified);
    sqlite3_bind_int64(statement, column++, r.created);
    sqlite3_bind_int64(statement, column++, int(A::Added));
    sqlite3_bind_int64(statement, column++, r.mountpoint);
    sqlite3_bind_int64(statement, column++, r.changed);
  }
  sqlite3* db = sqlite3_db_handle(statement);
  // The result of the step may say no more than that some constraint failed; the extended code
  // says that it was a UNIQUE one, which alone is treated as an existing path.
  const int code = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_DONE : sqlite3_extended_errcode(db);
  // A statement that stops at a row whose path has a row already keeps the rows before it
  // (OR FAIL: no statement journal to write); other failures may undo the transaction.
  int added = 0;
  // When a statement of 8 rows stops at its fifth, sqlite3_changes() reports 4 and the caller goes
  // on with the fifth. One row has failed, so the number cannot reach rows. Outside a transaction
  // none are counted as added, and addFiles() then takes each row by itself.
  if (code == SQLITE_DONE)
    added = rows;
  else if (code == SQLITE_CONSTRAINT_UNIQUE && !sqlite3_get_autocommit(db))
    added = qBound(0, sqlite3_changes(db), rows - 1);
  // The rows of one statement take consecutive ids in their order: the table's ids only grow.
  const sqlite3_int64 last = sqlite3_last_insert_rowid(db);
  // With 4 rows added and a last id of 108 the first record gets 108 - 4 + 1 = 105 and the others
  // 106 to 108.
  for (int i = 0; i < added; ++i) ids[i] = int(last - added + 1 + i);
  if (code != SQLITE_DONE && code != SQLITE_CONSTRAINT_UNIQUE)
    logger().error(QStringLiteral("Could not insert files from %1 [%2]")
                       .arg(records[0].path, QString::fromUtf8(sqlite3_errmsg(db))));
  // Comes after the count, the last id and the error text have been read, since later calls on the
  // connection can change them. The statement is kept, so it is made ready for its next use and
  // lets go of this call's values.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_DONE && added > 0) {
    // A stopped statement leaves the id counter behind its rows: moved on, so that no id is
    // ever given twice.
    QSqlQuery q = prepared("UPDATE sqlite_sequence SET seq = :last WHERE name = 'files' AND seq < :below");
    q.bindValue(QStringLiteral(":last"), qint64(last));
    // The condition lets the counter only rise: one that already stands at the last id or beyond
    // is left alone.
    q.bindValue(QStringLiteral(":below"), qint64(last));
    runQuery(q);
  }
  if (error) *error = code;
  return added;
}

// Tries a plain insert first, as new files are the common case in a first scan, and looks for an
// existing row only when the insert was refused because of its path.
int Database::insertOrUpdateFile(const FilesTableRecord& record) {
  int id = -1;
  int code = SQLITE_ERROR;
  if (insertFileRows(&record, 0, &id, &code) == 1) return id;
  if (code != SQLITE_CONSTRAINT_UNIQUE) return -1;
  // Its row is there already (an earlier scan's that this one did not see): taken over as
  // changed, so that it is offered again.
  FilePtr existing = GetFileFromPath(record.path, -1);
  if (existing->id == -1) return -1;
  // Only the id and the path are carried over. The size, times and checksum written are a new
  // record's defaults, not those of the record passed in, and the existing row keeps its parent
  // and backup folder.
  auto fresh = std::make_shared<FilesTableRecord>();
  fresh->id = existing->id;
  fresh->path = existing->path;
  updateFileRecord(fresh);
  logger().debug(QStringLiteral("update instead of insert : %1").arg(record.path));
  return existing->id;
}

// Has to run before the connection closes. Finalizing an empty slot does nothing, so sizes that
// were never used need no test, and the cleared slots make rowInsert() prepare anew on the next
// connection.
void Database::finalizeRowInserts() {
  for (sqlite3_stmt*& statement : m_rowInserts) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
}

// Sets the state to Updated whatever the record carries, which marks the file as one still to be
// uploaded. The path is used for the error message only; renameFile() changes it.
void Database::updateFileRecord(const FilePtr& record) {
  if (!record || !connection().isOpen()) return;
  QSqlQuery q = prepared(
      "UPDATE files SET size = :size, modified = :modified, created = :created, checksum = :checksum, state = "
      ":state, changed = :changed WHERE id = :id");
  q.bindValue(QStringLiteral(":size"), record->size);
  q.bindValue(QStringLiteral(":changed"), record->changed);
  q.bindValue(QStringLiteral(":modified"), record->modified);
  q.bindValue(QStringLiteral(":created"), record->created);
  q.bindValue(QStringLiteral(":checksum"), record->checksum);
  q.bindValue(QStringLiteral(":state"), int(A::Updated));
  q.bindValue(QStringLiteral(":id"), record->id);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not update file %1: %2").arg(record->path, q.lastError().text()));
}

// Corrects the figures of a file without a change of state or checksum, so it does not by itself
// lead to an upload.
void Database::updateFileSizeCreatedAndModified(int id, qint64 size, uint created, uint modified) {
  QSqlQuery q = prepared("UPDATE files SET size = :size, created = :created, modified = :modified WHERE id = :id");
  q.bindValue(QStringLiteral(":size"), size);
  q.bindValue(QStringLiteral(":created"), created);
  q.bindValue(QStringLiteral(":modified"), modified);
  q.bindValue(QStringLiteral(":id"), id);
  runQuery(q);
}

// Records the end of an upload. The checksum is stored in the failed case too, so what the caller
// passes then replaces the earlier one.
void Database::persistFile(int id, const QString& checksum, bool error) {
  if (!connection().isOpen()) return;
  const int state = error ? A::PersistedError : A::Persisted;
  QSqlQuery q = prepared("UPDATE files SET state = :state, checksum = :checksum WHERE id = :id");
  q.bindValue(QStringLiteral(":state"), state);
  q.bindValue(QStringLiteral(":checksum"), checksum);
  q.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not change state of file: %1 -- %2").arg(id).arg(state));
}

// The state to store is taken from the record, so the caller has to set it there before the call.
void Database::cancelFileUpload(const FilePtr& record) {
  if (!record || !connection().isOpen()) return;
  QSqlQuery q = prepared("UPDATE files SET state = :state WHERE id = :id");
  q.bindValue(QStringLiteral(":state"), record->state);
  q.bindValue(QStringLiteral(":id"), record->id);
  if (!runQuery(q))
    logger().error(QStringLiteral("Could not cancel file upload %1: %2").arg(record->path, q.lastError().text()));
}

// Leaves the row in place as Removed; removeFile() deletes it. Until then the path stays taken,
// and a file that comes back under it is handled by insertOrUpdateFile().
void Database::deleteFile(int id) {
  if (!connection().isOpen()) return;
  QSqlQuery q = prepared("UPDATE files SET state = :state WHERE id = :id");
  q.bindValue(QStringLiteral(":state"), int(A::Removed));
  q.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not delete file %1: %2").arg(id).arg(q.lastError().text()));
}

void Database::removeFile(int id) {
  if (!connection().isOpen()) return;
  QSqlQuery q = prepared("DELETE FROM files WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not remove file %1: %2").arg(id).arg(q.lastError().text()));
}

// True only when a row was really deleted; an unknown id gives false although the statement itself
// succeeded.
bool Database::resetFile(int id) {
  QSqlQuery q = prepared("DELETE FROM files WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) {
    qWarning("Error resetting : %s", q.lastError().text().toUtf8().constData());
    return false;
  }
  return q.numRowsAffected() == 1;
}

// Makes one file count as failed and takes away the digest of the folder that holds it, because a
// folder that still passed as unchanged would keep the file from being looked at. A path without a
// row is reported as NotAvailiable, apart from database errors.
Error Database::resetPath(const QString& path) {
  if (!connection().isOpen()) return Error(Error::DatabaseError, QStringLiteral("Not open"));
  QSqlQuery q = prepared("SELECT parent FROM files WHERE path = :path");
  q.bindValue(QStringLiteral(":path"), path);
  if (!q.exec()) return Error(Error::DatabaseError, q.lastError().text());
  if (!q.next()) return Error(Error::NotAvailiable, QStringLiteral("Could not find parent of file to reset"));
  const int parent = q.value(0).toInt();
  // The read is ended before the same table is written below.
  q.finish();
  QSqlQuery u = prepared("UPDATE files SET state = :state, size = 0, checksum = :c WHERE path = :path");
  u.bindValue(QStringLiteral(":state"), int(A::PersistedError));
  u.bindValue(QStringLiteral(":c"), QString(QLatin1String("")));
  u.bindValue(QStringLiteral(":path"), path);
  if (!u.exec()) return Error(Error::DatabaseError, u.lastError().text());
  QSqlQuery f = prepared("UPDATE folders SET checksum = :c WHERE id = :id");
  f.bindValue(QStringLiteral(":c"), QByteArray(""));
  f.bindValue(QStringLiteral(":id"), parent);
  if (!f.exec()) return Error(Error::DatabaseError, f.lastError().text());
  return Error();
}

// Deletes the file rows in any state. The folder rows stay until deleteFromFoldersByMountpoint()
// is called.
void Database::deleteFromFilesByMountpoint(int mountpoint) {
  QSqlQuery q = prepared("DELETE FROM files WHERE mountpoint = :mp");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  runQuery(q);
}

void Database::deleteFromFilesByStateAndMountpoint(int state, int mountpoint) {
  QSqlQuery q = prepared("DELETE FROM files WHERE state = :s AND mountpoint = :mp");
  q.bindValue(QStringLiteral(":s"), state);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not delete pending additions from mountpoint: %1").arg(mountpoint));
}

void Database::updateFileStateByStateAndMountpoint(int fromState, int toState, int mountpoint) {
  QSqlQuery q = prepared("UPDATE files SET state = :to WHERE state = :from AND mountpoint = :mp");
  q.bindValue(QStringLiteral(":to"), toState);
  q.bindValue(QStringLiteral(":from"), fromState);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not delete pending removals from mountpoint: %1").arg(mountpoint));
}

// Here too the target state comes first and the source state third, with the size between them:
// three ints in a row that the compiler cannot tell apart.
void Database::updateFileStateAndSizeByStateAndMountpoint(int toState, int size, int fromState, int mountpoint) {
  QSqlQuery q = prepared("UPDATE files SET state = :to, size = :size WHERE state = :from AND mountpoint = :mp");
  q.bindValue(QStringLiteral(":to"), toState);
  q.bindValue(QStringLiteral(":size"), size);
  q.bindValue(QStringLiteral(":from"), fromState);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!runQuery(q)) logger().error(QStringLiteral("Could not delete pending updates from mountpoint: %1").arg(mountpoint));
}

// Several files may have the same content; the query sets no order, so any one of their paths may
// be returned. The state is not looked at, so it can also be the path of a file marked as Removed.
QString Database::pathForChecksum(const QString& checksum) {
  QSqlQuery q = prepared("SELECT path FROM files WHERE checksum = :c");
  q.bindValue(QStringLiteral(":c"), checksum);
  if (runQuery(q) && q.next()) return q.value(0).toString();
  return QString();
}

// Counts whatever is not Removed, failed and pending files included. SUM over no rows is NULL in
// SQL, hence the COALESCE to 0. The top folder is counted among the folders.
Database::Statistics Database::statistics(int mountpoint) {
  Statistics s;
  QSqlQuery q = prepared("SELECT COUNT(*), COALESCE(SUM(size), 0) FROM files WHERE mountpoint = :mp AND state != :r");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  q.bindValue(QStringLiteral(":r"), int(A::Removed));
  if (runQuery(q) && q.next()) {
    s.files = q.value(0).toULongLong();
    s.bytes = q.value(1).toULongLong();
  }
  QSqlQuery f = prepared("SELECT COUNT(*) FROM folders WHERE mountpoint = :mp AND state != :r");
  f.bindValue(QStringLiteral(":mp"), mountpoint);
  f.bindValue(QStringLiteral(":r"), int(A::Removed));
  if (runQuery(f) && f.next()) s.folders = f.value(0).toULongLong();
  return s;
}

// Takes the columns by name and skips those that the query did not select; their members keep
// their defaults, so a query may leave some out.
Database::ConfirmFile::ConfirmFile(const QSqlRecord& record) {
  if (record.contains(QStringLiteral("id"))) id = record.value(QStringLiteral("id")).toInt();
  if (record.contains(QStringLiteral("path"))) path = record.value(QStringLiteral("path")).toString();
  if (record.contains(QStringLiteral("checksum"))) checksum = record.value(QStringLiteral("checksum")).toString();
  if (record.contains(QStringLiteral("size"))) size = record.value(QStringLiteral("size")).toLongLong();
}

int Database::GetParentForFile(int id) {
  QSqlQuery q = prepared("SELECT parent FROM files WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) {
    logger().warn(QStringLiteral("Error getting parent of file %1").arg(q.lastError().text()));
    return -1;
  }
  return q.next() ? q.value(0).toInt() : -1;
}

QString Database::GetFilePathForID(int id) {
  QSqlQuery q = prepared("SELECT path FROM files WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) {
    qWarning("Error getting path for file id : %d : %s", id, qPrintable(q.lastError().text()));
    return QString();
  }
  return q.next() ? q.value(0).toString() : QString();
}

// Counts the rows in all states, so the number can be higher than that of statistics(), which
// leaves the Removed ones out. -1 tells a failed query from an empty backup folder.
int Database::GetCountForMountpoint(int mountpoint) {
  QSqlQuery q = prepared("SELECT COUNT(*) FROM files WHERE mountpoint = :mp");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  if (!q.exec()) {
    qWarning("Error counting : %s", qPrintable(q.lastError().text()));
    return -1;
  }
  return q.next() ? q.value(0).toInt() : -1;
}

namespace {
// Returns the same empty list for a failed query as for one without rows; the failure shows in the
// log only.
QList<Database::ConfirmFile> confirmFiles(QSqlQuery& q) {
  QList<Database::ConfirmFile> out;
  if (!q.exec()) {
    qWarning("Error listing : %s", qPrintable(q.lastError().text()));
    return out;
  }
  while (q.next()) out.append(Database::ConfirmFile(q.record()));
  return out;
}
}  // namespace

QList<Database::ConfirmFile> Database::GetFilesForMountpoint(int mountpoint) {
  QSqlQuery q = prepared("SELECT id, checksum, path, size FROM files WHERE mountpoint = :mp");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  return confirmFiles(q);
}

// Reads a backup folder page by page: the last id of one page is the fromId of the next. With the
// ids 1, 2, 5, 9 and max 2, starting at 0 gives 1 and 2, then 2 gives 5 and 9, and 9 gives an
// empty page as the end. Since it goes by id and not by offset, rows deleted in between do not
// make it skip others.
QList<Database::ConfirmFile> Database::GetFilesForMountpoint(int mountpoint, int fromId, int max) {
  QSqlQuery q = prepared(
      "SELECT id, checksum, path, size FROM files WHERE mountpoint = :mp AND id > :from ORDER BY id LIMIT :max");
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  q.bindValue(QStringLiteral(":from"), fromId);
  q.bindValue(QStringLiteral(":max"), max);
  return confirmFiles(q);
}

// The query comes back before its first row, so the caller has to call next(), which is false for
// an unknown id or after a failure. It shares the kept statement: it has to be read before this
// method is called again.
QSqlQuery Database::selectFileState(int id) {
  QSqlQuery q = prepared("SELECT state FROM files WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  runQuery(q);
  return q;
}

QSqlQuery Database::selectFileSizeAndState(int id) {
  QSqlQuery q = prepared("SELECT size, state FROM files WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  runQuery(q);
  return q;
}

// State comes first and size second here, the reverse of selectFileSizeAndState(); callers that
// read by position must not mix the two up.
QSqlQuery Database::selectFileSizeStateAndMountpoint(int id) {
  QSqlQuery q = prepared("SELECT state, size, mountpoint FROM files WHERE id = :id");
  q.bindValue(QStringLiteral(":id"), id);
  runQuery(q);
  return q;
}

// Gives the files that the scan should expect on the disk, so those removed or with a cancelled
// transfer are left out. The columns are read by position, and their order is part of what callers
// rely on.
QSqlQuery Database::selectFilesByParentId(int parent) {
  QSqlQuery q = prepared(
      "SELECT path, size, modified, created, id, state FROM files WHERE parent = :p AND state != :removed AND "
      "state != :cancelUpdate AND state != :cancelUpload");
  q.bindValue(QStringLiteral(":p"), parent);
  q.bindValue(QStringLiteral(":removed"), int(A::Removed));
  q.bindValue(QStringLiteral(":cancelUpdate"), int(A::CancelUpdate));
  q.bindValue(QStringLiteral(":cancelUpload"), int(A::CancelUpload));
  runQuery(q);
  return q;
}

// Leaves out folders that were removed or cancelled, so that to the caller they look the same as
// unknown ones. isFolderUpdated() asks about the same path and backup folder but finds such rows
// too.
QSqlQuery Database::selectChecksum(const QString& path, int mountpoint) {
  QSqlQuery q = prepared(
      "SELECT checksum, id, state FROM folders WHERE path = :path AND mountpoint = :mp AND state != :removed AND "
      "state != :cancelUpdate AND state != :cancelUpload");
  q.bindValue(QStringLiteral(":path"), path);
  q.bindValue(QStringLiteral(":mp"), mountpoint);
  q.bindValue(QStringLiteral(":removed"), int(A::Removed));
  q.bindValue(QStringLiteral(":cancelUpdate"), int(A::CancelUpdate));
  q.bindValue(QStringLiteral(":cancelUpload"), int(A::CancelUpload));
  if (!runQuery(q)) logger().error(QStringLiteral("Error running query_checksum : %1").arg(q.lastError().text()));
  return q;
}

// Adds up the files directly in the folder, not those in its subfolders, and counts the rows in
// any state. An unknown folder gives 0, and so does one without files, where the sum is NULL.
quint64 Database::calculateFolderSize(const QString& path) {
  QSqlQuery f = prepared("SELECT id FROM folders WHERE path = :path");
  f.bindValue(QStringLiteral(":path"), path);
  if (!runQuery(f) || !f.next()) return 0;
  const int id = f.value(0).toInt();
  QSqlQuery q = prepared("SELECT SUM(size) FROM files WHERE parent = :p");
  q.bindValue(QStringLiteral(":p"), id);
  if (!runQuery(q) || !q.next()) return 0;
  return q.value(0).toULongLong();
}

// Files and folders that are not Removed, without the top folder, which stands for the backup
// folder itself: 10 files and 3 folders give 12. The test keeps the unsigned count from wrapping
// when there is no folder row at all.
int Database::liveRows(int mountpoint) {
  const Statistics s = statistics(mountpoint);
  return int(s.files + (s.folders > 0 ? s.folders - 1 : 0));
}

}  // namespace Scan
