#pragma once

#include <QFile>
#include <QString>

// Whether a name as the disk holds it (`bytes`, decoded to `decoded` by QFile::decodeName) is
// UTF-8 text. A name copied from an old disk or archive may be in another encoding: decoded, each
// byte that is not UTF-8 reads as U+FFFD, and the text then names nothing on the disk (encoded
// again it is other bytes) and is nothing the account could hold. A name that holds U+FFFD as
// its own character is text like any other.
inline bool isTextName(const char* bytes, const QString& decoded) {
  return !decoded.contains(QChar(QChar::ReplacementCharacter)) || QFile::encodeName(decoded) == bytes;
}
