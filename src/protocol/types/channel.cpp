/*
 * Turns the update check's XML into a Channel in one pass over the reader. The outer loop keeps
 * flags for the platform and entry elements it is inside; once a platform and an entry flag are
 * both set, Data takes over the same reader, fills itself and stops on the entry's end tag. An
 * entry the reply leaves out keeps its defaults, so a size of -1 still shows that it was absent.
 */
#include "protocol/types/channel.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

Channel::Data::Data(QXmlStreamReader& reader) {
  QString text;
  while (!reader.atEnd() && !reader.hasError()) {
    if (isEnd(reader, QLatin1String("bin")) || isEnd(reader, QLatin1String("script"))) {
      break;
    }
    if (reader.isStartElement()) {
      const QStringRef tag = reader.name();
      QString* target = tag == QLatin1String("url")    ? &url
                        : tag == QLatin1String("md5")  ? &md5
                        : tag == QLatin1String("name") ? &name
                                                       : nullptr;
      if (target) {
        *target = elementText(reader, &text) ? text : QString();
        continue;
      }
      if (tag == QLatin1String("size")) {
        // Unreadable or non-numeric text gives 0, not -1, so listed() still counts the entry as
        // given.
        size = elementText(reader, &text) ? text.toLongLong() : 0;
        continue;
      }
    }
    reader.readNext();
  }
}

Channel::Channel(QXmlStreamReader& reader) {
  bool inPc = false, inMac = false, inLinux = false, inBin = false, inScript = false;
  QString text;
  while (!reader.atEnd()) {
    bool advance = true;
    if (reader.isEndElement()) {
      const QStringRef tag = reader.name();
      if (tag == QLatin1String("pc")) inPc = false;
      if (tag == QLatin1String("mac")) inMac = false;
      if (tag == QLatin1String("linux")) inLinux = false;
      if (tag == QLatin1String("bin")) inBin = false;
      if (tag == QLatin1String("script")) inScript = false;
    } else if (reader.isStartElement()) {
      const QStringRef tag = reader.name();
      if (tag == QLatin1String("pc")) {
        inPc = true;
      } else if (tag == QLatin1String("mac")) {
        inMac = true;
      } else if (tag == QLatin1String("linux")) {
        inLinux = true;
      } else if (tag == QLatin1String("bin")) {
        inBin = true;
      } else if (tag == QLatin1String("script")) {
        inScript = true;
      } else if (tag == QLatin1String("version")) {
        version = elementText(reader, &text) ? text : QString();
        advance = false;
      }
      if (advance) {
        if (inPc && inBin) {
          pcBin = Data(reader);
          // Data stopped on the "bin" end tag and the readNext() below passes it, so the end-tag
          // branch never clears this flag. Left set, a following "script" in "pc" would be read
          // into pcBin.
          inBin = false;
        } else if (inPc && inScript) {
          pcScript = Data(reader);
          inScript = false;
        } else if (inMac && inScript) {
          macScript = Data(reader);
          inScript = false;
        } else if (inMac && inBin) {
          macBin = Data(reader);
          inBin = false;
        } else if (inLinux && inScript) {
          linuxScript = Data(reader);
          inScript = false;
        } else if (inLinux && inBin) {
          linuxBin = Data(reader);
          inBin = false;
        }
      }
    }
    if (advance) {
      reader.readNext();
    }
  }
}

QString Channel::toString() const {
  // Each arg() fills the lowest marker left, so the calls must keep the order md5, size, url for
  // each platform.
  return QStringLiteral("\nWin: [ %1 : %2 ] %3 \nMac: [ %4 : %5 ] %6 \nLinux: [ %7 : %8 ] %9")
      .arg(pcBin.md5)
      .arg(pcBin.size)
      .arg(pcBin.url)
      .arg(macBin.md5)
      .arg(macBin.size)
      .arg(macBin.url)
      .arg(linuxBin.md5)
      .arg(linuxBin.size)
      .arg(linuxBin.url);
}

}  // namespace Mftp
