#pragma once

#include <QList>
#include <QObject>

#include "common/error.h"
#include "download/database/downloadjobdatabase.h"
#include "download/jobs/downloadjobdescription.h"

// A job under construction: the files the change-log parser found, written in batches into the
// job's own file database. Used from one thread at a time, the committer's.
class DownloadJob {
 public:
  explicit DownloadJob(DownloadJobDescription description);
  // A copy starts with a fresh, unnamed database and nothing pending.
  DownloadJob(const DownloadJob& other);
  DownloadJob& operator=(const DownloadJob&) = delete;

  void add(const DownloadJobDatabase::File& file) { pending.append(file); }
  void add(const QList<DownloadJobDatabase::File>& files) { pending += files; }
  // Writes what is pending; files that could not be written stay pending for the next commit.
  Error commit();
  // Closes the database; without keep the database file is deleted.
  void unload(bool keep);

  QString databasePath() const { return description.databasepath; }
  const DownloadJobDescription& jobDescription() const { return description; }
  int pendingCount() const { return pending.size(); }

 private:
  DownloadJobDescription description;
  DownloadJobDatabase database;
  QList<DownloadJobDatabase::File> pending;
};

// Hands batches of files to a DownloadJob in a thread of its own and ends its construction.
// Every slot runs as a queued call in that thread.
class DownloadJobComitter : public QObject {
  Q_OBJECT

 public:
  explicit DownloadJobComitter(DownloadJob* job);
  ~DownloadJobComitter() override;

 signals:
  void failure(Error err);
  // Just before finished(): whether the database was kept, and the files and bytes it holds,
  // which is what the job manager will work to. A job whose files could not all be written is
  // not kept, so no partial job passes as whole.
  void stopped(bool kept, int files, qint64 bytes);
  void finished();

 public slots:
  void add(QList<DownloadJobDatabase::File> files);
  // keep: the database stays for the job manager; otherwise it is deleted. Later calls do nothing.
  void stop(bool keep);

 private:
  DownloadJob* job;
};
