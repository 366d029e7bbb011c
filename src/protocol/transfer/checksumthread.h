#pragma once

#include "platform/confined.h"
#include <QAtomicInt>
#include <QMetaType>
#include <QObject>
#include <QString>

#include "common/error.h"

namespace Mftp {

// One MD5 job. Allocated on the heap and handed between threads by pointer; the size and
// modification time are those seen when the job was queued, and hashing fails with DataChanged
// when the file no longer matches them.
struct ChecksumRequest {
  int id = 0;
  QString path;
  quint32 modified = 0;
  qint64 size = 0;
  // The file as its scan saw it; when given, only that very file is hashed.
  bool hasExpected = false;
  Platform::ItemIdentity expected;
  // Filled by the worker: the file it hashed.
  Platform::ItemIdentity hashed;
};

// The outcome of one job. The checksum is only to be trusted when the error is NoError.
struct ChecksumResult {
  int id = 0;
  Error error;
  QString checksum;
  // The file that was hashed, as its descriptor told (valid with NoError).
  Platform::ItemIdentity identity;
};

// Hashes one file per call on the thread it lives in, in blocks of 64 KiB, and makes sure the
// file does not change while it is read.
class ChecksumThread : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 BlockSize = 65536;

  explicit ChecksumThread(QObject* parent = nullptr);

  // Asks the worker to stop the job at its next block. There is one mark: a later cancel
  // replaces one that the worker has not acted on yet. Callable from any thread.
  void cancel(Mftp::ChecksumRequest* r);
  // Every job from now on, the one at work included, ends as Cancelled without being read
  // further; used when the service shuts down. Callable from any thread.
  void stop();

  // Seconds since 1970 of a file's last modification, as the jobs record it; the all-ones
  // value for a missing file or a time that does not fit.
  static quint32 modifiedSeconds(const QString& path);
  // A time in seconds as the requests hold it: 1 before 1970, quint32(-1) past 32 bits.
  static quint32 clampSeconds(qint64 seconds);
  static qint64 fileSize(const QString& path);

 signals:
  void progress(Mftp::ChecksumRequest* r, qlonglong progress, qlonglong total);
  void completed(Mftp::ChecksumRequest* r, Error e, QString result);

 public slots:
  void startChecksumming(Mftp::ChecksumRequest* r);

 private:
  // The id of the job to stop, 0 when none.
  QAtomicInt m_cancel{0};
  QAtomicInt m_stopped{0};
};

// Registers the types that cross threads in queued signals of the checksum service.
void registerChecksumTypes();

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::ChecksumRequest*)
Q_DECLARE_METATYPE(Mftp::ChecksumResult)
