#pragma once

#include "platform/confined.h"
#include <QCryptographicHash>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QString>

#include "platform/filecache.h"
#include "protocol/core/filemetadata.h"

class QFile;
class RateController;

// The paths of the upload devices that exist, thread-safe. A path is listed as long as at least
// one device on it exists: two devices on one file each hold an entry of their own.
class UploadDeviceGuard {
 public:
  bool isActive(QString path);
  void start(QString path);
  void end(QString path);

 private:
  QHash<QString, int> m_paths;
  QMutex m_mutex;
};

namespace Mftp {

// The read-only device from which the network layer takes the body of an upload. It reads a
// local file, asks the upload bandwidth controller how much it may hand out on each read,
// counts the bytes sent and keeps a running MD5 of them.
class UploadDevice : public QIODevice {
  Q_OBJECT
 public:
  static UploadDeviceGuard Guard;

  UploadDevice(QString path, qint64 size);
  // Reads the metadata's alternative path when it has one, its local path otherwise.
  explicit UploadDevice(Mftp::FileMetaData metadata);
  ~UploadDevice() override;

  bool isSequential() const override;
  bool open(QIODevice::OpenMode mode) override;
  void close() override;
  qint64 pos() const override;
  qint64 size() const override;
  bool seek(qint64 pos) override;
  bool atEnd() const override;
  bool reset() override;
  qint64 bytesAvailable() const override;
  bool waitForReadyRead(int msecs) override;

  // Empty once the device was moved to any position but 0 or told to skip it; otherwise the
  // MD5 of the bytes handed out so far, in lower-case hexadecimal.
  QString checksum() const;
  // For a caller that already holds the file's MD5 (and a service that checks the bytes against
  // it): the device keeps no running MD5, which would only hash the whole file a second time.
  void skipChecksum();
  // Once bytes have been handed out the device no longer moves: the network layer repeats a
  // request whose connection was cut by sending the whole body again, where a caller that asks
  // the service anew can go on from what it kept. The repeat then fails, and the caller decides.
  void refuseRewind() { m_noRewind = true; }
  // Only the very file that was hashed may be sent: open() refuses another file at the path,
  // or this one changed (refusal() then says Swapped).
  void expect(const Platform::ItemIdentity& identity) {
    m_expected = identity;
    m_hasExpected = true;
  }
  // Why the last open() failed; None after a successful one.
  Platform::ConfinedReason refusal() const { return m_refusal; }
  qint64 sent() const { return m_sent; }
  int id() const { return m_id; }
  QString path() const { return m_path; }
  // Client-clock milliseconds of the last open or read; 0 before.
  qint64 lastReadTime() const { return m_lastReadTime; }

  // Makes the network layer ask for data again; the bandwidth controller calls it for devices
  // that it held back. Callable from any thread.
  void attemptRead();

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  qint64 m_size = 0;
  bool m_hasExpected = false;
  Platform::ItemIdentity m_expected;
  Platform::ConfinedReason m_refusal = Platform::ConfinedReason::None;
  RateController* m_controller = nullptr;
  QFile* m_file = nullptr;
  int m_id = 0;
  qint64 m_sent = 0;
  // Folds the bytes handed out but not yet hashed into the running MD5.
  void hashPending() const;
  void hashBytes(const char* data, qint64 length) const;
  // Connects the hashing of held-back bytes to this thread's idle moment; false without an
  // event loop, where every piece is hashed at once.
  bool hookIdle();

  mutable QCryptographicHash m_md5{QCryptographicHash::Md5};
  // Handed out, not yet in the MD5: hashing waits until the network layer has the piece, so that
  // it overlaps the sending instead of delaying it.
  mutable QByteArray m_unhashed;
  QMetaObject::Connection m_idleHook;
  bool m_checksumInvalid = false;
  bool m_hashing = true;
  QString m_path;
  qint64 m_lastReadTime = 0;
  bool m_closed = false;
  bool m_noRewind = false;
  Platform::ReadCacheDropper m_cache;
};

}  // namespace Mftp
