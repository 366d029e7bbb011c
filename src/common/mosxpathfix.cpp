/*
 * Renames files and folders whose path holds line feeds and signals each old and new path once the
 * rename has worked. addFileToFix creates one instance per item, keyed by its original path. The
 * instance's timer emits tryMe, fixTimeout answers with performFix, and success or too many
 * failures takes the instance out of the hash. A path inside a folder that is already being fixed
 * gets no instance of its own; it is stored with the folder's and reported after the folder's
 * rename. The timers need a running event loop, while force_fix works at once without one.
 */
#include "common/mosxpathfix.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"

namespace {

// Line feeds go from the whole path, folder names included, and nothing takes their place:
// "Re\nport" becomes "Report".
QString withoutLineFeeds(QString path) { return path.remove(QLatin1Char('\n')); }

// The name without line feeds may belong to another item already; a rename would replace
// that item, so the fix waits instead.
bool taken(const QString& path) {
  const QFileInfo info(path);
  // exists() follows links and is false for a link whose target is gone, so the link itself is
  // tested as well.
  return info.exists() || info.isSymLink();
}

const MLogger::Logger& fixLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("MOSXPathFix"));
  return logger;
}

const MLogger::Logger& instanceLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("MOSXPATHFIX"));
  return logger;
}

}  // namespace

CompleteOstPathFix::CompleteOstPathFix(const QString& path)
    : originalPath(path), normalizedPath(withoutLineFeeds(path)) {}

bool CompleteOstPathFix::operator==(const CompleteOstPathFix& other) const {
  return originalPath == other.originalPath && normalizedPath == other.normalizedPath;
}

uint qHash(const CompleteOstPathFix& fix, uint seed) {
  // The seeds differ because a path without line feeds has two equal strings, and equal hashes
  // would cancel to 0 in the XOR.
  return qHash(fix.originalPath, seed) ^ qHash(fix.normalizedPath, seed + 1);
}

MOSXPathFixInstance::MOSXPathFixInstance(const QString& path, QObject* parent)
    : QObject(parent), m_isFolder(QFileInfo(path).isDir()), m_original(path), m_new(withoutLineFeeds(path)) {
  // The kind of item is settled once, here; a path that does not exist counts as a file.
  m_timer.setInterval(10);
  connect(&m_timer, &QTimer::timeout, this, &MOSXPathFixInstance::tickPriv);
  m_timer.start();
}

QString MOSXPathFixInstance::originalPath() const { return m_original; }
QString MOSXPathFixInstance::newPath() const { return m_new; }

void MOSXPathFixInstance::addPath(const QString& path) {
  // A set, so a path reported twice is announced once.
  m_added.insert(CompleteOstPathFix(path));
  m_timer.start();
  m_ticksAtLastAdd = m_ticks;
}

bool MOSXPathFixInstance::hasAddedPaths() const { return !m_added.isEmpty(); }
QList<CompleteOstPathFix> MOSXPathFixInstance::addedPaths() const { return m_added.values(); }

void MOSXPathFixInstance::tickPriv() {
  if (!m_isFolder) {
    emit tryMe();
    return;
  }
  ++m_ticks;
  // If the last path was added at tick 5, ticks up to 25 stay quiet and tick 26 makes the first
  // try. Every later tick tries again until the timer stops or another path is added.
  if (m_ticks - m_ticksAtLastAdd > 20) emit tryMe();
}

bool MOSXPathFixInstance::performFix() {
  ++m_attempts;
  return m_isFolder ? rename_dir() : rename_file();
}

bool MOSXPathFixInstance::rename_dir() {
  QElapsedTimer clock;
  clock.start();
  if (taken(m_new) || !FileSystem::rename_folder(m_original, m_new)) return false;
  // A rename that reports success still counts as a failed attempt while the old path exists, and
  // the timer keeps running.
  if (QFileInfo::exists(m_original)) {
    instanceLog().trace(QStringLiteral("Fixed FOLDER still exists"));
    return false;
  }
  m_timer.stop();
  instanceLog().trace(QStringLiteral("Renamed %1 in %2 ms").arg(m_new).arg(clock.elapsed()));
  return true;
}

bool MOSXPathFixInstance::rename_file() {
  if (taken(m_new) || !FileSystem::rename_file(m_original, m_new)) return false;
  m_timer.stop();
  instanceLog().trace(QStringLiteral("Renamed %1").arg(m_new));
  return true;
}

void MOSXPathFixInstance::stop() { m_timer.stop(); }

MOSXPathFix::MOSXPathFix(QObject* parent) : QObject(parent) {}

MOSXPathFix::~MOSXPathFix() {
  // Left alone, a running fix would tick on for ever with nobody to finish it.
  qDeleteAll(m_fixes);
}

bool MOSXPathFix::needs_fix(const QString& path) { return path.contains(QLatin1Char('\n')); }

bool MOSXPathFix::force_fix(const QString& path) {
  const QString fixed = withoutLineFeeds(path);
  fixLog().info(QStringLiteral("Fixing path. Renaming file %1 >> %2").arg(path, fixed));
  if (taken(fixed)) return false;
  // Whatever is not a regular file, or a link to one, goes the folder way.
  if (QFileInfo(path).isFile()) return FileSystem::rename_file(path, fixed);
  return FileSystem::rename_folder(path, fixed);
}

void MOSXPathFix::addFileToFix(const QString& path) {
  if (m_fixes.contains(path)) return;
  if (MOSXPathFixInstance* running = isFixingAlready(path)) {
    running->addPath(path);
    return;
  }
  // No parent: the hash owns the instance until fixTimeout takes it out and hands it to
  // deleteLater.
  auto* fix = new MOSXPathFixInstance(path, nullptr);
  connect(fix, &MOSXPathFixInstance::tryMe, this, &MOSXPathFix::fixTimeout);
  m_fixes.insert(path, fix);
  fixLog().trace(QStringLiteral("Starting fix of %1 - %2 currently running").arg(path).arg(m_fixes.size()));
}

MOSXPathFixInstance* MOSXPathFix::isFixingAlready(const QString& path) {
  for (auto it = m_fixes.constBegin(); it != m_fixes.constEnd(); ++it) {
    if (it.value()->isFolder() && Util::is_part_of_path(it.key(), path)) return it.value();
  }
  return nullptr;
}

void MOSXPathFix::fixTimeout() {
  auto* fix = qobject_cast<MOSXPathFixInstance*>(sender());
  // Ignores an instance that has left the hash, even if a newer one now runs for the same path.
  if (!fix || m_fixes.value(fix->originalPath()) != fix) return;
  if (!fix->performFix()) {
    // The timer is still running, so the next tick brings the next attempt.
    if (fix->attempts() < m_maxAttempts) return;
    fixLog().warn(QStringLiteral("Giving up path fix of %1 after %2 attempts")
                      .arg(fix->originalPath())
                      .arg(fix->attempts()));
    m_fixes.remove(fix->originalPath());
    fix->stop();
    // The instance is still emitting tryMe further up the call stack, so it must not be deleted
    // directly.
    fix->deleteLater();
    return;
  }
  fixLog().trace(QStringLiteral("Completed path fix %1").arg(fix->newPath()));
  // Removed before the signals, so that a slot which adds the same path again starts a new fix
  // instead of being ignored.
  m_fixes.remove(fix->originalPath());
  emit completedFileFix(fix->originalPath(), fix->newPath());
  for (const CompleteOstPathFix& added : fix->addedPaths())
    emit completedFileFix(added.originalPath, added.normalizedPath);
  fix->deleteLater();
}
