/*
 * Renames items in the account by queueing transforms and sending one request per queued transform
 * on each timer tick. add works out the fixes against the remote root, refuses what lies outside
 * it and queues the rest; push sends the first fix of each entry, and answer reads the reply.
 * Depending on that reply, answer goes on to the next fix, picks another name, tries again or
 * gives up, and what continues passes through add once more. mLock guards the queue.
 */
#include "sync/transforms/remotetransformer.h"

#include <QDebug>
#include <QThread>
#include <QTimerEvent>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "protocol/core/stub.h"
#include "sync/core/msynccontext.h"
#include "sync/transforms/index.h"

namespace transforms {

qint64 remotetransformer::next_todo_id = 1;

namespace {
const MLogger::Logger& remotetransformerLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("REMT"));
  return logger;
}
std::shared_ptr<remotetransformer>& instance() {
  static std::shared_ptr<remotetransformer> i;
  return i;
}
// The two refusals are told apart by message text alone, so these strings have to match the
// server's wording.
bool is_not_exists(const Error& e) { return e.errorString().contains(QStringLiteral("Does not exist")); }
bool is_conflict(const Error& e) { return e.errorString().contains(QStringLiteral("Constraint violation")); }
}  // namespace

// Without a sync context the root stays empty, and add refuses everything until setRemoteRoot
// supplies one.
remotetransformer::remotetransformer() : mStub(Mftp::stub::create()) {
  if (auto context = MSync::context_instance::current(); context && context->data())
    mRemoteRoot = context->data()->remote;
}

void remotetransformer::initialize() {
  if (!instance()) instance().reset(new remotetransformer());
}

std::shared_ptr<remotetransformer> remotetransformer::get() {
  initialize();
  return instance();
}

std::shared_ptr<remotetransformer> remotetransformer::forThisThread() {
  std::shared_ptr<remotetransformer>& i = instance();
  if (i && i->thread() != QThread::currentThread()) {
    // Kept, not destroyed: its timer belongs to the thread that ended.
    static QList<std::shared_ptr<remotetransformer>> retired;
    retired << i;
    // get then makes a new one on this thread, with an empty queue and its own stub and root.
    i.reset();
  }
  return get();
}

// Entries that push has sent are not counted unless their answer queues them again.
int remotetransformer::queued() {
  QMutexLocker lock(&mLock);
  return mQueue.size();
}

remotenotes* remote_notes() {
  // Only an emitter: which thread it belongs to does not matter to its receivers.
  static remotenotes* notes = new remotenotes;
  return notes;
}

void remotetransformer::clear() {
  QMutexLocker lock(&mLock);
  mQueue.clear();
}

void remotetransformer::add(transform_ptr t, std::function<void(Error)> callback, int attempts) {
  // Only names below the remote sync root are ever changed; the root's own components never.
  QString root = mRemoteRoot;
  while (root.length() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
  if (!t->remote) {
    // Fixes made against the local ignore root: judged again against the remote root.
    t->fixes = get_fixes(t->source, t->action, root);
    // The mark lets a transform that is queued again keep its remaining fixes and any conflict
    // name; otherwise they would be worked out anew from the source.
    t->remote = true;
  }
  bool confined = !root.isEmpty() && is_below(root, t->source);
  for (const fix_ptr& f : qAsConst(t->fixes))
    confined = confined && is_below(root, f->source) && is_below(root, f->destination);
  // push takes the first fix of each entry, so a transform without fixes must not enter the queue.
  if (!confined || t->fixes.isEmpty()) {
    remotetransformerLog().warn(QStringLiteral("Refusing remote transform outside the sync folder : %1").arg(t->toString()));
    if (callback) callback(Error(Error::InvalidRequest, QStringLiteral("Path lies outside the remote sync folder")));
    return;
  }
  QMutexLocker lock(&mLock);
  const index::query q = matches([this] {
    QList<transform_ptr> list;
    for (const auto& e : qAsConst(mQueue)) list << e->transform;
    return list;
  }(), t->source);
  // The rename of the queued folder changes this item's path too, so it is neither queued nor
  // called back.
  if (q.result == index::query::is_child_of_transform_source) return;
  if (q.result == index::query::is_parent_of_transform_source) {
    for (auto it = mQueue.begin(); it != mQueue.end();)
      it = (*it)->transform == q.transform ? mQueue.erase(it) : it + 1;
  }
  remotetransformerLog().trace(QStringLiteral("Added remote transform : %1").arg(t->toString()));
  auto entry = std::make_shared<todo>();
  entry->transform = t;
  entry->callback = std::move(callback);
  entry->id = next_todo_id++;
  entry->attempts = attempts;
  mQueue.append(entry);
  // startTimer works only on the object's own thread, so add has to be called there.
  if (mTimerId == -1) mTimerId = startTimer(mInterval, Qt::CoarseTimer);
}

void remotetransformer::push() {
  QList<std::shared_ptr<todo>> sending;
  {
    QMutexLocker lock(&mLock);
    // Taking the whole queue and sending without the lock lets an answer call add, even from
    // within post; what it adds waits for the next tick.
    sending.swap(mQueue);
  }
  for (const std::shared_ptr<todo>& entry : qAsConst(sending)) {
    const transform_ptr& t = entry->transform;
    // One fix per tick: an item with two offending components needs two successful rounds.
    const fix_ptr f = t->fixes.first();
    // The deepest component is the item itself; every component above it is a folder.
    const bool folder = f->source == t->source ? t->is_dir : true;
    QHash<QString, QString> params;
    params.insert(folder ? QStringLiteral("mvDir") : QStringLiteral("mv"), f->destination);
    mStub->post(f->source, [this, entry, f, folder](QByteArray, Error error) {
      if (error.type() == Error::NoError) emit remote_notes()->renamed(f->source, f->destination, folder);
      answer(entry, error);
    }, params);
  }
}

void remotetransformer::answer(const std::shared_ptr<todo>& entry, const Error& error) {
  ++entry->attempts;
  const transform_ptr& t = entry->transform;
  if (error.type() == Error::NoError) {
    qDebug() << "Resolved remote path fail:" << t->toString();
    const fix_ptr done = t->fixes.takeFirst();
    if (t->source == done->source) t->placed = done->destination;
    if (!t->fixes.isEmpty()) {
      // The next fix starts with a fresh count of tries, and the callback waits until the last fix
      // is done.
      add(t, entry->callback, 0);
      return;
    }
    if (entry->callback) entry->callback(Error());
    return;
  }
  qDebug() << "Failed to resolve remote path fail:" << t->toString();
  if (is_conflict(error)) {
    const fix_ptr f = t->fixes.first();
    const int slash = f->destination.lastIndexOf(QLatin1Char('/'));
    // For "/r/x/b" slash is 4: the folder "/r/x" stays and only "b" gets the next conflict name.
    f->destination = f->destination.left(slash) + QLatin1Char('/') +
                     FileSystem::next_conflicted_name(f->destination.mid(slash + 1));
    qDebug() << "Attempting conflict name resolution";
    add(t, entry->callback, entry->attempts);
    return;
  }
  if (is_not_exists(error)) {
    // The count was raised on entry, so the first and second failures queue the item again and the
    // third, at 3, ends it.
    if (entry->attempts > 2) {
      remotetransformerLog().warn(QStringLiteral("Giving up transform after %1 attempts : %2").arg(entry->attempts).arg(t->toString()));
      emit remote_notes()->failed(t->source, error.errorString());
    } else {
      add(t, entry->callback, entry->attempts);
    }
    if (entry->callback) entry->callback(error);
    return;
  }
  qDebug() << "Unhandled error for transform :" << error.errorString() << ":" << t->toString();
  // An error of another kind ends the transform at once, without a further try.
  emit remote_notes()->failed(t->source, error.errorString());
  if (entry->callback) entry->callback(error);
}

void remotetransformer::timerEvent(QTimerEvent* event) {
  if (event->timerId() == mTimerId) push();
}

void perform_remote(transform_ptr t, std::function<void(Error)> callback) {
  remotetransformer::get()->add(std::move(t), std::move(callback));
}

}  // namespace transforms
