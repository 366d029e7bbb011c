/*
 * Keeps the list of failed uploads per mountpoint and decides when they are tried again. Results
 * come from a stub that relays every request of the engine: a success clears an error, a failure
 * adds or refreshes one. A retry does not send a file itself; it publishes the parent folders of
 * the chosen errors, and scan findings that come back mark errors as resolving or clear them. One
 * timer looks for errors whose type has been quiet long enough, the other publishes error counts
 * at a limited rate. Folder warnings use the same signals but sit in a table of their own, outside
 * counts and retries.
 */
#include "upload/errors/uploaderrormanager.h"

#include <QMutex>
#include <algorithm>

#include "common/mlogger.h"
#include "common/util.h"
#include "managers/exceptionmanagermessage.h"
#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

namespace {

MLogger::Logger uploaderrormanagerLog() { return MLogger::Logger(QStringLiteral("UEM")); }

// Guards the reader functions, which are shared by all instances. Users copy the one they need
// under the lock and call it after releasing it.
QMutex g_uploaderrormanagerReadersLock;
UploadErrorManager::MessageReaders& uploaderrormanagerReaders() {
  static UploadErrorManager::MessageReaders r;
  return r;
}

bool alwaysTrue(Error::ErrorType) { return true; }
bool alwaysFalse(Error::ErrorType) { return false; }

}  // namespace

qint64 UploadErrorManager::quietSeconds() {
  static const qint64 value = [] {
    bool ok = false;
    const qint64 v = qEnvironmentVariable("MOLVO_UPLOAD_RETRY_QUIET_S").toLongLong(&ok);
    // The environment can only shorten the quiet time: unset, unreadable, zero, negative or larger
    // values all give QuietSeconds. The result is worked out once, so later changes to the
    // variable have no effect.
    return ok && v > 0 && v < QuietSeconds ? v : QuietSeconds;
  }();
  return value;
}

// Shrinks along with a shortened quiet time; with 2 seconds the spacing is at most 2000 ms.
qint64 UploadErrorManager::requestSpacingMs() { return qMin(RequestSpacingMs, quietSeconds() * 1000); }

void UploadErrorManager::setMessageReaders(MessageReaders r) {
  QMutexLocker l(&g_uploaderrormanagerReadersLock);
  uploaderrormanagerReaders() = std::move(r);
}

UploadErrorManager::UploadErrorManager(QObject* parent, Clock clock)
    : AbstractManager(new UploadErrorManagerWorker(nullptr), parent), m_clock(std::move(clock)) {
  if (!m_clock) m_clock = [] { return Util::getmolvotimeofdayms(); };
  // Counts as the last push, so the first one comes no sooner than PushSpacingMs after
  // construction.
  pushClock = nowMs();
  connect(&checkTimer, &QTimer::timeout, this, &UploadErrorManager::check_errors);
  connect(&pushTimer, &QTimer::timeout, this, &UploadErrorManager::push_errors);
  pushTimer.setInterval(500);
  // Checks at least every 5 seconds, and more often when the quiet time is shorter than that.
  checkTimer.setInterval(int(qMin<qint64>(5000, quietSeconds() * 1000)));
  qRegisterMetaType<UploadErrorManager::force_retry_func>("UploadErrorManager::force_retry_func");
  qRegisterMetaType<UploadErrorManager::UploadError>("UploadErrorManager::UploadError");
  // addError drops these types, so they never enter the list or restart a quiet period.
  ignoredTypes << Error::DoesNotExist << Error::Cancelled;
}

UploadErrorManager::~UploadErrorManager() {
  // The table owns its mountpoint records through raw pointers.
  qDeleteAll(mountpoints);
  mountpoints.clear();
}

void UploadErrorManager::start() {
  AbstractManager::start();
  // A repeated start keeps the first stub; a second one would report every upload twice.
  if (stub) return;
  // The stub takes the engine as it is now, so initializeuploader has to have run, or no result
  // ever arrives. It belongs to the thread running this method, and its signal is handled there.
  stub = mupl::uploadstub::create();
  stub->receive_all = true;
  connect(stub.get(), &mupl::uploadstub::finished, stub.get(),
          [this](std::shared_ptr<mupl::uploadrequest> r, Error e) { uploadFinished(r, e); }, Qt::DirectConnection);
}

std::pair<std::pair<int, int>, bool> UploadErrorManager::get_ids(const std::shared_ptr<mupl::uploadrequest>& request) {
  if (!request) return {{0, 0}, false};
  const auto& extra = request->data->extraData;
  const auto id = extra.find(QStringLiteral("id"));
  const auto parent = extra.find(QStringLiteral("parent"));
  // Both entries are required. The flag tells a request without them from one whose ids are really
  // 0.
  if (id == extra.end() || parent == extra.end()) return {{0, 0}, false};
  return {{id->toInt(), parent->toInt()}, true};
}

void UploadErrorManager::uploadFinished(std::shared_ptr<mupl::uploadrequest> request, Error error) {
  // A cancelled upload says nothing about the file, so it neither adds an error nor clears an
  // existing one.
  if (!request || error.type() == Error::Cancelled) return;
  if (request->data->tag == -1) return;
  const auto ids = get_ids(request);
  if (!ids.second) return;
  if (error.type() == Error::NoError) {
    clearError(ids.first.first);
    return;
  }
  uploaderrormanagerLog().warn(QStringLiteral("Detected upload error: %1 => %2").arg(request->data->localpath, error.errorString()));
  // The request's tag serves as the mountpoint number.
  addError(false, ids.first.first, ids.first.second, error, request->data->localpath, request->data->tag,
           request->data->size);
}

int UploadErrorManager::IdMap::realid(const QString& path, int id) {
  // The first id seen for a path stands for it. If /a/x comes with id 10 and later with id 14, the
  // second call notes 14 as an alias and returns 10, so both failures share one entry.
  auto it = pathToId.find(path);
  if (it != pathToId.end()) {
    aliases.insert(id, *it);
    return *it;
  }
  pathToId.insert(path, id);
  return id;
}

void UploadErrorManager::startPush() {
  // A running timer is not restarted; otherwise a steady stream of errors would keep putting the
  // push off.
  if (!pushTimer.isActive()) pushTimer.start();
}

void UploadErrorManager::addError(bool merge, int id, int parent, Error error, QString path, int mountpoint,
                                  qint64 size) {
  if (ignoredTypes.contains(error.type())) return;
  UploadErrorMountpoint*& mp = mountpoints[mountpoint];
  if (!mp) {
    mp = new UploadErrorMountpoint();
    mp->id = mountpoint;
    mp->merge = merge;
    // Starts the request spacing with the first error, so the automatic check does not ask for a
    // retry straight away.
    mp->lastRequest = nowMs();
  }
  // Recorded under the id as reported, before merging may replace it, so this id leads to the
  // mountpoint too.
  idToMountpoint.insert(id, mountpoint);
  if (merge) id = idMap.realid(path, id);
  const qint64 now = nowMs();
  auto it = mp->errors.find(id);
  if (it == mp->errors.end()) {
    auto* e = new UploadError();
    e->error = error;
    e->id = id;
    e->parent = parent;
    e->mountpoint = mountpoint;
    e->path = path;
    e->time = now;
    e->size = size;
    // Kept in seconds, while the error's own time is in milliseconds. It is kept per type and
    // across mountpoints, so each new failure of a type delays the timed retry of all errors of
    // that type.
    lastSeen.insert(error.type(), now / 1000);
    mp->errors.insert(id, e);
    if (error.type() != Error::NoError)
      uploaderrormanagerLog().trace(QStringLiteral("Upload error detected mp:%1 id:%2 err:%3 path:%4")
                      .arg(mountpoint)
                      .arg(id)
                      .arg(error.errorString(), path));
    emit addedError(*e);
  } else {
    UploadError* e = *it;
    lastSeen.insert(error.type(), now / 1000);
    e->size = size;
    ++e->attempts;
    // Takes the error out of Resolving, without which request_retries would go on skipping it.
    e->state = UploadError::Redetected;
    e->time = now;
    uploaderrormanagerLog().trace(QStringLiteral("Upload error redetected attempts:%1 mp:%2 err:%3")
                    .arg(e->attempts)
                    .arg(e->mountpoint)
                    .arg(e->error.errorString()));
    emit updatedError(*e);
  }
  // Started on demand; request_retries stops it once no mountpoint is left.
  if (!checkTimer.isActive()) checkTimer.start();
  startPush();
}

void UploadErrorManager::clearError(int id) {
  const int mountpoint = idToMountpoint.value(id, 0);
  if (UploadErrorMountpoint* mp = mountpoints.value(mountpoint)) {
    // Taken out of the table before it is deleted, so handlers of clearedError no longer find it.
    // The mountpoint record stays even when empty, so the next push reports 0 for it.
    if (UploadError* e = mp->errors.take(id)) {
      uploaderrormanagerLog().trace(QStringLiteral("Upload error resolved: (%2) %1").arg(e->path).arg(e->attempts));
      delete e;
      emit clearedError(id);
      startPush();
    }
  }
  idToMountpoint.remove(id);
}

void UploadErrorManager::traceError(int id) {
  // Called for each added or updated file a scan finds; most need not have an error, so an unknown
  // id returns without a log entry.
  if (!idToMountpoint.contains(id)) return;
  const int mountpoint = idToMountpoint.value(id);
  UploadErrorMountpoint* mp = mountpoints.value(mountpoint);
  if (!mp) {
    uploaderrormanagerLog().warn(QStringLiteral("Missing mountpoint for error trace. file:%1 mountpoint:%2").arg(id).arg(mountpoint));
    return;
  }
  UploadError* e = mp->errors.value(id);
  if (!e) return;
  // Keeps further retry requests away from this file until its upload fails again or clears the
  // error.
  e->state = UploadError::Resolving;
  uploaderrormanagerLog().trace(
      QStringLiteral("Upload error attempting now: (%2 - %3==%4) %1").arg(e->path).arg(e->attempts).arg(e->id).arg(id));
  emit updatedError(*e);
}

bool UploadErrorManager::can_retry(Error::ErrorType type, qint64 now) const {
  // Waiting does not create space, so these errors are left to spaceAvailable or to a forced
  // retry.
  if (type == Error::CapacityError) return false;
  auto it = lastSeen.find(type);
  if (it == lastSeen.end()) return true;
  // Strictly less: with a quiet time of 2 seconds, a type last seen at second 100 can be retried
  // from second 103.
  return *it + quietSeconds() < now;
}

void UploadErrorManager::check_errors() {
  const qint64 now = nowMs() / 1000;
  bool any = false;
  // A cheap test first: while no error type is ready, no mountpoint needs to be visited.
  for (auto it = lastSeen.begin(); it != lastSeen.end() && !any; ++it) any = can_retry(Error::ErrorType(it.key()), now);
  if (!any) return;
  const QList<int> ids = mountpoints.keys();
  for (int id : ids) {
    UploadErrorMountpoint* mp = mountpoints.value(id);
    // Only this timed path respects the spacing between requests; the other callers go to the
    // mountpoint directly.
    if (!mp || mp->errors.isEmpty() || nowMs() - mp->lastRequest <= requestSpacingMs()) continue;
    check_errors_for_mountpoint(id);
  }
  startPush();
}

void UploadErrorManager::check_errors_for_mountpoint(int mountpoint, force_retry_func decide) {
  // Without a decide function only the quiet time counts. With one, a true answer overrides the
  // quiet time, and a false one still leaves errors whose quiet time has passed to be retried.
  if (!decide) decide = alwaysFalse;
  const qint64 now = nowMs() / 1000;
  request_retries(mountpoint, [&](const UploadError& e) { return decide(e.error.type()) || can_retry(e.error.type(), now); });
}

void UploadErrorManager::request_retries(int mountpoint, const std::function<bool(const UploadError&)>& pick) {
  UploadErrorMountpoint* mp = mountpoints.value(mountpoint);
  if (mp) {
    QHash<int, QSet<int>> request;
    // The reference stays valid because no other key is added to the hash. Its set holds each
    // folder once, so two failed files in one folder make one entry.
    QSet<int>& folders = request[mountpoint];
    int count = 0;
    const qint64 now = nowMs();
    for (UploadError* e : qAsConst(mp->errors)) {
      // While the account is locked against writing, errors caused by such a lock would only come
      // back, so they wait for the unlock. This holds for forced retries as well.
      if (e->error.is_write_locked() && lockError.is_write_locked()) continue;
      if (!pick(*e)) continue;
      if (e->state == UploadError::Resolving) {
        uploaderrormanagerLog().trace(QStringLiteral("File %1 is already resolving").arg(e->path));
        continue;
      }
      if (!folders.contains(e->parent)) {
        folders.insert(e->parent);
        ++count;
      }
      e->time = now;
    }
    // If nothing was picked, no message goes out and the spacing does not start again.
    if (count > 0) {
      mp->lastRequest = now;
      publish(new Message(Message::UploadError, new UploadErrorManagerMessage(request)));
    }
  }
  if (mountpoints.isEmpty() && checkTimer.isActive()) checkTimer.stop();
}

void UploadErrorManager::folderWarning(int mountpoint, int kind, QString path, Error warning) {
  // The id is derived from mountpoint and kind, so a repeated warning of one kind replaces the
  // earlier one.
  const int id = folderWarningId(mountpoint, kind);
  if (warning.type() == Error::NoError) {
    // Clearing is announced only if the warning was listed, so callers may report NoError as often
    // as they like.
    if (folderWarnings.remove(id)) emit clearedError(id);
    return;
  }
  UploadError e;
  e.error = warning;
  e.id = id;
  e.parent = -1;
  e.mountpoint = mountpoint;
  e.path = path;
  e.time = nowMs();
  // Has to be read before the insert, after which the id would always be present.
  const bool known = folderWarnings.contains(id);
  folderWarnings.insert(id, e);
  uploaderrormanagerLog().warn(QStringLiteral("Backup folder problem listed: %1: %2").arg(path, warning.message()));
  if (known)
    emit updatedError(e);
  else
    emit addedError(e);
}

void UploadErrorManager::spaceAvailable(qint64 freeBytes) {
  // Smallest first, as many as the space takes: every one of them can then be stored, and none
  // is sent only to be refused again.
  std::vector<const UploadError*> waiting;
  for (UploadErrorMountpoint* mp : qAsConst(mountpoints))
    for (const UploadError* e : qAsConst(mp->errors))
      if (e->error.type() == Error::CapacityError && e->state != UploadError::Resolving) waiting.push_back(e);
  if (waiting.empty()) return;
  std::sort(waiting.begin(), waiting.end(), [](const UploadError* a, const UploadError* b) {
    // Equal sizes are ordered by id, which makes the choice the same on every run.
    return a->size != b->size ? a->size < b->size : a->id < b->id;
  });
  QSet<int> chosen;
  qint64 left = freeBytes;
  for (const UploadError* e : waiting) {
    // A negative value switches the size test off, and every waiting upload is chosen.
    if (freeBytes >= 0) {
      // Sorted by size, so nothing further on fits either. With 100 bytes free and sizes 50, 30
      // and 40, the 30 and the 40 are taken, 30 bytes remain and the 50 stops the loop.
      if (e->size > left) break;
      left -= e->size;
    }
    chosen.insert(e->id);
  }
  uploaderrormanagerLog().info(QStringLiteral("%1 bytes free on the account: %2 of %3 uploads refused for want of space are tried again")
                                   .arg(freeBytes)
                                   .arg(chosen.size())
                                   .arg(waiting.size()));
  if (chosen.isEmpty()) return;
  const QList<int> ids = mountpoints.keys();
  // Error ids are compared in each mountpoint; one without a chosen error publishes nothing.
  for (int id : ids) request_retries(id, [&](const UploadError& e) { return chosen.contains(e.id); });
}

void UploadErrorManager::retry_requested(UploadErrorManager::force_retry_func func) {
  const QList<int> ids = mountpoints.keys();
  for (int id : ids) check_errors_for_mountpoint(id, func);
}

void UploadErrorManager::retryRequested(int mountpoint) {
  uploaderrormanagerLog().trace(QStringLiteral("Retry requested of errors for mountpoint: %1").arg(mountpoint));
  // -1 stands for all mountpoints. alwaysTrue skips the quiet time and also lets CapacityError
  // through, but errors already resolving are still left out.
  if (mountpoint == -1) {
    const QList<int> ids = mountpoints.keys();
    for (int id : ids) check_errors_for_mountpoint(id, alwaysTrue);
  } else if (mountpoints.contains(mountpoint)) {
    check_errors_for_mountpoint(mountpoint, alwaysTrue);
  } else {
    uploaderrormanagerLog().warn(QStringLiteral("Invalid retryRequested %1").arg(mountpoint));
  }
}

void UploadErrorManager::queue_error_push() { startPush(); }

void UploadErrorManager::push_errors() {
  // Returns with the timer still running, so it tries again every 500 ms until the spacing has
  // passed. Changes made meanwhile are covered by the one push that follows.
  if (nowMs() - pushClock < PushSpacingMs) return;
  QHash<int, int> counts;
  for (auto it = mountpoints.begin(); it != mountpoints.end(); ++it) counts.insert(it.key(), it.value()->errors.size());
  publish(new Message(Message::UploadError, new UploadErrorManagerMessage(counts)));
  pushTimer.stop();
  pushClock = nowMs();
}

void UploadErrorManager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    switch (m->type) {
      case Message::MountpointMessage:
        processMountpointMessage(m->content);
        break;
      case Message::ScanManager:
        processScannerMessage(m->content);
        break;
      case Message::ExceptionManager:
        processExceptionMessage(m->content);
        break;
      default:
        break;
    }
  }
}

void UploadErrorManager::processMountpointMessage(MessageContent* content) {
  std::function<std::optional<int>(const MessageContent*)> reader;
  {
    QMutexLocker l(&g_uploaderrormanagerReadersLock);
    // Copied under the lock and called without it, so a slow reader blocks nobody and may itself
    // set new readers.
    reader = uploaderrormanagerReaders().unavailableMountpoint;
  }
  if (!reader || !content) return;
  const std::optional<int> gone = reader(content);
  if (!gone) return;
  const int id = *gone;
  if (UploadErrorMountpoint* mp = mountpoints.take(id)) {
    uploaderrormanagerLog().trace(QStringLiteral("deleting mountpoint from error keeping %1").arg(id));
    // The path map is shared by merged mountpoints and holds no mountpoint number, so it is
    // emptied as a whole.
    if (mp->merge) {
      idMap.pathToId.clear();
      idMap.aliases.clear();
    }
    delete mp;
  }
  // Walks the id map rather than the deleted errors, so merged ids are announced as cleared too.
  for (auto it = idToMountpoint.begin(); it != idToMountpoint.end();) {
    if (it.value() == id) {
      const int errorId = it.key();
      // erase returns the next element; advancing the erased iterator would be invalid. The key
      // was copied beforehand for the signal.
      it = idToMountpoint.erase(it);
      emit clearedError(errorId);
    } else {
      ++it;
    }
  }
}

void UploadErrorManager::processScannerMessage(MessageContent* content) {
  std::function<std::optional<ScanReport>(const MessageContent*)> reader;
  {
    QMutexLocker l(&g_uploaderrormanagerReadersLock);
    reader = uploaderrormanagerReaders().scanReport;
  }
  if (!reader || !content) return;
  const std::optional<ScanReport> report = reader(content);
  if (!report) return;
  if (report->type == ScanReport::ScanRequestIgnored) {
    uploaderrormanagerLog().trace(QStringLiteral("ScanManager ignored scanning request for mountpoint %1, folder %2")
                    .arg(report->mountpoint)
                    .arg(report->folder));
    return;
  }
  if (report->type != ScanReport::ScanFindings) return;
  for (const Finding& f : report->findings) {
    const bool folder = f.entryType == Finding::Folder;
    // A file the scan found new or changed is taken as a fresh attempt, so its error, if any, is
    // marked as resolving.
    if ((f.action == Finding::Added || f.action == Finding::Updated) && !folder) {
      traceError(f.id);
    } else if (f.action == Finding::Removed && folder) {
      UploadErrorMountpoint* mp = mountpoints.value(f.mountpoint);
      if (!mp) continue;
      // Only the folder itself and what lies below it: /a/b is no prefix of /a/bc/x.
      QString below = f.path;
      while (below.endsWith(QLatin1Char('/'))) below.chop(1);
      // Trailing slashes were cut first, so /a/b and /a/b/ both give /a/b/. For the root the cut
      // leaves an empty string and the result is /, which matches every absolute path.
      below += QLatin1Char('/');
      // Collected first, because clearError removes entries from the very table being walked.
      QList<int> gone;
      for (UploadError* e : qAsConst(mp->errors)) {
        if (e->path == f.path || e->path.startsWith(below)) gone << e->id;
      }
      for (int id : gone) clearError(id);
    } else if (f.action == Finding::Removed) {
      clearError(f.id);
    }
  }
}

void UploadErrorManager::processExceptionMessage(MessageContent* content) {
  // Also gives null for null content, so no separate test is needed.
  auto* m = dynamic_cast<ExceptionManagerMessage*>(content);
  if (!m) return;
  if (m->kind() != ExceptionManagerMessage::AccountLocked && m->kind() != ExceptionManagerMessage::AccountUnlocked)
    return;
  // Stored for both kinds, as request_retries consults it on each later call. Only a state without
  // an error goes on to the retries.
  lockError = m->error();
  if (lockError.type() != Error::NoError) return;
  uploaderrormanagerLog().trace(QStringLiteral("Pushing retry of all errors"));
  const QList<int> ids = mountpoints.keys();
  // No decide function is passed, so types seen within the quiet time still wait for the timer;
  // the spacing between requests is not checked here.
  for (int id : ids) check_errors_for_mountpoint(id);
}

int UploadErrorManager::errorCount(int mountpoint) const {
  UploadErrorMountpoint* mp = mountpoints.value(mountpoint);
  // An unknown mountpoint counts as 0, and folder warnings are not included.
  return mp ? mp->errors.size() : 0;
}

std::optional<UploadErrorManager::UploadError> UploadErrorManager::error(int id) const {
  for (UploadErrorMountpoint* mp : mountpoints) {
    // Returned as a copy, since clearError may delete the entry at any later point. The id of a
    // folder warning is not found here.
    if (UploadError* e = mp->errors.value(id)) return *e;
  }
  return std::nullopt;
}
