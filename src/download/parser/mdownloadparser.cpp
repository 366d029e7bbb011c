/*
 * Builds a download job from chosen folders and single files. startLoading opens the job's
 * database through a committer on its own thread, then requests the change log of each folder once
 * a token is there. Reply bytes go to the request's reader, whose callback checks each file, makes
 * its local path usable and unique, and collects it in `pending`; handOver passes these batches to
 * the committer. startedQueue announces the totals when all requests are done, and stoprightnow
 * decides whether the job is kept. Folders and files must be added before startLoading, and the
 * object deletes itself at the end.
 */
#include "download/parser/mdownloadparser.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"
#include "download/jobs/downloadjobdescription.h"
#include "download/jobs/downloadjobvalidator.h"
#include "download/parser/changelogentry.h"
#include "protocol/core/mftp.h"
#include "protocol/core/tokenhandle.h"

namespace MDownload {

namespace {
MLogger::Logger mdownloadparserLog() { return MLogger::Logger(QStringLiteral("MDLParser")); }

// Runs during static initialization, so both types are registered before a queued signal has to
// copy them.
const int kMdownloadparserRegistered = [] {
  qRegisterMetaType<MDownload::EncounteredError>("MDownload::EncounteredError");
  qRegisterMetaType<DownloadJobDescription>("DownloadJobDescription");
  return 0;
}();

// Repeats because a single pass over "////" still leaves "//".
QString mdownloadparserSlashes(QString s) {
  while (s.contains(QStringLiteral("//"))) s.replace(QStringLiteral("//"), QStringLiteral("/"));
  return s;
}

// Guards the names given out in this process, which all parsers share.
QMutex s_namesLock;
QSet<QString>& takenNames() {
  static QSet<QString> names;
  return names;
}
}  // namespace

QString createName() { return QStringLiteral("dljdb.%1.db").arg(QDateTime::currentSecsSinceEpoch()); }

QString createUniqueName(const QString& jobsFolder) {
  QMutexLocker l(&s_namesLock);
  qint64 seconds = QDateTime::currentSecsSinceEpoch();
  for (;;) {
    const QString name = QStringLiteral("dljdb.%1.db").arg(seconds);
    // The disk alone is not enough: a name is given out before its file exists. Two parsers
    // started in second 100 therefore get "dljdb.100.db" and "dljdb.101.db". The file on disk
    // carries a further ".db".
    if (!takenNames().contains(name) && !QFileInfo::exists(jobsFolder + QLatin1Char('/') + name + QStringLiteral(".db"))) {
      takenNames().insert(name);
      return name;
    }
    ++seconds;
  }
}

MDownloadParser::MDownloadParser(QString username, QString url, QString appdir, QObject* parent)
    : QObject(parent),
      prepare([](QNetworkRequest&) {}),
      username(std::move(username)),
      serviceUrl(std::move(url)),
      appdir(std::move(appdir)) {}

MDownloadParser::~MDownloadParser() {
  // Disconnects before aborting, because abort() emits finished at once, and requestFinished would
  // then remove entries from `replies` during this loop. The requests go after the replies that
  // refer to them, and the manager goes last.
  for (auto it = replies.constBegin(); it != replies.constEnd(); ++it) {
    it.key()->disconnect(this);
    it.key()->abort();
    it.key()->deleteLater();
  }
  qDeleteAll(order);
  delete network;
}

void MDownloadParser::setRequestPrepareFunc(std::function<void(QNetworkRequest&)> fn) {
  // An empty function is ignored, so `prepare` stays callable without a check.
  if (fn) prepare = std::move(fn);
}

void MDownloadParser::setIncludeDeletes(QList<QString> folders) { includeDeletes = std::move(folders); }

void MDownloadParser::addFolder(QString path) {
  if (requests.contains(path)) {
    mdownloadparserLog().error(QStringLiteral("Duplicate request %1").arg(path));
    return;
  }
  auto* request = new MChangeLogRequest(path, nullptr);
  // The callback holds a bare pointer to the request; that holds because `order` owns the requests
  // and frees them only in the destructor, together with their readers.
  request->reader.setCallback([this, request](const ChangeLogFile& f) { takeChangeLogFile(request, f); });
  requests.insert(path, request);
  order.append(request);
}

void MDownloadParser::addFiles(QList<SyncManagerMessage::SyncFile> files) { singleFiles += files; }

void MDownloadParser::startLoading() {
  if (!tokens) tokens = Mftp::TokenHandle::create();
  if (!network) network = new MNetworkAccessManager();
  if (!committer) {
    description.maxpathlength = 0;
    const QString jobs = mdownloadparserSlashes(appdir + QStringLiteral("/db/jobs"));
    description.name = createUniqueName(jobs);
    description.databasepath = mdownloadparserSlashes(jobs + QLatin1Char('/') + description.name + QStringLiteral(".db"));
    // Created without a parent, as an object with one cannot be moved to another thread.
    committer = new DownloadJobComitter(new DownloadJob(description));
    committerThread = new QThread();
    committerThread->start();
    committer->moveToThread(committerThread);
    connect(committer, &DownloadJobComitter::failure, this, &MDownloadParser::failure);
    connect(committer, &DownloadJobComitter::stopped, this, &MDownloadParser::commitStopped);
    connect(committer, &DownloadJobComitter::finished, this, &MDownloadParser::commitCompleted);
    // The clean-up runs as a chain: finished deletes the committer on its own thread, its
    // destruction quits that thread's event loop, and the ended thread deletes itself.
    connect(committer, &DownloadJobComitter::finished, committer, &QObject::deleteLater);
    connect(committer, &QObject::destroyed, committerThread, &QThread::quit);
    connect(committerThread, &QThread::finished, committerThread, &QObject::deleteLater);
  }
  for (MChangeLogRequest* r : qAsConst(order)) startRequest(r);
  for (const SyncManagerMessage::SyncFile& f : qAsConst(singleFiles)) {
    const QString from = f.remotepath.section(QLatin1Char('/'), 0, -2);
    if (description.uri.isEmpty()) {
      description.uri = order.isEmpty() ? tr("%n files from %1", nullptr, singleFiles.size()).arg(from)
                                        : tr("%n folders, %1 from %2", nullptr, order.size())
                                              .arg(tr("%n files", nullptr, singleFiles.size()), from);
    }
    // The file's own path serves as its root, so its local path is just its last name, without the
    // remote folders.
    if (auto record = createFromSyncFile(f, f.remotepath)) addFile(*record);
  }
  singleFiles.clear();
  // With folders, the end is reached from their requests; without any, nothing else would trigger
  // the announcement.
  if (order.isEmpty()) checkAllDone();
}

void MDownloadParser::startRequest(MChangeLogRequest* request) {
  const QStringList segments = request->path.split(QLatin1Char('/'));
  if (segments.contains(QStringLiteral(".")) || segments.contains(QStringLiteral(".."))) {
    request->done = request->failed = true;
    folderFailed(request, QStringLiteral("unusable folder path"));
    return;
  }
  // The service URL carries the service's context path ("/mfs") already.
  const QByteArray encoded = request->path.toUtf8().toPercentEncoding("/:", "%+?");
  // The path is percent-encoded already, so a "?" or "%" in a folder name stays part of the path
  // and the only query is the one set below.
  QUrl url = QUrl::fromEncoded(serviceUrl.toUtf8() + encoded, QUrl::TolerantMode);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("mode"), QStringLiteral("changelog"));
  url.setQuery(query);
  QPointer<MDownloadParser> self(this);
  tokens->get([self, url, request](const Mftp::TokenAnswer& answer) {
    // The token may arrive after the parser is gone or the request was cancelled. `self` must be
    // tested first, since the parser owns the request.
    if (!self || request->done) return;
    if (!answer.success) {
      mdownloadparserLog().warn(QStringLiteral("Error getting token : %1").arg(answer.message));
      request->failed = request->done = true;
      self->folderFailed(request, QStringLiteral("no token"));
      // The last request may be the one without a token: the parse still ends.
      self->checkAllDone();
      return;
    }
    QNetworkRequest r(url);
    // The file-system interface's own headers, as every file-protocol request carries them.
    r.setRawHeader("User-Agent", Mftp::get_user_agent_bytes());
    r.setRawHeader("x-mftp-version", "2.4");
    r.setRawHeader("X-Mfs-DeviceName-Base64", Mftp::get_default_device().toBase64());
    // The sum lies between 100000000000 and 999999999999, so the value has exactly twelve digits.
    r.setRawHeader("X-ID", QByteArray::number(quint64(100000000000) + QRandomGenerator::global()->generate64() % quint64(900000000000)));
    self->prepare(r);
    if (answer.writeHeader) answer.writeHeader(&r);
    // Through the client's own manager, so the bearer only goes to a peer whose certificate
    // passed the check.
    QNetworkReply* reply = self->network->get(r);
    // Limits what Qt buffers unread for this reply, so a large change log arrives at the pace of
    // the reader instead of piling up in memory.
    reply->setReadBufferSize(1024);
    request->reply = reply;
    self->replies.insert(reply, request);
    connect(reply, &QNetworkReply::readyRead, self, &MDownloadParser::requestHasData);
    connect(reply, &QNetworkReply::finished, self, &MDownloadParser::requestFinished);
    mdownloadparserLog().trace(QStringLiteral("Starting request %1").arg(reply->url().toString()));
  });
}

MChangeLogRequest* MDownloadParser::requestOf(QNetworkReply* reply) { return reply ? replies.value(reply) : nullptr; }

void MDownloadParser::requestHasData() {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  MChangeLogRequest* request = requestOf(reply);
  if (!request) {
    mdownloadparserLog().error(QStringLiteral("No such request in requestHasData(); %1").arg(reply ? reply->url().toString() : QString()));
    return;
  }
  request->reader.addData(reply->readAll());
}

void MDownloadParser::requestFinished() {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  MChangeLogRequest* request = requestOf(reply);
  if (!request) {
    mdownloadparserLog().error(QStringLiteral("No such request in requestFinished(); %1").arg(reply ? reply->url().toString() : QString()));
    return;
  }
  // From here on the destructor no longer aborts this reply; it is released below with
  // deleteLater.
  replies.remove(reply);
  if (reply->error() != QNetworkReply::NoError) {
    if (reply->error() == QNetworkReply::OperationCanceledError) request->failed = true;
    else mdownloadparserLog().error(QStringLiteral("Error on requestFinished(); %1").arg(reply->errorString()));
    folderFailed(request, reply->errorString());
  } else {
    // The last bytes must be read before finish(), which would otherwise declare a whole answer as
    // ended early.
    request->reader.addData(reply->readAll());
    request->reader.finish();
    if (!request->reader.complete()) folderFailed(request, request->reader.errorString());
  }
  // The first root read names the job, unless single files have named it already in startLoading.
  if (description.uri.isEmpty() && request->reader.hasRoot())
    description.uri = ChangeLogEntry::fixUserCase(request->reader.root(), username);
  handOver();
  // Set before checkAllDone, which would otherwise still count this request as running.
  request->done = true;
  reply->deleteLater();
  request->reply = nullptr;
  checkAllDone();
}

void MDownloadParser::folderFailed(MChangeLogRequest* request, const QString& why) {
  // A folder is reported once, with its first reason. Its entry in failedfolders also keeps
  // stopCommitter from keeping the job.
  if (encountered.failedfolders.contains(request->path)) return;
  mdownloadparserLog().warn(QStringLiteral("Unable to read the change log of %1 : %2").arg(request->path, why));
  encountered.message = why;
  encountered.failedfolders.append(request->path);
  emit parseWarning(encountered);
}

void MDownloadParser::checkAllDone() {
  for (MChangeLogRequest* r : qAsConst(order))
    if (!r->done) return;
  // When stopping, the last request to end shuts the committer down and no startedQueue is sent.
  if (stopping) {
    stopCommitter();
    return;
  }
  // Totals are announced once at most. The committer stays open afterwards, until stoprightnow
  // settles what becomes of the job.
  if (announced) return;
  announced = true;
  description.files = int(acceptedFiles);
  description.bytes = acceptedBytes;
  handOver();
  mdownloadparserLog().trace(QStringLiteral("Completed all requests %1 files %2").arg(acceptedFiles).arg(Util::SizeCalc(acceptedBytes)));
  emit startedQueue(description);
}

void MDownloadParser::takeChangeLogFile(MChangeLogRequest* request, const ChangeLogFile& entry) {
  QString why;
  const auto file = ChangeLogEntry::toSyncFile(entry, username, &why);
  if (!file) {
    mdownloadparserLog().warn(QStringLiteral("Refusing %1/%2 : %3").arg(entry.path, entry.name, why));
    // A size that is negative or no number adds 0 to the refused bytes.
    refuse(qMax<qint64>(0, entry.size.toLongLong()));
    return;
  }
  // Files in another state are passed over silently and not counted as refused.
  if (file->state != SyncManagerMessage::SyncFile::Completed) return;
  addFile(request, *file);
}

void MDownloadParser::addFile(MChangeLogRequest* request, const SyncManagerMessage::SyncFile& file) {
  if (file.deleted) {
    bool include = false;
    for (const QString& folder : qAsConst(includeDeletes))
      if (Util::is_part_of_path(folder, file.remotepath)) include = true;
    if (!include) {
      mdownloadparserLog().trace(QStringLiteral("Ignoring deleted file %1").arg(file.remotepath));
      return;
    }
  }
  // The folder asked for is the root: an answer cannot widen it.
  const QString root = ChangeLogEntry::fixUserCase(request->path, username);
  // The added slash keeps neighbours out: root "/u/Docs" does not match "/u/Docs2/a.txt".
  if (!file.remotepath.startsWith(root + QLatin1Char('/'))) return;
  if (auto record = createFromSyncFile(file, root)) addFile(*record);
}

std::optional<DownloadJobDatabase::File> MDownloadParser::createFromSyncFile(const SyncManagerMessage::SyncFile& f,
                                                                             const QString& root) {
  QString why;
  auto record = ChangeLogEntry::toJobFile(f, root, &why);
  if (!record) {
    mdownloadparserLog().warn(QStringLiteral("Refusing %1 : %2").arg(f.remotepath, why));
    refuse(qMax<qint64>(0, f.size));
    return std::nullopt;
  }
  // Each round replaces every occurrence of one unusable character, until none is reported.
  // fixedpaths therefore counts replaced characters rather than files: a path with two different
  // ones adds 2.
  for (QChar c = FileSystem::CanCreateLocalPath(record->relativeuri); !c.isNull();
       c = FileSystem::CanCreateLocalPath(record->relativeuri)) {
    ++encountered.fixedpaths;
    encountered.characters.insert(c);
    emit parseWarning(encountered);
    record->relativeuri.replace(c, QLatin1Char('_'));
    mdownloadparserLog().warn(QStringLiteral("Replaced character %1 with _ for file %2").arg(c).arg(record->uri));
    mdownloadparserLog().trace(QStringLiteral("File.rl %1").arg(record->relativeuri));
  }
  return record;
}

void MDownloadParser::refuse(qint64 bytes) {
  ++encountered.failedfiles;
  encountered.failedbytes += bytes;
  // `encountered` accumulates over the whole parse, so each warning carries the totals so far.
  emit parseWarning(encountered);
}

void MDownloadParser::addFile(DownloadJobDatabase::File record) {
  if (!DownloadJobValidator::PathLengthOk(record.relativeuri)) {
    refuse(record.bytes);
    return;
  }
  const auto seen = takenUris.constFind(record.uri);
  if (seen != takenUris.constEnd()) {
    // Another revision of a file already taken: the newest one is the job's.
    if (record.revision <= seen->first) return;
    // Only the difference in size counts: revision 3 with 100 bytes followed by revision 5 with
    // 150 adds 50, and the number of files stays the same.
    acceptedBytes += record.bytes - seen->second;
    takenUris.insert(record.uri, qMakePair(record.revision, record.bytes));
    pending.append(record);
    emit parseProgress(acceptedFiles, acceptedBytes);
    return;
  }
  // Two remote files never share a local path (two chosen folders of one name, single files
  // from different folders): the later one takes the next conflict name.
  while (takenPaths.contains(record.relativeuri)) record.relativeuri = FileSystem::next_conflicted_path(record.relativeuri);
  takenPaths.insert(record.relativeuri, record.uri);
  takenUris.insert(record.uri, qMakePair(record.revision, record.bytes));
  // Measured after any conflict renaming, which can change the length.
  description.maxpathlength = qMax(description.maxpathlength, int(record.relativeuri.size()));
  pending.append(record);
  ++acceptedFiles;
  acceptedBytes += record.bytes;
  emit parseProgress(acceptedFiles, acceptedBytes);
  if (acceptedFiles % HandOverBatch == 0) handOver();
}

void MDownloadParser::handOver() {
  if (!committer) return;
  // The queued call takes its own copy of the list, so `pending` can be cleared right away.
  QMetaObject::invokeMethod(committer, "add", Qt::QueuedConnection, Q_ARG(QList<DownloadJobDatabase::File>, pending));
  pending.clear();
}

void MDownloadParser::stoprightnow(bool keep) {
  // Both flags must be set before the loop: abort() can run requestFinished and checkAllDone at
  // once, and these act on them.
  commit = keep;
  stopping = true;
  bool aborted = false;
  for (MChangeLogRequest* r : qAsConst(order)) {
    if (r->done) continue;
    if (r->reply) {
      r->reply->abort();
      aborted = true;
    } else {
      // Still waiting for its token: it will send nothing now.
      r->done = r->failed = true;
      folderFailed(r, QStringLiteral("cancelled"));
    }
  }
  if (aborted) return;  // each aborted reply ends through requestFinished
  stopCommitter();
}

void MDownloadParser::stopCommitter() {
  // Without startLoading there is no committer whose end could be awaited, so the result is
  // reported and the object released here.
  if (!committer) {
    emit jobCommitted(false, description);
    deleteLater();
    return;
  }
  // Goes before the stop: both calls are queued to the same thread and run in order, so the last
  // files arrive first.
  handOver();
  // A job missing a folder's files is never kept as if it were whole.
  const bool keep = commit && encountered.failedfolders.isEmpty();
  QMetaObject::invokeMethod(committer, "stop", Qt::QueuedConnection, Q_ARG(bool, keep));
}

void MDownloadParser::failure(Error err) { qDebug() << "Error from committer" << err.errorString(); }

void MDownloadParser::commitStopped(bool kept, int files, qint64 bytes) {
  // The committer's own figures replace the totals counted during parsing.
  description.files = files;
  description.bytes = bytes;
  emit jobCommitted(kept, description);
}

void MDownloadParser::commitCompleted() {
  // The committer deletes itself on the same signal, so the pointer must not be used again.
  committer = nullptr;
  deleteLater();
}

}  // namespace MDownload
