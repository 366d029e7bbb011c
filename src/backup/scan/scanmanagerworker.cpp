#include "backup/scan/scanmanagerworker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QVector>
#include <QtEndian>
#include <QFileInfo>

#include "backup/folders/mountidentity.h"
#include "backup/scan/diskname.h"
#include "backup/scan/folderlister.h"
#include "common/errorhub.h"
#include "common/filesystem.h"
#include "common/util.h"
#include "platform/residentmemory.h"
#include "upload/errors/uploaderrormanager.h"

using A = ScanManagerMessage;
using Finding = ScanManagerMessage::ScanFinding;

bool ScanManagerWorker::mIncludeHiddenFiles = false;

namespace {

// The cross-volume copy and move stage their data in hidden side files until they are
// installed; they are never part of a backup.
bool isSideFile(QStringView name) {
  return name.startsWith(QLatin1String(".molvopart-")) || name.startsWith(QLatin1String(".molvomove-"));
}

bool oneSegment(const QString& s) {
  return !s.isEmpty() && !s.contains(QLatin1Char('/')) && s != QLatin1String(".") && s != QLatin1String("..");
}

// A folder itself, not one a link points at.
bool isRealFolder(const QString& path) {
  struct stat st;
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

qint64 deviceOf(const QString& path) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return qint64(st.st_dev);
}

// Appends what a QDataStream would write of the listing's names and numbers (big-endian,
// a text as its byte count and UTF-16 units), without a device between: a folder's digest
// is made of one such record per entry.
class DigestInput {
 public:
  DigestInput(QByteArray* out, int entries) : m_out(out) { out->reserve(out->size() + entries * 48); }
  DigestInput& operator<<(QStringView text) {
    if (text.isNull()) return put<quint32>(0xffffffffu);
    const int units = int(text.size());
    put<quint32>(quint32(units) * 2);
    const int at = m_out->size();
    m_out->resize(at + units * 2);
    char* to = m_out->data() + at;
    const char16_t* from = text.utf16();
    for (int i = 0; i < units; ++i) qToBigEndian<quint16>(from[i], to + 2 * i);
    return *this;
  }
  DigestInput& operator<<(qint32 v) { return put<quint32>(quint32(v)); }
  DigestInput& operator<<(qint64 v) { return put<quint64>(quint64(v)); }

 private:
  template <typename T>
  DigestInput& put(T v) {
    char raw[sizeof(T)];
    qToBigEndian<T>(v, raw);
    m_out->append(raw, int(sizeof(T)));
    return *this;
  }
  QByteArray* m_out;
};

std::shared_ptr<Finding> makeFinding(A::EntryType type, A::Action action, const QString& path, int mp, int id, int parent) {
  auto f = std::make_shared<Finding>(type, action, path);
  f->mountpoint = mp;
  f->id = id;
  f->parent = parent;
  return f;
}

// The folder part of a path, as QString::section(QLatin1Char('/'), 0, -2) gives it.
QString folderOf(const QString& path) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : path.left(slash);
}
}  // namespace

void ScanManagerWorker::FoundSet::insert(const QString& path, const ScannerFinding& f) {
  if (!m_entries.empty()) {
    Entry& last = m_entries.back();
    if (last.path == path) {
      last.finding = f;
      if (last.taken) {
        last.taken = false;
        ++m_left;
      }
      return;
    }
    if (path < last.path) m_sorted = false;
  }
  if (!m_sorted) {
    for (Entry& e : m_entries)
      if (e.path == path) {
        e.finding = f;
        if (e.taken) ++m_left;
        e.taken = false;
        return;
      }
  }
  m_entries.push_back({path, f, false});
  ++m_left;
}

ScanManagerWorker::FoundSet::Entry* ScanManagerWorker::FoundSet::find(const QString& path) {
  Entry* e = nullptr;
  // Rows come in the order their entries were listed, mostly: the one after the last found is
  // looked at first.
  if (m_next < m_entries.size() && m_entries[m_next].path == path) {
    e = &m_entries[m_next];
  } else if (m_sorted) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), path,
                               [](const Entry& a, const QString& p) { return a.path < p; });
    if (it != m_entries.end() && it->path == path) e = &*it;
  } else {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& a) { return a.path == path; });
    if (it != m_entries.end()) e = &*it;
  }
  if (e) m_next = size_t(e - m_entries.data()) + 1;
  return e && !e->taken ? e : nullptr;
}

ScanManagerWorker::FoundSet::Entry* ScanManagerWorker::FoundSet::findSameName(const QString& path,
                                                                               const QSet<QString>& rowPaths) {
  if (ScanUpload::isAscii(path)) return nullptr;
  if (!m_indexed) {
    m_indexed = true;
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (!ScanUpload::isAscii(m_entries[i].path)) m_byComposed.insert(DiskName::composed(m_entries[i].path), i);
  }
  const QString key = DiskName::composed(path);
  for (auto it = m_byComposed.constFind(key); it != m_byComposed.constEnd() && it.key() == key; ++it) {
    Entry& e = m_entries[it.value()];
    if (!e.taken && e.path != path && !rowPaths.contains(e.path)) return &e;
  }
  return nullptr;
}

void ScanManagerWorker::ScannerFinding::normalize(const QString& path) {
  modified = quint32(FileSystem::normalizeModifiedDate(path, qint64(modified)));
}

ScanManagerWorker::ScanManagerWorker(bool includeHidden, const QString& databasePath, QObject* parent)
    : AbstractManagerWorker(parent),
      m_log(MLogger::logger(QStringLiteral("SMW"))),
      m_database(new Scan::Database(databasePath, [this] { return needToAbort(); })),
      m_volumes([] { return Platform::VolumeTable::current(); }),
      m_clock([] { return Util::getmolvotimeofdayms(); }) {
  mIncludeHiddenFiles = includeHidden;
  qRegisterMetaType<ScanMessageFindingList>("ScanMessageFindingList");
  qRegisterMetaType<ScanCounts::Counts>("ScanCounts::Counts");
  qRegisterMetaType<std::shared_ptr<ScanUpload::Request>>("std::shared_ptr<ScanUpload::Request>");
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<QList<int>>("QList<int>");
}

ScanManagerWorker::~ScanManagerWorker() = default;

qint64 ScanManagerWorker::removalsWaitWarningMs() { return UploadErrorManager::quietSeconds() * 1000; }

qint64 ScanManagerWorker::emptyVolumeWaitMs() {
  static const qint64 value = [] {
    bool ok = false;
    const qint64 ms = qEnvironmentVariable("MOLVO_BACKUP_EMPTY_WAIT_MS").toLongLong(&ok);
    return ok && ms >= 6 && ms < 60000 ? ms : qint64(60000);
  }();
  return value;
}

void ScanManagerWorker::startMonitoring(const Mountpoint& mp) {
  if (!m_watching || m_watchedRoots.contains(mp.id)) return;
  if (!m_watcher) m_watcher = std::make_unique<FilesystemWatcher>();
  const FilesystemWatcher::AddResult r = m_watcher->add_path(mp.path, Watch::WatchTree);
  if (r.error.type() != Error::NoError) {
    m_log.warn(QStringLiteral("Unable to watch %1 : %2").arg(mp.path, r.error.errorString()));
    // A root that is there but cannot be watched (out of inotify instances or watches): its
    // changes are then seen only by scans, so they come on a timer. A missing root is the
    // presence check's business.
    if (r.error.type() != Error::AlreadyExists && isRealFolder(mp.path)) fallBackToRescans(mp.id);
    return;
  }
  m_watchedRoots.insert(mp.id, mp.path);
  const int id = mp.id;
  // Same thread: the watcher lives on the worker's thread, as do its watches.
  connect(r.watch, &Watch::changed, this, &ScanManagerWorker::changed, Qt::DirectConnection);
  connect(r.watch, &Watch::limitReached, this, [this, id] { fallBackToRescans(id); }, Qt::DirectConnection);
}

void ScanManagerWorker::stopMonitoring(int mountpointId) {
  const QString root = m_watchedRoots.take(mountpointId);
  if (root.isEmpty() || !m_watcher) return;
  const Error e = m_watcher->remove_path(root);
  if (e.type() != Error::NoError) m_log.warn(QStringLiteral("Error removing watch %1").arg(root));
}

void ScanManagerWorker::fallBackToRescans(int mountpointId) {
  if (m_unwatched.contains(mountpointId)) return;
  m_unwatched.insert(mountpointId, m_clock());
  if (m_watchLimitReported) return;
  m_watchLimitReported = true;
  Errorhub::get()->report(
      Error(Error::UnkownError,
            QStringLiteral("Some backup folders cannot be watched for changes: the system's limit "
                           "fs.inotify.max_user_watches is reached. They are rescanned every %1 minutes "
                           "instead.")
                .arg(WatchFallbackIntervalMs / 60000)),
      QStringLiteral("SMW"));
}

void ScanManagerWorker::setUploader(ScanUploader* uploader) {
  if (m_uploader) disconnect(m_uploader, nullptr, this, nullptr);
  m_uploader = uploader;
  // Direct: the results queue has its own lock, and the worker may be busy in a long scan.
  if (uploader)
    connect(uploader, &ScanUploader::finished, this, &ScanManagerWorker::finished_upload, Qt::DirectConnection);
}

QDir::Filters ScanManagerWorker::filters() {
  QDir::Filters f = QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::System | QDir::NoDotAndDotDot;
  if (mIncludeHiddenFiles) f |= QDir::Hidden;
  return f;
}

bool ScanManagerWorker::initDatabase() {
  if (m_database->init()) return true;
  m_log.error(QStringLiteral("Unable to initialize database"));
  m_dbFailed = true;
  return false;
}

void ScanManagerWorker::init() {
  if (!initDatabase()) emit workerFailure(Unrecoverable);
}

void ScanManagerWorker::cleanup() {
  // The watcher was made on this thread; it goes with it.
  m_watchedRoots.clear();
  m_watcher.reset();
  m_database->cleanup();
}

bool ScanManagerWorker::readyToStop() { return true; }

// ---- queueing, any thread

void ScanManagerWorker::queueTask(const Task& task) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_tasks.add(task);
}

void ScanManagerWorker::availableMountpoint(const Mountpoint& mp) {
  // What the scan hands on is read through the folder's descriptor, never through a link that
  // stands in for one of its folders by the time the file is hashed or sent.
  FileSystem::add_confined_root(mp.path);
  std::lock_guard<std::mutex> lock(*queueLock);
  availableMountpoints.insert(mp.id, mp);
  m_toStart.append(mp);
}

void ScanManagerWorker::unavailableMountpoint(int id) {
  std::lock_guard<std::mutex> lock(*queueLock);
  availableMountpoints.remove(id);
  m_tasks.removeMountpoint(id);
  if (scanningMountpoint == id) abortScan = true;
  m_toStop.append(id);
}

void ScanManagerWorker::deleteMountpoint(int id) {
  unavailableMountpoint(id);
  std::lock_guard<std::mutex> lock(*queueLock);
  // Rows are deleted outright, not marked Removed: the service removes the folder itself.
  m_calls.append([this, id] {
    m_log.trace(QStringLiteral("Deleted : [%1]").arg(id));
    processMountpointDeletes(id);
    emit mountpointDeleted(id);
  });
}

void ScanManagerWorker::startScan(int mountpoint, bool force) {
  Mountpoint mp;
  if (!mountpointCopy(mountpoint, &mp)) return;
  Task t;
  t.kind = Task::TreeScan;
  t.mountpoint = mountpoint;
  t.type = Scan::MountpointScan;
  t.path = mp.path;
  t.force = force;
  queueTask(t);
}

void ScanManagerWorker::startFolderScan(int mountpoint, const QString& path, bool force) {
  Task t;
  t.kind = Task::FolderScan;
  t.mountpoint = mountpoint;
  t.type = Scan::FolderScan;
  t.path = path;
  t.force = force;
  queueTask(t);
}

void ScanManagerWorker::setExcludes(const MExcluder::MExcludes& table) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_calls.append([this, table] {
    excluders.clear();
    for (auto it = table.constBegin(); it != table.constEnd(); ++it) {
      auto& ex = excluders[it.key()];
      if (!ex) ex = std::make_shared<MExcluder>();
      ex->addExclude(it.value());
    }
  });
}

void ScanManagerWorker::addExcludes(int mountpointId, const QStringList& patterns, bool rescanAffected,
                                    bool keepCopies) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_calls.append([=] { excludePaths(mountpointId, patterns, rescanAffected, keepCopies); });
}

void ScanManagerWorker::removeExcludes(int mountpointId, const QStringList& patterns) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_calls.append([=] { unExcludePaths(mountpointId, patterns); });
}

QSet<int> ScanManagerWorker::foldersTouchedBy(const QString& pattern) {
  QList<Mountpoint> available;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    available = availableMountpoints.values();
  }
  QSet<int> named, all;
  for (const Mountpoint& mp : available) {
    all.insert(mp.id);
    if (pattern.indexOf(mp.path) != -1) named.insert(mp.id);
  }
  // A rule such as "*.tmp" names no folder but may hide (or show) entries in every one.
  if (named.isEmpty() && pattern.contains(QLatin1Char('*'))) return all;
  return named;
}

int ScanManagerWorker::startedMountpointHolding(const QString& path) {
  std::lock_guard<std::mutex> lock(*queueLock);
  for (const Mountpoint& mp : qAsConst(availableMountpoints))
    if (m_startedOnce.contains(mp.id) && Util::is_part_of_path(mp.path, path)) return mp.id;
  return -1;
}

void ScanManagerWorker::excludePaths(int mountpointId, const QStringList& patterns, bool rescanAffected,
                                     bool keepCopies) {
  auto& ex = excluders[mountpointId];
  if (!ex) ex = std::make_shared<MExcluder>();
  QSet<int> rescan;
  // Kept copies: the folder that holds each excluded path is looked at now, so that its rows
  // are forgotten before anything else could send their removal.
  QList<QPair<int, QString>> keptNow;
  for (const QString& pattern : patterns) {
    ex->addExclude(pattern);
    if (keepCopies) {
      m_keptCopies.addExclude(pattern);
      const int holder = pattern.contains(QLatin1Char('*')) ? -1 : startedMountpointHolding(pattern);
      if (holder != -1) {
        m_log.info(QStringLiteral("Excluded with its copy kept on the service: %1").arg(pattern));
        keptNow.append({holder, pattern.section(QLatin1Char('/'), 0, -2)});
        continue;
      }
    }
    if (mountpointId != -1) {
      if (pattern.contains(QLatin1Char('*'))) {
        rescan.insert(mountpointId);
        continue;
      }
      const QFileInfo info(pattern);
      if (info.isFile()) {
        m_log.trace(QStringLiteral("scheduling scanning for folder [%1]").arg(info.canonicalPath()));
        startFolderScan(mountpointId, info.canonicalPath(), true);
      } else if (info.isDir()) {
        // The folder's own scan stops at the rule; its parent sees it excluded and drops it.
        const QString parent = pattern.section(QLatin1Char('/'), 0, -2);
        startFolderScan(mountpointId, parent.isEmpty() ? QStringLiteral("/") : parent, true);
      }
    } else if (rescanAffected) {
      for (int id : foldersTouchedBy(pattern)) {
        m_log.trace(QStringLiteral("Queued scan of %1 due to exclude %2").arg(id).arg(pattern));
        rescan.insert(id);
      }
    }
  }
  emit excludeAdded(mountpointId, patterns);
  for (const auto& folder : keptNow) folderScan(folder.first, folder.second, true);
  for (int id : rescan) startScan(id, true);
}

void ScanManagerWorker::unExcludePaths(int mountpointId, const QStringList& patterns) {
  m_log.trace(QStringLiteral("unExcludePaths called for id:%3 paths:%1 known:%2")
                  .arg(patterns.size())
                  .arg(excluders.contains(mountpointId) ? 1 : 0)
                  .arg(mountpointId));
  auto ex = excluders.value(mountpointId);
  if (!ex) {
    m_log.warn(QStringLiteral("No excluder for %1. ignoring (%2 count)").arg(mountpointId).arg(excluders.size()));
    return;
  }
  QSet<int> rescan;
  for (const QString& pattern : patterns) {
    m_log.trace(QStringLiteral("Clearing exclude %1").arg(pattern));
    ex->removeExclude(pattern);
    m_keptCopies.removeExclude(pattern);
    if (mountpointId != -1)
      rescan.insert(mountpointId);
    else
      rescan += foldersTouchedBy(pattern);
  }
  emit excludeRemoved(mountpointId, patterns);
  for (int id : rescan) {
    m_log.trace(QStringLiteral("Queued mountpoint scan due to unexclude %1").arg(id));
    startScan(id, true);
  }
}

void ScanManagerWorker::removed(int mountpoint, bool isFolder, int id, const Error& error) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_calls.append([this, mountpoint, isFolder, id, error] { applyRemoval(mountpoint, isFolder, id, error); });
}

void ScanManagerWorker::applyRemoval(int mountpoint, bool isFolder, int id, const Error& error) {
  const bool ok = error.type() == Error::NoError;
  if (isFolder) {
    if (ok) {
      m_database->removeFolder(id);
    } else {
      m_log.warn(QStringLiteral("Removal of folder %1 refused: %2").arg(id).arg(error.errorString()));
      m_database->undeleteFolder(id);
    }
    scanState.clear_folder(id);
  } else {
    if (ok) {
      const int st = m_database->file(id)->state;
      if (st == A::Removed || st == A::CancelUpload || st == A::CancelUpdate || st == A::PersistedError)
        m_database->removeFile(id);
    } else {
      auto row = m_database->file(id);
      m_database->persistFile(id, row->checksum, true);
    }
    const int folder = scanState.clear_file(id, !ok);
    if (folder != -1) settleFolder(folder);
  }
  emitStatus(mountpoint);
}

void ScanManagerWorker::answerHeldRemovals(int mountpoint, bool follow) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_calls.append([this, mountpoint, follow] {
    if (!m_held.asked(mountpoint)) return;
    m_held.answer(mountpoint, follow);
    if (follow) {
      m_log.warn(QStringLiteral("[%1] The backup follows the folder: %2 files go from the service")
                     .arg(mountpoint)
                     .arg(m_held.files(mountpoint)));
    } else {
      // Kept: the service keeps its copies, and the rows of what is gone go without a word to it.
      const QVector<HeldRemovals::Held> held = m_held.take(mountpoint);
      int files = 0;
      m_database->begin();
      for (const HeldRemovals::Held& h : held) {
        files += h.files;
        if (stillRemoved(*h.finding)) applyRemoval(mountpoint, h.finding->entryType == A::Folder, h.finding->id, Error());
      }
      m_database->commit();
      m_log.warn(QStringLiteral("[%1] The backup keeps %2 files that are gone from the folder").arg(mountpoint).arg(files));
    }
    emit warning(mountpoint, A::RemovalsHeld, QString(), Error(), 0);
  });
}

void ScanManagerWorker::reupload_please(const std::vector<QPair<QString, QString>>& pairs) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_calls.append([this, pairs] {
    const QSet<QString> folders = resetPaths(pairs);
    QList<Mountpoint> available;
    {
      std::lock_guard<std::mutex> l(*queueLock);
      available = availableMountpoints.values();
    }
    for (const QString& folder : folders)
      for (const Mountpoint& mp : available)
        if (folder == mp.path || folder.startsWith(mp.path + QLatin1Char('/'))) startFolderScan(mp.id, folder, true);
  });
}

QSet<QString> ScanManagerWorker::resetPaths(const std::vector<QPair<QString, QString>>& pairs) {
  QSet<QString> folders;
  for (const auto& pair : pairs) {
    // The list comes from the service: only clean absolute paths name a row. Its names are
    // in composed form; the row has the name the disk has.
    const QString asked = pair.second;
    if (!asked.startsWith(QLatin1Char('/')) || QDir::cleanPath(asked) != asked || asked.contains(QChar(0))) {
      m_log.warn(QStringLiteral("No file to reset : %1").arg(pair.second));
      continue;
    }
    const QString onDisk = DiskName::find(asked);
    const QString path = onDisk.isEmpty() ? asked : onDisk;
    Error e = m_database->resetPath(path);
    // A row written before names were kept as on disk holds the composed form.
    if (e.type() != Error::NoError && path != DiskName::composed(path)) e = m_database->resetPath(DiskName::composed(path));
    if (e.type() != Error::NoError) {
      m_log.warn(QStringLiteral("No file to reset : %1").arg(path));
      continue;
    }
    const QString folder = path.section(QLatin1Char('/'), 0, -2);
    folders.insert(folder.isEmpty() ? QStringLiteral("/") : folder);
    m_log.trace(QStringLiteral("Resetting : [%1] [%2] [%3]").arg(pair.first, path, folder));
  }
  return folders;
}

void ScanManagerWorker::retry(const QHash<int, QSet<int>>& folders) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_calls.append([this, folders] {
    for (auto it = folders.constBegin(); it != folders.constEnd(); ++it) {
      Mountpoint mp;
      if (!mountpointCopy(it.key(), &mp)) continue;
      for (int id : it.value()) {
        const QString path = m_database->GetFolderPathForID(id);
        if (!path.isEmpty()) startFolderScan(it.key(), path, true);
      }
    }
  });
}

void ScanManagerWorker::pathQuery(const QString& path) {
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    m_pathQueries.append(path);
    // One call answers every query asked before it runs.
    if (std::exchange(m_queriesPosted, true)) return;
  }
  // Answered at once, not at the next tick.
  QMetaObject::invokeMethod(this, [this] { processQueries(); }, Qt::QueuedConnection);
}

void ScanManagerWorker::processQueries() {
  QStringList queries;
  bool pending;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    queries.swap(m_pathQueries);
    m_queriesPosted = false;
    pending = !m_tasks.isEmpty();
  }
  if (queries.isEmpty()) return;
  // The queries of one pass read the database as one transaction, and each folder once: the
  // file manager asks about a folder's entries together.
  m_database->begin();
  QHash<QString, int> folderIds;
  QVector<QPair<QString, int>> answers;
  answers.reserve(queries.size());
  for (const QString& raw : queries) {
    // Only looks: lstat, so a link is answered as the entry it is, never followed. A name not
    // there as written may be there in another normal form.
    QString path = raw;
    struct stat st;
    bool there = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
    if (!there) {
      const QString onDisk = DiskName::find(raw);
      if (!onDisk.isEmpty()) {
        path = onDisk;
        there = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
      }
    }
    const bool isDir = there && S_ISDIR(st.st_mode);
    const QString folder = isDir ? path : folderOf(path);
    auto known = folderIds.constFind(folder);
    if (known == folderIds.constEnd()) known = folderIds.insert(folder, m_database->GetFolderIdForPath(folder));
    const int id = known.value();
    int state;
    if (id == -1) {
      state = pending ? shellext::net::Working : shellext::net::Error;
    } else if (!scanState.folder_is_active(id)) {
      state = shellext::net::Updated;
    } else if (isDir) {
      state = shellext::net::Working;
    } else {
      const int fileState = m_database->GetFileFromPath(path, id)->state;
      state = fileState == A::PersistedError ? shellext::net::Error
              : fileState == A::Persisted    ? shellext::net::Updated
                                             : shellext::net::Working;
    }
    answers.append({raw, state});
  }
  m_database->commit();
  for (const auto& answer : answers) emit pathQueried(answer.first, answer.second);
}

void ScanManagerWorker::changed(Event e) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_delayer.add(e);
}

void ScanManagerWorker::handleEvent(const Event& e) {
  // A change below a watched root: the folder that holds it is scanned. A folder that
  // appeared is scanned as a tree, unforced.
  int mp = -1;
  QString root;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    for (const Mountpoint& m : availableMountpoints)
      if (e.path == m.path || Util::is_part_of_path(m.path, e.path)) {
        mp = m.id;
        root = m.path;
      }
  }
  if (mp == -1) return;
  const QString name = e.path.section(QLatin1Char('/'), -1);
  if (isSideFile(name)) return;
  QString parent = e.path.section(QLatin1Char('/'), 0, -2);
  if (parent.isEmpty()) parent = QStringLiteral("/");
  if (e.type == Event::FolderNeedsAttention || e.path == root) {
    // The kernel dropped events, or the root itself went or came back: the whole backup
    // folder is looked at, unforced. The tree scan's own checks decide whether anything of a
    // vanished root may be reported.
    startScan(mp, false);
    return;
  }
  startFolderScan(mp, parent, false);
  if (e.type == Event::Moved && !e.destination.isEmpty()) {
    const QString to = e.destination.section(QLatin1Char('/'), 0, -2);
    if (to != parent) startFolderScan(mp, to, false);
  }
}

void ScanManagerWorker::finished_upload(std::shared_ptr<ScanUpload::Request> request, Error error) {
  std::lock_guard<std::mutex> lock(*queueLock);
  results.append({std::move(request), error});
}

bool ScanManagerWorker::mountpointCopy(int id, Mountpoint* out) const {
  std::lock_guard<std::mutex> lock(*queueLock);
  auto it = availableMountpoints.constFind(id);
  if (it == availableMountpoints.constEnd()) return false;
  *out = it.value();
  return true;
}

bool ScanManagerWorker::idle() const {
  std::lock_guard<std::mutex> lock(*queueLock);
  return m_tasks.isEmpty() && m_delayer.size() == 0 && results.isEmpty() && m_toStart.isEmpty() && m_toStop.isEmpty() &&
         m_calls.isEmpty() && m_pathQueries.isEmpty();
}

// ---- the worker's thread

void ScanManagerWorker::schedule() { runOneTask(); }

void ScanManagerWorker::runPending() {
  if (!m_database->isReady() && !m_dbFailed) initDatabase();
  while (runOneTask()) {
  }
}

bool ScanManagerWorker::runOneTask() {
  if (scanningMountpoint != -1) return false;  // a long scan is running further up the stack
  QList<Mountpoint> toStart;
  QList<int> toStop;
  QList<std::function<void()>> calls;
  QList<Event> events;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    toStart.swap(m_toStart);
    toStop.swap(m_toStop);
    calls.swap(m_calls);
    events = m_delayer.take();
  }
  for (const Event& e : events) handleEvent(e);
  processQueries();
  if (!m_unwatched.isEmpty()) {
    const qint64 now = m_clock();
    for (auto it = m_unwatched.begin(); it != m_unwatched.end(); ++it) {
      if (now - it.value() < WatchFallbackIntervalMs) continue;
      it.value() = now;
      startScan(it.key(), false);
    }
  }
  bool worked = !toStart.isEmpty() || !toStop.isEmpty() || !calls.isEmpty() || !events.isEmpty();
  for (auto& call : calls) call();
  for (int id : toStop) {
    stopMonitoring(id);
    m_unwatched.remove(id);
    // What waited is found again by the next start's scan, and asked again if it must be.
    if (m_held.asked(id)) emit warning(id, A::RemovalsHeld, QString(), Error(), 0);
    m_held.forget(id);
    if (!m_unreadable.take(id).isEmpty()) emit warning(id, A::FolderUnreadable, QString(), Error(), 0);
    if (!m_untext.take(id).isEmpty()) emit warning(id, A::NamesNotUtf8, QString(), Error(), 0);
    if (m_waitingTold.remove(id)) emit warning(id, A::RemovalsWaiting, QString(), Error(), 0);
    if (m_uploader) m_uploader->aborttag(id);
    dropWaitingUploads({}, id);
    m_uploadRoots.remove(id);
    rootFolders.remove(id);
  }
  for (const Mountpoint& mp : toStart) startWatching(mp);
  if (!results.isEmpty() || !m_cancelledUploads.empty() ||
      (!m_waitingUploads.empty() && m_uploads.size() < m_uploadWindow)) {
    processResults();
    worked = true;
  }
  Task task;
  bool have;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    have = m_tasks.next(&task);
  }
  if (!have) {
    releaseRemovals();
    return worked;
  }
  if (task.kind == Task::TreeScan)
    treeScan(task.mountpoint, task.type, task.path, task.force);
  else
    folderScan(task.mountpoint, task.path, task.force);
  return true;
}

void ScanManagerWorker::startWatching(const Mountpoint& mp) {
  if (!m_startedOnce.contains(mp.id)) {
    // Whatever was pending when the client last stopped counts as failed and is looked at
    // again; pending removals count as failed and their folders are compared, so the next scan
    // finds them missing again.
    m_startedOnce.insert(mp.id);
    m_database->unsettleParentsOfRemovedFolders(mp.id);
    m_database->startupSanityForMountpoint(mp.id);
    m_database->updateFolderStateByStateAndMountpoint(A::Removed, A::PersistedError, mp.id);
  }
  m_database->sanityForMountpoint(mp.id);
  scanCounts.addMounpoint(mp.id);
  startMonitoring(mp);
  // The whole folder is looked at, each folder compared entry by entry unless it is settled
  // (Persisted) and its digest is the one stored with its rows: the digest covers every
  // entry's name, size, both times and change time, and is written in the transaction of the
  // rows it describes, so an equal one proves that the rows still describe the disk. What was
  // pending or failed lost its folder's digest and state above, and is compared.
  startScan(mp.id, false);
}

bool ScanManagerWorker::isExcluded(int mountpointId, const QString& path) const {
  return isExcludedEntry(mountpointId, path, path.section(QLatin1Char('/'), -1));
}

bool ScanManagerWorker::isExcludedEntry(int mountpointId, const QString& path, QStringView name) const {
  return isExcludedEntry(excluders.value(-1).get(), excluders.value(mountpointId).get(), path, name);
}

bool ScanManagerWorker::isExcludedEntry(const MExcluder* all, const MExcluder* own, const QString& path,
                                        QStringView name) const {
  if (isSideFile(name)) return true;
  for (const MExcluder* ex : {all, own}) {
    if (ex && ex->isExcluded(path)) {
      m_log.debug(QStringLiteral("Excluding %1").arg(path));
      return true;
    }
  }
  // Default names apply even without an exclude list.
  static const MExcluder defaults;
  return defaults.isExcluded(path);
}

int ScanManagerWorker::ensureNotFalseEmptyVolume(int mountpointId, const QString& path) {
  if (MountIdentity::listsEntries(path) || m_database->liveRows(mountpointId) == 0) return -1;
  for (int left = m_emptyTries; left > 0; --left) {
    if (MountIdentity::listsEntries(path)) return left;
    m_log.info(QStringLiteral("[%1] %2 lists nothing; waiting for its volume").arg(mountpointId).arg(path));
    QElapsedTimer waited;
    waited.start();
    // In short slices, so a stop does not wait the whole minute.
    while (waited.elapsed() < m_emptyWaitMs) {
      if (needToAbort()) return 0;
      {
        std::lock_guard<std::mutex> lock(*queueLock);
        if (abortScan || !availableMountpoints.contains(mountpointId)) return 0;
      }
      QThread::msleep(ulong(qBound<qint64>(1, m_emptyWaitMs - waited.elapsed(), 100)));
    }
  }
  return MountIdentity::listsEntries(path) ? 1 : 0;
}

QString ScanManagerWorker::unsafeRoot(const Mountpoint& mp) {
  if (!isRealFolder(mp.path)) return QStringLiteral("root is not present");
  const QString now = m_liveVolumes ? m_liveMounts.identityOf(mp.path) : MountIdentity::of(mp.path, m_volumes());
  if (!mp.identity.isEmpty() && now != mp.identity)
    return QStringLiteral("root lies on another file system (%1, recorded %2)").arg(now, mp.identity);
  if (mp.identity.isEmpty() && !MountIdentity::listsEntries(mp.path) && m_database->liveRows(mp.id) > 0)
    return QStringLiteral("root lists nothing, its volume is unknown and rows are live");
  return QString();
}

void ScanManagerWorker::treeScan(int mountpointId, Scan::ScanType type, const QString& path, bool force) {
  if (isExcluded(mountpointId, path)) return;
  const int reported = type == Scan::MountpointScan ? Scan::MountpointScan : Scan::SubTreeScan;
  Mountpoint mp;
  if (!mountpointCopy(mountpointId, &mp)) return;
  if (type == Scan::MountpointScan) ensureNotFalseEmptyVolume(mountpointId, mp.path);
  const QString why = unsafeRoot(mp);
  if (!why.isEmpty()) {
    m_log.warn(QStringLiteral("Scan of [%1] %2 not run: %3").arg(mountpointId).arg(path, why));
    emit scanning(mountpointId, reported);
    emit done(mountpointId, A::ScanAborted, reported);
    emit requestIgnored(mountpointId, m_database->GetFolderIdForPath(path));
    return;
  }
  scanningMountpoint = mountpointId;
  if (type == Scan::MountpointScan) {
    scanCounts.addMounpoint(mountpointId);
    scanMountpointRoot(mountpointId, mp.path, 0);
  }
  m_log.info(QStringLiteral("[%3]Scanning: [%1]%2").arg(mountpointId).arg(path, force ? "F" : "P"));
  emit scanning(mountpointId, reported);
  int result = A::ScanCompleted;
  QStringList queue{path};
  bool first = true;  // the task's own path; the rest come from listings
  // The folders' rows are committed together every 16384 entries or half a second: a commit
  // rewrites the pages its rows share with the previous one, and what a first scan writes
  // between two checkpoints of the log is the fewer for it.
  Batch batch;
  // The next few folders are read on the lister's thread while this one is persisted.
  FolderLister lister(mIncludeHiddenFiles);
  constexpr int readAhead = 8;
  int asked = 0;  // the first this many of the queue were handed to the lister (or are excluded)
  m_database->begin();
  batch.age.start();
  QElapsedTimer pumped;
  QElapsedTimer took;
  took.start();
  int folders = 0;
  while (!queue.isEmpty()) {
    if (batch.entries >= 16384 || batch.age.elapsed() >= 500) {
      flushBatch(mountpointId, &batch);
      // Upload answers are taken in at the batch's commits, not after every folder: while the
      // pipeline answers all the time, that would commit each folder on its own.
      if (!results.isEmpty() || !m_cancelledUploads.empty()) processResults();
      m_database->begin();
    }
    // The thread's events (the watcher's changes, queued calls) are let in every few
    // milliseconds rather than at every folder.
    if (!pumped.isValid() || pumped.elapsed() >= 5) {
      QCoreApplication::processEvents();
      pumped.start();
    }
    if (needToAbort()) {
      result = A::ScanAborted;
      break;
    }
    {
      std::lock_guard<std::mutex> lock(*queueLock);
      if (abortScan) {
        abortScan = false;
        result = A::ScanAborted;
        break;
      }
    }
    processQueries();
    const QString next = queue.takeFirst();
    asked = qMax(0, asked - 1);
    const bool listed = !first;
    first = false;
    if (isExcluded(mountpointId, next)) continue;
    for (; asked < qMin(readAhead, queue.size()); ++asked)
      if (!isExcluded(mountpointId, queue.at(asked))) lister.prefetch(queue.at(asked));
    QStringList subfolders;
    if (!scanFolder(mountpointId, next, force, reported == Scan::MountpointScan, &subfolders, &batch, listed,
                    listed ? &lister : nullptr)) {
      // A folder swapped for a link since its parent was listed is left for the next scan.
      if (!QFileInfo(next).isSymLink() && m_database->folder(QDir(next).canonicalPath())->id == -1 &&
          QDir(next).exists()) {
        m_log.error(QStringLiteral("Folder record was not found for [%1], aborting scan!").arg(next));
        flushBatch(mountpointId, &batch);
        scanningMountpoint = -1;
        emit done(mountpointId, A::ScanAborted, reported);
        return;
      }
      continue;
    }
    ++folders;
    queue += subfolders;
  }
  flushBatch(mountpointId, &batch);
  scanningMountpoint = -1;
  if (result == A::ScanCompleted)
    m_log.info(QStringLiteral("Scanned [%1] %2: %3 folders in %4 ms").arg(mountpointId).arg(path).arg(folders).arg(took.elapsed()));
  if (result == A::ScanCompleted && m_unreadable.contains(mountpointId)) {
    // Unreadable folders that are gone since are no trouble any more.
    QSet<QString>& unreadable = m_unreadable[mountpointId];
    const int before = unreadable.size();
    for (auto it = unreadable.begin(); it != unreadable.end();) it = isRealFolder(*it) ? std::next(it) : unreadable.erase(it);
    if (unreadable.size() != before) tellUnreadable(mountpointId);
  }
  // What a whole backup folder's scan held (listings, findings, their batches) is freed by now.
  if (type == Scan::MountpointScan) Platform::returnFreeMemory();
  m_rescanned.insert(mountpointId);
  emitStatus(mountpointId);
  emit done(mountpointId, result, reported);
}

void ScanManagerWorker::folderScan(int mountpointId, const QString& path, bool force) {
  if (!QFileInfo::exists(path)) return;
  if (isExcluded(mountpointId, path)) return;
  Mountpoint mp;
  if (!mountpointCopy(mountpointId, &mp)) return;
  const QString why = unsafeRoot(mp);
  if (!why.isEmpty()) {
    m_log.warn(QStringLiteral("Folder scan of [%1] %2 not run: %3").arg(mountpointId).arg(path, why));
    emit scanning(mountpointId, Scan::FolderScan);
    emit done(mountpointId, A::ScanAborted, Scan::FolderScan);
    emit requestIgnored(mountpointId, m_database->GetFolderIdForPath(path));
    return;
  }
  scanningMountpoint = mountpointId;
  emit scanning(mountpointId, Scan::FolderScan);
  scanMountpointRoot(mountpointId, mp.path, 0);
  QStringList subfolders;
  int result = A::ScanCompleted;
  if (!scanFolder(mountpointId, path, force, false, &subfolders)) {
    m_log.error(QStringLiteral("Folder record not found for [%1], aborting scan!").arg(path));
    result = A::ScanAborted;
  }
  scanningMountpoint = -1;
  m_rescanned.insert(mountpointId);
  emitStatus(mountpointId);
  emit done(mountpointId, result, Scan::FolderScan);
}

bool ScanManagerWorker::listFolder(const QString& folderPath, int mountpointId, FoundSet& foundSet,
                                   FoundSet& excludedSet, QStringList* subfolders, QByteArray* digest,
                                   FolderLister* lister, QStringList* untext) {
  FolderLister::Entries entries;
  if (!(lister ? lister->take(folderPath, &entries) : FolderLister::read(folderPath, mIncludeHiddenFiles, &entries)))
    return false;
  QByteArray bytes;
  {
    QDataStream head(&bytes, QIODevice::WriteOnly);
    head << folderPath.section(QLatin1Char('/'), -1);
  }
  DigestInput stream(&bytes, int(entries.size()));
  foundSet.reserve(int(entries.size()));
  // Looked up once for the folder; they stay while it is listed.
  const std::shared_ptr<MExcluder> all = excluders.value(-1), own = excluders.value(mountpointId);
  for (const FolderLister::Entry& e : entries) {
    const QString& abs = e.path;
    const QStringView name = e.name();
    const bool excluded = isExcludedEntry(all.get(), own.get(), abs, name);
    if (!e.textName) {
      // Nothing the account can name: neither backed up nor entered, and told. It is in the
      // listing's digest, so that the folder is compared again once it is renamed or gone.
      if (!excluded) {
        if (untext) untext->append(abs);
        stream << name;
      }
      continue;
    }
    ScannerFinding f;
    if (e.dir) {
      f.type = A::Folder;
      f.device = e.device;
      if (!excluded) {
        subfolders->append(abs);
        stream << name;
      }
    } else {
      f.type = A::File;
      if (!excluded) {
        f.created = e.created;
        f.modified = e.modified;
        f.size = e.size;
        f.changed = e.changed;
        stream << name << qint32(f.created) << qint32(f.modified) << qint64(f.size) << qint64(f.changed);
      }
    }
    (excluded ? excludedSet : foundSet).insert(abs, f);
  }
  *digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
  return true;
}

void ScanManagerWorker::flushBatch(int mountpointId, Batch* batch) {
  m_database->commit();
  auto folders = std::exchange(batch->folders, {});
  batch->entries = 0;
  batch->age.restart();
  // Each folder's findings go as soon as they are handed on: their memory serves the next.
  for (auto& folder : folders) {
    if (!folder.first->isEmpty()) push_found(mountpointId, folder.first);
    processFindings(mountpointId, folder.second);
    folder.first.reset();
    folder.second.reset();
  }
}

bool ScanManagerWorker::scanFolder(int mountpointId, const QString& path, bool force, bool fullTree,
                                   QStringList* subfolders, Batch* batch, bool listed, FolderLister* lister) {
  // A folder a listing of this scan found is named by its canonical, composed path already.
  QString folderPath;
  if (listed) {
    folderPath = path;
  } else {
    QDir dir(path);
    folderPath = dir.canonicalPath();
    if (!dir.exists() || folderPath.isEmpty()) return false;
    while (folderPath.size() > 1 && folderPath.endsWith(QLatin1Char('/'))) folderPath.chop(1);
  }
  // A folder whose row this scan has just added has nothing below it to read.
  Scan::Database::FolderPtr row;
  bool noRows = false;
  if (batch && listed) {
    auto it = batch->fresh.find(folderPath);
    if (it != batch->fresh.end()) {
      row = it.value();
      batch->fresh.erase(it);
      noRows = true;
    }
  }
  if (!row) row = m_database->folder(folderPath);
  if (row->id == -1) return false;
  FoundSet foundSet, excludedSet;
  QByteArray digest;
  // A folder that cannot be listed (gone since, or not readable) says nothing of its
  // entries: its rows stay as they are. One that is there but cannot be read is told.
  QStringList untext;
  if (!listFolder(folderPath, mountpointId, foundSet, excludedSet, subfolders, &digest, lister, &untext)) {
    noteUnreadable(mountpointId, folderPath);
    return false;
  }
  if (!m_unreadable.isEmpty()) readableAgain(mountpointId, folderPath);
  if (!untext.isEmpty() || m_untext.contains(mountpointId)) noteUntextNames(mountpointId, folderPath, untext);
  // A sub-folder that is a mount point of its own and now lists nothing is most likely an
  // unmounted volume: its rows stay until it shows its content again (or is gone). So does one
  // that was on another device than its parent when last seen and is now an empty folder on
  // the parent's: the volume went, its mount folder stayed.
  const qint64 device = deviceOf(folderPath);
  if (!noRows && foundSet.isEmpty() && excludedSet.isEmpty() && row->parent != -1) {
    const QString why = unmountedVolume(*row, folderPath, device);
    if (!why.isEmpty()) {
      m_log.warn(QStringLiteral("Leaving %1 as it was: %2").arg(folderPath, why));
      emit requestIgnored(mountpointId, row->id);
      return true;
    }
  }
  if (device != -1 && device != row->device) {
    m_database->setFolderDevice(row->id, device);
    row->device = device;
  }
  m_database->begin();
  // Excluded entries of a folder without rows have none to drop.
  if (noRows) excludedSet.clear();
  ScanMessageFindingList excludedFindings = scanCheckExcludes(row, excludedSet);
  PersistResult r =
      scanPersistFindings(row, digest, foundSet, force, fullTree, batch ? &batch->fresh : nullptr, noRows, !untext.isEmpty());
  if (r.compared && !scanState.folder_is_active(row->id)) {
    const bool errors = !scanState.is_folder_free_of_errors(row->id);
    if (row->state != (errors ? A::PersistedError : A::Persisted)) m_database->persistFolder(row->id, errors);
    scanState.forget_errors(row->id);
  }
  m_database->commit();
  if (batch) {
    batch->folders.append(qMakePair(excludedFindings, r.findings));
    batch->entries += r.findings->size() + excludedFindings->size() + 1;
  } else {
    if (!excludedFindings->isEmpty()) push_found(mountpointId, excludedFindings);
    processFindings(mountpointId, r.findings);
  }
  if (!fullTree) {
    // A folder scan visits one folder: new sub-folders get a tree scan of their own.
    for (const auto& f : *r.findings) {
      if (f->entryType == A::Folder && f->action == A::Added) {
        Task t;
        t.kind = Task::TreeScan;
        t.mountpoint = mountpointId;
        t.type = Scan::SubTreeScan;
        t.path = f->path;
        queueTask(t);
      }
    }
    subfolders->clear();
  }
  return true;
}

void ScanManagerWorker::noteUnreadable(int mountpointId, const QString& path) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return;  // gone since
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    DIR* d = ::fdopendir(fd);
    if (d) {
      ::closedir(d);
      return;  // readable: it was swapped in between, and the next scan looks again
    }
    ::close(fd);
  }
  const int why = errno;
  QSet<QString>& unreadable = m_unreadable[mountpointId];
  if (unreadable.contains(path)) return;
  unreadable.insert(path);
  m_log.warn(QStringLiteral("[%1] The folder %2 cannot be read (%3): what it holds is not backed up, and its "
                            "backup stays as it was")
                 .arg(mountpointId)
                 .arg(path, QString::fromLocal8Bit(strerror(why))));
  tellUnreadable(mountpointId);
}

void ScanManagerWorker::readableAgain(int mountpointId, const QString& path) {
  auto it = m_unreadable.find(mountpointId);
  if (it == m_unreadable.end() || !it->remove(path)) return;
  m_log.info(QStringLiteral("[%1] The folder %2 can be read again").arg(mountpointId).arg(path));
  tellUnreadable(mountpointId);
}

namespace {
// The first three of a warning's paths, and "..." when there are more.
QString firstPaths(const QStringList& paths) {
  return paths.mid(0, 3).join(QStringLiteral(", ")) + (paths.size() > 3 ? QStringLiteral(", ...") : QString());
}
}  // namespace

void ScanManagerWorker::noteUntextNames(int mountpointId, const QString& folderPath, const QStringList& here) {
  QSet<QString>& known = m_untext[mountpointId];
  const QString prefix = folderPath.endsWith(QLatin1Char('/')) ? folderPath : folderPath + QLatin1Char('/');
  bool changed = false;
  for (auto it = known.begin(); it != known.end();) {
    const bool inFolder = it->startsWith(prefix) && it->indexOf(QLatin1Char('/'), prefix.size()) < 0;
    if (inFolder && !here.contains(*it)) {
      m_log.info(QStringLiteral("[%1] %2 is no longer there under a name that is not UTF-8").arg(mountpointId).arg(*it));
      it = known.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  for (const QString& path : here) {
    if (known.contains(path)) continue;
    known.insert(path);
    changed = true;
    m_log.warn(QStringLiteral("[%1] The name of %2 is not valid UTF-8: it is not backed up").arg(mountpointId).arg(path));
  }
  if (changed) tellUntextNames(mountpointId);
}

void ScanManagerWorker::tellUntextNames(int mountpointId) {
  // What lay in a folder gone since is gone with it.
  auto it = m_untext.find(mountpointId);
  if (it != m_untext.end()) {
    for (auto p = it->begin(); p != it->end();) {
      struct stat st;
      const QString parent = p->section(QLatin1Char('/'), 0, -2);
      p = ::lstat(QFile::encodeName(parent).constData(), &st) == 0 && S_ISDIR(st.st_mode) ? std::next(p) : it->erase(p);
    }
  }
  QStringList paths = it != m_untext.end() ? it->values() : QStringList();
  if (paths.isEmpty()) {
    m_untext.remove(mountpointId);
    emit warning(mountpointId, A::NamesNotUtf8, QString(), Error(), 0);
    return;
  }
  std::sort(paths.begin(), paths.end());
  const QString text = paths.size() == 1
                           ? QObject::tr("The name of %1 is not valid UTF-8, so it is not backed up: rename it to back it up.")
                                 .arg(paths.first())
                           : QObject::tr("%1 names are not valid UTF-8, so they are not backed up: %2")
                                 .arg(paths.size())
                                 .arg(firstPaths(paths));
  emit warning(mountpointId, A::NamesNotUtf8, paths.first(), Error(Error::InvalidRequest, text), paths.size());
}

void ScanManagerWorker::tellUnreadable(int mountpointId) {
  QStringList paths = m_unreadable.value(mountpointId).values();
  if (paths.isEmpty()) {
    m_unreadable.remove(mountpointId);
    emit warning(mountpointId, A::FolderUnreadable, QString(), Error(), 0);
    return;
  }
  std::sort(paths.begin(), paths.end());
  const QString text = paths.size() == 1
                           ? QObject::tr("The folder %1 cannot be read, so what it holds is not backed up.").arg(paths.first())
                           : QObject::tr("%1 folders cannot be read, so what they hold is not backed up: %2")
                                 .arg(paths.size())
                                 .arg(firstPaths(paths));
  emit warning(mountpointId, A::FolderUnreadable, paths.first(), Error(Error::PermissionDenied, text), paths.size());
}

QString ScanManagerWorker::unmountedVolume(const Scan::Database::FoldersTableRecord& row, const QString& path,
                                           qint64 device) {
  if (m_database->files(row.id, false).isEmpty() && m_database->folders(row.id, false).isEmpty()) return QString();
  const QString parentPath = path.section(QLatin1Char('/'), 0, -2);
  const qint64 parentDevice = deviceOf(parentPath.isEmpty() ? QStringLiteral("/") : parentPath);
  if (device != parentDevice) return QStringLiteral("another volume's mount point that lists nothing");
  const qint64 parentWas = m_database->folder(row.parent)->device;
  if (row.device != -1 && parentWas != -1 && row.device != parentWas)
    return QStringLiteral("its volume is not mounted (it was on device %1, now on its parent's %2)")
        .arg(row.device)
        .arg(parentDevice);
  return QString();
}

int ScanManagerWorker::scanMountpointRoot(int mountpointId, const QString& rootPath, int depth) {
  if (depth > 5) {
    m_log.warn(QStringLiteral("max recursion on invalid root: (%1) => [%2]").arg(mountpointId).arg(rootPath));
    return -1;
  }
  int id = m_database->rootFolderId(rootPath, mountpointId);
  if (id == -1 && DiskName::composed(rootPath) != rootPath) {
    // Written when paths were kept in composed form: the same root, under its name on disk now.
    id = m_database->rootFolderId(DiskName::composed(rootPath), mountpointId);
    if (id != -1) m_database->renameFolder(id, DiskName::composed(rootPath), rootPath);
  }
  if (id == -1) {
    id = m_database->addRootFolder(rootPath, mountpointId);
    if (id == -1) {
      auto other = m_database->folder(rootPath);
      if (other->id == -1 || other->mountpoint == mountpointId) {
        m_log.error(QStringLiteral("Unknown conflict. crashing"));
        return -1;
      }
      m_log.warn(QStringLiteral("Found old mountpoint version : [%1] %2").arg(other->mountpoint).arg(other->path));
      processMountpointDeletes(other->mountpoint);
      return scanMountpointRoot(mountpointId, rootPath, depth + 1);
    }
  }
  rootFolders.insert(mountpointId, id);
  return id;
}

void ScanManagerWorker::processMountpointDeletes(int mountpointId) {
  m_held.forget(mountpointId);
  m_unreadable.remove(mountpointId);
  m_waitingTold.remove(mountpointId);
  m_database->begin();
  m_database->deleteFromFilesByMountpoint(mountpointId);
  m_database->deleteFromFoldersByMountpoint(mountpointId);
  m_database->commit();
  scanCounts.removeMountpoint(mountpointId);
  rootFolders.remove(mountpointId);
}

ScanManagerWorker::PersistResult ScanManagerWorker::scanPersistFindings(const Scan::Database::FolderPtr& folder,
                                                                        const QByteArray& digest, FoundSet& foundSet,
                                                                        bool force, bool fullTree,
                                                                        QHash<QString, Scan::Database::FolderPtr>* fresh,
                                                                        bool noRows, bool keepUnlisted) {
  PersistResult result;
  result.folderId = folder->id;
  scanState.add_subfolder_to_folder(folder->id, folder->parent);
  foundSet.forEach([](const QString& path, ScannerFinding& f) { f.normalize(path); });
  Mountpoint mp;
  mountpointCopy(folder->mountpoint, &mp);
  const bool isRoot = mp.path == folder->path;
  if (!isRoot) {
    if (!force && folder->state == A::Persisted && digest.toHex() == folder->checksum) {
      quint64 files = 0, bytes = 0;
      foundSet.forEach([&](const QString&, const ScannerFinding& f) {
        if (f.type == A::File) {
          files += 1;
          bytes += quint64(f.size);
        }
      });
      scanCounts.addFolders(folder->mountpoint, 1, files, bytes);
      return result;
    }
  }
  auto& out = *result.findings;
  // The files whose uploads stop: looked up among the uploads under way in one pass, however
  // many there are of either.
  QSet<int> toAbort;
  // Rows are matched by path and kind: a folder that became a file (or the reverse) loses
  // its row and the entry is reported new. A row whose path is not listed may name the same
  // entry in another normal form (written so by an older version, or renamed by a tool that
  // normalizes): it takes the entry's name rather than being removed and offered anew.
  const QList<Scan::Database::FolderPtr> childFolders =
      noRows ? QList<Scan::Database::FolderPtr>() : m_database->folders(folder->id, false);
  const QList<Scan::Database::FilePtr> childFiles =
      noRows ? QList<Scan::Database::FilePtr>() : m_database->files(folder->id, false);
  QSet<QString> rowPaths;
  bool rowPathsMade = false;
  auto sameName = [&](const QString& path, int type) -> FoundSet::Entry* {
    if (ScanUpload::isAscii(path)) return nullptr;
    if (!rowPathsMade) {
      rowPathsMade = true;
      for (const auto& c : childFolders) rowPaths.insert(c->path);
      for (const auto& c : childFiles) rowPaths.insert(c->path);
    }
    FoundSet::Entry* e = foundSet.findSameName(path, rowPaths);
    if (!e || e->finding.type != type) return nullptr;
    m_log.info(QStringLiteral("%1 is named %2 on disk now").arg(path, e->path));
    rowPaths.insert(e->path);
    return e;
  };
  for (const auto& child : childFolders) {
    FoundSet::Entry* it = foundSet.find(child->path);
    if (!(it && it->finding.type == A::Folder)) {
      if (FoundSet::Entry* same = sameName(child->path, A::Folder)) {
        m_database->renameFolder(child->id, child->path, same->path);
        child->path = same->path;
        it = same;
      }
    }
    if (it && it->finding.type == A::Folder) {
      foundSet.take(it);
      continue;
    }
    if (keepUnlisted) {
      m_log.info(QStringLiteral("%1 is not listed, but beside it are names that are not UTF-8: its backup stays").arg(child->path));
      continue;
    }
    const Scan::Database::DeleteFolderResult r = m_database->deleteFolder(child->id);
    m_removedFolderFiles.insert(child->id, r.totalFiles);
    if (!fullTree) scanCounts.removeFolder(child->mountpoint, r.totalFiles, r.totalBytes);
    for (int fid : r.cancelFileIds) toAbort.insert(fid);
    if (scanState.folder_is_active(child->id)) {
      scanState.add_action_for_folder(child->id, A::Removed);
      emit cancelActions(child->mountpoint, r.cancelFileIds);
    } else {
      out.append(makeFinding(A::Folder, A::Removed, child->path, child->mountpoint, child->id, child->parent));
      scanState.add_folder(child->id);
    }
  }
  for (const auto& row : childFiles) {
    FoundSet::Entry* it = foundSet.find(row->path);
    if (!(it && it->finding.type == A::File)) {
      if (FoundSet::Entry* same = sameName(row->path, A::File)) {
        m_database->renameFile(row->id, same->path);
        row->path = same->path;
        it = same;
      }
    }
    const bool present = it && it->finding.type == A::File;
    if (present) {
      const ScannerFinding& f = it->finding;
      if (fullTree) scanCounts.addFile(folder->mountpoint, row->size);
      // Size and modification time can stay while the content changes (a copy that keeps the
      // times, an unpacked archive, two writes within one second): the change time does not.
      // A change of it alone (a chmod as well) costs a checksum; the service takes no bytes for
      // content it holds already.
      const bool rewritten = row->changed != 0 && f.changed != 0 && f.changed != row->changed;
      const bool pending = row->state == A::Added || row->state == A::Updated;
      if (!pending && (f.created != row->created || f.modified != row->modified || f.size != row->size ||
                       row->state == A::PersistedError || rewritten)) {
        if (rewritten && f.modified == row->modified && f.size == row->size)
          m_log.debug(QStringLiteral("%1 changed under its old time and size").arg(row->path));
        auto finding = makeFinding(A::File, A::Updated, row->path, row->mountpoint, row->id, row->parent);
        finding->created = f.created;
        finding->modified = f.modified;
        finding->size = f.size;
        finding->changed = f.changed;
        row->created = f.created;
        row->modified = f.modified;
        row->size = f.size;
        row->changed = f.changed;
        out.append(finding);
        m_database->updateFileRecord(row);
        scanState.add_file_to_folder(row->id, row->parent);
        result.files += 1;
        result.bytes += f.size;
      } else if (!pending && row->changed == 0 && f.changed != 0) {
        // Rows written before change times were kept learn theirs without an upload.
        m_database->setFileChanged(row->id, f.changed);
      }
      foundSet.take(it);
      continue;
    }
    if (keepUnlisted && row->state != A::Added && row->state != A::Updated && !scanState.file_is_active(row->id)) {
      m_log.info(QStringLiteral("%1 is not listed, but beside it are names that are not UTF-8: its backup stays").arg(row->path));
      if (fullTree) scanCounts.addFile(folder->mountpoint, row->size);
      continue;
    }
    if (!fullTree) scanCounts.removeFile(folder->mountpoint, row->size);
    if (row->state == A::Added || row->state == A::Updated) {
      out.append(makeFinding(A::File, A::CancelUpload, row->path, row->mountpoint, row->id, row->parent));
      toAbort.insert(row->id);
      scanState.add_file_to_folder(row->id, row->parent);
      scanState.add_action_for_file(row->id, A::Removed);
      row->state = row->state == A::Added ? A::CancelUpload : A::CancelUpdate;
      m_database->cancelFileUpload(row);
    } else if (scanState.file_is_active(row->id)) {
      scanState.add_action_for_file(row->id, A::Removed);
    } else {
      auto finding = makeFinding(A::File, A::Removed, row->path, row->mountpoint, row->id, row->parent);
      finding->size = row->size;
      out.append(finding);
      m_database->deleteFile(row->id);
    }
  }
  abortUploadsOfFiles(toAbort);
  // The new files' rows are added together once the entries are gone through.
  std::vector<Scan::Database::FilesTableRecord> newFiles;
  std::vector<std::shared_ptr<Finding>> newFileFindings;
  newFiles.reserve(size_t(foundSet.size()));
  newFileFindings.reserve(size_t(foundSet.size()));
  out.reserve(out.size() + foundSet.size());
  foundSet.forEach([&](const QString& path, const ScannerFinding& f) {
    auto finding = makeFinding(A::EntryType(f.type), A::Added, path, folder->mountpoint, 0, folder->id);
    finding->created = f.created;
    finding->modified = f.modified;
    finding->size = f.size;
    finding->changed = f.changed;
    if (f.type == A::Folder) {
      Scan::Database::FoldersTableRecord rec;
      rec.state = A::Added;
      rec.path = path;
      rec.parent = folder->id;
      rec.mountpoint = folder->mountpoint;
      rec.checksum = QByteArray("");
      rec.device = f.device != 0 ? qint64(f.device) : -1;
      bool inserted = false;
      finding->id = m_database->addFolder(&rec, &inserted);
      if (fresh && inserted) {
        rec.id = finding->id;
        fresh->insert(path, std::make_shared<Scan::Database::FoldersTableRecord>(std::move(rec)));
      }
      scanCounts.addFolder(folder->mountpoint, folder->id, finding->id, 0, 0);
      out.append(finding);
    } else if (f.type == A::File) {
      scanCounts.addFile(folder->mountpoint, f.size);
      Scan::Database::FilesTableRecord rec;
      rec.path = path;
      rec.parent = folder->id;
      rec.size = f.size;
      rec.created = f.created;
      rec.modified = f.modified;
      rec.mountpoint = folder->mountpoint;
      rec.changed = f.changed;
      newFiles.push_back(std::move(rec));
      newFileFindings.push_back(std::move(finding));
    }
  });
  QVector<int> ids = m_database->addFiles(newFiles.data(), int(newFiles.size()));
  int added = 0;
  for (size_t i = 0; i < newFileFindings.size(); ++i) {
    const auto& finding = newFileFindings[i];
    finding->id = ids[int(i)];
    if (finding->id == -1) {
      m_log.warn(QStringLiteral("Unable to add path: [%1] ").arg(finding->path));
      continue;
    }
    out.append(finding);
    ids[added++] = finding->id;
    result.files += 1;
    result.bytes += finding->size;
  }
  scanState.add_files_to_folder(ids.constData(), added, folder->id);
  if (!isRoot) {
    // The digest is written when it changed, and the row marked Updated while the changes
    // found are under way; an unchanged folder that a forced scan passes keeps its row.
    const QByteArray hex = digest.toHex();
    if (hex != folder->checksum || (!out.isEmpty() && folder->state != A::Updated)) {
      m_database->updateFolderChecksumById(digest, folder->id);
      folder->checksum = hex;
      folder->state = A::Updated;
    }
  }
  result.compared = true;
  return result;
}

void ScanManagerWorker::abortUploadsOfFiles(const QSet<int>& fileIds) {
  if (fileIds.isEmpty()) return;
  dropWaitingUploads(fileIds);
  if (!m_uploader) return;
  for (auto u = m_uploads.constBegin(); u != m_uploads.constEnd(); ++u)
    if (fileIds.contains(u->fileId)) m_uploader->abort(u.key());
}

ScanMessageFindingList ScanManagerWorker::scanCheckExcludes(const Scan::Database::FolderPtr& folder,
                                                            FoundSet& excludedSet) {
  auto out = std::make_shared<A::FindingList>();
  if (excludedSet.isEmpty()) return out;
  // An excluded file's upload under way stops, as a removed file's does.
  QSet<int> toAbort;
  for (const auto& child : m_database->folders(folder->id, false)) {
    FoundSet::Entry* entry = excludedSet.find(child->path);
    if (!entry) continue;
    const auto r = m_database->deleteFolder(child->id);
    m_removedFolderFiles.insert(child->id, r.totalFiles);
    for (int fid : r.cancelFileIds) toAbort.insert(fid);
    scanCounts.removeFolder(child->mountpoint, r.totalFiles, r.totalBytes);
    out->append(makeFinding(A::Folder, A::Removed, child->path, child->mountpoint, child->id, child->parent));
    scanState.add_folder(child->id);
    excludedSet.take(entry);
  }
  for (const auto& row : m_database->files(folder->id, false)) {
    FoundSet::Entry* entry = excludedSet.find(row->path);
    if (!entry) continue;
    if (row->state == A::Added || row->state == A::Updated) {
      out->append(makeFinding(A::File, A::CancelUpload, row->path, row->mountpoint, row->id, row->parent));
      toAbort.insert(row->id);
      scanState.add_file_to_folder(row->id, row->parent);
      scanState.add_action_for_file(row->id, A::Removed);
      row->state = row->state == A::Added ? A::CancelUpload : A::CancelUpdate;
      m_database->cancelFileUpload(row);
    } else if (scanState.file_is_active(row->id)) {
      scanState.add_action_for_file(row->id, A::Removed);
    } else {
      auto f = makeFinding(A::File, A::Removed, row->path, row->mountpoint, row->id, row->parent);
      f->size = row->size;
      out->append(f);
      m_database->deleteFile(row->id);
    }
    excludedSet.take(entry);
  }
  excludedSet.clear();
  abortUploadsOfFiles(toAbort);
  return out;
}

void ScanManagerWorker::push_found(int mountpointId, const ScanMessageFindingList& findings) {
  if (!findings || findings->isEmpty()) return;
  auto out = std::make_shared<A::FindingList>();
  bool checked = false;
  QString why;
  for (const auto& f : *findings) {
    if (f->action == A::Removed) {
      if (!checked) {
        Mountpoint mp;
        why = mountpointCopy(mountpointId, &mp) ? unsafeRoot(mp) : QStringLiteral("backup folder is not available");
        checked = true;
      }
      if (!why.isEmpty()) {
        withhold(f, why);
        continue;
      }
      if (DiskName::hasComposedTwin(f->path)) {
        // The service names items in composed form: a removal of this name would reach the
        // twin beside it, which is still here. Its own copy (kept under this form) stays.
        m_log.warn(QStringLiteral("Removal of %1 not sent: the service would take it for %2, which is still here")
                       .arg(f->path, DiskName::composed(f->path)));
        forgetRemoved(*f);
        continue;
      }
      if (copyKept(f->path)) {
        // The user excluded it and chose to keep its copy: the backup no longer follows it.
        m_log.info(
            QStringLiteral("Removal of %1 not sent: excluded, its copy stays on the service").arg(f->path));
        forgetRemoved(*f);
        continue;
      }
      // Not yet: the content may be on its way under another name (a renamed folder).
      m_held.hold(mountpointId, f, f->entryType == A::Folder ? m_removedFolderFiles.take(f->id) : 1);
      continue;
    }
    out->append(f);
  }
  if (!out->isEmpty()) emit found(mountpointId, out);
}

void ScanManagerWorker::withhold(const std::shared_ptr<Finding>& f, const QString& why) {
  // The rows are kept as failed, so that a later scan on the right volume decides again.
  m_log.warn(QStringLiteral("Removal of %1 withheld: %2").arg(f->path, why));
  if (f->entryType == A::Folder) {
    m_removedFolderFiles.remove(f->id);
    m_database->undeleteFolder(f->id);
    scanState.clear_folder(f->id);
  } else {
    m_database->persistFile(f->id, m_database->file(f->id)->checksum, true);
  }
}

void ScanManagerWorker::forgetRemoved(const Finding& f) {
  if (f.entryType == A::Folder) {
    m_removedFolderFiles.remove(f.id);
    m_database->removeFolder(f.id);
    scanState.clear_folder(f.id);
  } else {
    m_database->removeFile(f.id);
  }
}

bool ScanManagerWorker::copyKept(const QString& path) const {
  const int status = m_keptCopies.status(path);
  return status != MExcluder::NotExcluded && status != MExcluder::DefaultList;
}

bool ScanManagerWorker::stillRemoved(const Finding& f) {
  if (f.entryType == A::Folder) {
    const auto row = m_database->folder(f.id);
    return row->id != -1 && row->state == A::Removed;
  }
  const auto row = m_database->file(f.id);
  return row->id != -1 && row->state == A::Removed;
}

bool ScanManagerWorker::settledForRemovals(int mountpointId) {
  for (const InFlight& u : m_uploads)
    if (u.mountpoint == mountpointId) return false;
  for (const WaitingUpload& w : m_waitingUploads)
    if (w.mountpoint == mountpointId) return false;
  if (!m_cancelledUploads.empty()) return false;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    const auto mp = availableMountpoints.constFind(mountpointId);
    if (mp == availableMountpoints.constEnd()) return false;
    if (!results.isEmpty() || m_tasks.hasMountpoint(mountpointId) || m_delayer.holdsBelow(mp->path)) return false;
  }
  if (!m_held.anyRefused(mountpointId)) return true;
  // Uploads the service refused keep the removals back while their rows still wait for a
  // retry; a row that went (its file deleted) no longer does. Rows go only in scans, so they
  // are looked at again after one.
  if (!m_rescanned.contains(mountpointId)) return false;
  QHash<int, qint64>& refused = m_held.refused(mountpointId);
  for (auto it = refused.begin(); it != refused.end();) {
    const auto row = m_database->file(it.key());
    if (row->id == -1 || row->state != A::PersistedError)
      it = refused.erase(it);
    else
      ++it;
  }
  return refused.isEmpty();
}

void ScanManagerWorker::releaseRemovals() {
  if (m_held.isEmpty() && m_waitingTold.isEmpty()) return;
  for (int mountpointId : m_held.mountpoints()) {
    const bool asked = m_held.asked(mountpointId);
    // While the user is asked, only a scan can take removals back.
    if ((asked && !m_rescanned.contains(mountpointId)) || !settledForRemovals(mountpointId)) continue;
    m_rescanned.remove(mountpointId);
    Mountpoint mp;
    const QString why = mountpointCopy(mountpointId, &mp) ? unsafeRoot(mp) : QStringLiteral("backup folder is not available");
    QVector<HeldRemovals::Held> keep;
    int files = 0;
    for (const HeldRemovals::Held& h : m_held.take(mountpointId)) {
      if (!stillRemoved(*h.finding)) continue;  // here again: a later scan took it back
      if (copyKept(h.finding->path)) {
        // Excluded since, its copy kept: the backup no longer follows it.
        forgetRemoved(*h.finding);
        continue;
      }
      if (!why.isEmpty()) {
        withhold(h.finding, why);
        continue;
      }
      keep.append(h);
      files += h.files;
    }
    int live = -1;
    if (!asked && !m_held.takeFollow(mountpointId)) live = int(m_database->statistics(mountpointId).files);
    if (asked || (live >= 0 && HeldRemovals::massRemoval(files, live))) {
      if (keep.isEmpty()) {
        // Everything came back (the folder was put back): there is nothing left to ask.
        m_held.answer(mountpointId, false);
        m_log.info(QStringLiteral("[%1] The files gone from %2 are back: nothing to decide").arg(mountpointId).arg(mp.path));
        emit warning(mountpointId, A::RemovalsHeld, QString(), Error(), 0);
        continue;
      }
      for (const HeldRemovals::Held& h : keep) m_held.hold(mountpointId, h.finding, h.files);
      if (asked) continue;
      m_held.ask(mountpointId);
      m_log.warn(QStringLiteral("[%1] %2 lost %3 of its %4 files at once: nothing is removed from the backup "
                                "until the user chooses")
                     .arg(mountpointId)
                     .arg(mp.path)
                     .arg(files)
                     .arg(files + live));
      const QString text =
          live == 0 ? QObject::tr("The folder %1 is empty now; its backup keeps the %2 files it had until you "
                                  "choose whether the backup follows the folder.")
                          .arg(mp.path)
                          .arg(files)
                    : QObject::tr("%1 files are gone from the folder %2 at once; its backup keeps them until you "
                                  "choose whether the backup follows the folder.")
                          .arg(files)
                          .arg(mp.path);
      emit warning(mountpointId, A::RemovalsHeld, mp.path, Error(Error::DataChanged, text), files);
      continue;
    }
    if (keep.isEmpty()) continue;
    auto out = std::make_shared<A::FindingList>();
    out->reserve(keep.size());
    for (const HeldRemovals::Held& h : keep) out->append(h.finding);
    m_log.info(QStringLiteral("[%1] Removing %2 entries (%3 files) from the backup: nothing is left to upload")
                   .arg(mountpointId)
                   .arg(out->size())
                   .arg(files));
    emit found(mountpointId, out);
  }
  tellWaitingRemovals();
}

QString ScanManagerWorker::waitingRemovals(int mountpointId, QString* file) {
  if (!m_held.holds(mountpointId) || !m_held.anyRefused(mountpointId)) return QString();
  // The refusals still standing: a row that went, or was uploaded since, holds nothing back.
  // One being tried again keeps its first refusal's time.
  QHash<int, qint64>& refused = m_held.refused(mountpointId);
  const qint64 since = m_clock() - m_removalsWaitMs;
  QString oldest;
  qint64 oldestAt = 0;
  int longRefused = 0;
  for (auto it = refused.begin(); it != refused.end();) {
    const auto row = m_database->file(it.key());
    if (row->id == -1 || row->state == A::Persisted) {
      it = refused.erase(it);
      continue;
    }
    if (it.value() <= since) {
      ++longRefused;
      if (oldest.isEmpty() || it.value() < oldestAt || (it.value() == oldestAt && row->path < oldest)) {
        oldest = row->path;
        oldestAt = it.value();
      }
    }
    ++it;
  }
  if (longRefused == 0) return QString();
  Mountpoint mp;
  const QString folder = mountpointCopy(mountpointId, &mp) ? mp.path : QString();
  *file = oldest;
  // Named as it lies in the folder, which the text names once in full.
  if (!folder.isEmpty() && Util::is_part_of_path(folder, oldest)) oldest = oldest.mid(folder.size() + 1);
  if (longRefused == 1)
    return QObject::tr(
               "Removals wait until %1 is uploaded. The service keeps refusing it; until it is up, "
               "nothing gone from the folder %2 leaves its backup.")
        .arg(oldest, folder);
  if (longRefused == 2)
    return QObject::tr(
               "Removals wait until %1 and 1 other file are uploaded. The service keeps refusing them; "
               "until they are up, nothing gone from the folder %2 leaves its backup.")
        .arg(oldest, folder);
  return QObject::tr(
             "Removals wait until %1 and %n other files are uploaded. The service keeps refusing them; "
             "until they are up, nothing gone from the folder %2 leaves its backup.",
             nullptr, longRefused - 1)
      .arg(oldest, folder);
}

void ScanManagerWorker::tellWaitingRemovals() {
  QSet<int> folders(m_waitingTold.keyBegin(), m_waitingTold.keyEnd());
  for (int id : m_held.mountpoints()) folders.insert(id);
  for (int id : qAsConst(folders)) {
    QString file;
    const QString text = waitingRemovals(id, &file);
    if (text == m_waitingTold.value(id)) continue;
    if (text.isEmpty()) {
      m_waitingTold.remove(id);
      m_log.info(QStringLiteral("[%1] Removals no longer wait behind refused uploads").arg(id));
      emit warning(id, A::RemovalsWaiting, QString(), Error(), 0);
      continue;
    }
    // Kept back, not lost: the service has the old copies until these files are up.
    if (!m_waitingTold.contains(id))
      m_log.warn(QStringLiteral("[%1] Removals wait behind uploads the service keeps refusing, %2 first")
                     .arg(id)
                     .arg(file));
    m_waitingTold.insert(id, text);
    emit warning(id, A::RemovalsWaiting, file, Error(Error::Incomplete, text), m_held.files(id));
  }
}

std::shared_ptr<ScanUpload::Root> ScanManagerWorker::uploadRoot(int mountpointId) {
  Mountpoint mp;
  if (!mountpointCopy(mountpointId, &mp)) return nullptr;
  const QString key = mp.path + QChar(0) + mp.device + QChar(0) + mp.name;
  const auto it = m_uploadRoots.constFind(mountpointId);
  if (it != m_uploadRoots.constEnd() && it->key == key) return it->root;
  std::shared_ptr<ScanUpload::Root> root;
  if (oneSegment(mp.device) && oneSegment(mp.name))
    root = ScanUpload::Root::create(mp.path, QStringLiteral("/mfs/") + mp.device + QLatin1Char('/') + mp.name);
  else
    m_log.warn(QStringLiteral("No uploads for [%1]: device \"%2\" or name \"%3\" is not one path segment")
                   .arg(mountpointId)
                   .arg(mp.device, mp.name));
  m_uploadRoots.insert(mountpointId, {key, root});
  return root;
}

bool ScanManagerWorker::startUpload(int mountpointId, const Scan::Database::FilePtr& row) {
  const std::shared_ptr<ScanUpload::Root> root = m_uploader ? uploadRoot(mountpointId) : nullptr;
  std::shared_ptr<ScanUpload::Data> data;
  if (root) {
    // The listing has looked at the file, by its name on disk: its size and times are taken
    // from there. A time the scan had to correct is looked up on disk again.
    if (row->modified != 1)
      data = ScanUpload::Data::create(root, row->path, row->size, row->modified, row->created);
    else
      data = ScanUpload::Data::create(root, row->path);
  }
  if (!data || !data->isValid()) {
    // Not offered: the row counts as failed so its folder is not settled clean.
    dropWaitingUpload(row->id);
    return false;
  }
  data->tag = mountpointId;
  // The keys the upload-error manager reads: a failed upload is recorded by its file row and
  // retried by a scan of its folder.
  data->extra.insert(QStringLiteral("parent"), row->parent);
  data->extra.insert(QStringLiteral("id"), row->id);
  const int uploadId = m_uploader->start(data);
  m_uploads.insert(uploadId, {row->id, mountpointId, row->size, row->changed, row->modified, row->parent});
  return true;
}

void ScanManagerWorker::dropWaitingUpload(int fileId) {
  m_database->persistFile(fileId, QString(), true);
  const int folder = scanState.clear_file(fileId, true);
  if (folder != -1) settleFolder(folder);
}

void ScanManagerWorker::dropWaitingUploads(const QSet<int>& fileIds, int mountpointId) {
  if (m_waitingUploads.empty()) return;
  std::vector<int> dropped;
  auto keep = m_waitingUploads.begin();
  for (auto it = m_waitingUploads.begin(); it != m_waitingUploads.end(); ++it) {
    if (it->mountpoint == mountpointId || fileIds.contains(it->fileId)) dropped.push_back(it->fileId);
    else *keep++ = *it;
  }
  m_waitingUploads.erase(keep, m_waitingUploads.end());
  // They end with the next results, as an aborted upload's answer would come: never in the
  // middle of the scan of a folder that asked for it.
  m_cancelledUploads.insert(m_cancelledUploads.end(), dropped.begin(), dropped.end());
}

void ScanManagerWorker::startWaitingUploads() {
  while (!m_waitingUploads.empty() && m_uploads.size() < m_uploadWindow) {
    const WaitingUpload w = m_waitingUploads.front();
    m_waitingUploads.pop_front();
    const Scan::Database::FilePtr row = m_database->file(w.fileId);
    if (row->id == -1) continue;  // gone with its backup folder
    if (row->state != A::Added && row->state != A::Updated) {
      // Settled otherwise while it waited (its upload cancelled by a later scan).
      dropWaitingUpload(w.fileId);
      continue;
    }
    startUpload(w.mountpoint, row);
  }
  if (m_waitingUploads.empty()) m_waitingUploads.shrink_to_fit();
}

void ScanManagerWorker::processFindings(int mountpointId, const ScanMessageFindingList& findings) {
  if (!findings || findings->isEmpty()) return;
  auto others = std::make_shared<A::FindingList>();
  for (const auto& f : *findings) {
    const bool upload = f->entryType == A::File && (f->action == A::Added || f->action == A::Updated);
    if (!upload) {
      others->append(f);
      continue;
    }
    if (!m_waitingUploads.empty() || m_uploads.size() >= m_uploadWindow) {
      // Its row (just committed) holds what the upload needs; it starts when there is room.
      m_waitingUploads.push_back({f->id, mountpointId});
      continue;
    }
    auto row = std::make_shared<Scan::Database::FilesTableRecord>();
    row->id = f->id;
    row->path = f->path;
    row->parent = f->parent;
    row->size = f->size;
    row->created = f->created;
    row->modified = f->modified;
    row->changed = f->changed;
    row->mountpoint = mountpointId;
    startUpload(mountpointId, row);
  }
  push_found(mountpointId, others);
}

void ScanManagerWorker::processResults() {
  QList<Result> taken;
  {
    std::lock_guard<std::mutex> lock(*queueLock);
    taken.swap(results);
  }
  QSet<int> touched;
  m_database->begin();
  // As an aborted upload ends: the row counts as failed and is looked at again.
  for (int id : std::exchange(m_cancelledUploads, {})) dropWaitingUpload(id);
  for (const Result& r : taken) {
    if (!r.request) continue;
    auto it = m_uploads.find(r.request->id);
    if (it == m_uploads.end()) continue;
    const InFlight fl = it.value();
    m_uploads.erase(it);
    touched.insert(fl.mountpoint);
    const auto data = r.request->data;
    const bool ok = r.error.type() == Error::NoError;
    m_held.uploadEnded(fl.mountpoint, fl.fileId, r.error, m_clock());
    m_database->persistFile(fl.fileId, data ? data->checksum : QString(), !ok);
    if (ok && data) {
      if (fl.size != data->size || fl.modified != quint32(data->modified))
        m_database->updateFileSizeCreatedAndModified(fl.fileId, data->size, quint32(data->created), quint32(data->modified));
      // Changed while it was uploading: what the service holds is stale. One lstat: the
      // file's times as seconds, with no time-zone work, and a link in its place is a change;
      // so is a rewrite under the same size and time, which only the change time shows.
      struct stat now;
      const bool seen = ::lstat(QFile::encodeName(data->localPath).constData(), &now) == 0;
      // A time before 1970 went up as 1.
      const qint64 modifiedNow = now.st_mtime < 0 ? 1 : qint64(now.st_mtime);
      const qint64 changedNow = seen ? qint64(now.st_ctim.tv_sec) * 1000000000 + now.st_ctim.tv_nsec : 0;
      if (seen && (!S_ISREG(now.st_mode) || qint64(now.st_size) != data->size || modifiedNow != data->modified ||
                   (fl.changed != 0 && changedNow != fl.changed))) {
        m_database->persistFile(fl.fileId, data->checksum, true);
        QString folder = data->localPath.section(QLatin1Char('/'), 0, -2);
        startFolderScan(fl.mountpoint, folder.isEmpty() ? QStringLiteral("/") : folder, true);
      }
    }
    const int folder = scanState.clear_file(fl.fileId, !ok);
    if (folder != -1) settleFolder(folder);
  }
  startWaitingUploads();
  m_database->commit();
  for (int mp : touched) emitStatus(mp);
}

void ScanManagerWorker::settleFolder(int folderId) {
  auto row = m_database->folder(folderId);
  if (row->id == -1) return;
  QHash<int, A::Action> fileActions = scanState.take_file_actions();
  auto out = std::make_shared<A::FindingList>();
  for (auto it = fileActions.constBegin(); it != fileActions.constEnd(); ++it) {
    if (it.value() != A::Removed) continue;
    auto file = m_database->file(it.key());
    if (file->id == -1) continue;
    if (file->state == A::CancelUpload || file->state == A::CancelUpdate) {
      // Never (fully) uploaded under this name: the service may still hold the older copy.
      if (file->state == A::CancelUpload) {
        m_database->removeFile(file->id);
        continue;
      }
    }
    auto f = makeFinding(A::File, A::Removed, file->path, file->mountpoint, file->id, file->parent);
    f->size = file->size;
    m_database->deleteFile(file->id);
    out->append(f);
  }
  QHash<int, A::Action> folderActions = scanState.take_folder_actions();
  for (auto it = folderActions.constBegin(); it != folderActions.constEnd(); ++it) {
    auto fr = m_database->folder(it.key());
    if (fr->id != -1 && it.value() == A::Removed)
      out->append(makeFinding(A::Folder, A::Removed, fr->path, -2, fr->id, fr->parent));
  }
  if (row->state != A::Removed) {
    m_database->persistFolder(folderId, !scanState.is_folder_free_of_errors(folderId));
    scanState.forget_errors(folderId);
  }
  if (!out->isEmpty()) push_found(row->mountpoint, out);
}

void ScanManagerWorker::emitStatus(int mountpointId) { emit status(mountpointId, scanCounts.mountpoint(mountpointId)); }
