/*
 * Keeps a share's data in memory and converts it to and from its stored forms: a table row with
 * the members in one string, and the marker bytes that toFile writes and MarkerReader takes apart.
 * Reader and writer must agree on item order and encoding, so change them together. The reading
 * constructors report no failure; callers ask isValid() afterwards. The changing methods touch
 * only this object, and storing the result is left to the caller.
 */
#include "sync/shares/sharedfolder.h"

#include <QDataStream>
#include <QVariant>
#include <QtEndian>

namespace MSync {

namespace {

// Reads the marker's stream items from untrusted bytes. Every length is checked against the
// bytes that are left before anything is copied; once an item is cut short, nothing after it
// is read.
class MarkerReader {
 public:
  explicit MarkerReader(const QByteArray& bytes) : m_bytes(bytes) {}

  // A failure counts as the end too, so the member loop stops after the first item that was cut
  // short.
  bool atEnd() const { return m_failed || m_pos >= m_bytes.size(); }

  bool readInt(quint32* value) {
    if (m_failed || m_bytes.size() - m_pos < 4) return fail();
    *value = qFromBigEndian<quint32>(m_bytes.constData() + m_pos);
    m_pos += 4;
    return true;
  }

  // A 32-bit byte length, then UTF-16 code units, big-endian; FF FF FF FF is a null string.
  bool readString(QString* out) {
    quint32 length = 0;
    if (!readInt(&length)) return false;
    if (length == 0xFFFFFFFFu) {
      *out = QString();
      return true;
    }
    // The length counts bytes, so an odd one cannot hold whole UTF-16 units. With 10 bytes left, a
    // length of 6 gives 3 units, while 12 fails before any text is allocated.
    if (length % 2 != 0 || length > quint32(m_bytes.size() - m_pos)) return fail();
    const int units = int(length / 2);
    QString text(units, Qt::Uninitialized);
    const uchar* data = reinterpret_cast<const uchar*>(m_bytes.constData() + m_pos);
    for (int i = 0; i < units; ++i) text[i] = QChar(qFromBigEndian<quint16>(data + 2 * i));
    // Null and empty strings are written differently, so a length of 0 has to come back as an
    // empty string that is not null.
    if (units == 0) text = QLatin1String("");
    m_pos += int(length);
    *out = text;
    return true;
  }

 private:
  bool fail() {
    m_failed = true;
    return false;
  }

  const QByteArray& m_bytes;
  int m_pos = 0;
  bool m_failed = false;
};

}  // namespace

SharedFolder::SharedFolder(QString id, const QString& localPath, const QString& remotePath, const QString& owner,
                           const QStringList& members)
    : mValid(true), mId(std::move(id)), mRemotePath(remotePath), mLocalPath(localPath), mOwner(owner), mMembers(members) {}

SharedFolder::SharedFolder(const QSqlRecord& row) : mValid(true) {
  auto read = [&row](const char* name, QString* into) {
    const int column = row.indexOf(QLatin1String(name));
    if (column < 0) return;
    const QVariant value = row.value(column);
    if (value.isValid()) *into = value.toString();
  };
  read("mwc_remotepath", &mRemotePath);
  read("mwc_localpath", &mLocalPath);
  read("mwc_owner", &mOwner);
  QString members;
  read("mwc_members", &members);
  // membersToString puts ";" before each name, so ";a;b" splits into an empty part, "a" and "b";
  // skipping empty parts drops the first.
  mMembers = members.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  read("mwc_shareid", &mId);
}

SharedFolder::SharedFolder(const QByteArray& bytes) : mValid(true) {
  MarkerReader in(bytes);
  // Same order as toFile. The chain stops at the first bad item: bytes that break off inside the
  // local path still give id and remote path, and the rest stays empty.
  if (!in.readString(&mId) || !in.readString(&mRemotePath) || !in.readString(&mLocalPath) || !in.readString(&mOwner))
    return;
  quint32 count = 0;
  if (!in.readInt(&count)) return;
  // The count only bounds the loop; the data decides how many members there really are.
  for (qint32 i = 0; i < qint32(count) && !in.atEnd(); ++i) {
    QString member;
    if (!in.readString(&member)) break;
    mMembers.append(member);
  }
}

bool is_share_marker(const QString& path) {
  // The slash in the second test keeps out names that merely end alike, such as
  // "/S/my.molvocloud"; the first test covers a bare file name.
  return path == QLatin1String(".molvocloud") || path.endsWith(QLatin1String("/.molvocloud"));
}

bool SharedFolder::addMember(const QString& user) {
  if (mMembers.contains(user)) return false;
  mMembers.append(user);
  return true;
}

bool SharedFolder::removeMember(const QString& user) { return mMembers.removeAll(user) > 0; }

QString SharedFolder::membersToString() const {
  QString text;
  for (const QString& m : mMembers) text += QLatin1Char(';') + m;
  return text;
}

QString SharedFolder::folderName() const { return mLocalPath.section(QLatin1Char('/'), -1); }

MolvoCommon::PathInfo SharedFolder::folderInfo() const { return MolvoCommon::PathInfo(mLocalPath, folderName()); }

QString SharedFolder::toString() const {
  return QStringLiteral("%1 - %2 - %3 - %4 - %5").arg(mLocalPath, mRemotePath, mOwner, membersToString(), mId);
}

QByteArray SharedFolder::toFile() const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The cast fixes the count at 32 bits, the four bytes readInt takes for it.
  out << mId << mRemotePath << mLocalPath << mOwner << qint32(mMembers.size());
  for (const QString& m : mMembers) out << m;
  return bytes;
}

bool SharedFolder::moveTo(const QString& newLocal, const QString& newRemote) {
  mLocalPath = newLocal;
  mRemotePath = newRemote;
  return true;
}

void SharedFolder::update(const SharedFolder& other) {
  mId = other.mId;
  mRemotePath = other.mRemotePath;
  mLocalPath = other.mLocalPath;
  mMembers = other.mMembers;
  mValid = other.mValid;
}

bool SharedFolder::needsUpdate(const SharedFolder& other) const {
  return mMembers != other.mMembers || mId != other.mId || mLocalPath != other.mLocalPath ||
         mRemotePath != other.mRemotePath;
}

bool SharedFolder::ShouldDelete(const QHash<QString, QString>& extra) const {
  // A missing key yields an empty string, which differs from "false", so the answer is true;
  // "False" matches in spite of its capital and gives false.
  return extra.value(QStringLiteral("deleteOnUnshare")).compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

}  // namespace MSync
