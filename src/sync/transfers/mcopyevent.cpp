/*
 * Runs one local file copy as a sync event, with the work on a pool thread and the bookkeeping in
 * the event. Starting hands the paths and expected file data to the copier; a future watcher then
 * reports back, and the result becomes the event's success or error. Aborting cannot stop a
 * running copy, so it waits for it.
 */
#include "sync/transfers/mcopyevent.h"

#include <QThreadPool>
#include <QtConcurrent>

#include "common/filesystem.h"
#include "common/mlogger.h"

namespace MSync {

namespace {
MLogger::Logger mcopyeventLog() { return MLogger::logger(QStringLiteral("MCPYE")); }
}  // namespace

MCopyEvent::MCopyEvent(const SyncManagerMessage::SyncFile& file, const QString& from, const QString& to)
    : MAbstractEvent(Copy),
      m_file(file),
      m_watcher(new QFutureWatcher<CopyResult>(this)),
      m_size(file.size),
      m_modified(file.modified),
      m_from(from),
      m_to(to),
      m_checksum(file.checksum) {
  // Connected before a future is set, so even a very quick copy cannot finish unnoticed.
  connect(m_watcher, &QFutureWatcher<CopyResult>::finished, this, &MCopyEvent::finishedCopying);
}

QString MCopyEvent::toString() const {
  return QStringLiteral("Copy %1 >> %2 --- %3").arg(m_from, m_to, m_file.owner);
}

// Only an early check; CopyFileAsync looks again, as the source can vanish in between.
bool MCopyEvent::validateEvent() { return FileSystem::exists(m_from); }

void MCopyEvent::startEvent() {
  if (!beginStart(mcopyeventLog())) return;
  CopyFileInstance instance;
  instance.source = m_from;
  instance.destination = m_to;
  instance.temporaryPath = download_path(m_to);
  instance.modified = m_modified;
  instance.size = m_size;
  instance.checksum = m_checksum;
  // The instance is copied into the task, so the worker shares no members with this event.
  m_watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &CopyFileAsync, instance));
}

void MCopyEvent::finishedCopying() {
  m_result = m_watcher->future().result();
  if (!m_result.ok) mcopyeventLog().error(QStringLiteral("Unable to complete copy"));
  if (!m_result.movedTo.isEmpty())
    mcopyeventLog().error(QStringLiteral("TODO: fix new path? %1 %2").arg(m_file.localpath, m_result.movedTo));
  finish(m_result.ok ? Error() : Error(Error::UnkownError, QStringLiteral("Unable to complete copy")));
}

bool MCopyEvent::abortEvent() {
  mcopyeventLog().debug(QStringLiteral("Event cannot abort gracefully. Waiting for completion"));
  setAborted();
  // Disconnected before waiting, so an aborted event does not also report a finished copy.
  disconnect(m_watcher, &QFutureWatcher<CopyResult>::finished, this, &MCopyEvent::finishedCopying);
  // Blocks the calling thread until the copy ends.
  m_watcher->waitForFinished();
  mcopyeventLog().debug(QStringLiteral("Even completed. returning to abort"));
  return true;
}

}  // namespace MSync
