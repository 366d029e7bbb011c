/*
 * Hands a Patcher to a worker thread and takes its result back on the thread the Patch object
 * lives in. The settings flags and the presence of the legacy database decide whether start()
 * launches it; both flags are set after success or when nothing needs migrating, so a failed run
 * leaves them as they were.
 */
#include "setup/patch.h"

#include <QMetaObject>

#include "common/mlogger.h"
#include "settings/mwsettings.h"
#include "settings/startupmode.h"

namespace {
MLogger::Logger patchLog() { return MLogger::logger(QStringLiteral("STPTCH")); }
}  // namespace

Patch::Patch()
    : m_patcher(std::make_shared<Patcher>(MWSettings::instance()->appDirLocation(),
                                          MWSettings::instance()->SyncFolderLocation())) {
  qRegisterMetaType<Patcher::PatchStats>("Patcher::PatchStats");
  qRegisterMetaType<Error>("Error");
  connect(m_patcher.get(), &Patcher::finished, this, &Patch::patch_finished);
  connect(m_patcher.get(), SIGNAL(progress(int, int, QString)), this, SLOT(patch_progress(int, int, QString)));
}

Patch::~Patch() {
  if (m_thread.isRunning()) {
    m_thread.quit();
    m_thread.wait();
  }
}

void Patch::finish(const Error& err) {
  // Queued with this as context, so the signal comes from the event loop, and not at all if the
  // object is destroyed first; err is copied because the caller's is gone by then.
  QMetaObject::invokeMethod(
      this, [this, err]() { emit finished(err); }, Qt::QueuedConnection);
}

void Patch::start() {
  MWSettings* settings = MWSettings::instance();
  if (!settings->hasSetupCompleted()) return finish(Error());
  if (m_thread.isRunning()) return;  // the running migration reports
  if (!settings->patchApplied() && m_patcher->needs_patch()) {
    patchLog().info(QStringLiteral("Patch starting"));
    settings->setStartupMode(StartupMode::PatchingClient);
    m_thread.start(QThread::InheritPriority);
    m_patcher->moveToThread(&m_thread);
    QMetaObject::invokeMethod(m_patcher.get(), "start", Qt::QueuedConnection);
    return;
  }
  settings->setPatchPatchApplied(true);
  settings->setPatchApplied(true);
  finish(Error());
}

void Patch::patch_finished(Patcher::PatchStats, Error err) {
  disconnect(m_patcher.get(), &Patcher::finished, this, &Patch::patch_finished);
  // Back to this thread, so that a later start can move it again.
  QMetaObject::invokeMethod(
      m_patcher.get(), [p = m_patcher.get(), target = thread()]() { p->moveToThread(target); },
      Qt::BlockingQueuedConnection);
  // Stopped only after the blocking call above, which needs the worker's event loop to be running
  // in order to return.
  m_thread.quit();
  m_thread.wait();
  if (err.type() != Error::NoError) {
    patchLog().error(QStringLiteral("Patch finished but fail : %1").arg(err.errorString()));
  } else {
    MWSettings::instance()->setPatchPatchApplied(true);
    MWSettings::instance()->setPatchApplied(true);
    patchLog().info(QStringLiteral("Patch finished"));
  }
  finish(err);
}

void Patch::patch_progress(int, int, QString) {}
