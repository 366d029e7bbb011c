/*
 * Builds the state check's comparison records from disk entries, database rows and listing
 * records, each with the digest that stands for it in hash sets. A constructor fills the fields
 * first and calls seal() last, which joins the compared fields into one text and hashes it with
 * SHA-1. Equality and qHash then read the digest alone, so a field changed after seal() does not
 * change what the record equals.
 */
#include "sync/check/confirmfile.h"

#include <QDateTime>
#include <QHash>
#include <QVarLengthArray>
#include <charconv>
#include <openssl/sha.h>

#include "common/filesystem.h"
#include "sync/database/msyncfile.h"

namespace MSync {

namespace {
const char kSeparator = '\x1f';

// Seconds since the epoch as the listing and the disk give them: an unsigned 32-bit value.
qint64 unsignedSeconds(const QDateTime& time) {
  if (!time.isValid()) return 4294967295LL;
  const qint64 seconds = time.toSecsSinceEpoch();
  // Only the low 32 bits count, so a time before 1970 wraps: -1 becomes 4294967295, the same value
  // an invalid time gets.
  return static_cast<qint64>(static_cast<quint32>(seconds));
}

// The digest's text is built in a buffer on the stack; a path seldom needs more.
using DigestText = QVarLengthArray<char, 512>;

void appendNumber(DigestText& text, qint64 value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room. to_chars writes no terminator; r.ptr gives the length.
  char digits[24];
  const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, int(r.ptr - digits));
}

// Appends the text when it is all ASCII (then already composed, and its UTF-8 form is itself);
// false, with nothing appended, otherwise.
bool appendAscii(DigestText& text, const QString& s, bool lower) {
  const int start = text.size();
  text.resize(start + s.size());
  char* out = text.data() + start;
  const QChar* in = s.constData();
  for (int i = 0; i < s.size(); ++i) {
    const ushort u = in[i].unicode();
    if (u >= 0x80) {
      // Takes back the characters already written, so that the caller's UTF-8 form starts at the
      // same place.
      text.resize(start);
      return false;
    }
    out[i] = lower && u >= 'A' && u <= 'Z' ? char(u + ('a' - 'A')) : char(u);
  }
  return true;
}

void appendUtf8(DigestText& text, const QByteArray& utf8) { text.append(utf8.constData(), utf8.size()); }
}  // namespace

Digest digestOf(qint64 a, qint64 b, const QString& s, const QString& t, bool lowerT) {
  // For 12, 345, "/a" and an empty t, the hashed text is 12, 345, /a and nothing, each followed by
  // the separator. Only s is brought to composed form; t is at most lowered.
  DigestText text;
  appendNumber(text, a);
  text.append(kSeparator);
  appendNumber(text, b);
  text.append(kSeparator);
  if (!appendAscii(text, s, false)) appendUtf8(text, s.normalized(QString::NormalizationForm_C).toUtf8());
  text.append(kSeparator);
  if (!appendAscii(text, t, lowerT)) appendUtf8(text, (lowerT ? t.toLower() : t).toUtf8());
  text.append(kSeparator);
  Digest d{};
  ::SHA1(reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size()),
         reinterpret_cast<unsigned char*>(d.data()));
  return d;
}

QByteArray get_hash(qint64 a, qint64 b, const QString& s, const QString& t) {
  const Digest d = digestOf(a, b, s, t, false);
  return QByteArray(d.data(), int(d.size()));
}

MConfirmFile::MConfirmFile(const QFileInfo& info)
    : size(FileSystem::get_size(info)),
      modified(unsignedSeconds(info.lastModified())),
      path(info.absoluteFilePath()) {
  seal();
}

MConfirmFile::MConfirmFile(const MSyncFile& row)
    : size(row.mLocalSize), modified(row.mModified), path(row.mLocalPath), state(row.mLocalState) {
  // Neither newPath nor state enters the digest, so a row awaiting its rename still equals a disk
  // file of the same size, time and path.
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
  return ((qHashBits(file.hash.data(), file.hash.size(), 0) + 0xA7106FDFu) ^ seed) ^ 0x234098u;
}

uint qHash(const MConfirmFileNoModified& file, uint seed) {
  return ((qHashBits(file.hash.data(), file.hash.size(), 0) + 0x9F02960Bu) ^ seed) ^ 0x32948u;
}

// Records that share a remote path but differ in size or checksum become one entry, so the result
// can be smaller than the set given.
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
