#include "download/queue/downloadmanagerworker.h"

#include <QDebug>
#include <QFileInfo>
#include <QQueue>
#include <QSet>
#include <chrono>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "download/queue/jobfileplacement.h"
#include "platform/confined.h"
#include "protocol/core/factories.h"
#include "protocol/transfer/downloadratecontroller.h"
#include "protocol/transfer/downloadtask.h"
#include "protocol/transfer/smalldownload.h"
#include "protocol/core/tokenhandle.h"

namespace {
MLogger::Logger downloadmanagerworkerLog() { return MLogger::Logger(QStringLiteral("DLMW")); }

const int kDownloadmanagerworkerRegistered = [] {
  qRegisterMetaType<DownloadModelItem::Data>("DownloadModelItem::Data");
  qRegisterMetaType<Mftp::FileMetaData>("Mftp::FileMetaData");
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<Count>("Count");
  qRegisterMetaType<DownloadmanagerWorker::Answers>("DownloadmanagerWorker::Answers");
  return 0;
}();

QString fileNameOf(const QString& remotepath) {
  const int slash = remotepath.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? remotepath : remotepath.mid(slash + 1);
}

qint64 steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DownloadModelItem::Data row(qint64 id, qint64 total, int state) {
  DownloadModelItem::Data d;
  d.identifier = id;
  d.total = total;
  d.state = state;
  return d;
}
}  // namespace

DownloadmanagerWorker::DownloadRequest::~DownloadRequest() {
  delete small;
  delete task;
}

QString DownloadmanagerWorker::DownloadRequest::toString() const {
  return QStringLiteral("id:%1 callerid:%2 localpath:").arg(id()).arg(callerid) + meta.localpath;
}

DownloadmanagerWorker::DownloadmanagerWorker(int concurrent, qint64 rate, QString folder, Credentials credentials,
                                             QObject* parent)
    : AbstractManagerWorker(parent),
      credentials(std::move(credentials)),
      concurrent(concurrent),
      requestedConcurrent(concurrent),
      rate(rate),
      requestedRate(rate),
      folder(std::move(folder)) {}

DownloadmanagerWorker::~DownloadmanagerWorker() {
  qDeleteAll(incoming);
  qDeleteAll(active);
  delete database;
  delete network;
  delete rateController;
}

void DownloadmanagerWorker::setConcurrentDownloads(int n) {
  std::lock_guard<std::mutex> l(*queueLock);
  requestedConcurrent = n;
}

void DownloadmanagerWorker::setMaxDownloadRate(qint64 r) {
  std::lock_guard<std::mutex> l(*queueLock);
  requestedRate = r;
}

void DownloadmanagerWorker::setAvailiable(bool a) {
  std::lock_guard<std::mutex> l(*queueLock);
  requestedAvailable = a;
}

void DownloadmanagerWorker::updateCredentials(Credentials c) {
  std::lock_guard<std::mutex> l(*queueLock);
  credentials = std::move(c);
}

void DownloadmanagerWorker::enqueue(DownloadRequest* request) {
  std::lock_guard<std::mutex> l(*queueLock);
  incoming.append(request);
  // Taken in at once rather than at the next tick; a burst of requests costs one step.
  if (!stepQueued.exchange(true)) QMetaObject::invokeMethod(this, "stepSoon", Qt::QueuedConnection);
}

void DownloadmanagerWorker::abortqueue(int queue) {
  std::lock_guard<std::mutex> l(*queueLock);
  aborts.append(queue);
  abortsOfIncoming.append({queue, int(incoming.size())});
}

void DownloadmanagerWorker::abort_sync_downloads() {
  std::lock_guard<std::mutex> l(*queueLock);
  // Stopped or stopping, nothing runs that the stop does not cancel: an abort kept until the
  // next start would cancel the downloads that start asks for.
  if (!requestedAvailable) return;
  aborts.append(-1);
  abortsOfIncoming.append({-1, int(incoming.size())});
}

void DownloadmanagerWorker::premptqueue(int queue, QPair<Count, Count> counts) {
  std::lock_guard<std::mutex> l(*queueLock);
  announced.insert(queue, counts);
}

bool DownloadmanagerWorker::readyToStop() {
  std::lock_guard<std::mutex> l(*queueLock);
  // The step no longer runs during a stop: what the aborted tasks report is answered here.
  processFinished();
  if (database) database->commitDeletes();
  sendAnswers();
  return active.isEmpty();
}

void DownloadmanagerWorker::schedule() {
  std::lock_guard<std::mutex> l(*queueLock);
  // The downloads of this thread keep the folder they write below open from one to the next;
  // one not written below for a moment is let go here.
  Platform::holdRootsOnThisThread(true);
  Platform::releaseHeldRoots(Platform::RootHoldMs);
  if (!ensureStarted()) return;
  if (requestedConcurrent != concurrent) {
    concurrent = requestedConcurrent;
    downloadmanagerworkerLog().debug(QStringLiteral("Set max download count to : %1").arg(concurrent));
  }
  if (requestedRate != rate) {
    rate = requestedRate;
    rateController->changeRate(rate);
    downloadmanagerworkerLog().debug(QStringLiteral("Set max download rate to : %1").arg(rate));
  }
  // What the steps write, new requests included, shares one commit per interval; when that
  // commit fails, the requests it stored and that are not in hand are answered here.
  if (processAvailiability()) {
    database->beginStep();
    // Aborts first: each applies to what was asked for before it, never to a request that
    // came after it, which the step takes in next.
    processAborts();
    processQueued();
    // What has ended gives its slot to the next request in this same step.
    processSmallEnds();
    processFinished();
    processWaiting();
    processDownloads();
  }
  database->beginStep();
  processFinished();
  database->commitDeletes();
  answerLost(database->endStep());
  sendAnswers();
}

void DownloadmanagerWorker::sendAnswers() {
  if (answers.isEmpty()) return;
  // With nothing left under way no folder stays held: these may be the last answers of a
  // restore, whose drive the user may eject as soon as told it is done.
  if (active.isEmpty()) Platform::releaseHeldRoots(0);
  emit downloaded(std::exchange(answers, {}));
}

void DownloadmanagerWorker::answerLost(const QList<DownloadDatabase::Record>& lost) {
  if (lost.isEmpty()) return;
  QSet<QString> held;
  for (const DownloadRequest* r : qAsConst(active)) held.insert(r->finalPath.isEmpty() ? r->meta.localpath : r->finalPath);
  const Error error(Error::DatabaseError, QStringLiteral("Unable to store the download request"));
  for (const DownloadDatabase::Record& rec : lost) {
    if (held.contains(rec->localpath)) continue;
    answerUnstored(rec, error);
    QPair<Count, Count>& c = queueCounts[rec->queue];
    c.first.files += 1;
    c.first.bytes += rec->size;
  }
  push_counts();
}

bool DownloadmanagerWorker::ensureStarted() {
  if (database) return true;
  if (!network) network = new MNetworkAccessManager();
  if (!rateController) {
    rateController = new Mftp::DownloadRateController();
    rateController->init(rate);
  }
  database = new DownloadDatabase(folder);
  const Error e = database->openDatabase();
  if (e.type() != Error::NoError) {
    emit failure(e);
    database->close();
    delete database;
    database = nullptr;
    return false;
  }
  return true;
}

void DownloadmanagerWorker::answerUnstored(const DownloadDatabase::Record& r, const Error& error) {
  Mftp::FileMetaData meta;
  meta.localpath = r->localpath;
  meta.size = r->size;
  meta.checksum = r->checksum;
  meta.created = r->created;
  meta.modified = r->modified;
  meta.revision = r->revision;
  meta.flags = r->flags;
  meta.id = r->callerid;
  meta.queue = r->queue;
  if (r->queue != -1) meta.sourcepath = r->remotepath;
  answers.append(qMakePair(meta, error));
}

void DownloadmanagerWorker::cancelUnstarted() {
  abortsOfIncoming.clear();
  // Requests handed over but never stored.
  while (!incoming.isEmpty()) {
    DownloadRequest* r = incoming.takeFirst();
    auto rec = std::make_shared<DownloadDatabase::DownloadRecord>();
    rec->callerid = r->callerid;
    rec->queue = r->queue;
    rec->localpath = r->meta.localpath;
    rec->remotepath = r->remotepath;
    rec->size = r->meta.size;
    rec->checksum = r->meta.checksum;
    rec->created = r->meta.created;
    rec->modified = r->meta.modified;
    rec->revision = r->meta.revision;
    rec->flags = r->meta.flags;
    delete r;
    answerUnstored(rec, Error(Error::Cancelled, QString()));
  }
  bool tookWaiting = false;
  while (!waiting.isEmpty()) {
    tookWaiting = true;
    push_finished(waiting.takeFirst());
  }
  if (!database) return;
  for (;;) {
    const DownloadDatabase::ReadResult rows = database->getReadyRecords(500);
    if (rows.error.type() != Error::NoError || rows.records.isEmpty()) break;
    bool answered = false;
    for (const DownloadDatabase::Record& rec : rows.records) {
      database->addUpdate(rec);  // not read again by the next round
      if (active.contains(rec->id)) continue;
      push_finished(fromRecord(rec));
      answered = true;
    }
    database->commitUpdates();
    if (!answered) break;
  }
  if (tookWaiting) {
    const Error e = database->clearAllBut(DownloadDatabase::DownloadRecord::Started);
    if (e.type() != Error::NoError) downloadmanagerworkerLog().warn(QStringLiteral("Error clearing download list: %1").arg(e.errorString()));
    else downloadmanagerworkerLog().trace(QStringLiteral("Cleared all but started"));
  }
}

void DownloadmanagerWorker::abortRunning() {
  for (DownloadRequest* r : qAsConst(downloading)) {
    if (r->small) {
      abortSmall(r);
    } else if (r->task) {
      r->task->abort();
      downloadmanagerworkerLog().trace(QStringLiteral("Aborting : %1").arg(r->meta.localpath));
    } else {
      qDebug() << "No task for aborting???" << r->meta.localpath;
    }
  }
}

bool DownloadmanagerWorker::processAvailiability() {
  if (requestedAvailable == available) return available;
  available = requestedAvailable;
  downloadmanagerworkerLog().trace(available ? QStringLiteral("Starting") : QStringLiteral("Stopping"));
  if (!available) {
    // Everything not yet started is answered as cancelled: its requester must not wait for it.
    // The aborts asked for until now are done by that; none is left for after the next start.
    aborts.clear();
    abortsOfIncoming.clear();
    cancelUnstarted();
    int cancels = 0;
    for (DownloadRequest* r : qAsConst(downloading))
      if (r->task || r->small) ++cancels;
    abortRunning();
    if (cancels > 0) {
      downloadmanagerworkerLog().trace(QStringLiteral("Not unavailiable yet. %1 cancels. %2").arg(cancels).arg(finishedIds.size()));
      return available;
    }
  }
  sendAnswers();
  emit availiability(available);
  return available;
}

void DownloadmanagerWorker::processQueued() {
  const QList<QPair<int, int>> cut = std::exchange(abortsOfIncoming, {});
  if (incoming.isEmpty()) return;
  QQueue<DownloadDatabase::Record> records;
  QHash<int, Count> heldNow;
  for (int taken = 0; !incoming.isEmpty(); ++taken) {
    DownloadRequest* r = incoming.takeFirst();
    bool aborted = false;
    for (const auto& a : cut)
      if (a.first == r->queue && taken < a.second) aborted = true;
    auto rec = std::make_shared<DownloadDatabase::DownloadRecord>();
    rec->callerid = r->callerid;
    rec->queue = r->queue;
    rec->revision = r->meta.revision;
    rec->size = r->meta.size;
    rec->checksum = r->meta.checksum;
    rec->localpath = r->meta.localpath;
    rec->modified = r->meta.modified;
    rec->created = r->meta.created;
    rec->flags = r->meta.flags;
    rec->remotepath = r->remotepath;
    delete r;
    if (aborted) {
      answerUnstored(rec, Error(Error::Cancelled, QString()));
      continue;
    }
    // One request per local path: what is held in memory has no row for the store to refuse
    // a second one by.
    if (heldPaths.contains(rec->localpath)) {
      downloadmanagerworkerLog().warn(QStringLiteral("Duplicate request ignored for %1").arg(rec->localpath));
      if (rec->queue != -1) answerUnstored(rec, Error(Error::AlreadyExists, QString()));
      continue;
    }
    rec->id = ++lastId;
    // While there is room in memory and nothing waits in the store before it, a request goes
    // straight to the waiting list: the store holds only what does not fit, and a request that
    // fits costs it no row to write, mark and delete.
    if (records.isEmpty() && database->queuedHint() == 0 && active.size() < MaxInMemory) {
      DownloadRequest* held = fromRecord(rec);
      held->stored = false;
      takeIn(held);
      Count& c = heldNow[rec->queue];
      c.files += 1;
      c.bytes += rec->size;
      continue;
    }
    records.enqueue(rec);
  }
  for (auto it = heldNow.constBegin(); it != heldNow.constEnd(); ++it) {
    QPair<Count, Count>& c = queueCounts[it.key()];
    c.second.files += it.value().files;
    c.second.bytes += it.value().bytes;
  }
  if (records.isEmpty()) {
    if (!heldNow.isEmpty()) push_counts();
    return;
  }
  const QList<DownloadDatabase::Record> handed = records;
  const DownloadDatabase::AddResult result = database->addRecords(records);
  if (result.error.type() != Error::NoError) {
    downloadmanagerworkerLog().warn(QStringLiteral("Error persisting queue %1").arg(result.error.errorString()));
    for (const DownloadDatabase::Record& rec : handed)
      answerUnstored(rec, Error(Error::DatabaseError, result.error.errorString()));
    if (!heldNow.isEmpty()) push_counts();
    return;
  }
  for (const DownloadDatabase::Record& rec : result.failed)
    answerUnstored(rec, Error(Error::DatabaseError, QStringLiteral("Unable to store the download request")));
  // A job waits for an answer for every file it handed over; the sync engine asks again itself.
  for (const DownloadDatabase::Record& rec : result.duplicates)
    if (rec->queue != -1) answerUnstored(rec, Error(Error::AlreadyExists, QString()));
  if (result.total.files > 0) {
    database->commitUpdates();
    for (auto it = result.perQueue.constBegin(); it != result.perQueue.constEnd(); ++it) {
      QPair<Count, Count>& c = queueCounts[it.key()];
      c.second.files += it.value().files;
      c.second.bytes += it.value().bytes;
    }
  }
  if (result.total.files > 0 || !heldNow.isEmpty()) push_counts();
}

DownloadmanagerWorker::DownloadRequest* DownloadmanagerWorker::fromRecord(const DownloadDatabase::Record& rec) const {
  auto* r = new DownloadRequest;
  r->queue = rec->queue;
  r->callerid = rec->callerid;
  r->meta.created = rec->created;
  r->meta.modified = rec->modified;
  r->meta.localpath = rec->localpath;
  r->meta.size = rec->size;
  r->meta.checksum = rec->checksum;
  r->meta.revision = rec->revision;
  r->meta.flags = rec->flags;
  r->meta.id = rec->id;
  r->meta.queue = 0;
  r->remotepath = rec->remotepath;
  r->stored = true;
  return r;
}

void DownloadmanagerWorker::takeIn(DownloadRequest* r) {
  waiting.append(r);
  active.insert(r->id(), r);
  r->heldPath = r->meta.localpath;
  heldPaths.insert(r->heldPath);
  DownloadModelItem::Data d = row(r->id(), r->meta.size, DownloadModelItem::Data::New);
  d.filename = fileNameOf(r->remotepath);
  d.remotepath = r->remotepath;
  d.localpath = r->meta.localpath;
  emit added(d);
}

void DownloadmanagerWorker::processAborts() {
  if (aborts.isEmpty()) return;
  while (!aborts.isEmpty()) {
    const int q = aborts.takeFirst();
    int running = 0;
    for (DownloadRequest* r : qAsConst(downloading))
      if (r->queue == q) ++running;
    downloadmanagerworkerLog().trace(QStringLiteral("Aborting queue : %1(%2)").arg(q).arg(running));
    for (DownloadRequest* r : qAsConst(downloading)) {
      if (r->queue == q && r->task) r->task->abort();
      else if (r->queue == q && r->small) abortSmall(r);
    }
    for (int i = 0; i < waiting.size();) {
      if (waiting.at(i)->queue == q) push_finished(waiting.takeAt(i));
      else ++i;
    }
    const DownloadDatabase::ReadResult rows = database->getQueuedFromQueue(q);
    for (const DownloadDatabase::Record& rec : rows.records) push_finished(fromRecord(rec));
    downloadmanagerworkerLog().trace(QStringLiteral("Aborted? %1 left").arg(active.size()));
  }
  database->commitDeletes();
  push_counts();
}

void DownloadmanagerWorker::processWaiting() {
  if (!has_downloads()) return;
  // The stored rows are read in runs: while enough wait in memory to fill every free slot,
  // a finished download does not cost a read (and a commit) of the one row that takes its
  // place. Once fewer wait, the memory is filled up to its limit again.
  if (waiting.size() >= concurrent) return;
  const int room = MaxInMemory - waiting.size() - downloading.size();
  if (room <= 0) return;
  const DownloadDatabase::ReadResult rows = database->getReadyRecords(room);
  if (rows.error.type() != Error::NoError) {
    downloadmanagerworkerLog().warn(QStringLiteral("Error grabbing next %1").arg(rows.error.errorString()));
    return;
  }
  bool addedAny = false;
  for (const DownloadDatabase::Record& rec : rows.records) {
    DownloadRequest* r = fromRecord(rec);
    if (active.contains(r->id())) {
      downloadmanagerworkerLog().warn(QStringLiteral("Duplicate download %1 %2").arg(r->id()).arg(r->meta.localpath));
      // Its row is marked again, so that it does not take a place in every later read.
      database->addUpdate(rec);
      addedAny = true;
      delete r;
      continue;
    }
    takeIn(r);
    database->addUpdate(rec);
    addedAny = true;
  }
  if (addedAny) database->commitUpdates();
}

void DownloadmanagerWorker::processDownloads() {
  if (!has_downloads()) return;
  int freeSlots = concurrent - downloading.size();
  while (freeSlots > 0 && !waiting.isEmpty()) {
    DownloadRequest* r = waiting.takeFirst();
    downloading.insert(r->id(), r);
    emit update(row(r->id(), r->meta.size, DownloadModelItem::Data::Downloading));
    --freeSlots;
    if (r->isJobFile()) {
      // Downloaded and verified under its partial name; the job puts it in place (and has
      // looked whether the user already has this revision there before handing it over).
      r->finalPath = r->meta.localpath;
      r->meta.localpath = JobFilePlacement::partialPath(r->finalPath);
    }
    r->progressShownMs = steadyMs();
    if (r->isJobFile() && startSmall(r)) continue;
    startTask(r);
  }
}

bool DownloadmanagerWorker::startSmall(DownloadRequest* r) {
  if (r->meta.size > Mftp::SmallDownload::MaxSize || rateController->rate() != 0) return false;
  if (r->meta.flags & (Mftp::DownloadTask::KeepFile | Mftp::DownloadTask::StartAfresh)) return false;
  if (!tokens) tokens = Mftp::TokenHandle::create();
  const int id = r->id();
  auto* small = new Mftp::SmallDownload(
      r->remotepath, r->meta, r->meta.flags | int(Mftp::DownloadTask::UsersMode), network, tokens,
      [this, id](Mftp::SmallDownload::End end) { smallEnded(id, end == Mftp::SmallDownload::End::Verified); });
  if (!small->start()) {
    delete small;
    return false;
  }
  r->small = small;
  return true;
}

void DownloadmanagerWorker::smallEnded(int id, bool verified) {
  std::lock_guard<std::mutex> l(*queueLock);
  smallEnds.append({id, verified});
  if (!stepQueued.exchange(true)) QMetaObject::invokeMethod(this, "stepSoon", Qt::QueuedConnection);
}

void DownloadmanagerWorker::processSmallEnds() {
  while (!smallEnds.isEmpty()) {
    const QPair<int, bool> end = smallEnds.takeFirst();
    DownloadRequest* r = active.value(end.first);
    if (!r || !r->small) continue;
    if (end.second) {
      abortSmall(r);
      continue;
    }
    delete r->small;
    r->small = nullptr;
    startTask(r);
  }
}

void DownloadmanagerWorker::abortSmall(DownloadRequest* r) {
  r->smallVerified = r->small->verified();
  if (r->smallVerified) r->small->keep();
  delete r->small;
  r->small = nullptr;
  if (!finishedIds.contains(r->id())) finishedIds.append(r->id());
}

void DownloadmanagerWorker::startTask(DownloadRequest* r) {
  // A restored file takes the user's mode as it is verified, through its own descriptor.
  const int flags = r->meta.flags | (r->isJobFile() ? int(Mftp::DownloadTask::UsersMode) : 0);
  r->task = Mftp::Download(r->remotepath, r->meta, network, rateController, flags);
  r->task->setTimeout(TaskTimeout);
  if (r->task->error().type() != Error::NoError)
    downloadmanagerworkerLog().warn(QStringLiteral("Error starting download. [%2] %1").arg(r->task->error().errorString()).arg(r->id()));
  r->task->setId(r->id());
  connect(r->task, &Mftp::NetworkRequest::finished, this, &DownloadmanagerWorker::requestFinished);
  connect(r->task, &Mftp::NetworkRequest::progress, this, &DownloadmanagerWorker::download_progress);
}

void DownloadmanagerWorker::download_progress(qlonglong bytes, qlonglong total) {
  auto* task = qobject_cast<Mftp::NetworkRequest*>(sender());
  DownloadRequest* r = task ? active.value(task->id()) : nullptr;
  if (!r) {
    qDebug() << "Invalid progress" << (task ? task->id() : -1);
    return;
  }
  const qint64 now = steadyMs();
  if (now - r->progressShownMs < ProgressIntervalMs) return;
  r->progressShownMs = now;
  emit progress(task->id(), bytes, total);
}

void DownloadmanagerWorker::requestFinished(int) {
  auto* task = qobject_cast<Mftp::NetworkRequest*>(sender());
  if (!task) return;
  disconnect(task, nullptr, this, nullptr);
  std::lock_guard<std::mutex> l(*queueLock);
  const int id = task->id();
  if (!active.contains(id)) return;
  if (finishedIds.contains(id)) downloadmanagerworkerLog().warn(QStringLiteral("Double finish %1").arg(id));
  else finishedIds.append(id);
  if (!stepQueued.exchange(true)) QMetaObject::invokeMethod(this, "stepSoon", Qt::QueuedConnection);
}

void DownloadmanagerWorker::stepSoon() {
  stepQueued = false;
  if (status() == Looping && state() == Running) schedule();
}

void DownloadmanagerWorker::finishJobFile(DownloadRequest* r) {
  // Answered under the path it was asked for: after a success, its verified partial waits
  // beside it for the job to put in place.
  r->meta.localpath = r->finalPath;
}

void DownloadmanagerWorker::processFinished() {
  if (finishedIds.isEmpty()) return;
  while (!finishedIds.isEmpty()) {
    const int id = finishedIds.takeFirst();
    DownloadRequest* r = active.value(id);
    if (!r) {
      downloadmanagerworkerLog().warn(QStringLiteral("processFinished for %1 but no such active").arg(id));
      continue;
    }
    Error e = r->task ? r->task->error() : r->smallVerified ? Error() : Error(Error::Cancelled, QString());
    if (e.type() == Error::AuthenticationError) {
      sendAnswers();
      emit failure(e);
    } else if (e.type() == Error::FolderOrFileMovedWhileDownloading) {
      r->meta.sourcepath = r->task->newPath();
    } else if (e.type() != Error::NoError) {
      downloadmanagerworkerLog().trace(QStringLiteral("FinishedFAIL %1  %2").arg(r->toString(), e.errorString()));
    }
    if (e.type() == Error::NoError && r->task && r->task->did_update_metadata()) {
      downloadmanagerworkerLog().warn(QStringLiteral("updating metadata on return %1").arg(r->meta.localpath));
      r->meta = r->task->metadata();
    }
    if (r->isJobFile()) finishJobFile(r);
    push_finished(r, &e);
  }
  if (!active.isEmpty() || available) {
    push_counts();
    return;
  }
  for (auto& c : queueCounts) c = QPair<Count, Count>();
  announced.clear();
  completedTotal = Count();
  errorTotal = Count();
  emit progress(Count(), Count());
  sendAnswers();
  if (!stopping) emit availiability(false);
}

void DownloadmanagerWorker::push_finished(DownloadRequest* r, const Error* error) {
  const int id = r->id();
  emit removed(id);
  active.remove(id);
  downloading.remove(id);
  if (!r->heldPath.isEmpty()) heldPaths.remove(r->heldPath);
  const int row = id;
  r->meta.id = r->callerid;
  r->meta.queue = r->queue;
  if (r->queue != -1) r->meta.sourcepath = r->remotepath;
  const Error e = error ? *error : (r->task ? r->task->error() : Error(Error::Cancelled, QString()));
  answers.append(qMakePair(r->meta, e));
  if (database && r->stored) database->addDelete(row);
  QPair<Count, Count>& c = queueCounts[r->queue];
  c.first.files += 1;
  c.first.bytes += r->meta.size;
  delete r;
}

void DownloadmanagerWorker::push_counts() {
  Count done;
  Count total;
  bool running = false;
  for (auto it = queueCounts.begin(); it != queueCounts.end(); ++it) {
    const int q = it.key();
    const bool isAnnounced = announced.contains(q);
    Count d = it.value().first;
    if (isAnnounced) {
      d.files += announced.value(q).first.files;
      d.bytes += announced.value(q).first.bytes;
    }
    const Count t = isAnnounced ? announced.value(q).second : it.value().second;
    if (it.value().first.files == it.value().second.files && it.value().first.bytes == it.value().second.bytes) {
      completedTotal.files += d.files;
      completedTotal.bytes += d.bytes;
      it.value() = QPair<Count, Count>();
      announced.remove(q);
    } else {
      done.files += d.files;
      done.bytes += d.bytes;
      total.files += t.files;
      total.bytes += t.bytes;
      running = true;
    }
  }
  emit progress(done, total);
  if (!running && completedTotal.files > 0) {
    emit all_downloads_completed(completedTotal, errorTotal);
    completedTotal = Count();
    errorTotal = Count();
  }
}

bool DownloadmanagerWorker::has_downloads() const {
  // Stored files not yet finished. What a job announced as done before only shapes the
  // progress shown: counted in here, a retried batch could look finished before it ran.
  for (auto it = queueCounts.constBegin(); it != queueCounts.constEnd(); ++it)
    if (it.value().first.files != it.value().second.files || it.value().first.bytes != it.value().second.bytes)
      return true;
  return false;
}

void DownloadmanagerWorker::notImmediateStopPreparations() {
  std::lock_guard<std::mutex> l(*queueLock);
  if (stopping) return;
  stopping = true;
  cancelUnstarted();
  abortRunning();
  sendAnswers();
}

void DownloadmanagerWorker::immediateStopPreparations() {
  std::lock_guard<std::mutex> l(*queueLock);
  stopping = true;
  cancelUnstarted();
  const Error cancelled(Error::Cancelled, QString());
  const QList<DownloadRequest*> inHand = active.values();
  for (DownloadRequest* r : inHand) {
    if (r->task) {
      disconnect(r->task, nullptr, this, nullptr);
      r->task->abort();
    }
    delete r->small;
    r->small = nullptr;
    if (r->isJobFile()) r->meta.localpath = r->finalPath.isEmpty() ? r->meta.localpath : r->finalPath;
    push_finished(r, &cancelled);
  }
  finishedIds.clear();
  smallEnds.clear();
  if (database) database->commitDeletes();
  sendAnswers();
}

void DownloadmanagerWorker::threadFinishing() {
  std::lock_guard<std::mutex> l(*queueLock);
  Platform::holdRootsOnThisThread(false);
  // The store's connection and the network objects belong to this thread.
  if (database) {
    database->commitDeletes();
    database->close();
    delete database;
    database = nullptr;
  }
  qDeleteAll(active);
  active.clear();
  downloading.clear();
  waiting.clear();
  heldPaths.clear();
  smallEnds.clear();
  tokens.reset();
  delete network;
  network = nullptr;
  delete rateController;
  rateController = nullptr;
  stopping = false;
  sendAnswers();
}
