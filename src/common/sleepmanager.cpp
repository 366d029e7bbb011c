/*
 * Holds one process-wide switch that keeps the machine awake through a platform inhibitor. The
 * first instance() call builds the object, and its constructor asks the enabled source once, so a
 * source set later no longer affects it. After that, setSleepIsAllowed() turns requests into
 * acquire and release calls on the inhibitor, and mutex guards the instance pointer and the sleep
 * state.
 */
#include "common/sleepmanager.h"

#include "common/mlogger.h"
#include "platform/sleepinhibit.h"

QMutex sleepmanager::mutex;

namespace {

sleepmanager* g_instance = nullptr;
// This is separate from sleepmanager::mutex because instance() holds that one while the
// constructor calls readEnabled(). QMutex is not recursive, so one lock for both would deadlock on
// the first use.
QMutex g_sourceLock;
std::function<bool()> g_enabledSource;

bool readEnabled() {
  QMutexLocker locker(&g_sourceLock);
  return g_enabledSource ? g_enabledSource() : true;
}

const MLogger::Logger& sleepmanagerLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("preventsleep"));
  return logger;
}

}  // namespace

sleepmanager::sleepmanager(QObject* parent)
    : QObject(parent), m_inhibitor(std::make_unique<Platform::SleepInhibitor>()), m_enabled(readEnabled()) {}

sleepmanager::~sleepmanager() = default;

sleepmanager* sleepmanager::instance() {
  QMutexLocker locker(&mutex);
  if (!g_instance) g_instance = new sleepmanager(nullptr);
  return g_instance;
}

void sleepmanager::setEnabledSource(std::function<bool()> source) {
  QMutexLocker locker(&g_sourceLock);
  g_enabledSource = std::move(source);
}

bool sleepmanager::isSleepAllowed() {
  QMutexLocker locker(&mutex);
  return m_sleepAllowed;
}

void sleepmanager::setSleepIsAllowed(bool allowed) {
  sleepmanagerLog().debug(QStringLiteral("SetSleepIsAllowed: %1 (enabled: %2)")
                  .arg(allowed ? QStringLiteral("on") : QStringLiteral("off"),
                       m_enabled ? QStringLiteral("enabled") : QStringLiteral("disabled")));
  QMutexLocker locker(&mutex);
  if (!m_enabled) {
    sleepmanagerLog().warn(QStringLiteral("Disregarding sleep toggle request because the sleepmanager is disabled"));
    return;
  }
  // Repeated requests end here, so the inhibitor is acquired once however many transfers ask. The
  // state starts as allowed, so a first request to allow sleep also does nothing.
  if (allowed == m_sleepAllowed) return;
  if (!allowed) {
    QString why;
    if (!m_inhibitor->acquire(QStringLiteral("MolvoWorld Sleep Blocker"),
                              QStringLiteral("Transferring files"), &why)) {
      // Not marked as held: the next request to keep the machine awake tries again.
      sleepmanagerLog().error(QStringLiteral("Could not disable sleep"));
      return;
    }
    m_sleepAllowed = false;
    sleepmanagerLog().debug(QStringLiteral("disabled sleep"));
    sleepmanagerLog().trace(QStringLiteral("enabled"));
    return;
  }
  m_sleepAllowed = true;
  if (!m_inhibitor->isHeld()) return;
  if (!m_inhibitor->release()) {
    sleepmanagerLog().error(QStringLiteral("Could not enable sleep"));
    return;
  }
  sleepmanagerLog().debug(QStringLiteral("enabled sleep"));
  sleepmanagerLog().trace(QStringLiteral("disabled"));
}
