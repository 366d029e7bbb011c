#include "sync/check/confirmfile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>

#include "common/filesystem.h"
#include "sync/database/msyncfile.h"

namespace MSync {

namespace {
const char kSeparator = '\x1f';

// Seconds since the epoch as the listing and the disk give them: an unsigned 32-bit value.
qint64 unsignedSeconds(const QDateTime& time) {
  if (!time.isValid()) return 4294967295LL;
  const qint64 seconds = time.toSecsSinceEpoch();
  return static_cast<qint64>(static_cast<quint32>(seconds));
}
}  // namespace

QByteArray get_hash(qint64 a, qint64 b, const QString& s, const QString& t) {
  QCryptographicHash sha(QCryptographicHash::Sha1);
  sha.addData(QByteArray::number(a));
  sha.addData(&kSeparator, 1);
  sha.addData(QByteArray::number(b));
  sha.addData(&kSeparator, 1);
  sha.addData(s.normalized(QString::NormalizationForm_C).toUtf8());
  sha.addData(&kSeparator, 1);
  sha.addData(t.toUtf8());
  sha.addData(&kSeparator, 1);
  return sha.result();
}

MConfirmFile::MConfirmFile(const QFileInfo& info)
    : size(FileSystem::get_size(info)),
      modified(unsignedSeconds(info.lastModified())),
      path(info.absoluteFilePath()) {
  seal();
}

MConfirmFile::MConfirmFile(const MSyncFile& row)
    : size(row.mLocalSize), modified(row.mModified), path(row.mLocalPath), state(row.mLocalState) {
  if (row.mLocalState == MovingFileState) newPath = row.newPath();
  seal();
}

MConfirmFile::MConfirmFile(const SyncManagerMessage::SyncFile& file)
    : size(file.size), modified(static_cast<qint64>(file.modified)), path(file.localpath) {
  seal();
}

MConfirmFileNoModified::MConfirmFileNoModified(const MSyncFile& row)
    : size(row.mLocalSize), remotePath(row.mRemotePath), localPath(row.mLocalPath), checksum(row.mChecksum) {
  seal();
}

MConfirmFileNoModified::MConfirmFileNoModified(const SyncManagerMessage::SyncFile& file)
    : size(file.size),
      remotePath(file.remotepath),
      localPath(file.localpath),
      checksum(file.checksum),
      modified(static_cast<qint64>(file.modified)),
      created(static_cast<qint64>(file.created)),
      revision(file.revision) {
  seal();
}

uint qHash(const MConfirmFile& file, uint seed) {
  return ((::qHash(QByteArray::fromRawData(file.hash.data(), int(file.hash.size())), 0) + 0xA7106FDFu) ^ seed) ^ 0x234098u;
}

uint qHash(const MConfirmFileNoModified& file, uint seed) {
  return ((::qHash(QByteArray::fromRawData(file.hash.data(), int(file.hash.size())), 0) + 0x9F02960Bu) ^ seed) ^ 0x32948u;
}

QSet<QString> ConfSetToStringSet(const QSet<MConfirmFileNoModified>& files) {
  QSet<QString> out;
  out.reserve(files.size());
  for (const MConfirmFileNoModified& f : files) out.insert(f.remotePath);
  return out;
}

QSet<QString> ConfSetToStringSet(const QSet<MConfirmFile>& files) {
  QSet<QString> out;
  out.reserve(files.size());
  for (const MConfirmFile& f : files) out.insert(f.path);
  return out;
}

}  // namespace MSync
