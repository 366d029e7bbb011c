/*
 * Stores the list of jobs in one SQL table and converts between its rows, Job values and the
 * descriptions used elsewhere. A new job passes through fromDescription() and then add(), which
 * gives it the id that update(), remove() and get(int) work with. These calls need an open
 * connection and check for it first.
 */
#include "download/database/jobdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "common/dbhelpers.h"
#include "common/mlogger.h"

namespace {
MLogger::Logger jobdatabaseLog() { return MLogger::Logger(QStringLiteral("DLJDB")); }

// fromRow() reads these columns by position, so a change to their order or number must be made in
// both places.
const QString kSelect = QStringLiteral("SELECT id, status, path, uri, name, databasepath, files, bytes FROM jobs");

JobDatabase::Job fromRow(const QSqlQuery& q) {
  JobDatabase::Job j;
  j.id = q.value(0).toInt();
  // The stored integer is cast unchecked, so a value outside the enum, such as 7, passes through
  // here and toString() shows it as Job::Invalid.
  j.status = JobDatabase::Job::Status(q.value(1).toInt());
  j.path = q.value(2).toString();
  j.uri = q.value(3).toString();
  j.name = q.value(4).toString();
  j.databasepath = q.value(5).toString();
  j.files = q.value(6).toInt();
  j.bytes = q.value(7).toLongLong();
  return j;
}
}  // namespace

// The result has id 0, meaning no job, until add() has stored it.
JobDatabase::Job JobDatabase::Job::fromDescription(const DownloadJobDescription& d) {
  Job j;
  j.uri = d.uri;
  j.name = d.name;
  j.path = d.path;
  j.databasepath = d.databasepath;
  j.type = d.type;
  j.maxpathlength = d.maxpathlength;
  j.files = d.files;
  j.bytes = d.bytes;
  j.status = Added;
  return j;
}

// Id and status are dropped. For a job read back from the table, type is None and maxpathlength 0,
// since no column holds them.
DownloadJobDescription JobDatabase::Job::description() const {
  DownloadJobDescription d;
  d.uri = uri;
  d.name = name;
  d.path = path;
  d.databasepath = databasepath;
  d.type = type;
  d.maxpathlength = maxpathlength;
  d.files = files;
  d.bytes = bytes;
  return d;
}

QString toString(JobDatabase::Job::Status status) {
  switch (int(status)) {
    case JobDatabase::Job::Added: return QStringLiteral("Job::Added");
    case JobDatabase::Job::Started: return QStringLiteral("Job::Started");
    case JobDatabase::Job::Paused: return QStringLiteral("Job::Paused");
    default: return QStringLiteral("Job::Invalid");
  }
}

Error JobDatabase::initializeDatabase() {
  QSqlDatabase db = conn();
  bool failed = false;
  if (!MDao::database_has_table(QStringLiteral("jobs"), db, &failed)) {
    QSqlQuery q(db);
    // With autoincrement SQLite does not hand out a deleted job's id again, so a stale id cannot
    // reach a newer job.
    if (!q.exec(QStringLiteral("CREATE TABLE jobs (id integer primary key autoincrement, status integer, uri, name, "
                               "path, databasepath, files integer, bytes integer )")))
      return Error(QStringLiteral("Unable to create jobs table : %1").arg(q.lastError().text()));
  }
  if (failed) return Error(QStringLiteral("Could not query database for metadata during initialization"));
  return Error();
}

// No column but the id is unique, so adding the same job twice makes two rows.
Error JobDatabase::add(Job& job) {
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return Error(Error::NotOpen, QString());
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO jobs ( status, uri, name, path, databasepath, files, bytes )VALUES(:status, "
                           ":uri, :name, :path, :databasepath, :files, :bytes )"));
  q.bindValue(QStringLiteral(":status"), int(job.status));
  q.bindValue(QStringLiteral(":uri"), job.uri);
  q.bindValue(QStringLiteral(":name"), job.name);
  q.bindValue(QStringLiteral(":path"), job.path);
  q.bindValue(QStringLiteral(":databasepath"), job.databasepath);
  q.bindValue(QStringLiteral(":files"), job.files);
  q.bindValue(QStringLiteral(":bytes"), job.bytes);
  if (!q.exec()) {
    jobdatabaseLog().warn(q.lastError().text());
    return Error(Error::DatabaseError, QStringLiteral("unable to insert into jobs %1").arg(q.lastError().text()));
  }
  // Set only after a successful insert; on failure the caller's job keeps its former id.
  job.id = q.lastInsertId().toInt();
  return Error();
}

JobDatabase::GetResult JobDatabase::get() {
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return GetResult(Error::NotOpen);
  GetResult r;
  QSqlQuery q(db);
  if (!q.exec(kSelect)) {
    jobdatabaseLog().trace(QStringLiteral("Error querying %1").arg(q.lastError().text()));
    return r;
  }
  while (q.next()) r.jobs.append(fromRow(q));
  return r;
}

// A closed database, a failed query and an unknown id all give a default Job. Test its id, which
// is then 0, and not its status, which reads Added as for a real new job.
JobDatabase::Job JobDatabase::get(int id) {
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return Job();
  QSqlQuery q(db);
  q.prepare(kSelect + QStringLiteral(" WHERE id = :id"));
  q.bindValue(QStringLiteral(":id"), id);
  if (q.exec() && q.next()) return fromRow(q);
  return Job();
}

// An id that matches no row still counts as success, because the statement itself runs without
// error.
Error JobDatabase::update(int id, Job::Status status) {
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return Error(Error::NotOpen, QString());
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE jobs SET status = :status WHERE id = :id"));
  q.bindValue(QStringLiteral(":id"), id);
  q.bindValue(QStringLiteral(":status"), int(status));
  if (!q.exec()) {
    jobdatabaseLog().warn(QStringLiteral("Error updating jobs %1").arg(q.lastError().text()));
    return Error(Error::DatabaseError, q.lastError().text());
  }
  return Error();
}

// Deletes the row alone; the file at databasepath is left in place.
Error JobDatabase::remove(int id) {
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return Error(Error::NotOpen, QString());
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM jobs WHERE id = :id"));
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) {
    jobdatabaseLog().warn(QStringLiteral("Error deleting from jobs %1").arg(q.lastError().text()));
    return Error(Error::DatabaseError, q.lastError().text());
  }
  return Error();
}
