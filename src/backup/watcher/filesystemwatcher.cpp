/*
 * Turns the platform back end's change batches into Event signals on the watch of each root.
 * Requests go to the back end's thread as queued calls, and changes() receives its batches on this
 * object's thread, where report() finds the watch by id and then by root. The two maps therefore
 * need no lock, but they must be filled and emptied together. Only AddAnswer is shared between the
 * threads, under its mutex.
 */
#include "backup/watcher/filesystemwatcher.h"

#include <QMetaObject>
#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>
#include <memory>

#include "common/mlogger.h"
#include "platform/filewatch.h"

FilesystemWatcher::FilesystemWatcher(QObject* parent) : QObject(parent), m_backend(new Platform::FileWatchBackend()) {
  m_thread.setObjectName(QStringLiteral("filewatch"));
  m_thread.start();
  // The back end is given no parent, as Qt does not move an object that has one.
  m_backend->moveToThread(&m_thread);
  // One queued call per batch of changes: a burst of changes crosses threads cheaply.
  connect(m_backend, &Platform::FileWatchBackend::changes, this, &FilesystemWatcher::changes, Qt::QueuedConnection);
}

namespace {
// The back end's answer to one add, shared with the call queued into its thread so that a
// late answer finds the caller gone and takes its watch down again.
struct AddAnswer {
  QMutex mutex;
  QWaitCondition cond;
  bool answered = false;
  // Set by the caller on time-out. Under the mutex only one of answered and abandoned ever becomes
  // true, so both sides agree on who drops the watch.
  bool abandoned = false;
  // Empty when the watch was made.
  QString failure;
};
}  // namespace

FilesystemWatcher::~FilesystemWatcher() {
  // The back end is deleted on its own thread, where its notifier lives.
  QMetaObject::invokeMethod(m_backend, [b = m_backend] { delete b; }, Qt::BlockingQueuedConnection);
  // Only after the blocking delete, which needs the thread's event loop still running.
  m_thread.quit();
  m_thread.wait();
  qDeleteAll(m_watchesByPath);
}

FilesystemWatcher::AddResult FilesystemWatcher::add_path(const QString& root, int options) {
  if (m_watchesByPath.contains(root)) return {nullptr, Error(Error::AlreadyExists, QString())};
  // Ids are not reused, so a late change for a removed root cannot reach a newer watch of the same
  // path.
  const int id = m_nextId++;
  auto* w = new Watch(id, root, options);
  auto answer = std::make_shared<AddAnswer>();
  const bool tree = options == Watch::WatchTree;
  QMetaObject::invokeMethod(
      m_backend,
      [b = m_backend, answer, id, root, tree] {
        {
          QMutexLocker lock(&answer->mutex);
          if (answer->abandoned) return;
        }
        // Runs without the lock; otherwise a slow add would keep the caller from giving up on
        // time.
        const QString failure = b->add(id, root, tree);
        QMutexLocker lock(&answer->mutex);
        if (answer->abandoned) {
          b->remove(id);
          return;
        }
        answer->failure = failure;
        answer->answered = true;
        answer->cond.wakeAll();
      },
      Qt::QueuedConnection);
  QString failure;
  {
    QMutexLocker lock(&answer->mutex);
    // One deadline for the whole loop: a spurious wake-up does not start the time-out afresh.
    QDeadlineTimer deadline(m_answerTimeoutMs);
    while (!answer->answered && answer->cond.wait(&answer->mutex, deadline)) {
    }
    if (!answer->answered) {
      answer->abandoned = true;
      failure = QStringLiteral("No answer from the event source within %1 ms").arg(m_answerTimeoutMs);
    } else {
      failure = answer->failure;
    }
  }
  if (!failure.isEmpty()) {
    delete w;
    MLogger::logger(QStringLiteral("FSW")).warn(QStringLiteral("Not watching [%1]: %2").arg(root, failure));
    return {nullptr, Error(Error::UnkownError, failure)};
  }
  // Changes found since the add are not lost: they are queued to this thread, which was blocked
  // here, and are handled after both maps are filled.
  m_watchesByPath.insert(root, w);
  m_pathsById.insert(id, root);
  MLogger::logger(QStringLiteral("FSW")).info(QStringLiteral("Watching [%1]").arg(root));
  return {w, Error()};
}

Error FilesystemWatcher::remove_path(const QString& root) {
  Watch* w = m_watchesByPath.take(root);
  if (!w) return Error(Error::DoesNotExist, QString());
  const int id = w->id();
  m_pathsById.remove(id);
  QMetaObject::invokeMethod(m_backend, [b = m_backend, id] { b->remove(id); }, Qt::QueuedConnection);
  // Deleted later because the caller may be inside a slot of this watch's own signal.
  w->deleteLater();
  return Error();
}

// Looks the watch up afresh for each change, so when a slot removes the root in the middle of a
// batch, the rest of its changes are dropped.
void FilesystemWatcher::report(int id, Event::Type type, bool isDir, const QString& path, const QString& to) {
  const QString root = m_pathsById.value(id);
  if (root.isEmpty()) return;
  Watch* w = m_watchesByPath.value(root);
  if (!w) return;
  // Without WatchTree only the root itself counts: for root /a a change at /a/b is dropped. A move
  // is judged by its old path.
  if (w->flags() != Watch::WatchTree && path != root) return;
  emit w->changed(Event(isDir, id, type, path, to));
}

void FilesystemWatcher::changes(const QVector<Platform::FileChange>& batch) {
  for (const Platform::FileChange& c : batch) {
    switch (c.kind) {
      case Platform::FileChange::Added: added(c.id, c.isDir, c.path); break;
      case Platform::FileChange::Updated: updated(c.id, c.isDir, c.path); break;
      case Platform::FileChange::Deleted: deleted(c.id, c.isDir, c.path); break;
      case Platform::FileChange::Moved: moved(c.id, c.isDir, c.path, c.to); break;
      case Platform::FileChange::NeedsAttention: needsAttention(c.id, c.path); break;
      case Platform::FileChange::LimitReached: limitReached(c.id, c.path); break;
    }
  }
}

void FilesystemWatcher::added(int id, bool isDir, const QString& path) { report(id, Event::Added, isDir, path); }
void FilesystemWatcher::updated(int id, bool isDir, const QString& path) { report(id, Event::Updated, isDir, path); }
void FilesystemWatcher::deleted(int id, bool isDir, const QString& path) { report(id, Event::Deleted, isDir, path); }
void FilesystemWatcher::moved(int id, bool isDir, const QString& from, const QString& to) {
  report(id, Event::Moved, isDir, from, to);
}
// Does not go through report(), so the signal is sent whatever the watch's flags.
void FilesystemWatcher::limitReached(int id, const QString&) {
  if (Watch* w = m_watchesByPath.value(m_pathsById.value(id))) emit w->limitReached();
}

void FilesystemWatcher::needsAttention(int id, const QString& root) {
  report(id, Event::FolderNeedsAttention, true, root);
}
