#pragma once

#include <functional>

#include <QDebug>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <memory>

#include "common/databasetemplate.h"

// The file list of one download job, in a SQLite file of its own. While the job is being built
// only its committer's thread uses it; afterwards the job manager worker opens the same file
// under the same connection name.
class DownloadJobDatabase : public MDao::DatabaseTemplate {
 public:
  struct File {
    enum Status : int { Invalid = 0, Added = 1, Started = 2, Completed = 3, Error = 4 };
    int id = 0;
    int jobid = 0;  // not stored
    QString filename;
    QString uri;
    QString relativeuri;  // below the job's target, starting with the chosen folder's name
    QString localpath;
    QString checksum;
    Status status = Invalid;
    qint64 bytes = 0;
    quint32 modified = 0;
    quint32 created = 0;
    int revision = 0;
    int attempts = 0;
    bool retryflag = false;  // not stored
  };

  struct AddResult {
    AddResult() = default;
    AddResult(Error::ErrorType type, int count, qint64 bytes) : error(type, QString()), count(count), bytes(bytes) {}
    ::Error error;
    int count = 0;
    qint64 bytes = 0;
  };
  struct GetResult {
    GetResult() = default;
    explicit GetResult(Error::ErrorType type) : error(type, QString()) {}
    ::Error error;
    int count = 0;
    qint64 bytes = 0;
    QSet<int> ids;
    QList<File> files;
  };
  struct UpdateResult {
    UpdateResult() = default;
    explicit UpdateResult(Error::ErrorType type) : error(type, QString()) {}
    ::Error error;
    int rows = 0;
    int failures = 0;
  };
  struct RecountResult {
    RecountResult() = default;
    explicit RecountResult(Error::ErrorType type) : error(type, QString()) {}
    ::Error error;
    int files = 0;
    qint64 bytes = 0;
  };

  DownloadJobDatabase() = default;
  DownloadJobDatabase(QString name, QString path) : MDao::DatabaseTemplate(name, path) {}

  // Opens the file with a write-ahead log and normal syncing: a commit then costs no flush to
  // the disk, and a killed process loses nothing that was committed.
  ::Error openDatabase();
  // Commits an open batch first: closing the connection would otherwise roll it back.
  void close(bool keepConnection);

  // The writes that follow share one transaction until commitBatch(), so that booking a file
  // costs a row, not a commit. What a crash loses is at most the batch: its files are then
  // Started or Added again, and the next run finds the finished ones on disk by size and MD5.
  bool beginBatch();
  ::Error commitBatch();
  bool inBatch() const { return m_batch; }

  // Removes the inserted files from the list: what is left is not in the database.
  AddResult add(QList<File>& files);
  GetResult get(int max, int jobid);
  UpdateResult reset();
  UpdateResult update(int id, File::Status status);
  UpdateResult update(int id, int attempts, File::Status status);
  ::Error update(const File& file);
  UpdateResult update(File::Status from, File::Status to);
  UpdateResult update(const QList<File>& files, File::Status status);
  UpdateResult update(const QSet<int>& ids, File::Status status);
  RecountResult recount();
  // Calls `each` with the id and the local path of every file that has been given one.
  ::Error eachLocalPath(const std::function<void(int id, const QString& localpath)>& each);
  // Deletes the file; the store must be closed.
  ::Error remove();
  // Deletes a job's database file and what SQLite left beside it, for good: the client's own
  // files never go to the user's trash. Nothing at the path is a success.
  static bool removeFile(const QString& path);

  static QString toString(File::Status status);

 protected:
  ::Error initializeDatabase() override;

 private:
  // The statement `sql` on the open connection, prepared at its first use and kept until the
  // store is closed; null when it cannot be prepared.
  QSqlQuery* statement(const QString& sql);

  bool m_batch = false;
  QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
};

QDebug operator<<(QDebug dbg, DownloadJobDatabase::File::Status status);

Q_DECLARE_METATYPE(DownloadJobDatabase::File)
Q_DECLARE_METATYPE(QList<DownloadJobDatabase::File>)
