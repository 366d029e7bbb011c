/*
 * Runs each parser on an event loop of its own and keeps weak pointers to the threads, guarded by
 * a mutex, for joinAll to end at quit. Normally the parser's destruction quits the loop, and the
 * finished thread deletes itself, which nulls its list entry.
 */
#include "gui/models/parserthreads.h"

#include <QDeadlineTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

namespace ParserThreads {
namespace {
QMutex g_lock;
QList<QPointer<QThread>>& running() {
  static QList<QPointer<QThread>> threads;
  return threads;
}
}  // namespace

QThread* startFor(QObject* parser) {
  auto* thread = new QThread;
  thread->setObjectName(QStringLiteral("parser"));
  QObject::connect(parser, &QObject::destroyed, thread, &QThread::quit);
  QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start(QThread::InheritPriority);
  parser->moveToThread(thread);
  QMutexLocker lock(&g_lock);
  running().removeAll(nullptr);
  running().append(thread);
  return thread;
}

bool joinAll(int ms) {
  QList<QPointer<QThread>> threads;
  {
    // The list is taken over under the lock, which is then free during the waits.
    QMutexLocker lock(&g_lock);
    threads.swap(running());
  }
  // One deadline serves all threads: of 3000 ms, a first wait of 2000 leaves 1000 for the rest.
  const QDeadlineTimer deadline(ms);
  bool all = true;
  for (const QPointer<QThread>& t : threads) {
    if (!t) continue;
    t->requestInterruption();
    t->quit();
    if (!t->wait(deadline)) all = false;
  }
  return all;
}

}  // namespace ParserThreads
