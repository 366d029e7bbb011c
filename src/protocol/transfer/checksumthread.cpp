#include "protocol/transfer/checksumthread.h"

#include <openssl/evp.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "common/filesystem.h"
#include "platform/filecache.h"
#include "platform/ownfile.h"

namespace Mftp {

namespace {

struct DigestFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

}  // namespace

// The worker may be fed by queued calls without a front end, so it registers the types itself.
ChecksumThread::ChecksumThread(QObject* parent) : QObject(parent) { registerChecksumTypes(); }

void ChecksumThread::cancel(ChecksumRequest* r) {
  if (r) m_cancel.fetchAndStoreOrdered(r->id);
}

void ChecksumThread::stop() { m_stopped.storeRelease(1); }

// A time before 1970 is 1, as everywhere the client hands a file's time on; one past what 32
// bits hold, or none at all, is the unsigned -1.
quint32 ChecksumThread::clampSeconds(qint64 secs) {
  if (secs < 0) return 1;
  if (secs >= qint64(quint32(-1))) return quint32(-1);
  return quint32(secs);
}

quint32 ChecksumThread::modifiedSeconds(const QString& path) {
  const QDateTime time = QFileInfo(path).lastModified();
  if (!time.isValid()) return quint32(-1);
  return clampSeconds(time.toSecsSinceEpoch());
}

qint64 ChecksumThread::fileSize(const QString& path) { return FileSystem::get_size(QFileInfo(path)); }

void ChecksumThread::startChecksumming(ChecksumRequest* r) {
  if (!r) return;
  const auto fail = [this, r](const Error& e) { emit completed(r, e, QString()); };
  if (m_stopped.loadAcquire()) {
    fail(Error(Error::Cancelled, QString()));
    return;
  }

  // One open, without following a link and without waiting on a pipe; every later look at
  // the file goes through this descriptor, so the bytes hashed are those of the file checked.
  QFile file(r->path);
  const Platform::Confined opened = FileSystem::open_regular(&file, r->hasExpected ? &r->expected : nullptr);
  if (!opened.ok()) {
    switch (opened.reason) {
      case Platform::ConfinedReason::Missing:
        fail(Error(QStringLiteral("File does not exist. Cannot checksum %1").arg(r->path)));
        break;
      case Platform::ConfinedReason::Swapped:
        fail(Error(Error::DataChanged, QStringLiteral("File %1 is no longer the file that was seen").arg(r->path)));
        break;
      default:
        fail(Error(Error::NotOpen,
                   QStringLiteral("[%2] Unable to open file for checksum : %1").arg(r->path, opened.errorText)));
        break;
    }
    return;
  }
  const Platform::ItemIdentity seen = opened.identity;
  const quint32 modifiedBefore = clampSeconds(seen.modifiedSeconds);
  if (modifiedBefore != r->modified) {
    fail(Error(Error::DataChanged,
               QStringLiteral("File %3 changed before checksum. %1 >> %2 modified ts")
                   .arg(QString::number(r->modified), QString::number(modifiedBefore), r->path)));
    return;
  }
  if (seen.size != r->size) {
    fail(Error(Error::DataChanged, QStringLiteral("File changed before checksum. %1 >> %2 bytes")
                                       .arg(QString::number(r->size), QString::number(seen.size))));
    return;
  }
  Platform::ReadCacheDropper cache;
  cache.attach(file.handle());

  std::unique_ptr<EVP_MD_CTX, DigestFree> digest(EVP_MD_CTX_new());
  if (!digest || EVP_DigestInit_ex(digest.get(), EVP_md5(), nullptr) != 1) {
    fail(Error(QStringLiteral("Unable to start the checksum of %1").arg(r->path)));
    return;
  }

  QByteArray block(int(BlockSize), Qt::Uninitialized);
  qint64 total = 0;
  qint64 reads = 0;
  int sizeChecks = 0;
  bool sizeChanged = false;
  while (!file.atEnd()) {
    const qint64 n = file.read(block.data(), BlockSize);
    if (n <= 0) {
      // A read error must never pass for the end of the file. Nothing to read short of the end
      // means the file was cut while it was read.
      if (n == 0) {
        sizeChanged = true;
        break;
      }
      const QString reason = file.errorString();
      cache.flush();
      file.close();
      fail(Error(QStringLiteral("[%2] Unable to read file for checksum : %1").arg(r->path, reason)));
      return;
    }
    EVP_DigestUpdate(digest.get(), block.constData(), size_t(n));
    total += n;
    cache.advance(total);

    const int mark = r->id;
    if ((m_cancel.loadAcquire() == mark && mark != 0) || m_stopped.loadAcquire()) {
      cache.flush();
      file.close();
      m_cancel.testAndSetOrdered(mark, 0);
      emit completed(r, Error(Error::Cancelled, QString()), QString());
      return;
    }

    ++reads;
    if (reads % 1000 == 0) {
      ++sizeChecks;
      if (sizeChecks <= 99 && Platform::descriptorSize(file.handle()) != r->size) {
        sizeChanged = true;
        break;
      }
    }
    if (total > r->size) break;
    emit progress(r, total, r->size);
  }

  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int mdLength = 0;
  EVP_DigestFinal_ex(digest.get(), md, &mdLength);
  const QString checksum =
      QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(mdLength)).toHex());

  Error error;
  if (total != r->size || sizeChanged) {
    error = Error(Error::DataChanged, QStringLiteral("File %3 changed during checksum. %1 >> %2 bytes")
                                          .arg(QString::number(r->size), QString::number(total), r->path));
  }
  Platform::ItemIdentity after;
  Platform::identityOf(file.handle(), &after);
  cache.flush();
  file.close();
  const quint32 modifiedAfter = clampSeconds(after.modifiedSeconds);
  if (modifiedAfter != r->modified) {
    error = Error(Error::DataChanged, QStringLiteral("File changed during checksum. %1 >> %2 modified ts")
                                          .arg(QString::number(r->modified), QString::number(modifiedAfter)));
  }
  // Another item put at the name meanwhile is a change too: what was hashed is not there now.
  Platform::ItemIdentity atName;
  const bool named = Platform::lstatIdentity(r->path, &atName) ||
                     Platform::lstatIdentity(r->path.normalized(QString::NormalizationForm_D), &atName);
  if (error.type() == Error::NoError && (!named || !atName.sameItem(after)))
    error = Error(Error::DataChanged, QStringLiteral("File %1 was replaced during checksum").arg(r->path));
  r->hashed = after;
  emit completed(r, error, checksum);
}

void registerChecksumTypes() {
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<Mftp::ChecksumResult>("Mftp::ChecksumResult");
  qRegisterMetaType<Mftp::ChecksumRequest*>("Mftp::ChecksumRequest*");
}

}  // namespace Mftp
