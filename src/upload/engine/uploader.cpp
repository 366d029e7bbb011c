/*
 * Takes each upload through two bounded stages, hashing and transfer, with a queue in front of
 * each. loop() moves requests forward whenever one arrives, a hash or transfer ends, or the
 * one-second timer fires. A failure before the transfer goes to processError(), where a handler
 * may keep the request for a later try; otherwise finish() ends it and balances the counts that
 * accept() opened. Two requests with the same checksum key don't transfer together: the second
 * waits in m_blocker until the first has ended.
 */
#include "upload/engine/uploader.h"

#include <QFileInfo>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>
#include <QtDebug>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"
#include "protocol/core/tokenhandle.h"
#include "protocol/transfer/checksummer.h"
#include "protocol/transfer/ratecontroller.h"
#include "settings/servicehosts.h"
#include "upload/engine/uploadinstance.h"
#include "upload/engine/uploadobserver.h"

namespace mupl {

namespace {

// Looked up once: every transfer logs several lines, most of them below the level in force.
const MLogger::Logger& uploaderLog() {
  static const MLogger::Logger l(QStringLiteral("UR"));
  return l;
}

const Error& cancelledError() {
  static const Error e(Error::Cancelled, QString());
  return e;
}

// Keeps the engine alive until the process ends, once it has been initialised (never freed).
std::shared_ptr<uploader>& keptEngine() {
  // Held through a plain pointer so that no static destructor tears the engine down while the
  // process exits.
  static auto* engine = new std::shared_ptr<uploader>();
  return *engine;
}

// Without a scheme QUrl would take the part before the colon for one, so https is put in front:
// "host:8443" gives "host".
QString hostOf(const QString& hostAndPort) {
  if (hostAndPort.isEmpty()) return QString();
  const QUrl u = hostAndPort.contains(QLatin1String("://")) ? QUrl(hostAndPort)
                                                             : QUrl(QStringLiteral("https://") + hostAndPort);
  return u.host();
}

}  // namespace

// The suffixes keep the names of the two queues apart under one prefix. Files are hashed one at a
// time, while the number of transfers follows the rate controller's limit.
uploader::uploader(QString prefix, QString allocateUrl, std::shared_ptr<uploadobserver> obs)
    : observer(std::move(obs)),
      checksumqueue(prefix + QStringLiteral("c")),
      checksumming(1),
      uploadqueue(prefix + QStringLiteral("u")),
      uploading(RateController::maxUploads()),
      allocate_url(std::move(allocateUrl)) {
  upload_hosts << hostOf(ServiceHosts::host(ServiceHosts::Upload));
}

uploader::~uploader() {
  // Transfers still running end here without reporting: the engine only goes with the process.
  instances.clear();
}

// Until this has run, loop() does nothing and requests only gather in the queue. It needs an
// engine already owned by a shared_ptr, because shared_from_this() is used, and a thread with an
// event loop for the timer. A second call returns at once, so the handler and the connections are
// set up a single time.
void uploader::initialize() {
  if (nam) return;
  checksumqueue.prepare();
  uploadqueue.prepare();
  nam = std::make_shared<MNetworkAccessManager>();
  store = Mftp::TokenHandle::create();
  loop_timer = startTimer(1000, Qt::CoarseTimer);
  if (!keptEngine()) keptEngine() = shared_from_this();
  checksummer = std::make_shared<Mftp::Checksummer>();
  std::weak_ptr<uploader> weak = shared_from_this();
  connect(
      checksummer.get(), &Mftp::Checksummer::progress, this,
      [this](int id, qlonglong done, qlonglong total) {
        // Runs in the thread that emits the progress. A job whose path has been taken out by
        // checksummed() is no longer reported.
        if (const QString* path = job_paths.find(id)) observer->update(*path, Checksum, done, total);
      },
      Qt::DirectConnection);
  if (RateController* rc = RateController::instance()) {
    // May come from any thread: the limit is an atomic.
    connect(
        rc, &RateController::maxUploadsChanged, this, [this](int n) { uploading.setLimit(n); },
        Qt::DirectConnection);
  }
  register_error_handler(std::make_shared<delay_error_handler>());

  // True means a hashing job has started and push_queue() may put the request into the stage.
  // False means the request has already been passed to processError() or finish(), so nobody may
  // queue it again.
  checksum_admit = [this](const request_ptr& req) {
    if (uploaderLog().isTraceEnabled())
      uploaderLog().trace(QStringLiteral("Checksumming %2 %1").arg(req.use_count()).arg(req->data->localpath));
    // The name itself is looked at: a link, pipe, socket or device is never read, and whatever
    // is hashed and sent later must be this very file.
    Platform::ItemIdentity seen;
    const Platform::Confined look = FileSystem::item_status(req->data->localpath, &seen);
    // These two reasons are offered to the handlers; the refusals further down go straight to
    // finish() and get no second try.
    if (look.reason == Platform::ConfinedReason::Missing || look.reason == Platform::ConfinedReason::System) {
      processError(req, Error(Error::DoesNotExist, QString()));
      return false;
    }
    if (!look.ok()) {
      // A folder on its way is a link: what lies behind it is not the folder's to send.
      finish(req, Error(Error::DoesNotExist, look.errorText + QStringLiteral(", skipped")));
      return false;
    }
    if (!seen.isRegular()) {
      finish(req, Error(Error::DoesNotExist, QStringLiteral("not a regular file, skipped")));
      return false;
    }
    // The look above read the file's size and time; only a changed file is read again.
    if (!req->data->verify_unchanged(seen.size, seen.modifiedSeconds)) {
      const QFileInfo info(req->data->localpath);
      // Corrects the tag's sum by the difference and adds no file: a file grown from 100 to 150
      // bytes adds 50. This has to come before update(), since it needs the size that was counted
      // so far.
      observer->add(req->data->tag, 0, info.size() - req->data->size);
      uploaderLog().debug(QStringLiteral("Updating fileinfo: %1 => %2").arg(req->data->size).arg(info.size()));
      req->update(info);
    }
    observer->add(req->data->localpath, Checksum, req->data->size);
    std::weak_ptr<uploader> self = shared_from_this();
    // The callback holds the request but only a weak reference to the engine. It must not run
    // inside start(): checksummed() looks for the job's path and frees the place in the stage, and
    // both are filled in only afterwards.
    const int job = checksummer->start(req->data->localpath, seen, [self, req](Mftp::ChecksumResult result) {
      if (auto s = self.lock()) s->checksummed(req, result);
    });
    // Two lookups for one job: from request to job for cancelling, and from job to path for
    // progress and for recognising the result.
    checksum_jobs.emplace_back(req->id, job);
    job_paths.insert(job, req->data->localpath);
    return true;
  };
  upload_admit = [this](const request_ptr& req) {
    if (uploaderLog().isTraceEnabled())
      uploaderLog().trace(QStringLiteral("Uploading %1 => %2 [%3]")
                      .arg(req->id)
                      .arg(req->data->localpath)
                      .arg(req->data->size));
    return upload(req);
  };
}

void uploader::update_config(mupl::config cfg) { m_config = std::move(cfg); }

// Handlers are asked in the order of registration and the first to claim a failure wins.
void uploader::register_error_handler(std::shared_ptr<mupl::error_handler> handler) {
  if (!handler) return;
  uploaderLog().trace(QStringLiteral("registered [%1]").arg(handler->toString()));
  handlers.push_back(std::move(handler));
}

// Opens the counts that finish() closes, so each accepted request needs exactly one finish(). With
// more than 100 live requests a file isn't announced as Queued; it first shows up when
// checksum_admit announces it with the Checksum stage.
void uploader::accept(const request_ptr& req) {
  observer->add(req->data->tag, 1, req->data->size);
  ++live;
  if (live <= 100) observer->add(req->data->localpath, Queued, req->data->size);
}

// The request is accepted before the file is looked for, so that a missing one can end through
// finish() with its counts in balance.
void uploader::start(std::shared_ptr<mupl::uploadrequest> req) {
  if (!req) return;
  accept(req);
  if (FileSystem::exists_hard(req->data->localpath)) {
    checksumqueue.add(req);
    loop();
  } else {
    processError(req, Error(Error::DoesNotExist, QString()));
  }
}

// Goes straight to the transfer without hashing. It takes no place in the uploading stage, so the
// limit doesn't hold it back; if its checksum is blocked, it comes back later through the upload
// queue.
void uploader::post(std::shared_ptr<mupl::uploadrequest> req) {
  if (!req) return;
  accept(req);
  upload(req);
}

// Fills the stage until it is full or the queue is empty. Refused requests are returned and not
// requeued, because admit has already given them another place or ended them.
std::vector<request_ptr> uploader::push_queue(Queue& from, Queue& to, const Admit& admit) {
  std::vector<request_ptr> refused;
  while (to.hasRoom() && !from.empty()) {
    Error error;
    request_ptr req = from.take(&error);
    if (!req->isUsable()) {
      // Its row could not be read back: the owner learns of it by id, and nothing is sent.
      if (error.type() == Error::NoError) error = Error(Error::DatabaseError, QStringLiteral("queued upload is unreadable"));
      finish(req, error);
      continue;
    }
    if (admit(req)) {
      to.add(req);
    } else {
      refused.push_back(req);
    }
  }
  return refused;
}

// Handlers are emptied first, so a request released now can be hashed in the same pass. It goes
// back to the checksum queue and not the upload queue, as its file may have changed while it
// waited.
void uploader::loop() {
  if (!nam) return;
  for (const auto& h : handlers) {
    for (const auto& rec : h->ready()) {
      if (rec->retry) {
        uploaderLog().info(QStringLiteral("Handler [%1] completed ok for => %2").arg(h->toString(), rec->request->data->localpath));
        checksumqueue.add(rec->request);
      } else {
        // An aborted request comes by here with Cancelled, which delay_error_handler doesn't
        // claim, so it passes on to finish().
        processError(rec->request, rec->error);
      }
    }
  }
  const qint32 s = qint32(checksumming.size()) + qint32(uploading.size()) + qint32(uploadqueue.size());
  // Keeps hashing from running far ahead of sending: with 1 file hashing, 4 uploading and 94
  // queued the sum is 99 and another may start; at 100 hashing pauses until transfers have drained
  // the queue.
  if (s <= 99) push_queue(checksumqueue, checksumming, checksum_admit);
  for (const auto& req : push_queue(uploadqueue, uploading, upload_admit)) {
    uploaderLog().trace(QStringLiteral("Did not start upload of [%1] => %2 due to checksum block")
                    .arg(req->data->checksum, req->data->localpath));
  }
}

void uploader::removeChecksumJob(upload_id_t id) {
  for (auto it = checksum_jobs.begin(); it != checksum_jobs.end(); ++it) {
    if (it->first == id) {
      checksum_jobs.erase(it);
      return;
    }
  }
}

// Only marks and asks; the request itself ends in checksummed(), once the result arrives.
void uploader::cancelChecksum(upload_id_t id, int job) {
  // The worker may have finished the job already, its result on the way here: then the
  // cancel comes too late for the worker, and the result is turned into Cancelled on arrival.
  if (const QString* path = job_paths.find(job)) checksummer->cancel(*path);
  aborted_checksums.insert(id);
}

void uploader::checksummed(const request_ptr& req, const Mftp::ChecksumResult& in) {
  Mftp::ChecksumResult result = in;
  // The mark is erased as it is read, so it can't cancel a later job of the same request.
  if (aborted_checksums.erase(req->id) > 0) result.error = cancelledError();
  const auto path = job_paths.take(result.id);
  if (!path.second) {
    uploaderLog().warn(QStringLiteral("Invalid checksum return [%1]").arg(result.id));
    // The stage must not stay taken by a job nobody will report again.
    checksumming.remove(req);
    removeChecksumJob(req->id);
    processError(req, Error(Error::NotAvailiable, QString()));
    loop();
    return;
  }
  // The place is freed before anything else happens, so that the loop() at the end of either path
  // can start the next file.
  checksumming.remove(req);
  removeChecksumJob(req->id);
  if (result.error.type() != Error::NoError) {
    uploaderLog().trace(QStringLiteral("Checksummed %1 => %2").arg(req->data->localpath, result.error.errorString()));
    processError(req, result.error);
    loop();
    return;
  }
  if (uploaderLog().isTraceEnabled())
    uploaderLog().trace(QStringLiteral("Checksummmed %1 => %2").arg(req->data->localpath, result.checksum));
  req->data->checksum = result.checksum;
  // Remembered so that upload() can tell the transfer which file was hashed; the entry goes when
  // the request finishes.
  hashed_files.insert(req->id, result.identity);
  observer->update(req->data->localpath, Checksummed, 0, req->data->size);
  uploadqueue.add(req);
  loop();
}

// False means another request holds this checksum key: this one then waits in m_blocker, and
// transferred() puts it back into the upload queue when the holder ends. Files with the empty
// checksum reserve nothing and so never wait for each other.
bool uploader::upload(const request_ptr& req) {
  if (req->data->checksum != QLatin1String(kEmptyChecksum) && !m_blocker.reserve(req->checksumkey(), req)) {
    observer->update(req->data->localpath, ChecksumBlock, 0, req->data->size);
    uploaderLog().trace(QStringLiteral("Checksum block for %1 => %2").arg(req->data->checksum, req->data->localpath));
    return false;
  }
  // The configuration is read each time the function is called, so a later update_config() also
  // reaches transfers that already exist.
  auto prepare = [this](QNetworkRequest& r) {
    r.setRawHeader("X-Mfs-DeviceName-Base64", m_config.devicename.toUtf8().toBase64());
    r.setRawHeader("User-Agent", m_config.useragent.toLatin1());
  };
  auto instance = std::make_shared<uploadinstance>(req, nam, observer, store, prepare, allocate_url, upload_hosts);
  // A posted request was never hashed and has no entry here, so its transfer gets no file to
  // expect.
  if (const auto it = hashed_files.constFind(req->id); it != hashed_files.constEnd()) instance->expectFile(*it);
  // Entered before start(), so that abort() and transferred() find the instance however early it
  // ends.
  instances.insert(req->id, instance);
  const qint64 started = Util::getmolvotimeofdayms();
  std::weak_ptr<uploader> self = shared_from_this();
  instance->start([self, started](std::shared_ptr<uploadrequest> r, Error e) {
    auto s = self.lock();
    if (!s) return;
    s->transferred(r, e);
    // Below the usual level: a line for every small file is a write to the log for each.
    if (uploaderLog().isDebugEnabled())
      uploaderLog().debug(QStringLiteral("uploadcompleted.exit %1 ms").arg(Util::getmolvotimeofdayms() - started));
  });
  return true;
}

// Requests waiting for the same checksum are let go whether the transfer succeeded or failed;
// after a failure one of them gets its own try. The next pass of loop() is queued, so no new
// transfer starts from inside the callback of the one that is ending.
void uploader::transferred(const request_ptr& req, const Error& error) {
  for (const auto& waiting : m_blocker.ready(req->checksumkey())) {
    uploaderLog().trace(QStringLiteral("Adding back ready checksums: %1").arg(waiting->data->localpath));
    uploadqueue.add(waiting);
  }
  uploading.remove(req);
  hashed_files.remove(req->id);
  finish(req, error);
  QMetaObject::invokeMethod(this, [this] { loop(); }, Qt::QueuedConnection);
  // The instance is still on the stack that called us; it goes once that has unwound.
  auto done = instances.take(req->id);
  QTimer::singleShot(0, this, [done] {});
}

void uploader::processError(const request_ptr& req, const Error& error) {
  // Counted before the handlers are asked, because their delays and their limit are worked out
  // from this number.
  ++req->attempts;
  if (error.type() != Error::Cancelled)
    uploaderLog().warn(QStringLiteral("[checking error] [%1] => [%2]").arg(error.errorString(), req->data->localpath));
  for (const auto& h : handlers) {
    const handle_result r = h->handle(req, error);
    if (!r.claimed) continue;
    observer->update(req->data->localpath, r.action, 0, req->data->size);
    uploaderLog().trace(QStringLiteral("Handler [%1] claimed [%2] => [%3]").arg(h->toString(), req->data->localpath, error.errorString()));
    // A claimed request stays live and counted: no finished() goes out until it succeeds or is
    // given up.
    return;
  }
  finish(req, error);
}

// The single end of every request. Cancelled and failed ones are taken back from the observer's
// sums by cancel(), successful ones by rem(). The signal goes out last, so a receiver finds the
// counts already settled.
void uploader::finish(std::shared_ptr<mupl::uploadrequest> req, Error err) {
  if (err.type() != Error::NoError) {
    observer->cancel(req->data->tag, 1, req->data->size);
    observer->cancel(req->data->localpath);
  } else {
    observer->rem(req->data->tag, 1, req->data->size);
    observer->rem(req->data->localpath);
  }
  if (err.type() != Error::NoError && err.type() != Error::Cancelled)
    uploaderLog().warn(QStringLiteral("Failed to upload: %1 => %2").arg(req->data->localpath, err.errorString()));
  req->error = err;
  // Needed for requests that were hashed but end before their transfer, such as those aborted in
  // the upload queue.
  hashed_files.remove(req->id);
  const int before = live;
  --live;
  if (before <= 0) {
    uploaderLog().error(QStringLiteral("model.view invalid size %1").arg(live));
    live = 0;
  }
  emit finished(req, err);
}

// Looks in each place a request can be. While it is hashing, transferring or held by a handler,
// this only asks for the end, and finished() follows when that place reports back. In a queue or
// in the blocker nothing would report, so it is finished right here.
void uploader::abort(mupl::upload_id_t id) {
  for (const auto& job : checksum_jobs) {
    if (job.first != id) continue;
    cancelChecksum(id, job.second);
    return;
  }
  if (auto it = instances.find(id); it != instances.end()) {
    (*it)->cancel();
    return;
  }
  for (const auto& h : handlers) {
    if (h->abort(id)) {
      uploaderLog().warn(QStringLiteral("[%2] cleared [%1]").arg(id).arg(h->toString()));
      return;
    }
  }
  for (const auto& r : checksumqueue.removeById(id)) finish(r, cancelledError());
  for (const auto& r : uploadqueue.removeById(id)) finish(r, cancelledError());
  // Collected first and finished afterwards: finish() emits a signal, and a receiver that calls
  // back into the engine must not meet the blocker in the middle of a walk.
  std::vector<request_ptr> waiting;
  m_blocker.for_each_waiting_remove_if([&](const request_ptr& r) {
    if (r->id != id) return false;
    waiting.push_back(r);
    return true;
  });
  for (const auto& r : waiting) finish(r, cancelledError());
}

void uploader::abort(std::vector<mupl::upload_id_t> ids) {
  for (upload_id_t id : ids) abort(id);
}

// Requests that wait are removed before running transfers are cancelled. The other way round, an
// ending transfer would release its blocked requests into the upload queue, and some of this tag
// could be started again. Requests held by handlers are logged on their own and aren't part of the
// final count.
void uploader::aborttag(mupl::tag_t t) {
  int count = 0;
  std::vector<request_ptr> waiting;
  m_blocker.for_each_waiting_remove_if([&](const request_ptr& r) {
    if (r->data->tag != t) return false;
    waiting.push_back(r);
    return true;
  });
  for (const auto& r : waiting) {
    finish(r, cancelledError());
    ++count;
  }
  for (const auto& h : handlers) {
    const int n = h->abortall(t);
    if (n > 0) uploaderLog().warn(QStringLiteral("[%1] cleared [%3] for tag_t [%2]").arg(h->toString()).arg(t).arg(n));
  }
  for (Queue* q : {&checksumqueue, &uploadqueue}) {
    for (const auto& r : q->removeByTag(t)) {
      finish(r, cancelledError());
      ++count;
    }
  }
  // The ids are gathered before any job is cancelled, so the stage isn't changed while it is being
  // walked.
  std::vector<upload_id_t> ids;
  checksumming.for_each([&](const request_ptr& r) {
    if (r->data->tag == t) ids.push_back(r->id);
  });
  for (const upload_id_t id : ids) {
    for (const auto& job : checksum_jobs) {
      if (job.first != id) continue;
      ++count;
      cancelChecksum(id, job.second);
      break;
    }
  }
  // Copies of the pointers, because a cancelled instance may end in transferred(), which takes it
  // out of the map this loop walks.
  std::vector<std::shared_ptr<uploadinstance>> chosen;
  for (auto it = instances.begin(); it != instances.end(); ++it) {
    if (it.value()->request()->data->tag == t) chosen.push_back(it.value());
  }
  for (const auto& i : chosen) {
    i->cancel();
    ++count;
  }
  if (count > 0) uploaderLog().warn(QStringLiteral("Aborted %1 by tag").arg(count));
}

// The regular pass lets delayed requests go when no other event calls loop(): one held for 5 s
// leaves about a second after that at the latest.
void uploader::timerEvent(QTimerEvent* event) {
  if (event->timerId() == loop_timer) loop();
}

}  // namespace mupl
