/*
 * Joins the download worker to its two kinds of requester and to the download list. Requests come
 * in as a direct call for a single sync file or as job manager messages, are copied into heap
 * requests and queued on the worker, which acts on them in its own steps. Results return through
 * downloaded(), where the queue number decides the route: -1 becomes a download_completed signal,
 * while other files go back as published messages. Reports meant only for display take a separate
 * path through a shared relay, which may live in another thread than this object.
 */
#include "download/queue/downloadmanager.h"

#include <QThread>

#include "common/mlogger.h"
#include "download/jobs/jobmanagermessage.h"
#include "download/mountpointswitch.h"

namespace {
MLogger::Logger downloadmanagerLog() { return MLogger::Logger(QStringLiteral("DLM")); }

// Runs during static initialisation, so the type is known by name before a queued connection has
// to copy a SyncFile between threads.
const int kDownloadmanagerRegistered = [] {
  qRegisterMetaType<SyncManagerMessage::SyncFile>("SyncManagerMessage::SyncFile");
  return 0;
}();
}  // namespace

// The relay's deleter is deleteLater() rather than delete, because the last owner may let go in a
// thread other than the relay's, and a QObject must be destroyed in its own.
Downloadmanager::Downloadmanager(int concurrent, qint64 rate, QString folder, Credentials credentials, QObject* parent)
    : AbstractManager(new DownloadmanagerWorker(concurrent, rate, std::move(folder), std::move(credentials)), parent),
      m_view(new DownloadViewRelay(), [](DownloadViewRelay* relay) { relay->deleteLater(); }) {
  DownloadmanagerWorker* w = downloadWorker();
  connect(w, &DownloadmanagerWorker::downloaded, this, &Downloadmanager::downloaded);
  connect(w, &DownloadmanagerWorker::failure, this, &Downloadmanager::failure);
  connect(w, &DownloadmanagerWorker::availiability, this, &Downloadmanager::availiable);
  // What the download list shows is gathered where the worker reports it and handed on in
  // batches; the answers to the requesters above stay one by one. The signals below are sent
  // in the relay's thread (this one, or the list's: showViewIn()).
  DownloadViewRelay* v = m_view.get();
  // Each lambda below holds its own copy of this pointer, so a report the worker still sends after
  // this object has dropped m_view reaches a living relay.
  auto keep = m_view;
  connect(w, &DownloadmanagerWorker::added, w, [keep](DownloadModelItem::Data d) { keep->add(d); }, Qt::DirectConnection);
  connect(w, &DownloadmanagerWorker::update, w, [keep](DownloadModelItem::Data d) { keep->update(d); },
          Qt::DirectConnection);
  connect(w, QOverload<int, qlonglong, qlonglong>::of(&DownloadmanagerWorker::progress), w,
          [keep](int id, qlonglong bytes, qlonglong total) { keep->progress(id, bytes, total); }, Qt::DirectConnection);
  connect(w, QOverload<Count, Count>::of(&DownloadmanagerWorker::progress), w,
          [keep](Count done, Count total) { keep->totals(done, total); }, Qt::DirectConnection);
  connect(w, &DownloadmanagerWorker::removed, w, [keep](int id) { keep->remove(id); }, Qt::DirectConnection);
  connect(w, &DownloadmanagerWorker::all_downloads_completed, w,
          [keep](Count done, Count errors) { keep->allCompleted(done, errors); }, Qt::DirectConnection);
  connect(v, &DownloadViewRelay::added, this, &Downloadmanager::added, Qt::DirectConnection);
  connect(v, &DownloadViewRelay::updated, this, &Downloadmanager::update, Qt::DirectConnection);
  connect(v, &DownloadViewRelay::progressed, this, QOverload<int, qlonglong, qlonglong>::of(&Downloadmanager::progress),
          Qt::DirectConnection);
  connect(v, &DownloadViewRelay::totalsChanged, this, QOverload<Count, Count>::of(&Downloadmanager::progress),
          Qt::DirectConnection);
  connect(v, &DownloadViewRelay::removed, this, &Downloadmanager::removed, Qt::DirectConnection);
  connect(v, &DownloadViewRelay::all_downloads_completed, this, &Downloadmanager::all_downloads_completed,
          Qt::DirectConnection);
}

Downloadmanager::~Downloadmanager() {
  // The relay may be delivering on the list's thread: it is let go of this object first.
  m_view->detach();
}

void Downloadmanager::showViewIn(QThread* thread) {
  // Qt lets an object be moved only from the thread it currently lives in. Once the relay has been
  // moved elsewhere, a further call from this thread therefore does nothing, as does a null
  // thread.
  if (thread && m_view->thread() == QThread::currentThread()) m_view->moveToThread(thread);
}

void Downloadmanager::start() {
  AbstractManager::start();
  // This only records the wish under the worker's lock; isAvailable() turns true later, when the
  // worker's next step has taken it up and reported back.
  downloadWorker()->setAvailiable(true);
}

void Downloadmanager::stop(bool immediate) {
  AbstractManager::stop(immediate);
  // The worker has said its last: the list hears it now rather than at the next interval.
  if (m_view->thread() == QThread::currentThread())
    m_view->flush();
  else
    QMetaObject::invokeMethod(m_view.get(), &DownloadViewRelay::flush, Qt::QueuedConnection);
}

void Downloadmanager::updateCredentials(Credentials c) { downloadWorker()->updateCredentials(std::move(c)); }
void Downloadmanager::setConcurrentDownloads(int n) { downloadWorker()->setConcurrentDownloads(n); }
void Downloadmanager::setDownloadRate(qint64 r) { downloadWorker()->setMaxDownloadRate(r); }

void Downloadmanager::abort_sync_downloads() {
  downloadmanagerLog().trace(QStringLiteral("void Downloadmanager::abort_sync_downloads()"));
  downloadWorker()->abort_sync_downloads();
}

void Downloadmanager::download_please(SyncManagerMessage::SyncFile file) {
  auto* r = new DownloadmanagerWorker::DownloadRequest;
  // Queue -1 marks a sync engine request: abort_sync_downloads() cancels by it and downloaded()
  // routes by it.
  r->queue = -1;
  // The worker puts its own id into meta.id while it handles the file and restores this one before
  // answering, so the requester recognises its file.
  r->callerid = file.id;
  r->meta.created = file.created;
  r->meta.modified = file.modified;
  r->meta.queue = 0;
  r->meta.localpath = file.localpath;
  r->meta.size = file.size;
  r->meta.checksum = file.checksum;
  r->meta.revision = file.revision;
  r->meta.id = file.id;
  r->meta.flags = 0;
  r->remotepath = file.remotepath;
  // Ownership passes to the worker, which deletes the request; it must not be touched after this
  // call.
  downloadWorker()->enqueue(r);
}

void Downloadmanager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    if (m->type == Message::MountpointMessage) processMountpointMessage(m->content);
    else if (m->type == Message::JobManager) processJobMessage(m->content);
  }
}

void Downloadmanager::processMountpointMessage(MessageContent* content) {
  const int kind = MountpointSwitch::kindOf(content);
  if (kind == MountpointSwitch::StartEverything) downloadWorker()->setAvailiable(true);
  else if (kind == MountpointSwitch::StopEverything) downloadWorker()->setAvailiable(false);
}

void Downloadmanager::processJobMessage(MessageContent* content) {
  auto* m = dynamic_cast<JobmanagerMessage*>(content);
  if (!m) return;
  switch (m->type()) {
    case JobmanagerMessage::QueueAnnounce:
      // The pair holds what the job had done before and its overall total. With 40 of 100 files
      // announced as done, 10 more finished here show as 50 of 100 while the batch is under way.
      // An announcement without counts is ignored.
      if (m->total()) downloadWorker()->premptqueue(m->queue(), *m->total());
      break;
    case JobmanagerMessage::Cancelled:
      // The value from mountpointId() is used as the queue number here, so it has to match the
      // jobid given to the requests below.
      downloadWorker()->abortqueue(m->mountpointId());
      break;
    case JobmanagerMessage::Download:
      if (!m->files()) break;
      for (const DownloadJobDatabase::File& f : *m->files()) {
        auto* r = new DownloadmanagerWorker::DownloadRequest;
        r->queue = f.jobid;
        r->callerid = f.id;
        r->meta.created = f.created;
        r->meta.modified = f.modified;
        r->meta.queue = 0;
        r->meta.localpath = f.localpath;
        r->meta.size = f.bytes;
        r->meta.checksum = f.checksum;
        r->meta.revision = f.revision;
        r->meta.id = f.id;
        r->meta.flags = f.retryflag ? 4 : 0;
        r->remotepath = f.uri;
        downloadWorker()->enqueue(r);
      }
      break;
    default:
      break;
  }
}

void Downloadmanager::downloaded(DownloadmanagerWorker::Answers answers) {
  // The sync engine hears of its files one by one; a job's files that ended alike go to the job
  // manager in one message, so that a burst of small files costs it one.
  QList<Mftp::FileMetaData> alike;
  Error alikeError;
  // Publishes the collected run and empties it. The first file goes into the constructor and is
  // taken off the list beforehand, so addFiles() does not add it twice; an empty run publishes
  // nothing.
  const auto send = [&] {
    if (alike.isEmpty()) return;
    auto* m = new DownloadManagerMessage(alike.takeFirst(), alikeError);
    m->addFiles(alike);
    alike.clear();
    publishMessage(m);
  };
  for (const auto& answer : qAsConst(answers)) {
    const Mftp::FileMetaData& fmd = answer.first;
    const Error& err = answer.second;
    // A sync file is answered at once and leaves the current run open, so job files on either side
    // of it can still share a message.
    if (fmd.queue == -1) {
      SyncManagerMessage::SyncFile f;
      f.size = fmd.size;
      f.revision = fmd.revision;
      f.id = fmd.id;
      f.checksum = fmd.checksum;
      f.modified = fmd.modified;
      f.created = fmd.created;
      f.localpath = fmd.localpath;
      // The sync engine's download event reads the moved file's final place from here.
      if (err.type() == Error::FolderOrFileMovedWhileDownloading) f.remotepath = fmd.sourcepath;
      emit download_completed(f, err);
      continue;
    }
    // Only neighbouring job files with the same error type and text are joined, whichever job they
    // belong to. Results ok, ok, cancelled, ok give three messages, with 2, 1 and 1 files.
    if (!alike.isEmpty() && (err.type() != alikeError.type() || err.errorString() != alikeError.errorString())) send();
    if (alike.isEmpty()) alikeError = err;
    alike.append(fmd);
  }
  // The last run has no differing successor to trigger its sending.
  send();
}

void Downloadmanager::failure(Error err) {
  downloadmanagerLog().warn(QStringLiteral("Failure detected %1").arg(err.errorString()));
  publishMessage(new DownloadManagerMessage(err));
}

void Downloadmanager::availiable(bool a) {
  // Follows the worker's report, not the request: after a stop with downloads running, it stays
  // true until the aborted ones have ended.
  available = a;
  publishMessage(new DownloadManagerMessage(
      a ? DownloadManagerMessage::MountpointAvailiable : DownloadManagerMessage::MountpointUnavailiable, mountpoint));
}

void Downloadmanager::publishMessage(DownloadManagerMessage* m) { publish(new Message(Message::Downloader, m)); }
