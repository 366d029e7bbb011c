#include "download/jobs/jobmanagerworker.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "common/filesystem.h"
#include "common/foldedhash.h"
#include "common/mfilecopy.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "download/jobs/jobpaths.h"
#include "download/queue/jobfileplacement.h"
#include "platform/confined.h"
#include "platform/ownfile.h"
#include "platform/privatefolder.h"

namespace {
MLogger::Logger jobmanagerworkerLog() { return MLogger::Logger(QStringLiteral("JMW")); }

bool same(const Count& a, const Count& b) { return a.files == b.files && a.bytes == b.bytes; }
bool below(const Count& a, const Count& b) { return a.files < b.files || (a.files == b.files && a.bytes < b.bytes); }
Count plus(const Count& a, const Count& b) { return Count(a.files + b.files, a.bytes + b.bytes); }
Count minusOne(const Count& a, qint64 bytes) { return Count(a.files - 1, qMax<qint64>(0, a.bytes - bytes)); }
QString jobmanagerworkerSlashes(QString s) {
  while (s.contains(QStringLiteral("//"))) s.replace(QStringLiteral("//"), QStringLiteral("/"));
  return s;
}
}  // namespace

QString JobmanagerWorker::ActiveJob::toString() const {
  const bool allQueued = same(queued, total);
  QString text = allQueued ? QStringLiteral("job: %1  remaining: %2  completed: %3  total: %4")
                                 .arg(id)
                                 .arg((total - plus(completed, errors)).toString(), completed.toString(), total.toString())
                           : QStringLiteral("job: %1  notqueued: %2  completed: %3  total: %4")
                                 .arg(id)
                                 .arg((total - queued).toString(), completed.toString(), total.toString());
  if (errors.files > 0) text += QStringLiteral("  errors: %1").arg(errors.toString());
  return text;
}

JobmanagerWorker::JobmanagerWorker(QString appdir)
    : AbstractManagerWorker(nullptr),
      baseFolder(jobmanagerworkerSlashes(appdir)),
      jobListPath(jobmanagerworkerSlashes(baseFolder + QStringLiteral("/jobs.db"))),
      gatherTimer(new QTimer) {
  gatherTimer->setInterval(ResultGatherMs);
  gatherTimer->moveToThread(this);
  connect(gatherTimer, &QTimer::timeout, this, &JobmanagerWorker::resultsDue);
}

// The thread has ended (see AbstractManager), so its timer is no longer in use.
JobmanagerWorker::~JobmanagerWorker() { delete gatherTimer; }

// Whatever is handed over is taken in by a step right away, not at the next tick: a job the
// user starts begins at once instead of up to a tick later, and a burst costs one step.
void JobmanagerWorker::stepSoonOnce() {
  if (!stepQueued.exchange(true)) QMetaObject::invokeMethod(this, "stepSoon", Qt::QueuedConnection);
}

void JobmanagerWorker::enqueue(DownloadJobDescription job) {
  std::lock_guard<std::mutex> l(*queueLock);
  newJobs.append(std::move(job));
  stepSoonOnce();
}
void JobmanagerWorker::abort(int id) {
  std::lock_guard<std::mutex> l(*queueLock);
  abortQueue.append(id);
  stepSoonOnce();
}
void JobmanagerWorker::activate() {
  std::lock_guard<std::mutex> l(*queueLock);
  activations.append(true);
  stepSoonOnce();
}
void JobmanagerWorker::deactivate() {
  std::lock_guard<std::mutex> l(*queueLock);
  activations.append(false);
  stepSoonOnce();
}
void JobmanagerWorker::addresults(QList<JobResult> more) {
  std::lock_guard<std::mutex> l(*queueLock);
  if (results.isEmpty()) results = std::move(more);
  else results += more;
  if (gatheringResults) return;
  gatheringResults = true;
  QMetaObject::invokeMethod(this, "resultsSoon", Qt::QueuedConnection);
}

void JobmanagerWorker::stepSoon() {
  stepQueued = false;
  if (status() == Looping && state() == Running) schedule();
}

void JobmanagerWorker::resultsSoon() {
  if (!gatherTimer->isActive()) gatherTimer->start();
}

void JobmanagerWorker::resultsDue() {
  {
    std::lock_guard<std::mutex> l(*queueLock);
    // Nothing came in the last interval (or nothing is stepped now): the next result starts
    // a gathering of its own. Decided under the lock, so a result handed over meanwhile is
    // either seen here or starts that gathering.
    if (results.isEmpty() || status() != Looping || state() != Running) {
      gatheringResults = false;
      gatherTimer->stop();
      return;
    }
  }
  schedule();
}
void JobmanagerWorker::setRetryDelayMs(qint64 ms) {
  std::lock_guard<std::mutex> l(*queueLock);
  retryDelayMs = ms;
}

bool JobmanagerWorker::readyToStop() {
  std::lock_guard<std::mutex> l(*queueLock);
  return activeJobs.isEmpty();
}

void JobmanagerWorker::notImmediateStopPreparations() {
  std::lock_guard<std::mutex> l(*queueLock);
  dropActiveJobs();
}

void JobmanagerWorker::immediateStopPreparations() {
  std::lock_guard<std::mutex> l(*queueLock);
  dropActiveJobs();
}

void JobmanagerWorker::threadFinishing() {
  std::lock_guard<std::mutex> l(*queueLock);
  gatherTimer->stop();
  gatheringResults = false;
  Platform::holdRootsOnThisThread(false);
  dropActiveJobs();
  // The next start reloads every stored job, as after a restart of the program.
  if (active) {
    active = false;
    readyList.clear();
    feedList.clear();
    completedList.clear();
    errorQueues.clear();
    retryRecords.clear();
  }
  if (jobList) jobList->close(false);
  jobList.reset();
}

void JobmanagerWorker::schedule() {
  std::lock_guard<std::mutex> l(*queueLock);
  // The files placed by this thread keep their job's folder open from one to the next; one no
  // file was placed in for a moment is let go here.
  Platform::holdRootsOnThisThread(true);
  Platform::releaseHeldRoots(Platform::RootHoldMs);
  if (!ensureStarted()) return;
  processActivations();
  processAbortions();
  processQueuedJobs();
  processJobResults();
  processReadyJobs();
  processActiveJobs();
  processCompletedJobs();
  commitBatches(false);
}

void JobmanagerWorker::booking(const std::shared_ptr<ActiveJob>& job) {
  if (!job->database->inBatch()) {
    if (!job->database->beginBatch()) return;  // the write then stands by itself
    job->batchSinceMs = Util::getmolvotimeofdayms();
    job->uncommittedRows = 0;
  }
  ++job->uncommittedRows;
}

void JobmanagerWorker::commitBatches(bool all) {
  const qint64 now = Util::getmolvotimeofdayms();
  for (const auto& job : qAsConst(activeJobs)) {
    if (!job->database->inBatch()) continue;
    if (!all && job->uncommittedRows < CommitRows && now - job->batchSinceMs < CommitIntervalMs) continue;
    const Error e = job->database->commitBatch();
    job->uncommittedRows = 0;
    if (e.type() != Error::NoError) emit failure(e);
  }
}

bool JobmanagerWorker::ensureStarted() {
  if (jobList) return true;
  const QString jobsFolder = db_path_from_appdir(baseFolder);
  // Made private, or narrowed when an earlier version left it open to others.
  if (!Platform::makePrivateFolder(jobsFolder)) jobmanagerworkerLog().warn(QStringLiteral("unable to prepare appdir"));
  jobList = std::make_unique<JobDatabase>(QStringLiteral("JobDatabase"), jobListPath);
  const Error e = jobList->openDatabase();
  if (e.type() != Error::NoError) {
    jobmanagerworkerLog().warn(QStringLiteral("unable to open database %1").arg(e.errorString()));
    emit failure(e);
    jobList.reset();
    return false;
  }
  return true;
}

void JobmanagerWorker::dropActiveJobs() {
  if (!activeJobs.isEmpty()) jobmanagerworkerLog().trace(QStringLiteral("Clearing %1 jobs").arg(activeJobs.size()));
  for (const auto& job : qAsConst(activeJobs))
    if (job->database) job->database->close(false);
  activeJobs.clear();
  feedList.clear();
}

void JobmanagerWorker::processActivations() {
  while (!activations.isEmpty()) {
    const bool request = activations.takeFirst();
    if (request == active) return;
    if (request) {
      resetAllJobs();
    } else {
      dropActiveJobs();
      // What was waiting for the active jobs is reloaded with them at the next switch-on.
      readyList.clear();
      completedList.clear();
      errorQueues.clear();
      retryRecords.clear();
    }
    active = request;
    emit activated(request);
  }
}

void JobmanagerWorker::resetAllJobs() {
  const JobDatabase::GetResult all = jobList->get();
  if (all.error.type() != Error::NoError) {
    jobmanagerworkerLog().warn(QStringLiteral("unable to reset database %1").arg(all.error.errorString()));
    emit failure(all.error);
    return;
  }
  for (const JobDatabase::Job& job : all.jobs) {
    DownloadJobDatabase db(job.name, job.databasepath);
    if (db.openDatabase().type() != Error::NoError) {
      jobmanagerworkerLog().warn(QStringLiteral("Unable to open database %1").arg(job.databasepath));
      continue;
    }
    const DownloadJobDatabase::UpdateResult r = db.reset();
    db.close(false);
    if (r.error.type() != Error::NoError) {
      jobmanagerworkerLog().warn(QStringLiteral("Unable to update database %1").arg(job.databasepath));
      continue;
    }
    jobmanagerworkerLog().trace(QStringLiteral("Reset %1 files for queue %2 @ %3").arg(r.rows).arg(job.id).arg(job.databasepath));
    if (!readyList.contains(job.id)) readyList.append(job.id);
    recountSet.insert(job.id);
  }
}

void JobmanagerWorker::removeStoredJob(int id) {
  const JobDatabase::Job job = jobList->get(id);
  if (job.id < 1) return;
  if (!job.databasepath.isEmpty() && !DownloadJobDatabase::removeFile(job.databasepath)) {
    jobmanagerworkerLog().warn(QStringLiteral("unable to remove %1").arg(job.databasepath));
    return;  // the row stays, so the file is not forgotten
  }
  if (jobList->remove(id).type() != Error::NoError) jobmanagerworkerLog().warn(QStringLiteral("unable to clear aborted job %1").arg(id));
  // Reported like an aborted active job, so whoever lists the job lets it go.
  emit completed_job(id, Count(), Count(), job.description());
}

void JobmanagerWorker::processAbortions() {
  while (!abortQueue.isEmpty()) {
    const int id = abortQueue.takeFirst();
    abortedSet.insert(id);
    if (activeJobs.contains(id)) {
      completedList.append(id);
    } else {
      // Not being downloaded: it must not come back at the next start either.
      readyList.removeAll(id);
      removeStoredJob(id);
    }
    retryRecords.remove(id);
    errorQueues.remove(id);
  }
}

void JobmanagerWorker::processQueuedJobs() {
  while (!newJobs.isEmpty()) {
    JobDatabase::Job job = JobDatabase::Job::fromDescription(newJobs.takeFirst());
    const Error e = jobList->add(job);
    if (e.type() != Error::NoError) {
      jobmanagerworkerLog().warn(QStringLiteral("Error adding job to database %1").arg(e.errorString()));
      emit failure(e);
    } else if (job.id <= 0) {
      jobmanagerworkerLog().warn(QStringLiteral("Invalid id for job after add %1").arg(job.id));
    } else {
      readyList.append(job.id);
    }
  }
}

namespace {
// Whether the file went in under a conflict name of the name it has in the account.
bool savedBesideItsName(const DownloadJobDatabase::File& file) {
  const QString wanted = file.uri.section(QLatin1Char('/'), -1);
  const QString placed = file.localpath.section(QLatin1Char('/'), -1);
  if (wanted.isEmpty() || placed == wanted) return false;
  QString candidate = wanted;
  for (int i = 0; i < 32; ++i) {
    candidate = FileSystem::next_conflicted_name(candidate);
    if (candidate == placed) return true;
  }
  return false;
}

// A restored file is the user's document: readable as the user's umask allows, as a file the
// user made would be, not narrowed to the owner as the download's partial file was.
void giveUsersMode(const QString& jobFolder, const QString& path) {
  if (path.isEmpty()) return;
  const Platform::ConfinedRoot root(jobFolder);
  const Platform::Confined opened = root.openFile(path, Platform::ConfinedAccess::Read);
  if (!opened.ok()) return;
  Platform::setDescriptorMode(opened.fd, 0666 & ~Molvo::creationMask());
  Platform::closeDescriptor(opened.fd);
}
}  // namespace

void JobmanagerWorker::placeDownloaded(DownloadJobDatabase::File& file, Error* error) {
  Mftp::FileMetaData remote;
  remote.size = file.bytes;
  remote.checksum = file.checksum;
  remote.modified = file.modified;
  QString placed;
  const Error e = JobFilePlacement::place(remote, JobFilePlacement::partialPath(file.localpath), file.localpath, &placed);
  if (e.type() != Error::NoError) {
    jobmanagerworkerLog().warn(QStringLiteral("Unable to place %1 : %2").arg(file.localpath, e.errorString()));
    *error = e;
    return;
  }
  if (placed != file.localpath) jobmanagerworkerLog().info(QStringLiteral("Kept the newer local %1, saved as %2").arg(file.localpath, placed));
  file.localpath = placed;
}

void JobmanagerWorker::processJobResults() {
  // The jobs' counts go out once per step, not once per file: a burst of small files would
  // otherwise cost a message to the other threads each.
  QList<int> changed;
  while (!results.isEmpty()) {
    JobResult result = results.takeFirst();
    DownloadJobDatabase::File& file = result.file;
    int attempts = file.attempts + 1;
    const int id = file.jobid;
    if (abortedSet.contains(id) || !activeJobs.contains(id)) continue;
    const std::shared_ptr<ActiveJob> job = activeJobs.value(id);
    bool retry = false;
    auto records = retryRecords.find(id);
    if (records != retryRecords.end() && records->contains(file.id)) {
      attempts = records->value(file.id)->file.attempts + 1;
      records->remove(file.id);
      retry = true;
    }
    file.attempts = attempts;
    booking(job);
    // The download manager verified the file under its partial name: it takes its place here,
    // and one that cannot is a failed attempt like any other.
    if (result.error.type() == Error::NoError) placeDownloaded(file, &result.error);
    if (result.error.type() != Error::NoError) {
      const auto u = job->database->update(file.id, attempts, DownloadJobDatabase::File::Error);
      if (u.error.type() != Error::NoError)
        jobmanagerworkerLog().warn(QStringLiteral("Unable to update after error [%1] %2 : %3").arg(file.id).arg(file.localpath, u.error.errorString()));
      if (result.error.type() == Error::AuthenticationError) {
        emit failure(result.error);
      } else if (retry && attempts >= GiveUpAttempts) {
        job->errors = plus(job->errors, Count(1, file.bytes));
        // What the last tries kept for a resume is of no use any more.
        if (!file.localpath.isEmpty()) JobFilePlacement::removePartial(file.localpath);
        jobmanagerworkerLog().warn(QStringLiteral("Download error - giving up [%1] attempt: %2  path: %3  error: %4")
                       .arg(file.id).arg(attempts).arg(file.localpath, result.error.errorString()));
      } else {
        jobmanagerworkerLog().warn(QStringLiteral("Download error [%1] attempt: %2  path: %3  error: %4")
                       .arg(file.id).arg(attempts).arg(file.localpath, result.error.errorString()));
        auto e = std::make_shared<JobError>();
        e->timeMs = Util::getmolvotimeofdayms();
        e->error = result.error;
        e->file = file;
        errorQueues[id].enqueue(e);
      }
    } else {
      const auto u = job->database->update(file.id, attempts, DownloadJobDatabase::File::Completed);
      if (u.error.type() != Error::NoError)
        jobmanagerworkerLog().warn(QStringLiteral("Unable to update after succcess [%1] %2 : %3").arg(file.id).arg(file.localpath, u.error.errorString()));
      job->completed = plus(job->completed, Count(1, file.bytes));
      if (savedBesideItsName(file)) job->description.noteSavedBeside(file.localpath);
      // The download gave the file the user's mode as it verified it; a file the user already
      // had in place keeps its own.
    }
    checkComplete(job);
    if (!changed.contains(id)) changed.append(id);
  }
  for (int id : qAsConst(changed)) {
    const std::shared_ptr<ActiveJob> job = activeJobs.value(id);
    if (job) emit updated_queue(id, CountPair(job->completed, job->total));
  }
}

void JobmanagerWorker::checkComplete(const std::shared_ptr<ActiveJob>& job) {
  if (!same(job->queued, job->total)) return;
  if (same(job->completed, job->total) || same(plus(job->completed, job->errors), job->total))
    if (!completedList.contains(job->id)) completedList.append(job->id);
}

void JobmanagerWorker::processReadyJobs() {
  if (!active) return;
  while (!readyList.isEmpty()) {
    const int id = readyList.takeFirst();
    if (abortedSet.contains(id)) continue;
    const JobDatabase::Job stored = jobList->get(id);
    if (stored.id < 1) {
      jobmanagerworkerLog().error(QStringLiteral("Invalid job returned from database %1").arg(stored.id));
      continue;
    }
    auto job = std::make_shared<ActiveJob>();
    job->total = Count(stored.files, stored.bytes);
    job->id = id;
    job->description = stored.description();
    job->database = std::make_shared<DownloadJobDatabase>(stored.name, stored.databasepath);
    const Error e = job->database->openDatabase();
    if (e.type() != Error::NoError) {
      jobmanagerworkerLog().warn(QStringLiteral("Unable to open database for queue. Clearing queue... : %1 : %2 : %3")
                     .arg(e.errorString(), stored.name, stored.databasepath));
      if (FileSystem::exists(stored.databasepath)) {
        if (!DownloadJobDatabase::removeFile(stored.databasepath)) jobmanagerworkerLog().warn(QStringLiteral("Unable to remove database after queue fail"));
      } else {
        jobmanagerworkerLog().warn(QStringLiteral("Queue database did not exist after queue fail"));
        if (jobList->remove(id).type() != Error::NoError)
          jobmanagerworkerLog().warn(QStringLiteral("Unable to remove queue from database after queue fail"));
      }
      continue;
    }
    if (recountSet.contains(id)) {
      jobmanagerworkerLog().trace(QStringLiteral("Job needs recount %1").arg(job->toString()));
      const DownloadJobDatabase::RecountResult r = job->database->recount();
      if (r.error.type() != Error::NoError) {
        // Without the count of what is left the job could look complete and lose its files:
        // it waits, stored as it is, for the next switch-on.
        jobmanagerworkerLog().warn(QStringLiteral("Unable to recount %1").arg(r.error.errorString()));
        emit failure(r.error);
        job->database->close(false);
        continue;
      }
      const Count left(r.files, r.bytes);
      job->queued = job->total - left;
      job->completed = job->queued;
      job->startedat = job->queued;
    }
    if (same(job->completed, job->total)) completedList.append(id);
    activeJobs.insert(id, job);
    jobmanagerworkerLog().trace(QStringLiteral("Added to active queue startedat: %1  total: %2").arg(job->startedat.toString(), job->total.toString()));
    emit startedQueue(id, job->description, CountPair(job->startedat, job->total));
  }
}

bool JobmanagerWorker::createEmptyFile(const std::shared_ptr<ActiveJob>& job, DownloadJobDatabase::File& file) {
  QString target;
  bool dated = false;
  const Error placed = JobFilePlacement::placeEmpty(file.localpath, file.modified, &target, &dated);
  if (placed.type() != Error::NoError) {
    jobmanagerworkerLog().warn(placed.errorString());
    return false;
  }
  if (!dated) jobmanagerworkerLog().warn(QStringLiteral("Unable to set modified date for zero byte file %1").arg(target));
  const bool moved = target != file.localpath;
  file.localpath = target;
  if (moved || savedBesideItsName(file)) job->description.noteSavedBeside(target);
  giveUsersMode(job->description.path, target);
  job->completed = plus(job->completed, Count(1, 0));
  job->startedat = plus(job->startedat, Count(1, 0));
  file.status = DownloadJobDatabase::File::Completed;
  booking(job);
  const Error e = job->database->update(file);
  if (e.type() != Error::NoError) jobmanagerworkerLog().warn(QStringLiteral("Unable to update database after zero byte fiel %1").arg(e.errorString()));
  else jobmanagerworkerLog().trace(QStringLiteral("Zero byte complete %1").arg(target));
  return true;
}

namespace {
// A path as a file system that finds names in any mix of letter case sees it, folded as the
// sync engine's path index folds; 64 bits wide, so that no path needs to be kept beside it.
quint64 foldedKey(const QString& path) {
  return foldedFnv1a<quint64>(path, 14695981039346656037ULL, 1099511628211ULL);
}

QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }
}  // namespace

bool JobmanagerWorker::keepApartByCase(const std::shared_ptr<ActiveJob>& job, DownloadJobDatabase::File& file) {
  // Where names are found in any mix of letter case (a FAT or exFAT drive), two files of the
  // account whose paths differ only in case would be one file: the later one would replace the
  // earlier, or the two downloads would share one partial file. The later one goes in beside
  // its name instead. The paths given out before a restart count too.
  if (job->foldsCase < 0) {
    job->foldsCase = JobFilePlacement::foldsCase(job->description.path) ? 1 : 0;
    if (job->foldsCase) {
      const Error e = job->database->eachLocalPath(
          [&](int id, const QString& path) { job->caseClaims.insert(foldedKey(path), id); });
      if (e.type() != Error::NoError)
        jobmanagerworkerLog().warn(QStringLiteral("Unable to read the paths of job %1: %2").arg(job->id).arg(e.errorString()));
    }
  }
  if (job->foldsCase == 0) return true;
  quint64 key = foldedKey(file.localpath);
  const auto claimed = job->caseClaims.constFind(key);
  if (claimed == job->caseClaims.constEnd() || claimed.value() == file.id) {
    job->caseClaims.insert(key, file.id);
    return true;
  }
  const int slash = file.localpath.lastIndexOf(QLatin1Char('/'));
  const QString folder = file.localpath.left(slash + 1);
  QString name = file.localpath.mid(slash + 1);
  for (int i = 0; i < 10000; ++i) {
    name = FileSystem::next_conflicted_name(name);
    key = foldedKey(folder + name);
    if (job->caseClaims.contains(key)) continue;
    jobmanagerworkerLog().info(
        QStringLiteral("%1 differs only in letter case from another file of the job: saved as %2").arg(file.localpath, name));
    file.localpath = folder + name;
    job->caseClaims.insert(key, file.id);
    return true;
  }
  return false;
}

bool JobmanagerWorker::alreadyInPlace(const std::shared_ptr<ActiveJob>& job, DownloadJobDatabase::File& file) {
  if (job->absentFolders.contains(folderOf(file.localpath))) return false;
  Mftp::FileMetaData remote;
  remote.size = file.bytes;
  remote.checksum = file.checksum;
  if (!JobFilePlacement::alreadyInPlace(remote, file.localpath)) return false;
  // The user already has exactly this revision there: nothing to fetch.
  job->completed = plus(job->completed, Count(1, file.bytes));
  job->startedat = plus(job->startedat, Count(1, file.bytes));
  file.status = DownloadJobDatabase::File::Completed;
  booking(job);
  const Error e = job->database->update(file);
  if (e.type() != Error::NoError) jobmanagerworkerLog().warn(QStringLiteral("Unable to update database after a file in place %1").arg(e.errorString()));
  return true;
}

void JobmanagerWorker::processActiveJobs() {
  if (!active) return;
  if (!activeJobs.isEmpty()) {
    const std::shared_ptr<ActiveJob> job = activeJobs.first();
    if (!abortedSet.contains(job->id)) {
      if (below(job->queued, job->total)) {
        if (unanswered(job) < FeedAhead) feedList.append(job);
      } else if (errorQueues.contains(job->id)) {
        processErrors(job, true);
      }
    }
  }
  while (!feedList.isEmpty()) {
    const std::shared_ptr<ActiveJob> job = feedList.takeFirst();
    const DownloadJobDatabase::GetResult got = job->database->get(BatchSize, job->id);
    auto* batch = new QList<DownloadJobDatabase::File>();
    // The job's files are written only inside its chosen folder, never through a link in it.
    FileSystem::add_confined_root(job->description.path);
    QSet<QString> realFolders;  // the batch's files share their folders: each is looked at once
    for (DownloadJobDatabase::File f : got.files) {
      bool refused = false;
      if (f.localpath.isEmpty()) {
        bool folderAbsent = false;
        f.localpath = JobPaths::confinedPath(job->description.path, f.relativeuri, &realFolders, &folderAbsent);
        refused = f.localpath.isEmpty();
        if (!refused && folderAbsent) job->absentFolders.insert(folderOf(f.localpath));
      }
      if (!refused) refused = !keepApartByCase(job, f);
      if (refused) {
        // A name that would lead out of the chosen folder is never written anywhere.
        jobmanagerworkerLog().warn(QStringLiteral("Refusing [%1] %2 : not inside %3").arg(f.id).arg(f.relativeuri, job->description.path));
        booking(job);
        job->database->update(f.id, GiveUpAttempts, DownloadJobDatabase::File::Error);
        job->errors = plus(job->errors, Count(1, f.bytes));
      } else if (f.bytes == 0 ? !createEmptyFile(job, f) : !alreadyInPlace(job, f)) {
        batch->append(f);
      }
    }
    // Once per batch: what the files of the batch changed of the counts is in this one.
    jobmanagerworkerLog().trace(QStringLiteral("Updating queue stats. Assumedok: %1  total: %2").arg(job->startedat.toString(), job->total.toString()));
    emit startedQueue(job->id, job->description, CountPair(job->startedat, job->total));
    if (!batch->isEmpty()) {
      booking(job);
      const auto u = job->database->update(*batch, DownloadJobDatabase::File::Started);
      if (u.error.type() != Error::NoError)
        jobmanagerworkerLog().warn(QStringLiteral("Error updating state err: %1 count: %2").arg(u.error.errorString()).arg(u.rows));
    }
    jobmanagerworkerLog().trace(QStringLiteral("pushed %1 (%2)").arg(job->toString()).arg(got.count));
    job->queued = plus(job->queued, Count(got.count, got.bytes));
    if (got.count == 0 && below(job->queued, job->total)) {
      // The database holds fewer files than the job was stored with: what it holds is the job.
      jobmanagerworkerLog().warn(QStringLiteral("Job %1 holds fewer files than stored, taking what it holds").arg(job->id));
      job->total = job->queued;
    }
    // Empty and refused files complete a job without any download answer.
    checkComplete(job);
    emit download(batch);
    // A step that took in many results feeds as many batches as keep the job ahead.
    if (got.count > 0 && below(job->queued, job->total) && !completedList.contains(job->id) &&
        unanswered(job) < FeedAhead)
      feedList.append(job);
  }
}

qint64 JobmanagerWorker::unanswered(const std::shared_ptr<ActiveJob>& job) const {
  // Handed over without an answer yet (retries wait in their queue, not there).
  return job->queued.files - job->completed.files - job->errors.files - errorQueues.value(job->id).size();
}

void JobmanagerWorker::processErrors(const std::shared_ptr<ActiveJob>& job, bool delayed) {
  QQueue<std::shared_ptr<JobError>>& queue = errorQueues[job->id];
  // Retries wait until every file has had a result; given-up files have had theirs.
  if (job->total.files != job->completed.files + job->errors.files + queue.size()) return;
  auto* batch = new QList<DownloadJobDatabase::File>();
  const qint64 now = Util::getmolvotimeofdayms();
  Count base = job->total;
  for (int i = 0; i < queue.size();) {
    const std::shared_ptr<JobError> e = queue.at(i);
    if (delayed && e->timeMs + retryDelayMs > now) {
      ++i;
      continue;
    }
    jobmanagerworkerLog().warn(QStringLiteral("Adding back [%1] attempt: %2  path: %3  error: %4")
                   .arg(e->file.id).arg(e->file.attempts).arg(e->file.localpath, e->error.errorString()));
    retryRecords[job->id].insert(e->file.id, e);
    DownloadJobDatabase::File f = e->file;
    if (f.attempts >= 4) f.retryflag = true;
    base = minusOne(base, f.bytes);
    batch->append(f);
    queue.removeAt(i);
  }
  if (batch->isEmpty()) {
    delete batch;
    return;
  }
  emit startedQueue(job->id, job->description, CountPair(base, job->total));
  emit download(batch);
}

void JobmanagerWorker::processCompletedJobs() {
  // The folders files were placed in are let go before a job is told done: the user may eject
  // its drive as soon as told.
  if (!completedList.isEmpty()) Platform::releaseHeldRoots(0);
  while (!completedList.isEmpty()) {
    const int id = completedList.takeFirst();
    const std::shared_ptr<ActiveJob> job = activeJobs.value(id);
    if (!job) continue;
    jobmanagerworkerLog().info(QStringLiteral("Completed job %1").arg(job->toString()));
    job->database->close(false);
    const Error e = job->database->remove();
    if (e.type() != Error::NoError) jobmanagerworkerLog().warn(QStringLiteral("unable to remove %1").arg(e.errorString()));
    else if (jobList->remove(id).type() != Error::NoError)
      jobmanagerworkerLog().warn(QStringLiteral("unable to clear job after update %1").arg(job->toString()));
    activeJobs.remove(id);
    errorQueues.remove(id);
    retryRecords.remove(id);
    emit completed_job(id, job->completed, job->errors, job->description);
  }
}
