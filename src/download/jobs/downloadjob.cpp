/*
 * Builds a job's file database batch by batch and then hands it over or discards it. Each batch
 * reaches DownloadJobComitter::add(), is queued in the job and written by commit(), which also
 * keeps the description's totals. stop() commits what remains, closes the database, reports the
 * outcome and deletes the job, which the committer owns.
 */
#include "download/jobs/downloadjob.h"

#include <QDebug>

#include "common/filesystem.h"
#include "common/mlogger.h"

namespace {
MLogger::Logger downloadjobLog() { return MLogger::Logger(QStringLiteral("DJC")); }
}  // namespace

DownloadJob::DownloadJob(DownloadJobDescription d) : description(std::move(d)) {}

DownloadJob::DownloadJob(const DownloadJob& other) : description(other.description) {}

Error DownloadJob::commit() {
  // Returning before the open means that an empty batch creates neither folder nor database file.
  if (pending.isEmpty()) return Error();
  if (!database.isOpen()) {
    const QString& path = description.databasepath;
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    if (!FileSystem::exists(folder) && !FileSystem::mkpath(folder))
      return Error(Error::DoesNotExist, QStringLiteral("The database folder did not exist"));
    database.setDatabaseName(description.name, path);
    const Error e = database.openDatabase();
    if (e.type() != Error::NoError) {
      qDebug() << "error opening database" << e.errorString();
      return e;
    }
  }
  // The call takes the inserted files out of pending, so a later commit does not insert them
  // twice. The totals grow by what was inserted: 10 files and a count of 3 give 13.
  const DownloadJobDatabase::AddResult r = database.add(pending);
  if (r.error.type() != Error::NoError) {
    qDebug() << "Error committing files" << r.error.errorString();
  } else {
    description.files += r.count;
    description.bytes += r.bytes;
  }
  return r.error;
}

void DownloadJob::unload(bool keep) {
  // The job manager opens the kept file under the same name in its own thread: a connection
  // left registered here would be replaced from there.
  database.close(false);
  if (!keep && !DownloadJobDatabase::removeFile(description.databasepath))
    qDebug() << "Failed to remove db after clear";
}

DownloadJobComitter::DownloadJobComitter(DownloadJob* job) : QObject(nullptr), job(job) {}

DownloadJobComitter::~DownloadJobComitter() { delete job; }

void DownloadJobComitter::add(QList<DownloadJobDatabase::File> files) {
  if (!job) return;
  job->add(files);
  const Error e = job->commit();
  // A failure does not end the job: files still pending are tried again by the next add() or by
  // stop().
  if (e.type() != Error::NoError) {
    downloadjobLog().error(QStringLiteral("Unable to commit job %1").arg(e.errorString()));
    emit failure(e);
  }
}

void DownloadJobComitter::stop(bool keep) {
  if (!job) return;
  if (keep) downloadjobLog().trace(QStringLiteral("Commit completed to %1").arg(job->databasePath()));
  else downloadjobLog().trace(QStringLiteral("Cancelled commit. Cleaning up"));
  const Error e = job->commit();
  if (keep && (e.type() != Error::NoError || job->pendingCount() > 0)) {
    // Files that never reached the database would be missing from a job announced as whole.
    downloadjobLog().error(QStringLiteral("Unable to commit job %1").arg(e.errorString()));
    emit failure(e.type() != Error::NoError ? e : Error(Error::DatabaseError, QStringLiteral("Files left uncommitted")));
    keep = false;
  }
  // Unloading comes before the signal, so the connection is already closed when a receiver learns
  // of the database.
  job->unload(keep);
  emit stopped(keep, job->jobDescription().files, job->jobDescription().bytes);
  delete job;
  // The null pointer turns later add() and stop() calls into no-ops and keeps the destructor from
  // deleting the job twice.
  job = nullptr;
  emit finished();
}
