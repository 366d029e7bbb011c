#include "protocol/transfer/downloadtask.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "common/filesystem.h"
#include "common/mfilecopy.h"
#include "common/mlogger.h"
#include "common/mnetworkreply.h"
#include "common/partialfile.h"
#include "common/util.h"
#include "platform/confined.h"
#include "platform/confinedat.h"
#include "platform/ownfile.h"
#include "protocol/core/factories.h"

namespace Mftp {

namespace {

MLogger::Logger log() { return MLogger::logger("MFTPR"); }

QMutex s_probeMutex;
DownloadTask::FreeSpaceProbe& probe() {
  static DownloadTask::FreeSpaceProbe p;
  return p;
}
// Changes with every new probe: what the downloads of a thread remember of the volumes goes.
std::atomic<int> s_probeGeneration{0};

// What a folder's volume had free when this thread's downloads last asked, and what the
// downloads started into the folder since have claimed of it.
struct SpaceSeen {
  qint64 free = 0;
  qint64 claimed = 0;
  qint64 askedMs = 0;
};
struct SpaceMemory {
  int generation = -1;
  QHash<QString, SpaceSeen> folders;
};
SpaceMemory& spaceMemory() {
  thread_local SpaceMemory m;
  if (m.generation != s_probeGeneration.load()) {
    m.folders.clear();
    m.generation = s_probeGeneration.load();
  }
  return m;
}
constexpr int kSpaceFoldersKept = 256;

qint64 steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Removes the download's own file. A link goes as itself (its target stays); a folder at the
// name is no download and is never removed.
bool removeLocal(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return true;
  if (info.isDir() && !info.isSymLink()) return false;
  return QFile::remove(path) || FileSystem::remove(path, true);
}

// The slash and the first two folder names of an absolute path.
QString volumePart(const QString& path) { return path.section(QLatin1Char('/'), 0, 2); }

// The folder part of a path.
QString folderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

}  // namespace

void DownloadTask::Target::adopt(int fd) {
  close();
  m_fd = fd;
  m_pos = 0;
  m_error.clear();
}

void DownloadTask::Target::close() {
  if (m_fd < 0) return;
  Platform::closeDescriptor(m_fd);
  m_fd = -1;
  m_pos = 0;
}

void DownloadTask::Target::failed(int error) { m_error = QString::fromLocal8Bit(std::strerror(error)); }

bool DownloadTask::Target::seek(qint64 position) {
  if (m_fd < 0 || position < 0) return false;
  if (::lseek(m_fd, off_t(position), SEEK_SET) < 0) {
    failed(errno);
    return false;
  }
  m_pos = position;
  return true;
}

qint64 DownloadTask::Target::write(const char* data, qint64 size) {
  if (m_fd < 0) {
    m_error = QStringLiteral("The file is not open");
    return -1;
  }
  qint64 written = 0;
  while (written < size) {
    const ssize_t n = ::write(m_fd, data + written, size_t(size - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) failed(errno);
      break;
    }
    written += n;
  }
  m_pos += written;
  return written == 0 && size > 0 ? -1 : written;
}

QByteArray DownloadTask::Target::read(qint64 size) {
  if (m_fd < 0 || size <= 0) return QByteArray();
  QByteArray block(int(size), Qt::Uninitialized);
  ssize_t n;
  do {
    n = ::read(m_fd, block.data(), size_t(size));
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    if (n < 0) failed(errno);
    return QByteArray();
  }
  m_pos += n;
  block.truncate(int(n));
  return block;
}

bool DownloadTask::Target::resize(qint64 size) {
  if (m_fd < 0) return false;
  if (m_pos > size && !seek(size)) return false;
  if (!Platform::resizeDescriptor(m_fd, size)) {
    failed(errno);
    return false;
  }
  return true;
}

DownloadTask::DownloadTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager,
                           DownloadRateController* controller, int flags, QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Download, controller),
      m_metadata(std::move(metadata)),
      m_flags(flags) {
  init();
}

DownloadTask::DownloadTask(QString address, FileMetaData metadata, MNetworkAccessManager* manager,
                           DownloadRateController* controller, int flags, QObject* parent)
    : NetworkRequest(ServerPath(QString(), QString(), QString()), manager, parent, Download, controller),
      m_metadata(std::move(metadata)),
      m_flags(flags),
      m_address(std::move(address)) {
  init();
}

void DownloadTask::init() {
  m_localPath = m_metadata.localpath;
  // Every piece is hashed here, on the download's own thread, as it arrives and while it is
  // still in the processor's cache. A hashing thread of its own was slower: on two cores the
  // transport, the download and the service's end already keep them busy, and a fourth busy
  // thread only added switches and cold reads of the pieces it was handed.
}

DownloadTask::~DownloadTask() {
  if (m_file.isOpen()) m_file.close();
}

void DownloadTask::setFreeSpaceProbe(FreeSpaceProbe p) {
  QMutexLocker l(&s_probeMutex);
  probe() = std::move(p);
  ++s_probeGeneration;
}

qint64 DownloadTask::freeSpace(const QString& localPath) {
  FreeSpaceProbe p;
  {
    QMutexLocker l(&s_probeMutex);
    p = probe();
  }
  if (p) return p(localPath);
  // The file's folder is asked: the file itself is usually not made yet.
  return FileSystem::free_space_for_path(folderOf(localPath), nullptr, nullptr);
}

qint64 DownloadTask::roomFor(const QString& localPath, qint64 size, qint64 needed) {
  const QString folder = folderOf(localPath);
  SpaceMemory& memory = spaceMemory();
  const qint64 now = steadyMs();
  auto seen = memory.folders.find(folder);
  // A restore of many small files into one folder asks the volume once in a while, not once per
  // file: what was free a moment ago, less what the downloads since have claimed, still leaves
  // far more than this one needs. Close to full, every download asks again.
  if (seen != memory.folders.end() && now - seen->askedMs < SpaceRecheckMs &&
      seen->free - seen->claimed - needed >= SpaceCushion) {
    const qint64 left = seen->free - seen->claimed;
    seen->claimed += size;
    return left;
  }
  const qint64 free = freeSpace(localPath);
  if (free == -1 || free < needed) {
    memory.folders.remove(folder);
    return free;
  }
  if (memory.folders.size() >= kSpaceFoldersKept) memory.folders.clear();
  memory.folders.insert(folder, SpaceSeen{free, size, now});
  return free;
}

std::shared_ptr<Platform::ConfinedRoot> DownloadTask::heldRootOf(const QString& localPath, const QString& root) {
  if (root.isEmpty()) return nullptr;
  // On the download queue's thread the root stays open from one download to the next while its
  // path still leads to it (see Platform::heldRoot).
  std::shared_ptr<Platform::ConfinedRoot> confined = Platform::heldRoot(root);
  // Folders made inside the sync folder are the user's alone, as everywhere in it.
  confined->setFolderMode(root == FileSystem::sync_root() ? 0700 : 0777);
  if (!confined->isOpen()) log().warn(QStringLiteral("Cannot open the folder %1 of %2").arg(root, localPath));
  return confined;
}

void DownloadTask::NewPartial::close() {
  Platform::closeDescriptor(fd);
  Platform::closeDescriptor(folder);
  fd = folder = -1;
}

bool DownloadTask::createPartial(const QString& localPath, qint64 size, NewPartial* out) {
  *out = NewPartial();
  const qint64 needed = size + SpaceMargin;
  const qint64 free = roomFor(localPath, size, needed);
  if (free != -1 && free < needed) return false;
  const std::shared_ptr<Platform::ConfinedRoot> confined = heldRootOf(localPath, confinementRoot(localPath));
  if (!confined || !confined->isOpen()) return false;
  const Platform::Confined made = Platform::openParentOf(*confined, localPath, true);
  if (!made.ok()) return false;
  out->folder = made.fd;
  out->name = localPath.mid(localPath.lastIndexOf(QLatin1Char('/')) + 1);
  const Platform::Confined c = Platform::openFileAt(out->folder, out->name, Platform::ConfinedAccess::CreateNew);
  if (!c.ok()) {
    out->close();
    return false;
  }
  out->fd = c.fd;
  if (!c.created || (c.identity.mode & 07777) != 0600) Platform::setDescriptorMode(out->fd, 0600);
  return true;
}

void DownloadTask::seal(int fd, qint64 modified, int flags) {
  // Just written, the file carries the time of its writing: no look at its date first.
  setDate(fd, modified);
  // Through the descriptor the file was written by: no look for it by name again.
  if (flags & UsersMode) Platform::setDescriptorMode(fd, 0666 & ~Molvo::creationMask());
}

QString DownloadTask::toString() const {
  return QStringLiteral("Download %1").arg(m_address.isEmpty() ? m_metadata.uri(serverPath()) : m_address);
}

void DownloadTask::resetDigest() {
  m_digest.reset();
  m_bytesWritten = 0;
  // A reserved buffer keeps its allocation at size 0.
  m_pending.resize(0);
  if (m_pendingTimer) m_pendingTimer->stop();
}

Error DownloadTask::start() {
  if (currentReply()) return setError(Error(Error::AlreadyStarted, QString()));
  // A repeat after a failed answer starts from what is on disk now.
  m_file.close();

  // Before anything is deleted: a download that cannot fit must leave the old file as it was.
  const qint64 needed = m_metadata.size + SpaceMargin;
  const qint64 free = roomFor(m_localPath, m_metadata.size, needed);
  if (free != -1 && free < needed) {
    log().warn(QStringLiteral("Filesystem only has %1 left. Download [%2][%3] requires at least %4")
                   .arg(Util::SizeCalc(free), m_localPath, volumePart(m_localPath), Util::SizeCalc(needed)));
    return setError(Error(Error::NoSpaceOnDevice, QString()));
  }

  // Inside the sync folder every step goes through the folder's descriptor: no folder on the
  // way may be a link, so nothing the service sends can land outside.
  const std::shared_ptr<Platform::ConfinedRoot> confined = heldRootOf(m_localPath, confinementRoot());
  if (confined && !confined->isOpen()) return setError(Error(Error::RootDisappearedDownloadError, QString()));

  if (m_flags & StartAfresh) {
    if (!removeOwn(confined.get())) {
      log().warn(QStringLiteral("Unable to remove tmp obj before dl %1").arg(m_localPath));
      return setError(Error(Error::AlreadyExists, m_refusal));
    }
    log().trace(QStringLiteral("Cleared previous version %1").arg(m_localPath));
  }
  const QString parent = folderOf(m_localPath);
  // The file's folder, made where missing and held open through the root: the file is opened
  // relative to it, so its way is walked once.
  struct Folder {
    int fd = -1;
    ~Folder() { Platform::closeDescriptor(fd); }
  } folder;
  if (confined) {
    const Platform::Confined made = Platform::openParentOf(*confined, m_localPath, true);
    if (!made.ok()) {
      log().warn(QStringLiteral("Not writing %1: %2").arg(m_localPath, made.errorText));
      return setError(Error(Error::PermissionDenied, made.errorText));
    }
    folder.fd = made.fd;
  } else if (!parent.isEmpty() && !FileSystem::exists(parent) && !FileSystem::mkpath(parent)) {
    log().warn(QStringLiteral("unable to create folder %1").arg(parent));
  }

  // What stands at the name is opened without following it: a link or anything else that is
  // not the user's own regular file with no other name is refused and left alone, so the
  // service's bytes can only land in a file of this download.
  Platform::OwnFile opened;
  bool clearedPartial = false;
  // A file the confined open made just now with the mode it would be given here.
  bool madePrivate = false;
  for (;;) {
    const Platform::OwnFileMode mode =
        (m_flags & StartAfresh) ? Platform::OwnFileMode::CreateNew : Platform::OwnFileMode::OpenOrCreate;
    if (confined) {
      const Platform::Confined c = Platform::openFileAt(
          folder.fd, m_localPath.mid(m_localPath.lastIndexOf(QLatin1Char('/')) + 1),
          mode == Platform::OwnFileMode::CreateNew ? Platform::ConfinedAccess::CreateNew
                                                   : Platform::ConfinedAccess::OpenOrCreate);
      opened = Platform::OwnFile();
      opened.errorText = c.errorText;
      if (c.ok()) {
        m_file.adopt(c.fd);
        opened.fd = c.fd;
        opened.created = c.created;
        madePrivate = c.created && (c.identity.mode & 07777) == 0600;
      } else {
        switch (c.reason) {
          case Platform::ConfinedReason::LinkOnTheWay:
          case Platform::ConfinedReason::NotFolder:
          case Platform::ConfinedReason::OutsideRoot:
            log().warn(QStringLiteral("Not writing %1: %2").arg(m_localPath, c.errorText));
            return setError(Error(Error::PermissionDenied, c.errorText));
          case Platform::ConfinedReason::LinkAtName:
          case Platform::ConfinedReason::NotRegular:
          case Platform::ConfinedReason::HardLinked:
          case Platform::ConfinedReason::OtherOwner:
            // A partial file of ours that something else took the place of: that name goes (a
            // link or another name of a file as itself, never its target), and a new file is made.
            if (!clearedPartial && PartialFile::isPartial(m_localPath) &&
                confined->remove(m_localPath).ok()) {
              log().warn(QStringLiteral("Replaced %1 at the partial file %2").arg(c.errorText, m_localPath));
              clearedPartial = true;
              continue;
            }
            opened.error = EPERM;
            break;
          default: opened.error = c.error ? c.error : EPERM; break;
        }
      }
    } else {
      opened = FileSystem::openOwnDescriptor(m_localPath, mode);
      if (opened.ok()) m_file.adopt(opened.fd);
    }
    if (opened.ok()) break;
    const QString text = opened.errorText;
    log().trace(QStringLiteral("Error creating file %1").arg(text));
    if (opened.error == ENAMETOOLONG) {
      // Never written under another name instead: without its suffix that would be the final
      // name, where the user's own file may be, to be resumed into or emptied.
      log().warn(QStringLiteral("Not writing %1: the name is too long for this folder").arg(m_localPath));
      return setError(Error(Error::CannotCreate, text));
    }
    if (opened.error == EACCES) {
      log().trace(QStringLiteral("Unable to create file: %1 [%2]").arg(m_localPath, text));
      return setError(Error(Error::PermissionDenied, QString()));
    }
    if (opened.error == ENOSPC) {
      log().trace(QStringLiteral("Unable to create file: %1 [%2]").arg(m_localPath, text));
      return setError(Error(Error::NoSpaceOnDevice, QString()));
    }
    log().warn(QStringLiteral("Unable to prepare tmp obj before dl %1 [%2]").arg(m_localPath, text));
    return setError(Error(Error::CannotCreate, text));
  }
  if (!madePrivate) Platform::setDescriptorMode(m_file.handle(), 0600);
  resetDigest();

  // A file that cannot be a prefix of this revision is started over: it is emptied, so none of
  // its old bytes survive.
  const bool resume = !opened.created && Platform::descriptorSize(m_file.handle()) <= m_metadata.size;
  if (resume) {
    QMetaObject::invokeMethod(this, "prepareDownload", Qt::QueuedConnection);
    return Error();
  }
  // A file made just now is empty already; truncating it anyway would have the file system
  // write it out at close, as it does for a file replaced in place.
  if (!opened.created) {
    if (!m_file.resize(0)) {
      const QString text = m_file.errorString();
      m_file.close();
      return setError(Error(Error::CannotCreate, text));
    }
    log().trace(QStringLiteral("Cleared previous invalid version %1").arg(m_localPath));
  }
  return startAt(0);
}

void DownloadTask::prepareDownload() {
  QPointer<DownloadTask> self(this);
  m_file.seek(0);
  resetDigest();
  for (;;) {
    const QByteArray block = m_file.read(HashBlock);
    if (block.isEmpty()) break;
    m_digest.addData(block);
    m_bytesWritten += block.size();
    emit progress(m_bytesWritten, m_metadata.size);
    QCoreApplication::processEvents();
    if (!self) return;
    if (wasAborted()) {
      log().warn(QStringLiteral("Aborted while preparing download"));
      m_file.close();
      setError(Error(Error::Cancelled, QString()));
      finish();
      return;
    }
  }
  qint64 position = m_file.pos();
  if (position == m_metadata.size) {
    parseData(QByteArray());
    finish();
    return;
  }
  if (position < 0 || position > m_metadata.size) {
    // Not a prefix of this revision: start over from an empty file.
    m_file.resize(0);
    m_file.seek(0);
    resetDigest();
    position = 0;
  }
  const Error e = startAt(position);
  if (e.type() != Error::NoError) {
    log().warn(QStringLiteral("Unable to start request @ %1 : %2").arg(position).arg(e.errorString()));
    m_file.close();
    finish();
  }
}

Error DownloadTask::startAt(qint64 offset) {
  // A large file is hashed beside its transfer, in a thread of its own, so that decrypting and
  // writing go on while the last pieces are hashed; a small one at once, as it arrives.
  m_digest.setThreaded(m_metadata.size - offset >= ThreadedDigestFrom);
  m_startOffset = offset;
  m_bodyUse = BodyUse::Undecided;
  m_errorBody.clear();
  m_discarded = 0;
  const QHash<QString, QString> query{{QStringLiteral("mode"), QStringLiteral("bin")},
                                      {QStringLiteral("revision"), QString::number(m_metadata.revision)}};
  const QString path = m_address.isEmpty()
                           ? QLatin1Char('/') + tokenStore()->username() + m_metadata.uri(serverPath())
                           : m_address;
  QNetworkRequest request = createRequest(path, query, true);
  if (offset > 0) {
    request.setRawHeader(
        "Range", "bytes=" + QByteArray::number(offset) + "-" + QByteArray::number(m_metadata.size - 1));
    log().trace(QStringLiteral("resuming %1 @ %2").arg(path).arg(qint32(offset)));
  }
  return Get(request);
}

bool DownloadTask::decideBodyUse() {
  if (m_bodyUse != BodyUse::Undecided) return m_bodyUse == BodyUse::Write;
  int status = 0;
  QByteArray range;
  if (QNetworkReply* reply = currentReply()) {
    status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    range = reply->rawHeader("Content-Range");
  } else {
    status = httpStatus();
    range = responseHeaders().value(QStringLiteral("content-range")).toLatin1();
  }
  if (status == 206) {
    static const QRegularExpression form(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+|\\*)$"));
    const auto m = form.match(QString::fromLatin1(range).trimmed());
    if (!m.hasMatch() || m.captured(1).toLongLong() != m_startOffset) {
      // Bytes from anywhere else would land at the wrong place in the file.
      m_bodyUse = BodyUse::Discard;
      log().warn(QStringLiteral("Range answer [%1] does not start at %2 for %3")
                     .arg(QString::fromLatin1(range))
                     .arg(m_startOffset)
                     .arg(m_localPath));
      giveUpWriting(Error(Error::InvalidRequest,
                          QStringLiteral("Range answer does not start at %1").arg(m_startOffset)));
      return false;
    }
    m_bodyUse = BodyUse::Write;
    return true;
  }
  if (status == 200) {
    if (m_startOffset > 0) {
      // The service sends the whole revision instead of the rest: start the file over.
      log().trace(QStringLiteral("Whole answer to a range request, restarting %1").arg(m_localPath));
      m_file.resize(0);
      m_file.seek(0);
      resetDigest();
      m_startOffset = 0;
    }
    m_bodyUse = BodyUse::Write;
    return true;
  }
  // An error page is not part of the file.
  m_bodyUse = BodyUse::Discard;
  return false;
}

void DownloadTask::giveUpWriting(const Error& error) {
  if (m_writeError.type() == Error::NoError) m_writeError = error;
  abort();
}

void DownloadTask::addData(QByteArray data) {
  if (data.isEmpty() || m_writeError.type() != Error::NoError) return;
  if (!decideBodyUse()) {
    if (m_errorBody.size() < MaxErrorBody) m_errorBody += data.left(MaxErrorBody - m_errorBody.size());
    // The rest of an error page is dropped, but one that never ends must not hold the task.
    m_discarded += data.size();
    if (m_discarded > ReplyLimit::Answer && m_writeError.type() == Error::NoError) {
      failReply(
          Error(Error::InvalidRequest, QStringLiteral("The error answer for %1 passed its limit of %2 bytes")
                                           .arg(m_localPath)
                                           .arg(ReplyLimit::Answer)));
    }
    return;
  }
  // The revision has a known size: bytes beyond it are no part of the file.
  if (m_bytesWritten + data.size() > m_metadata.size) {
    data.truncate(int(qMax<qint64>(0, m_metadata.size - m_bytesWritten)));
    if (m_writeError.type() == Error::NoError) {
      m_writeError =
          Error(Error::InvalidRequest, QStringLiteral("The answer for %1 is longer than its %2 bytes")
                                           .arg(m_localPath)
                                           .arg(m_metadata.size));
      log().warn(m_writeError.errorString());
      failReply(m_writeError);
    }
    if (data.isEmpty()) return;
  }
  m_digest.addData(data);
  m_bytesWritten += data.size();
  if (m_pending.isEmpty() && (data.size() >= WriteBlock || m_bytesWritten == m_metadata.size)) {
    // A block's worth, or the file's last bytes with nothing before them: written as they are.
    if (writeOut(data.constData(), data.size())) emit progress(m_bytesWritten, m_metadata.size);
    return;
  }
  if (m_pending.isEmpty()) {
    // Never more than the file still needs, so that a small file takes no large buffer.
    if (m_pending.capacity() < WriteBlock)
      m_pending.reserve(int(qMin<qint64>(WriteBlock, m_metadata.size - m_bytesWritten + data.size())));
    if (!m_pendingTimer) {
      m_pendingTimer = new QTimer(this);
      m_pendingTimer->setSingleShot(true);
      m_pendingTimer->setInterval(WriteDelayMs);
      connect(m_pendingTimer, &QTimer::timeout, this, [this] {
        if (m_file.isOpen()) flushPending();
      });
    }
    m_pendingTimer->start();
  }
  m_pending.append(data);
  if (m_pending.size() >= WriteBlock) flushPending();
}

bool DownloadTask::flushPending() {
  if (m_pending.isEmpty()) return true;
  m_pendingTimer->stop();
  const bool written = writeOut(m_pending.constData(), m_pending.size());
  m_pending.resize(0);
  // Progress is told per block, not per piece of the answer.
  if (written) emit progress(m_bytesWritten, m_metadata.size);
  return written;
}

bool DownloadTask::writeOut(const char* data, qint64 left) {
  int failures = 1;
  const qint64 needed = m_metadata.size + SpaceMargin;
  while (left > 0) {
    const qint64 n = m_file.isOpen() ? m_file.write(data, left) : -1;
    if (n == left) break;
    if (n >= 0) {
      log().warn(QStringLiteral("Unable to write all %1 != %2 for %3").arg(n).arg(left).arg(m_localPath));
      data += n;
      left -= n;
      Util::Sleep(5);
      failures = 1;
      continue;
    }
    const QString text = m_file.isOpen() ? m_file.errorString() : QStringLiteral("The file is not open");
    qint64 free = 0;
    if (failures >= 21) {
      free = freeSpace(m_localPath);
      if (free == -1 || free < needed) {
        log().warn(QStringLiteral("20 consecutive write errors. Aborting [%1] [%2 < %3]")
                       .arg(text)
                       .arg(free)
                       .arg(needed));
        m_pending.resize(0);
        giveUpWriting(Error(Error::NoSpaceOnDevice, QString()));
        return false;
      }
    }
    if (failures >= MaxWriteFailures) {
      log().warn(QStringLiteral("%1 consecutive write errors with space left. Aborting [%2]")
                     .arg(failures)
                     .arg(text));
      m_pending.resize(0);
      giveUpWriting(
          Error(Error::CannotCreate, QStringLiteral("Unable to write %1 : %2").arg(m_localPath, text)));
      return false;
    }
    if (failures % 10 == 1)
      log().warn(QStringLiteral("%1 consecutive write errors. [%2]").arg(failures).arg(text));
    Util::Sleep(5);
    ++failures;
  }
  return true;
}

bool DownloadTask::setDate(int fd, qint64 modified) {
  bool done = false;
  for (int i = 0; i < 6 && !done; ++i) {
    done = FileSystem::setModifiedDate(fd, modified);
    if (!done) Util::Sleep(10);
  }
  if (!done) log().warn(QStringLiteral("unable to set modified date to %1").arg(modified));
  return done;
}

void DownloadTask::parseData(QByteArray data) {
  if (QNetworkReply* reply = currentReply(); reply && reply->error() != QNetworkReply::NoError) {
    // The answer began well but was cut short: what arrived is in place, and the file stays for
    // a later resume instead of being judged as a whole.
    addData(data);
    flushPending();
    if (m_writeError.type() != Error::NoError) {
      setError(m_writeError);
    } else {
      setError(
          Error(Error::ConnectionError, QStringLiteral("Transfer cut short: %1").arg(reply->errorString())));
    }
    if (m_file.isOpen()) m_file.close();
    return;
  }
  addData(data);
  // The file is whole on disk before it is looked at and dated.
  flushPending();
  emit progress(m_bytesWritten, m_metadata.size);
  if (m_writeError.type() != Error::NoError) setError(m_writeError);

  // Still at its name? Asked of the name alone, as cheaply as the system allows.
  if (::access(QFile::encodeName(m_localPath).constData(), F_OK) != 0) {
    setError(Error(Error::FolderOrFileMovedWhileDownloading, QString()));
    m_newPath = FileSystem::getPath(m_file.handle());
    if (!m_newPath.isEmpty() && FileSystem::exists(m_newPath)) {
      m_pathChanged = true;
      log().warn(QStringLiteral("Detected move of dest from: %1 to: %2").arg(m_localPath, m_newPath));
    } else if (m_newPath.isEmpty()) {
      log().error(QStringLiteral("unable to get dst path from fd %1").arg(m_file.handle()));
    } else {
      log().error(QStringLiteral("wtf.... %1 doesnt exist").arg(m_newPath));
    }
  }

  // The file is dated through the descriptor it was written by, wherever its name is now and
  // whatever has been put at that name since.
  const QString received = QString::fromLatin1(m_digest.result().toHex());

  const Error::ErrorType held = error().type();
  if (held != Error::NoError && held != Error::FolderOrFileMovedWhileDownloading) {
    log().trace(QStringLiteral("Encountered error %1").arg(error().errorString()));
  } else if (m_bytesWritten == m_metadata.size) {
    if (received != m_metadata.checksum) {
      if (m_startOffset != 0) {
        setError(Error(Error::PartialTransferChecksumFail, QString()));
      } else {
        setError(Error(Error::FullTransferChecksumFail,
                       QStringLiteral("Checksum diff %1 != %2").arg(received, m_metadata.checksum)));
      }
    } else {
      seal(m_file.handle(), m_metadata.modified, m_flags);
    }
  } else if (received != m_metadata.checksum) {
    log().warn(QStringLiteral("Invalid download size actual: %1 != expected: %2 and checksum a: %3 != e: %4")
                   .arg(m_bytesWritten)
                   .arg(m_metadata.size)
                   .arg(received, m_metadata.checksum));
    setError(Error(Error::InvalidRequest,
                   QStringLiteral("Size diff %1 != %2").arg(m_bytesWritten).arg(m_metadata.size)));
  } else {
    log().warn(QStringLiteral("Size diff, but checksum match %1 != %2 :: %3 is the correct answer")
                   .arg(m_bytesWritten)
                   .arg(m_metadata.size)
                   .arg(received));
    setDate(m_file.handle(), m_metadata.modified);
  }
  if (m_file.isOpen()) m_file.close();

  if (error().type() != Error::NoError) {
    if (!m_pathChanged && !(m_flags & KeepFile)) {
      if (!removeOwn(nullptr)) {
        log().warn(QStringLiteral("Unable to remove file after invalid dl %1").arg(m_localPath));
      } else {
        log().trace(
            QStringLiteral("Removed file after error1 %1 : %2").arg(m_localPath, error().errorString()));
      }
    }
  }
}

void DownloadTask::recoverErrorBody() {
  if (m_errorBody.isEmpty() || mfsError().code != 0) return;
  QXmlStreamReader reader(m_errorBody);
  const MfsError e(reader);
  const int status = httpStatus();
  if (status == 480 || status == 481) {
    const Error::ErrorType type = e.lockType(status == 480);
    if (type != Error::NoError) setError(type);
  } else if (e.code != 0 && error().errorString().startsWith(QLatin1String("Http error"))) {
    setError(e, currentReply() ? sanitizedUrl(currentReply()->url()) : QString());
  }
}

void DownloadTask::processError() {
  // Whatever ended the answer, what arrived of it is kept in the file for a resume.
  if (m_file.isOpen()) flushPending();
  recoverErrorBody();
  if (m_writeError.type() != Error::NoError) {
    setError(m_writeError);
  } else if (error().type() == Error::DoesNotExist && FileSystem::exists(m_localPath)) {
    if (m_file.isOpen()) m_file.close();
    if (removeOwn(nullptr)) {
      log().trace(
          QStringLiteral("Removed file after error2 %1 : %2").arg(m_localPath, error().errorString()));
    } else {
      log().warn(QStringLiteral("Unable to remove downloaded data after error %1 %2")
                     .arg(m_localPath, error().errorString()));
    }
  }
}

bool DownloadTask::retry() {
  switch (error().type()) {
    case Error::FolderOrFileMovedWhileDownloading:
      return false;
    case Error::PartialTransferChecksumFail:
      m_flags |= StartAfresh;
      return true;
    default:
      return NetworkRequest::retry();
  }
}

void DownloadTask::doretry() {
  NetworkRequest::doretry();
  resetDigest();
  m_writeError = Error();
  const Error e = start();
  if (e.type() != Error::NoError) {
    log().warn(QStringLiteral("Error restarting..."));
    finish();
  }
}

void DownloadTask::abort() { NetworkRequest::abort(); }

QString DownloadTask::confinementRoot() const { return confinementRoot(m_localPath); }

QString DownloadTask::confinementRoot(const QString& localPath) { return FileSystem::confined_root_of(localPath); }

bool DownloadTask::removeOwn(const Platform::ConfinedRoot* given) {
  m_refusal.clear();
  std::unique_ptr<Platform::ConfinedRoot> own;
  const Platform::ConfinedRoot* root = given;
  if (!root) {
    const QString path = confinementRoot();
    if (path.isEmpty()) return removeLocal(m_localPath);
    own = std::make_unique<Platform::ConfinedRoot>(path);
    root = own.get();
  }
  Platform::ItemIdentity item;
  const Platform::Confined seen = root->statItem(m_localPath, &item);
  if (seen.reason == Platform::ConfinedReason::Missing) return true;
  if (!seen.ok()) {
    m_refusal = seen.errorText;
    return false;
  }
  // A folder at the name is no download and is never removed.
  if (item.isFolder()) return false;
  const Platform::Confined gone = root->remove(m_localPath);
  if (!gone.ok()) m_refusal = gone.errorText;
  return gone.ok() || gone.reason == Platform::ConfinedReason::Missing;
}

DownloadTask* Download(ServerPath root, FileMetaData file, MNetworkAccessManager* manager,
                       DownloadRateController* rates, int flags) {
  return startTask(new DownloadTask(std::move(root), std::move(file), manager, rates, flags, nullptr));
}

DownloadTask* Download(QString address, FileMetaData file, MNetworkAccessManager* manager,
                       DownloadRateController* rates, int flags) {
  return startTask(new DownloadTask(std::move(address), std::move(file), manager, rates, flags, nullptr));
}

}  // namespace Mftp
