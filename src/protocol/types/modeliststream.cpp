/*
 * Reads a listing of files, folders and announced totals from XML pieces, keeping its state in
 * members between calls. parseData() passes tags to startElement() and endElement(), which keep a
 * stack of open elements, and gathers text for the innermost one. When a tag completes that text,
 * applyText() stores it in the current file, the folder set or the expected totals, depending on
 * the element. A file is finished at its end tag, where it goes to fileSink or the result and is
 * charged to the limits of m_xml. Times become seconds since 1970 in UTC, with UnknownTime for
 * what does not fit.
 */
#include "protocol/types/modeliststream.h"

#include <QDateTime>

#include "protocol/types/xmlread.h"

namespace Mftp {

namespace {

using XmlRead::digits;

// The service writes "2020-01-02T03:04:05Z"; reading that form by hand saves most of the
// parse time of a large listing. Every other form goes through the full ISO 8601 reader.
qint64 quickUtcSeconds(const QString& text, bool* ok) {
  *ok = false;
  if (text.size() != 20 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-') ||
      text.at(10) != QLatin1Char('T') || text.at(13) != QLatin1Char(':') || text.at(16) != QLatin1Char(':') ||
      text.at(19) != QLatin1Char('Z')) {
    return 0;
  }
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
  const QDate date(year, month, day);
  // A negative number marks a field that could not be read; QTime::isValid() turns it down for the
  // time fields, as it does hour 24.
  if (year < 0 || month < 0 || day < 0 || !date.isValid() || !QTime::isValid(hour, minute, second)) {
    return 0;
  }
  *ok = true;
  // For "2020-01-02T03:04:05Z" this is 18263 days * 86400 + 11045 = 1577934245. The day difference
  // is 64-bit, so late years do not overflow.
  return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400 + hour * 3600 + minute * 60 + second;
}

quint32 secondsSinceEpoch(const QString& text) {
  bool quick = false;
  const qint64 quickSeconds = quickUtcSeconds(text, &quick);
  if (quick) {
    // Dates before 1970 and values from 4294967295 up become UnknownTime; the upper bound itself
    // is excluded because it is that marker.
    return quickSeconds >= 0 && quickSeconds < qint64(ModeListFile::UnknownTime) ? quint32(quickSeconds)
                                                                                 : ModeListFile::UnknownTime;
  }
  // Qt reads a text without a zone as local time here.
  const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
  if (!time.isValid()) {
    return ModeListFile::UnknownTime;
  }
  const qint64 seconds = time.toSecsSinceEpoch();
  if (seconds < 0 || seconds >= qint64(ModeListFile::UnknownTime)) {
    return ModeListFile::UnknownTime;
  }
  return quint32(seconds);
}

}  // namespace

QString ModeListFile::toString() const {
  return QStringLiteral("size[%1] rev[%2] md5[%3] mod[%4] cre[%5] path[%6]")
      .arg(size)
      .arg(revision)
      .arg(md5)
      .arg(modified)
      .arg(created)
      .arg(path);
}

ModeListStreamParser::ModeListStreamParser() : m_result(std::make_shared<ModeListStreamResult>()) {}

void ModeListStreamParser::parseData(const QByteArray& bytes) {
  m_xml.addData(bytes);
  QXmlStreamReader& reader = m_xml.reader();
  while (m_xml.next()) {
    switch (reader.tokenType()) {
      case QXmlStreamReader::StartElement:
        startElement(reader.name());
        break;
      case QXmlStreamReader::EndElement:
        endElement();
        break;
      case QXmlStreamReader::Characters:
        // Only the texts of the elements read below are kept; the white space between
        // elements is most of the other character data.
        if (!m_elementStack.isEmpty() && m_elementStack.last() > Tag::Stats) {
          m_text += reader.text();
          m_textSeen = true;
        }
        break;
      default:
        break;
    }
  }
}

ModeListStreamParser::Tag ModeListStreamParser::tagOf(const QStringRef& name) {
  static const struct {
    QLatin1String name;
    Tag tag;
  } known[] = {
      {QLatin1String("file"), Tag::File},
      {QLatin1String("stats"), Tag::Stats},
      {QLatin1String("path"), Tag::Path},
      {QLatin1String("filename"), Tag::Filename},
      {QLatin1String("cr"), Tag::Cr},
      {QLatin1String("size"), Tag::Size},
      {QLatin1String("md5"), Tag::Md5},
      {QLatin1String("created"), Tag::Created},
      {QLatin1String("modified"), Tag::Modified},
      {QLatin1String("files"), Tag::Files},
      {QLatin1String("folders"), Tag::Folders},
  };
  for (const auto& entry : known) {
    if (name == entry.name) return entry.tag;
  }
  return Tag::Other;
}

void ModeListStreamParser::startElement(const QStringRef& name) {
  // Text of the enclosing element that stood before this child is complete now.
  if (m_textSeen && !m_elementStack.isEmpty()) {
    applyText(m_elementStack.last(), m_text);
  }
  m_text.clear();
  m_textSeen = false;
  const Tag tag = tagOf(name);
  // Unknown names are pushed as Other too, so that each end tag removes its own entry.
  m_elementStack.append(tag);
  if (tag == Tag::File) {
    m_inFile = true;
    // Back to the defaults, so a file without a size or time does not inherit those of the file
    // before it.
    m_file = ModeListFile();
    m_folder.clear();
    m_fileName.clear();
    m_hasFileName = false;
  } else if (tag == Tag::Stats) {
    m_inStats = true;
  }
}

void ModeListStreamParser::endElement() {
  if (m_elementStack.isEmpty()) {
    return;
  }
  // An element without text is not applied: an empty size element leaves -1, and an empty filename
  // element leaves m_hasFileName false.
  if (m_textSeen) {
    applyText(m_elementStack.last(), m_text);
  }
  m_text.clear();
  m_textSeen = false;
  if (m_elementStack.last() == Tag::File && m_inFile) {
    // Joined only at the end tag, so path and filename may come in either order: "/a" and "b.txt"
    // give "/a/b.txt". Without a filename the path is the folder alone.
    m_file.path = m_hasFileName ? m_folder + QLatin1Char('/') + m_fileName : m_folder;
    // Texts put together or read in pieces keep room to grow; a listing keeps one of each per
    // file until it is taken in, so they are kept at their size.
    m_file.path.squeeze();
    m_file.md5.squeeze();
    if (fileSink)
      fileSink(m_file);
    else
      m_result->files.append(m_file);
    // The record as it is held: its entry and its two texts.
    m_xml.countRecord(IncrementalXml::RecordOverhead + 2 * (m_file.path.size() + m_file.md5.size()));
    m_result->fileCount.files += 1;
    // An unknown size is -1 and would lower the sum; the file itself is still counted.
    if (m_file.size > 0) {
      m_result->fileCount.bytes += m_file.size;
    }
    m_inFile = false;
  }
  m_elementStack.removeLast();
}

void ModeListStreamParser::addFolder(const QString& path) {
  // The set refuses a duplicate, so a thousand files in one folder add one folder and are charged
  // for it once. A path of 40 characters, two bytes each, is charged 270 + 80 = 350 bytes.
  if (m_result->folders.insert(path).second) {
    ++m_result->folderCount;
    m_xml.countRecord(IncrementalXml::RecordOverhead + 2 * path.size());
  }
}

void ModeListStreamParser::applyText(Tag top, const QString& text) {
  if (top == Tag::Path) {
    // A path inside a file names its folder; outside one it only adds to the folder set.
    if (m_inFile) {
      m_folder = text;
    }
    addFolder(text);
    return;
  }
  if (m_inFile) {
    if (top == Tag::Filename) {
      m_fileName = text;
      m_hasFileName = true;
    } else if (top == Tag::Cr) {
      m_file.revision = qint32(text.toLongLong());
    } else if (top == Tag::Size) {
      m_file.size = text.toLongLong();
    } else if (top == Tag::Md5) {
      m_file.md5 = text;
    } else if (top == Tag::Created) {
      m_file.created = secondsSinceEpoch(text);
    } else if (top == Tag::Modified) {
      m_file.modified = secondsSinceEpoch(text);
    }
  }
  if (m_inStats) {
    if (top == Tag::Files) {
      // The expected byte total is left at 0, and a number that cannot be read counts as 0.
      m_result->expectedFileCount = Count(qint32(text.toLongLong()), 0);
    } else if (top == Tag::Folders) {
      m_result->expectedFolderCount = text.toInt();
    }
  }
}

Error ModeListStreamParser::hasError() const { return m_xml.error(); }

}  // namespace Mftp
