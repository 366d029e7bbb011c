/*
 * Holds the local renames still outstanding and tries them until they go through. add compares a
 * newcomer with the list through matches, then drops it, appends it or lets it displace the
 * entries below it; the first append starts the timer. Each tick, or a retry, runs push, which
 * gives the entries to perform and takes out those that succeed. mLock guards the list, while
 * added and removed tell listeners what came and went.
 */
#include "sync/transforms/index.h"

#include <QThread>
#include <QTimerEvent>

#include "common/mlogger.h"

namespace transforms {

namespace {
std::shared_ptr<index>& instance() {
  static std::shared_ptr<index> i;
  return i;
}
}  // namespace

void index::initialize() {
  if (instance()) return;
  // Queued signals between threads copy their arguments, which Qt can do only for a registered
  // type.
  qRegisterMetaType<transforms::transform_ptr>("transforms::transform_ptr");
  // The object belongs to the thread that makes this first call, and its timer ticks there.
  instance().reset(new index());
}

std::shared_ptr<index> index::get() {
  initialize();
  return instance();
}

QString index::toString(query::query_result result) {
  switch (result) {
    case query::no_match: return QStringLiteral("no_match");
    case query::is_parent_of_transform_source: return QStringLiteral("is_parent_of_transform_source");
    case query::is_child_of_transform_source: return QStringLiteral("is_child_of_transform_source");
    case query::is_parent_of_transform_destination: return QStringLiteral("is_parent_of_transform_destination");
    case query::is_child_of_transform_destination: return QStringLiteral("is_child_of_transform_destination");
    case query::matched_transform_source: return QStringLiteral("matched_transform_source");
    case query::matched_transform_destination: return QStringLiteral("matched_transform_destination");
  }
  return QStringLiteral("invalid query_result");
}

// The first related entry decides, and within it the order of the tests. With source "/s/a /b "
// and destination "/s/a/b", the path "/s" lies above both and counts as parent of the destination;
// "/s/a " lies above the source alone and counts as its parent.
index::query matches(const QList<transform_ptr>& list, const QString& path) {
  using Q = index::query;
  for (const transform_ptr& t : list) {
    Q::query_result r = Q::no_match;
    if (path == t->destination)
      r = Q::matched_transform_destination;
    else if (path == t->source)
      r = Q::matched_transform_source;
    else if (is_below(t->destination, path))
      r = Q::is_child_of_transform_destination;
    else if (is_below(t->source, path))
      r = Q::is_child_of_transform_source;
    else if (is_below(path, t->destination))
      r = Q::is_parent_of_transform_destination;
    else if (is_below(path, t->source))
      r = Q::is_parent_of_transform_source;
    if (r != Q::no_match) return Q{r, t};
  }
  return Q{};
}

index::query index::matches(const QString& path) {
  QMutexLocker lock(&mLock);
  return transforms::matches(mPending, path);
}

int index::size() {
  QMutexLocker lock(&mLock);
  return mPending.size();
}

void index::startTimerHere() {
  // Several posted starts may be waiting; the check lets only the first create a timer.
  if (mTimerId == -1) mTimerId = startTimer(mInterval, Qt::CoarseTimer);
}

// The caller holds mLock. A QObject timer must be started on the object's own thread, so other
// threads post the start.
void index::appendLocked(const transform_ptr& t) {
  mPending.append(t);
  if (mTimerId != -1) return;
  if (QThread::currentThread() == thread())
    startTimerHere();
  else
    QMetaObject::invokeMethod(this, "startTimerHere", Qt::QueuedConnection);
}

void index::add(transform_ptr t) {
  const query q = matches(t->source);
  switch (q.result) {
    // For these three nothing is stored and added is not emitted. A source at or below a queued
    // destination falls to the default and is appended.
    case query::is_child_of_transform_source:
    case query::is_parent_of_transform_destination:
    case query::matched_transform_source:
      return;
    case query::is_parent_of_transform_source:
      replace_children(t);
      return;
    default:
      break;
  }
  {
    QMutexLocker lock(&mLock);
    appendLocked(t);
  }
  emit added(t);
}

void index::replace_children(transform_ptr t) {
  {
    // One lock spans removal and append, so no reader sees the children gone before their folder
    // is listed.
    QMutexLocker lock(&mLock);
    for (auto it = mPending.begin(); it != mPending.end();) {
      if (is_below(t->source, (*it)->source)) {
        const transform_ptr gone = *it;
        it = mPending.erase(it);
        emit removed(gone);
      } else {
        ++it;
      }
    }
    appendLocked(t);
  }
  emit added(t);
}

int index::move(const QString& from, const QString& to) {
  QMutexLocker lock(&mLock);
  int changed = 0;
  // Only sources strictly below `from` change and count; an entry for `from` itself stays as it
  // is.
  for (const transform_ptr& t : qAsConst(mPending))
    if (t->move(from, to)) ++changed;
  return changed;
}

int index::clear(const QString& path) {
  QMutexLocker lock(&mLock);
  int count = 0;
  for (auto it = mPending.begin(); it != mPending.end();) {
    if (is_below(path, (*it)->source)) {
      const transform_ptr gone = *it;
      it = mPending.erase(it);
      emit removed(gone);
      ++count;
    } else {
      ++it;
    }
  }
  return count;
}

void index::push() {
  static const MLogger::Logger log = MLogger::logger(QStringLiteral("TI"));
  // Reported only after the lock is released, so registered functions and receivers may call back
  // into the index.
  QList<transform_ptr> resolved;
  {
    QMutexLocker lock(&mLock);
    const int n = mPending.size();
    for (auto it = mPending.begin(); it != mPending.end();) {
      if (perform(*it)->type == transform_error::no_error) {
        resolved << *it;
        it = mPending.erase(it);
      } else {
        ++it;
      }
    }
    if (n > 0) log.trace(QStringLiteral("Resolved : %1 / %2 transforms").arg(resolved.size()).arg(n));
  }
  for (const transform_ptr& t : qAsConst(resolved)) {
    t->run_after();
    emit removed(t);
  }
}

void index::retry(transforms::transform_ptr) { push(); }

void index::timerEvent(QTimerEvent* event) {
  if (event->timerId() == mTimerId) push();
}

}  // namespace transforms

QDebug operator<<(QDebug debug, transforms::index::query::query_result result) {
  QDebugStateSaver saver(debug);
  debug.noquote() << transforms::index::toString(result);
  return debug;
}
