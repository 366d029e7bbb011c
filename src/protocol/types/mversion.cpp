/*
 * Holds a version as four numbers together with the update files for two platforms, read from text
 * or from XML. Version text goes through parse(), whether it comes from a caller or from a
 * "number" element. The comparisons rest on compare(), which looks at the numbers and ignores the
 * files. Numbers that were not filled in stay at -1, and isValid() goes by that.
 */
#include "protocol/types/mversion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

#include "protocol/types/xmlread.h"

// glibc's <sys/sysmacros.h> may define these as macros.
#undef major
#undef minor

namespace Mftp {

using namespace XmlRead;

QString MVersionFile::toString() const {
  return QStringLiteral("Path : %1 Checksum : %2").arg(path, checksum);
}

QString MVersionData::toString() const {
  return QStringLiteral("Files :\nBinaryFile %1 \nScriptFile : %2")
      .arg(binFile.toString(), scriptFile.toString());
}

MVersion::MVersion(int major, int minor, int patch, int build)
    : major(major), minor(minor), patch(patch), build(build) {}

// Text with fewer than three parts leaves the numbers at -1, so the version is invalid; nothing is
// logged, unlike in setVersion().
MVersion::MVersion(const QString& text) { parse(text); }

bool MVersion::parse(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() < 3) {
    return false;
  }
  // toInt() turns a part that is not a number into 0, so "1.x.3" becomes 1.0.3.1. The fourth part
  // is read when there are exactly four; otherwise build is 1, so "1.2.3" becomes 1.2.3.1.
  major = parts.at(0).toInt();
  minor = parts.at(1).toInt();
  patch = parts.at(2).toInt();
  build = parts.size() == 4 ? parts.at(3).toInt() : 1;
  return true;
}

void MVersion::setVersion(const QString& text) {
  if (!parse(text)) {
    qDebug().noquote() << QStringLiteral("Invalid version string for MVersion::setVersion \"%1\"").arg(text);
  }
}

MVersion MVersion::appVersion() { return MVersion(QCoreApplication::applicationVersion()); }

MVersion::MVersion(QXmlStreamReader& reader) {
  QString bin, binmd5, script, scriptmd5;
  QString text;
  // False when elementText() has already moved the reader on to a token that still needs handling.
  bool advance = true;
  while (!reader.atEnd()) {
    if (advance) {
      reader.readNext();
    }
    advance = true;
    if (reader.isStartElement()) {
      // tag refers to the reader's own storage, which reading on invalidates, so the comparisons
      // come before elementText() is called.
      const QStringRef tag = reader.name();
      QString* target = nullptr;
      if (tag == QLatin1String("pc") || tag == QLatin1String("mac")) {
        // Each platform names its own files; nothing carries over from the other one.
        bin.clear();
        binmd5.clear();
        script.clear();
        scriptmd5.clear();
      } else if (tag == QLatin1String("number")) {
        if (elementText(reader, &text)) setVersion(text);
        advance = false;
      } else if (tag == QLatin1String("script")) {
        target = &script;
      } else if (tag == QLatin1String("bin")) {
        target = &bin;
      } else if (tag == QLatin1String("scriptmd5")) {
        target = &scriptmd5;
      } else if (tag == QLatin1String("binmd5")) {
        target = &binmd5;
      }
      if (target) {
        if (elementText(reader, &text)) *target = text;
        advance = false;
      }
    } else if (reader.isEndElement()) {
      // Gathered at every end tag but kept only at the end of "pc" or "mac", when the values
      // inside that element have been read.
      MVersionData files;
      files.binFile.path = bin;
      files.binFile.checksum = binmd5;
      files.scriptFile.path = script;
      files.scriptFile.checksum = scriptmd5;
      if (reader.name() == QLatin1String("pc")) {
        pc = files;
      } else if (reader.name() == QLatin1String("mac")) {
        mac = files;
      }
    }
  }
}

bool MVersion::isValid() const { return major != -1 && minor != -1 && patch != -1 && build != -1; }

int MVersion::compare(const MVersion& other) const {
  const int mine[] = {major, minor, patch, build};
  const int theirs[] = {other.major, other.minor, other.patch, other.build};
  for (int i = 0; i < 4; ++i) {
    if (mine[i] != theirs[i]) {
      return mine[i] < theirs[i] ? -1 : 1;
    }
  }
  return 0;
}

bool MVersion::isNewerThen(const MVersion& other) const { return compare(other) == 1; }

bool MVersion::operator==(const MVersion& other) const { return compare(other) == 0; }

QString MVersion::toString() const {
  return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(build);
}

}  // namespace Mftp
