#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "download/jobs/downloadjob.h"
#include "download/parser/changelogreader.h"
#include "sync/core/syncmanagermessage.h"

class MNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QThread;
namespace Mftp {
class TokenHandle;
}

namespace MDownload {

// Path repairs and refusals met while building a job, with running counts.
struct EncounteredError {
  int fixedpaths = 0;
  QSet<QChar> characters;
  QString message;
  int failedfiles = 0;
  qint64 failedbytes = 0;
  // Folders whose change log could not be read whole: a job without them is not the job asked for.
  QStringList failedfolders;
};

struct MChangeLogRequest {
  explicit MChangeLogRequest(const QString& path, ChangeLogReader::FileCallback callback)
      : path(path), reader(std::move(callback)) {}
  QString path;
  ChangeLogReader reader;
  bool done = false;
  QString root;
  QNetworkReply* reply = nullptr;
  bool failed = false;
};

// Builds a new download job: reads the change log of every chosen folder as it streams in,
// turns every current file below it into a job file, adds the chosen single files, and hands
// them in batches of 100 to the job's committer, which writes them into the job's database in a
// thread of its own. Lives in a thread of its own (the wizard's); all its slots run there.
class MDownloadParser : public QObject {
  Q_OBJECT

 public:
  static constexpr int HandOverBatch = 100;

  MDownloadParser(QString username, QString url, QString appdir, QObject* parent = nullptr);
  ~MDownloadParser() override;

  void setRequestPrepareFunc(std::function<void(QNetworkRequest&)> fn);
  void setIncludeDeletes(QList<QString> folders);
  void addFolder(QString path);
  void addFiles(QList<SyncManagerMessage::SyncFile> files);

  // The job file of a remote file below root; nullopt (counted as refused) for a path that
  // would not stay inside the job's folder.
  std::optional<DownloadJobDatabase::File> createFromSyncFile(const SyncManagerMessage::SyncFile& file,
                                                              const QString& root);

  const DownloadJobDescription& jobDescription() const { return description; }

 signals:
  void startedQueue(DownloadJobDescription job);
  void parseProgress(qlonglong files, qlonglong bytes);
  void parseWarning(MDownload::EncounteredError err);
  // After stoprightnow(): the job's database was kept (with the counts it holds) or discarded.
  void jobCommitted(bool kept, DownloadJobDescription job);

 public slots:
  void startLoading();
  void stoprightnow(bool commit);

 private slots:
  void failure(Error err);
  void commitStopped(bool kept, int files, qint64 bytes);
  void commitCompleted();
  void requestHasData();
  void requestFinished();

 private:
  void startRequest(MChangeLogRequest* request);
  void takeChangeLogFile(MChangeLogRequest* request, const ChangeLogFile& entry);
  void addFile(MChangeLogRequest* request, const SyncManagerMessage::SyncFile& file);
  void addFile(DownloadJobDatabase::File record);
  void refuse(qint64 bytes);
  void handOver();
  void folderFailed(MChangeLogRequest* request, const QString& why);
  void checkAllDone();
  void stopCommitter();
  MChangeLogRequest* requestOf(QNetworkReply* reply);

  std::function<void(QNetworkRequest&)> prepare;
  QString username;
  QString serviceUrl;
  DownloadJobComitter* committer = nullptr;
  QThread* committerThread = nullptr;
  DownloadJobDescription description;
  QString appdir;
  QList<DownloadJobDatabase::File> pending;
  bool commit = false;
  bool stopping = false;
  bool announced = false;
  EncounteredError encountered;
  std::shared_ptr<Mftp::TokenHandle> tokens;
  QList<SyncManagerMessage::SyncFile> singleFiles;
  QHash<QString, MChangeLogRequest*> requests;
  QList<MChangeLogRequest*> order;
  QHash<QNetworkReply*, MChangeLogRequest*> replies;
  qint64 acceptedFiles = 0;
  qint64 acceptedBytes = 0;
  QList<QString> includeDeletes;
  MNetworkAccessManager* network = nullptr;
  // Remote file -> (revision, bytes) of what was taken, so a later revision replaces it.
  QHash<QString, QPair<int, qint64>> takenUris;
  // Local relative path -> the remote file that has it: two remote files never share one.
  QHash<QString, QString> takenPaths;
};

// "dljdb.%1.db", %1 the seconds since 1970.
QString createName();
// The first such name, counting the seconds up, that no job database in jobsFolder has and
// no parser of this process has taken.
QString createUniqueName(const QString& jobsFolder);

}  // namespace MDownload

Q_DECLARE_METATYPE(MDownload::EncounteredError)
