/*
 * Keeps each large content in a file of the store folder, with its size and running MD5 in memory.
 * create() makes a new file and open() takes an existing one; append() and truncate() change the
 * end, read() takes bytes from a given offset. m_size decides the length: writes start there,
 * reads are clipped to it, and it moves only after the disk has taken the change. The MD5 follows
 * the appends while m_hashed equals m_size; otherwise md5() reads the file again.
 */
#include "emulator/storedcontent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace emu {

namespace {

constexpr qint64 kPiece = 64 * 1024;

// n must not exceed kPiece, the size of the block compared with; append() cuts its data to that.
bool allZero(const char* data, qint64 n) {
  static const char zeros[kPiece] = {};
  return std::memcmp(data, zeros, size_t(n)) == 0;
}

QString& chosenFolder() {
  static QString folder;
  return folder;
}

// Made on first use, so storeFolder() creates no temporary folder while another one is chosen.
QTemporaryDir& temporaryStore() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/molvo-devservice-store-XXXXXX"));
  return dir;
}

}  // namespace

QString StoredContent::storeFolder() {
  return chosenFolder().isEmpty() ? temporaryStore().path() : chosenFolder();
}

// An empty folder brings back the temporary store. Contents already made keep their files, since
// each holds its own path and descriptor.
void StoredContent::setStoreFolder(const QString& folder) { chosenFolder() = folder; }

std::shared_ptr<StoredContent> StoredContent::open(const QString& path, QString* error) {
  std::shared_ptr<StoredContent> c(new StoredContent);
  c->m_path = path;
  c->m_owned = false;
  c->m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  const off_t end = c->m_fd >= 0 ? ::lseek(c->m_fd, 0, SEEK_END) : -1;
  if (end < 0) {
    if (error) *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  c->m_size = end;
  // Nothing is hashed yet, so the first md5() of a file with bytes reads it through.
  c->m_hashed = 0;
  return c;
}

std::shared_ptr<StoredContent> StoredContent::create(Mode mode, QString* error) {
  std::shared_ptr<StoredContent> c(new StoredContent);
  if (mode == CountOnly) return c;
  static quint64 serial = 0;
  const QString folder = storeFolder();
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    if (error) *error = QStringLiteral("no store folder in %1").arg(QDir::tempPath());
    return nullptr;
  }
  // Process id and serial keep names apart in a folder that processes share, as in upload-4321-1
  // and upload-4321-2; O_EXCL turns a name already taken into an error.
  c->m_path = QStringLiteral("%1/upload-%2-%3").arg(folder).arg(QCoreApplication::applicationPid()).arg(++serial);
  c->m_fd = ::open(QFile::encodeName(c->m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (c->m_fd < 0) {
    if (error) *error = QStringLiteral("cannot make %1: %2").arg(c->m_path, QString::fromLocal8Bit(std::strerror(errno)));
    return nullptr;
  }
  return c;
}

StoredContent::~StoredContent() {
  // Without a descriptor nothing is unlinked, so when create() fails on a name already taken, that
  // file stays.
  if (m_fd < 0) return;
  ::close(m_fd);
  if (m_owned) ::unlink(QFile::encodeName(m_path).constData());
}

bool StoredContent::append(const char* data, qint64 n) {
  if (n <= 0) return true;
  if (m_fd >= 0) {
    // Whole pieces of zeros become holes; the length is set once at the end.
    bool hole = false;
    for (qint64 done = 0; done < n;) {
      const qint64 piece = qMin(kPiece, n - done);
      hole = allZero(data + done, piece);
      if (!hole) {
        for (qint64 put = 0; put < piece;) {
          const ssize_t w = ::pwrite(m_fd, data + done + put, size_t(piece - put), off_t(m_size + done + put));
          if (w < 0 && errno == EINTR) continue;
          if (w <= 0) {
            if (::ftruncate(m_fd, off_t(m_size)) != 0) {
              // The length stays wrong on disk; reads below pad with zeros all the same.
            }
            return false;
          }
          put += w;
        }
      }
      done += piece;
    }
    // A later pwrite extends the file over skipped pieces, so only a hole at the very end needs
    // its length set: 64 KiB of zeros and then 10 bytes reach 65546 by the write alone.
    if (hole && ::ftruncate(m_fd, off_t(m_size + n)) != 0) return false;
  }
  if (m_hashed == m_size) {
    m_hash.addData(data, int(n));
    m_hashed += n;
  }
  m_size += n;
  return true;
}

bool StoredContent::truncate(qint64 n) {
  if (n < 0 || n >= m_size) return n >= 0;
  if (m_fd >= 0 && ::ftruncate(m_fd, off_t(n)) != 0) return false;
  m_size = n;
  // Cut from 100 bytes to 60, m_hashed becomes 0, so append() leaves the hash alone until md5()
  // has read everything. Cut to 0, both are 0 and a file's running hash simply starts over.
  if (m_hashed != m_size) {
    m_hash.reset();
    m_hashed = m_fd >= 0 ? 0 : -1;  // a count cannot be read again
  }
  return true;
}

QByteArray StoredContent::read(qint64 pos, qint64 n) const {
  if (pos < 0 || pos >= m_size || n <= 0) return QByteArray();
  n = qMin(n, m_size - pos);
  QByteArray out(int(n), '\0');
  if (m_fd < 0) return out;
  for (qint64 got = 0; got < n;) {
    const ssize_t r = ::pread(m_fd, out.data() + got, size_t(n - got), off_t(pos + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;  // past what is on disk: the rest stays zero
    got += r;
  }
  return out;
}

QByteArray StoredContent::md5() const {
  if (m_hashed == -1) return QByteArray();
  if (m_hashed != m_size) {
    m_hash.reset();
    m_hashed = 0;
    while (m_hashed < m_size) {
      const QByteArray piece = read(m_hashed, 4 * 1024 * 1024);
      if (piece.isEmpty()) return QByteArray();
      m_hash.addData(piece);
      m_hashed += piece.size();
    }
  }
  return m_hash.result().toHex();
}

}  // namespace emu
