/*
 * Connects the job worker with the rest of the program. Requests are put into the worker's queues
 * and acted on in a later step of its own, so a call here returns before the job has changed. What
 * the worker reports comes back by signal and leaves as a JobManager message, a signal or a log
 * line. In the other direction, mountpoint messages switch the worker on or off and downloader
 * answers become job results.
 */
#include "download/jobs/jobmanager.h"

#include "common/mlogger.h"
#include "download/downloadmanagermessage.h"
#include "download/mountpointswitch.h"

namespace {
MLogger::Logger jobmanagerLog() { return MLogger::Logger(QStringLiteral("JM")); }

// The worker's download signal carries this pointer type, and Qt needs it registered by name
// before a queued connection between threads can deliver it.
const int kJobmanagerRegistered = [] {
  qRegisterMetaType<QList<DownloadJobDatabase::File>*>("QList<DownloadJobDatabase::File>*");
  return 0;
}();
}  // namespace

Jobmanager::Jobmanager(QString appdir, QObject* parent) : AbstractManager(new JobmanagerWorker(std::move(appdir)), parent) {
  JobmanagerWorker* w = jobWorker();
  connect(w, &JobmanagerWorker::download, this, &Jobmanager::download);
  connect(w, &JobmanagerWorker::failure, this, &Jobmanager::failure);
  connect(w, &JobmanagerWorker::completed_job, this, &Jobmanager::completed_job);
  connect(w, &JobmanagerWorker::activated, this, &Jobmanager::activated);
  connect(w, &JobmanagerWorker::startedQueue, this, &Jobmanager::startedQueue);
  connect(w, &JobmanagerWorker::updated_queue, this, &Jobmanager::updated_download_queue);
}

void Jobmanager::start() {
  AbstractManager::start();
  // The worker feeds no job until it is switched on; switching on also reloads the jobs stored by
  // an earlier run.
  jobWorker()->activate();
}

void Jobmanager::stop(bool immediate) { AbstractManager::stop(immediate); }

void Jobmanager::addDownloadJob(DownloadJobDescription job) {
  jobWorker()->enqueue(std::move(job));
  // While the worker is off a new job is stored but not started; if it is already on, this request
  // changes nothing.
  jobWorker()->activate();
}

void Jobmanager::abortDownloadJob(int id) {
  // The cancellation is published at once, without waiting for the step in which the worker drops
  // the job.
  publishJobMessage(new JobmanagerMessage(JobmanagerMessage::Cancelled, id));
  jobWorker()->abort(id);
}

void Jobmanager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    if (m->type == Message::MountpointMessage) {
      const int kind = MountpointSwitch::kindOf(m->content);
      if (kind == MountpointSwitch::StartEverything) {
        jobmanagerLog().trace(QStringLiteral("starting download jobs again"));
        jobWorker()->activate();
      } else if (kind == MountpointSwitch::StopEverything) {
        jobWorker()->deactivate();
        jobmanagerLog().trace(QStringLiteral("stopping all download jobs"));
      }
    } else if (m->type == Message::Downloader) {
      auto* d = dynamic_cast<DownloadManagerMessage*>(m->content);
      if (!d || d->type() != DownloadManagerMessage::Downloaded) continue;
      // The files of a message go to the worker together: one hand-over, one step for all.
      QList<JobmanagerWorker::JobResult> results;
      const QList<Mftp::FileMetaData> files = d->files();
      results.reserve(files.size());
      for (const Mftp::FileMetaData& fmd : files) {
        // A file with queue -1 belongs to no job; for the others queue is the job id.
        if (fmd.queue == -1) continue;
        DownloadJobDatabase::File f;
        f.id = fmd.id;
        f.jobid = fmd.queue;
        f.uri = fmd.sourcepath;
        f.localpath = fmd.localpath;
        f.checksum = fmd.checksum;
        // One error covers the whole message, so its files all get the same status. The worker
        // decides by the error handed over beside the file and counts the attempts itself.
        f.status = d->error().type() != Error::NoError ? DownloadJobDatabase::File::Error
                                                       : DownloadJobDatabase::File::Completed;
        f.bytes = fmd.size;
        f.modified = fmd.modified;
        f.created = fmd.created;
        f.revision = fmd.revision;
        results.append(JobmanagerWorker::JobResult{d->error(), std::move(f)});
      }
      if (!results.isEmpty()) jobWorker()->addresults(std::move(results));
    }
  }
}

void Jobmanager::startedQueue(int id, DownloadJobDescription description, CountPair total) {
  // The message copies the description, so the address of this parameter need not outlive the
  // call.
  publishJobMessage(new JobmanagerMessage(id, &description, total));
  emit started_download_queue(id, description, total);
}

void Jobmanager::activated(bool active) {
  publishJobMessage(new JobmanagerMessage(active ? JobmanagerMessage::Availiable : JobmanagerMessage::Unavailiable,
                                          availabilityId));
}

// The message takes ownership of the list the worker allocated, so no second receiver of that
// signal may delete or wrap it.
void Jobmanager::download(QList<DownloadJobDatabase::File>* files) { publishJobMessage(new JobmanagerMessage(files)); }

void Jobmanager::failure(Error err) { jobmanagerLog().warn(QStringLiteral("Error reported : %1").arg(err.errorString())); }

// Aborted jobs end here too, so the completed count can be below the job's total.
void Jobmanager::completed_job(int id, Count completed, Count errors, DownloadJobDescription desc) {
  if (errors.files > 0)
    jobmanagerLog().info(QStringLiteral("Completed job but there were errors. ok files: %1 failed files: %2")
                   .arg(completed.toString(), errors.toString()));
  else
    jobmanagerLog().info(QStringLiteral("Completed job ok: %1").arg(completed.toString()));
  emit completed_download_queue(id);
  emit download_job_completed(completed, errors, desc);
}

void Jobmanager::publishJobMessage(JobmanagerMessage* msg) { publish(new Message(Message::JobManager, msg)); }
