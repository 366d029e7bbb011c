#pragma once

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <QFileInfo>
#include <QSet>
#include <QString>

#include "sync/core/syncmanagermessage.h"

namespace MSync {

class MSyncFile;

// The digest that makes a file record comparable in a hash set: SHA-1 over the UTF-8 text of
// each field, with a unit separator after every field. The separator keeps (12, 345) apart from
// (123, 45), and UTF-8 keeps two Cyrillic names of one length apart, where a Latin-1 form
// would turn both into the same row of "?". Paths are taken in composed Unicode form, so the
// decomposed name a Mac volume hands back equals the composed one the service lists.
QByteArray get_hash(qint64 a, qint64 b, const QString& s, const QString& t = QString());

// The 20 digest bytes, held in place: a check keeps four sets of records for every file of the
// sync folder, and a byte array each would add its own allocation per record.
using Digest = std::array<char, 20>;
inline Digest toDigest(const QByteArray& bytes) {
  Digest d{};
  std::memcpy(d.data(), bytes.constData(), std::min<size_t>(d.size(), size_t(bytes.size())));
  return d;
}
// get_hash in place, with `t` taken in lower case when asked. Builds the text on the stack, so
// a record costs no allocation when its texts are ASCII; safe on any thread.
Digest digestOf(qint64 a, qint64 b, const QString& s, const QString& t, bool lowerT);

// The digest of a remote comparison's record (see MConfirmFileNoModified).
inline Digest remoteDigestOf(qint64 size, const QString& remotePath, const QString& checksum) {
  return digestOf(size, 0, remotePath, checksum, true);
}

// One file of the local comparison (disk against database): equal when size, modification
// time and local path are equal.
struct MConfirmFile {
  MConfirmFile() = default;
  // A file on disk. A modification time that cannot be read counts as 4294967295.
  explicit MConfirmFile(const QFileInfo& info);
  // A file on disk as a walk read it: its size, its time in seconds and its path.
  MConfirmFile(qint64 size, qint64 modified, QString path) : size(size), modified(modified), path(std::move(path)) {
    seal();
  }
  // A database row; newPath is kept only for a row whose rename is pending.
  explicit MConfirmFile(const MSyncFile& row);
  // A remote listing record, by its local path.
  explicit MConfirmFile(const SyncManagerMessage::SyncFile& file);

  bool operator==(const MConfirmFile& other) const { return hash == other.hash; }
  bool operator!=(const MConfirmFile& other) const { return hash != other.hash; }

  qint64 size = 0;
  qint64 modified = 0;
  QString path;
  QString newPath;
  Digest hash{};
  int state = 0;

 private:
  void seal() { hash = digestOf(size, modified, path, QString(), false); }
};

// One file of the remote comparison (listing against database): equal when size, remote path
// and checksum are equal; times, revision and local path do not count. The checksum is MD5
// text, compared without regard to letter case since the two sources do not agree on it.
struct MConfirmFileNoModified {
  MConfirmFileNoModified() = default;
  explicit MConfirmFileNoModified(const MSyncFile& row);
  explicit MConfirmFileNoModified(const SyncManagerMessage::SyncFile& file);

  bool operator==(const MConfirmFileNoModified& other) const { return hash == other.hash; }
  bool operator!=(const MConfirmFileNoModified& other) const { return hash != other.hash; }

  qint64 size = 0;
  QString remotePath;
  QString localPath;
  QString checksum;
  qint64 modified = 0;
  qint64 created = 0;
  int revision = 0;
  Digest hash{};

 private:
  void seal() { hash = remoteDigestOf(size, remotePath, checksum); }
};

uint qHash(const MConfirmFile& file, uint seed = 0);
uint qHash(const MConfirmFileNoModified& file, uint seed = 0);

QSet<QString> ConfSetToStringSet(const QSet<MConfirmFileNoModified>& files);
QSet<QString> ConfSetToStringSet(const QSet<MConfirmFile>& files);

}  // namespace MSync
