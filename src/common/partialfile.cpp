#include "common/partialfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTextBoundaryFinder>

namespace PartialFile {

namespace {
// Six bytes of the name's SHA-1: two long names of one folder sharing their first bytes get
// the same partial only by a chance too small to matter.
constexpr int HashBytes = 6;
const QLatin1Char HashMark('~');

bool isContinuationByte(char c) { return (uchar(c) & 0xC0) == 0x80; }
}  // namespace

const QString& suffix() {
  static const QString s = QStringLiteral(".molvoclouddownload");
  return s;
}

QString nameFor(const QString& finalName) {
  const QByteArray encoded = QFile::encodeName(finalName);
  const QByteArray suffixBytes = QFile::encodeName(suffix());
  if (encoded.size() + suffixBytes.size() <= NameLimit) return finalName + suffix();

  const QString hash = QString::fromLatin1(
      QCryptographicHash::hash(encoded, QCryptographicHash::Sha1).left(HashBytes).toHex());
  const int room = NameLimit - suffixBytes.size() - 1 - hash.size();
  // The byte cut goes back to the start of a UTF-8 sequence, then to the start of a user-visible
  // character, so an accent is never parted from its letter.
  int cut = room;
  while (cut > 0 && isContinuationByte(encoded.at(cut))) --cut;
  QString kept = QFile::decodeName(encoded.left(cut));
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, finalName);
  if (kept.size() <= finalName.size() && finalName.startsWith(kept)) {
    graphemes.setPosition(kept.size());
    if (!graphemes.isAtBoundary() && graphemes.toPreviousBoundary() > 0) kept.truncate(graphemes.position());
  }
  return kept + HashMark + hash + suffix();
}

QString pathFor(const QString& finalPath) {
  const int slash = finalPath.lastIndexOf(QLatin1Char('/'));
  return finalPath.left(slash + 1) + nameFor(finalPath.mid(slash + 1));
}

bool isPartial(const QString& path) { return path.endsWith(suffix()); }

}  // namespace PartialFile
