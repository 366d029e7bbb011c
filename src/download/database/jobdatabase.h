#pragma once

#include <QList>
#include <QString>

#include "common/databasetemplate.h"
#include "download/jobs/downloadjobdescription.h"

// jobs.db: one row per download job the job manager accepted, kept across restarts. Used only
// in the job manager worker's thread.
class JobDatabase : public MDao::DatabaseTemplate {
 public:
  struct Job {
    enum Status : int { Added = 0, Started = 1, Paused = 2, Invalid = 3 };
    int id = 0;  // below 1: no job
    QString uri;
    QString name;
    QString path;
    QString databasepath;
    DownloadJobDescription::DownloadJobType type = DownloadJobDescription::None;  // not stored
    int maxpathlength = 0;                                                          // not stored
    int files = 0;
    qint64 bytes = 0;
    Status status = Added;

    static Job fromDescription(const DownloadJobDescription& d);
    DownloadJobDescription description() const;
  };

  struct GetResult {
    GetResult() = default;
    explicit GetResult(Error::ErrorType type) : error(type, QString()) {}
    Error error;
    QList<Job> jobs;
  };

  JobDatabase() = default;
  JobDatabase(QString name, QString path) : MDao::DatabaseTemplate(name, path) {}

  Error add(Job& job);
  GetResult get();
  Job get(int id);
  Error update(const Job& job) { return update(job.id, job.status); }
  Error update(int id, Job::Status status);
  Error remove(int id);

 protected:
  Error initializeDatabase() override;
};

QString toString(JobDatabase::Job::Status status);
