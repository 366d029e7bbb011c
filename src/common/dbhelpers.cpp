/*
 * Small helpers around Qt's SQLite driver: file privacy, schema queries and changes, and direct
 * access to the sqlite3 library. The schema checks return false both for "not there" and for a
 * failed query, and the optional error flag tells the two apart. The last two functions serve code
 * that works with sqlite3 statements itself.
 */
#include "common/dbhelpers.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QMap>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QVariant>
#include <sqlite3.h>

#include "platform/privatefolder.h"

namespace MDao {

bool makeDatabasePrivate(const QString& path, bool create) {
  // Neither an empty path nor an in-memory database has a file to protect.
  if (path.isEmpty() || path == QLatin1String(":memory:")) return true;
  const bool ok = Platform::makePrivateFile(path, create);
  // SQLite's companion files, such as "x.db-wal" for "x.db", are passed with false for creation,
  // and their outcome does not affect the result.
  for (const char* side : {"-wal", "-shm", "-journal"}) Platform::makePrivateFile(path + QLatin1String(side), false);
  return ok;
}

namespace {
void dbhelpersSetFlag(bool* flag, bool value) {
  if (flag) *flag = value;
}
}  // namespace

bool database_has_table(QString table, QSqlDatabase& db, bool* error) {
  QSqlDatabase handle = db;
  QSqlQuery q(handle);
  q.prepare(QStringLiteral("SELECT name FROM sqlite_master where type = :type and name = :name"));
  q.bindValue(QStringLiteral(":type"), QStringLiteral("table"));
  q.bindValue(QStringLiteral(":name"), table);
  if (!q.exec()) {
    dbhelpersSetFlag(error, true);
    return false;
  }
  dbhelpersSetFlag(error, false);
  return q.next();
}

bool table_has_column(QString table, QString column, QSqlDatabase& db, bool* error) {
  QSqlDatabase handle = db;
  QSqlQuery q(handle);
  if (!q.exec(QStringLiteral("PRAGMA table_info(") + table + QStringLiteral(")"))) {
    dbhelpersSetFlag(error, true);
    return false;
  }
  dbhelpersSetFlag(error, false);
  const int nameField = q.record().indexOf(QStringLiteral("name"));
  while (q.next()) {
    if (q.value(nameField).toString() == column) return true;
  }
  return false;
}

bool table_has_index(const QString& table, const QString& index, QSqlDatabase& db, bool* error) {
  QSqlDatabase handle = db;
  QSqlQuery q(handle);
  q.prepare(QStringLiteral(
      "select * from sqlite_master where type = :type and tbl_name = :tablename and name = :name"));
  q.bindValue(QStringLiteral(":type"), QStringLiteral("index"));
  q.bindValue(QStringLiteral(":tablename"), table);
  q.bindValue(QStringLiteral(":name"), index);
  if (!q.exec()) {
    qDebug() << "table_has_index ERROR" << q.lastError().driverText();
    qDebug() << q.lastQuery();
    dbhelpersSetFlag(error, true);
    return false;
  }
  dbhelpersSetFlag(error, false);
  return q.next();
}

QSqlError table_add_column(QString table, QString column, QSqlDatabase& db) {
  QSqlDatabase handle = db;
  QSqlQuery q(handle);
  // The column text follows ADD unchanged, so it can carry a type or default as well as the name.
  if (!q.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + column))
    return q.lastError();
  return QSqlError();
}

QSqlError table_add_column_if_hasnot(QString table, QString column, QSqlDatabase& db) {
  bool error = false;
  const bool has = table_has_column(table, column, db, &error);
  if (has) return QSqlError();
  // A failed lookup also says false, so the flag is checked before the table is altered.
  if (error)
    return QSqlError(QStringLiteral("Failed to call table_has_column"), QString(),
                     QSqlError::ConnectionError);
  return table_add_column(table, column, db);
}

QSqlError drop_table(QString table, QSqlDatabase& db) {
  QSqlDatabase handle = db;
  QSqlQuery q(handle);
  // Without IF EXISTS, dropping a missing table returns an error.
  if (!q.exec(QStringLiteral("DROP TABLE ") + table)) return q.lastError();
  return QSqlError();
}

QString toString(const QSqlQuery& query) {
  QString text = query.lastQuery();
  const QMap<QString, QVariant> bound = query.boundValues();
  for (auto it = bound.constBegin(); it != bound.constEnd(); ++it) {
    // Values go in as plain text without quotes: "name = :name" bound to x reads "name = x". The
    // result is for reading, not for running.
    text.replace(it.key(), it.value().toString(), Qt::CaseSensitive);
  }
  return text;
}

QString unique_hash(QString text) {
  // The current time is part of the hashed data, so the same text gives a different value later
  // on. The result is 40 hex digits.
  const QByteArray data = text.toLatin1() + QDateTime::currentDateTime().toString(Qt::TextDate).toLatin1();
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  if (!db.isOpen() || !db.driver()) return nullptr;
  const QVariant v = db.driver()->handle();
  // The variant holds the pointer itself, so the type name is checked before its storage is read
  // as a sqlite3*. The driver keeps ownership, and the handle is good only while the connection
  // stays open.
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

// Binds text as UTF-8 without a copy by SQLite: both text and buffer must stay alive and unchanged
// while the statement uses the binding. A null string binds NULL, an empty one an empty string.
void bindText(sqlite3_stmt* statement, int index, const QString& text, QByteArray* buffer) {
  if (text.isNull()) {
    sqlite3_bind_null(statement, index);
    return;
  }
  // One UTF-16 unit needs at most three UTF-8 bytes, so the loop cannot run past the end. For
  // example, U+00E9 becomes the two bytes C3 A9.
  buffer->resize(text.size() * 3);
  char* at = buffer->data();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80) {
      *at++ = char(u);
    } else if (u < 0x800) {
      *at++ = char(0xC0 | (u >> 6));
      *at++ = char(0x80 | (u & 0x3F));
    } else if (c.isSurrogate()) {
      // A surrogate is half of a four-byte character, so the bytes written so far are dropped and
      // SQLite gets the whole text as UTF-16, with its length in bytes.
      sqlite3_bind_text16(statement, index, text.utf16(), int(text.size()) * 2, SQLITE_STATIC);
      return;
    } else {
      *at++ = char(0xE0 | (u >> 12));
      *at++ = char(0x80 | ((u >> 6) & 0x3F));
      *at++ = char(0x80 | (u & 0x3F));
    }
  }
  sqlite3_bind_text(statement, index, buffer->constData(), int(at - buffer->constData()), SQLITE_STATIC);
}

}  // namespace MDao
