#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// Schema helpers for the client's SQLite databases. Table, column and index names are the
// program's own identifiers and are spliced into the SQL; values are always bound.
namespace MDao {

// *error is always written: true when the catalogue query itself failed.
bool database_has_table(QString table, QSqlDatabase& db, bool* error);
// Compares the column names that PRAGMA table_info reports, case-sensitively.
bool table_has_column(QString table, QString column, QSqlDatabase& db, bool* error);
bool table_has_index(const QString& table, const QString& index, QSqlDatabase& db, bool* error);

// `column` is a name, optionally followed by its type ("mwc_suspended INTEGER").
QSqlError table_add_column(QString table, QString column, QSqlDatabase& db);
// Adds a bare column name only when the table lacks it.
QSqlError table_add_column_if_hasnot(QString table, QString column, QSqlDatabase& db);
QSqlError drop_table(QString table, QSqlDatabase& db);

// Before a database is opened: the file is made private to the user (0600, created empty
// when missing and `create` is set, narrowed when it exists), and so are its journal, log and
// shared-memory files where they exist; SQLite gives the files it makes the database's own
// mode. False when the database file itself could not be had private.
bool makeDatabasePrivate(const QString& path, bool create = true);

// The last statement with its bound values filled in, for log lines.
QString toString(const QSqlQuery& query);
// SHA-1 of the text and the current local time to the second, in lower-case hex.
QString unique_hash(QString text);

// The SQLite library's own handle of an open connection of Qt's SQLite driver, for the few
// statements whose rows are bound and stepped directly; null for any other connection.
sqlite3* sqliteHandle(const QSqlDatabase& db);
// Binds text as the driver does (a null string as NULL) but as UTF-8, the files' own
// encoding, so that the library converts nothing; `buffer` keeps the bytes until the
// statement has been stepped. Text holding surrogates goes as UTF-16, from `text` itself.
void bindText(sqlite3_stmt* statement, int index, const QString& text, QByteArray* buffer);

}  // namespace MDao
