#include "protocol/transfer/uploaddevice.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QThread>
#include <algorithm>
#include <cerrno>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "protocol/transfer/ratecontroller.h"

UploadDeviceGuard Mftp::UploadDevice::Guard;

bool UploadDeviceGuard::isActive(QString path) {
  QMutexLocker lock(&m_mutex);
  return m_paths.contains(path);
}

void UploadDeviceGuard::start(QString path) {
  QMutexLocker lock(&m_mutex);
  ++m_paths[path];
}

void UploadDeviceGuard::end(QString path) {
  QMutexLocker lock(&m_mutex);
  const auto it = m_paths.find(path);
  if (it == m_paths.end()) return;
  if (--it.value() <= 0) m_paths.erase(it);
}

namespace Mftp {

namespace {

// Unhashed bytes beyond this are hashed at once, which bounds the copy a device holds.
constexpr int kMaxUnhashed = 4 * 1024 * 1024;
// How long the kernel may keep written pages before writing them back.
constexpr qint64 kDirtyWindowSeconds = 30;

// Pieces up to this size are hashed inside the read: holding them back costs more.
constexpr qint64 kInlineHash = 4096;

const MLogger::Logger& mudLog() {
  static const MLogger::Logger log = MLogger::logger(QStringLiteral("MUD"));
  return log;
}

}  // namespace

UploadDevice::UploadDevice(QString path, qint64 size)
    : QIODevice(nullptr),
      m_size(size),
      m_controller(RateController::instance()),
      m_file(new QFile(path)),
      m_path(path) {
  if (m_controller) {
    m_id = m_controller->addUploadDevice(this);
  } else {
    mudLog().warn(QStringLiteral("No upload bandwidth controller, %1 is read without a limit").arg(path));
  }
  Guard.start(m_path);
}

UploadDevice::UploadDevice(Mftp::FileMetaData metadata)
    : UploadDevice(metadata.sourcepath.isEmpty() ? metadata.localpath : metadata.sourcepath, metadata.size) {}

UploadDevice::~UploadDevice() {
  Guard.end(m_path);
  close();
  delete m_file;
}

bool UploadDevice::isSequential() const { return m_file->isSequential(); }

bool UploadDevice::open(QIODevice::OpenMode mode) {
  m_lastReadTime = Util::getmolvotimeofdayms();
  // Never through a link at the name, never waiting on a pipe, and only a regular file.
  if (mode & QIODevice::WriteOnly) return false;
  const Platform::Confined opened = FileSystem::open_regular(m_file, m_hasExpected ? &m_expected : nullptr);
  m_refusal = opened.reason;
  if (!opened.ok()) {
    mudLog().warn(QStringLiteral("Not reading %1 for upload: %2").arg(m_path, opened.errorText));
    errno = opened.error ? opened.error : EPERM;
    return false;
  }
  // Unbuffered, so that what was read is what was handed to the network: sent() and the
  // running MD5 count exactly those bytes.
  QIODevice::open(mode | QIODevice::Unbuffered);
  // The kernel writes changed pages back within about half a minute, and cannot drop them
  // before: for a file changed more recently, dropping would only start that write-back in
  // this thread, at the cost of a disk request per file, and leave the pages cached anyway.
  Platform::FileStatus status;
  const bool recentlyChanged =
      Platform::statDescriptor(m_file->handle(), &status) == 0 &&
      QDateTime::currentSecsSinceEpoch() - status.modifiedSeconds < kDirtyWindowSeconds;
  if (!recentlyChanged) m_cache.attach(m_file->handle(), m_file->pos());
  return true;
}

void UploadDevice::close() {
  if (m_controller && !m_closed) m_controller->removeUploadDevice(m_id);
  m_closed = true;
  if (m_file->isOpen()) {
    m_cache.flush();
    m_cache.attach(-1);
    m_file->close();
  }
  if (QIODevice::isOpen()) QIODevice::close();
}

qint64 UploadDevice::pos() const { return m_file->pos(); }

qint64 UploadDevice::size() const { return m_size; }

bool UploadDevice::seek(qint64 pos) {
  if (m_noRewind && m_sent > 0) {
    mudLog().debug(QStringLiteral("Not sending %1 again from %2 after %3 bytes").arg(m_path).arg(pos).arg(m_sent));
    return false;
  }
  m_unhashed.clear();
  if (pos != 0) {
    m_checksumInvalid = true;
  } else {
    m_md5.reset();
  }
  // The base keeps its own position, which has to follow the file's or its next read would
  // seek the file back.
  if (QIODevice::isOpen()) QIODevice::seek(pos);
  const bool ok = m_file->seek(pos);
  if (ok) m_cache.advance(pos);
  return ok;
}

bool UploadDevice::atEnd() const { return m_file->atEnd(); }

// Going back to the start is a seek to 0: the running MD5 starts again with the bytes.
bool UploadDevice::reset() { return seek(0); }

qint64 UploadDevice::bytesAvailable() const { return m_file->size() - m_file->pos(); }

bool UploadDevice::waitForReadyRead(int msecs) { return m_file->waitForReadyRead(msecs); }

QString UploadDevice::checksum() const {
  if (m_checksumInvalid || !m_hashing) return QString();
  hashPending();
  return QString::fromLatin1(m_md5.result().toHex());
}

void UploadDevice::skipChecksum() {
  m_hashing = false;
  m_unhashed.clear();
  m_unhashed.squeeze();
  if (m_idleHook) disconnect(m_idleHook);
}

void UploadDevice::hashBytes(const char* data, qint64 length) const {
  for (qint64 done = 0; done < length;) {
    const int chunk = int(std::min<qint64>(length - done, 1 << 30));
    m_md5.addData(data + done, chunk);
    done += chunk;
  }
}

void UploadDevice::hashPending() const {
  if (m_unhashed.isEmpty()) return;
  m_md5.addData(m_unhashed);
  // Keeps its allocation for the next pieces.
  m_unhashed.resize(0);
}

bool UploadDevice::hookIdle() {
  if (m_idleHook) return true;
  auto* dispatcher = QAbstractEventDispatcher::instance(thread());
  if (!dispatcher) return false;
  // Held-back bytes are hashed when the thread is about to wait: by then the network layer has
  // the piece and is sending it, and no event had to be posted (and the thread woken) for it.
  m_idleHook = connect(
      dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
      [this] {
        if (QThread::currentThread() == thread()) hashPending();
      },
      Qt::DirectConnection);
  return bool(m_idleHook);
}

void UploadDevice::attemptRead() { emit readyRead(); }

qint64 UploadDevice::readData(char* data, qint64 maxSize) {
  if (m_closed) qWarning() << "Read after close...";
  m_lastReadTime = Util::getmolvotimeofdayms();
  if (!Guard.isActive(m_path)) {
    mudLog().warn(QStringLiteral("Illegal read by guard"));
    return 0;
  }
  if (!m_file) {
    mudLog().warn(QStringLiteral("Illegal read by ptr"));
    return 0;
  }
  if (maxSize <= 0) return 0;
  const qint64 granted = m_controller ? m_controller->requestBytes(m_id, maxSize) : maxSize;
  if (granted <= 0) return 0;
  const qint64 n = m_file->read(data, std::min(maxSize, granted));
  if (n < 0) {
    mudLog().warn(QStringLiteral("Invalid read by child"));
    return n;
  }
  if (n == 0) return 0;
  m_sent += n;
  m_cache.advance(m_file->pos());
  if (!m_hashing) return n;
  // Pieces of some size, read in the device's own thread, wait for the thread's idle moment
  // (see hookIdle), up to a bounded backlog.
  const bool later = n > kInlineHash && QThread::currentThread() == thread() && hookIdle();
  if (!later || m_unhashed.size() + n > kMaxUnhashed) {
    hashPending();
    hashBytes(data, n);
  } else {
    if (m_unhashed.capacity() == 0) m_unhashed.reserve(int(n));
    m_unhashed.append(data, int(n));
  }
  return n;
}

qint64 UploadDevice::writeData(const char*, qint64) { return -1; }

}  // namespace Mftp
