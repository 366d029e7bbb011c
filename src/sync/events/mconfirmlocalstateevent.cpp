/*
 * Compares the folders and files on disk with the folder cache and the database rows, as two pairs
 * of sets. startEvent() only queues startComparing(), which does the whole comparison in one turn
 * of the loop and queues finish() for another. A mismatch is told through wasSuccess() and not as
 * an error.
 */
#include "sync/events/mconfirmlocalstateevent.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include "common/mlogger.h"
#include "sync/check/localtree.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {

namespace {
MLogger::Logger mconfirmlocalstateeventLog() { return MLogger::logger(QStringLiteral("MCONFLCL")); }
}  // namespace

MConfirmLocalStateEvent::MConfirmLocalStateEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(ConfirmLocalState) {
  setUuid(uuid);
}

QString MConfirmLocalStateEvent::toString() const {
  const auto ctx = context();
  return QStringLiteral("LCE %2 - %1").arg(ctx && ctx->data() ? ctx->data()->local : QString(), lastUuid().toString());
}

void MConfirmLocalStateEvent::startEvent() {
  if (!beginStart(mconfirmlocalstateeventLog())) return;
  QMetaObject::invokeMethod(this, [this] { startComparing(); }, Qt::QueuedConnection);
}

bool MConfirmLocalStateEvent::abortEvent() {
  if (standsIn(this)) return MAbstractEvent::abortEvent();
  m_aborted = true;
  return true;
}

void MConfirmLocalStateEvent::startComparing() {
  // An abort between the start and this turn ends the event here; abortEvent() has already
  // answered that no completion will follow.
  if (m_aborted) return;
  QElapsedTimer timer;
  timer.start();
  const auto ctx = context();
  if (!ctx || !ctx->data() || !ctx->mDatabase || !ctx->mFolderCache) {
    mconfirmlocalstateeventLog().error(QStringLiteral("Not ready to start..."));
    finish(Error(Error::NotSetup, QStringLiteral("sync is not running")));
    return;
  }
  for (const MSyncFile& row : ctx->mDatabase->getAllUpdatedFiles()) m_dbFiles.insert(MConfirmFile(row));
  const QStringList cached = ctx->mFolderCache->GetFolderListLocalPaths();
  m_dbFolders = QSet<QString>(cached.begin(), cached.end());
  const LocalTree tree = collectLocalTree(ctx->data()->local, ctx->mBlackList.get());
  m_fsFolders = tree.folders;
  // The root is added by hand, so the cache must list it too for the sets to be equal. With root
  // /s and one folder /s/a, both sides must hold exactly /s and /s/a.
  m_fsFolders.insert(ctx->data()->local);
  m_fsFiles = tree.files;

  // Either mismatch turns this false, and both comparisons run so that the log shows both results.
  // Equal counts can still be a mismatch: {a, b} against {a, c} logs 2 and 2.
  m_success = true;
  if (m_fsFolders != m_dbFolders) {
    mconfirmlocalstateeventLog().error(QStringLiteral("Folder diff.... Fs:%1 Db:%2").arg(m_fsFolders.size()).arg(m_dbFolders.size()));
    m_success = false;
  } else {
    mconfirmlocalstateeventLog().trace(QStringLiteral("No folder diff %1 folders").arg(m_dbFolders.size()));
  }
  if (m_dbFiles != m_fsFiles) {
    mconfirmlocalstateeventLog().error(QStringLiteral("File diff.... Fs:%1 Db:%2").arg(m_fsFiles.size()).arg(m_dbFiles.size()));
    m_success = false;
  } else {
    mconfirmlocalstateeventLog().trace(QStringLiteral("No file diff %1 files").arg(m_dbFiles.size()));
  }
  mconfirmlocalstateeventLog().trace(QStringLiteral("Completed local confirm in %1 ms").arg(timer.elapsed()));
  QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
}

}  // namespace MSync
