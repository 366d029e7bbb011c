#include "protocol/types/modeliststream.h"

#include <QDateTime>

namespace Mftp {

namespace {

quint32 secondsSinceEpoch(const QString& text) {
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
        if (!m_elementStack.isEmpty()) {
          m_text += reader.text();
          m_textSeen = true;
        }
        break;
      default:
        break;
    }
  }
}

void ModeListStreamParser::startElement(const QStringRef& name) {
  // Text of the enclosing element that stood before this child is complete now.
  if (m_textSeen && !m_elementStack.isEmpty()) {
    applyText(m_elementStack.last(), m_text);
  }
  m_text.clear();
  m_textSeen = false;
  m_elementStack.append(name.toString());
  if (name == QLatin1String("file")) {
    m_inFile = true;
    m_file = ModeListFile();
    m_folder.clear();
    m_fileName.clear();
    m_hasFileName = false;
  } else if (name == QLatin1String("stats")) {
    m_inStats = true;
  }
}

void ModeListStreamParser::endElement() {
  if (m_elementStack.isEmpty()) {
    return;
  }
  if (m_textSeen) {
    applyText(m_elementStack.last(), m_text);
  }
  m_text.clear();
  m_textSeen = false;
  if (m_elementStack.last() == QLatin1String("file") && m_inFile) {
    m_file.path = m_hasFileName ? m_folder + QLatin1Char('/') + m_fileName : m_folder;
    m_result->files.append(m_file);
    m_result->fileCount.files += 1;
    if (m_file.size > 0) {
      m_result->fileCount.bytes += m_file.size;
    }
    m_inFile = false;
  }
  m_elementStack.removeLast();
}

void ModeListStreamParser::addFolder(const QString& path) {
  if (m_result->folders.insert(path).second) {
    ++m_result->folderCount;
  }
}

void ModeListStreamParser::applyText(const QString& top, const QString& text) {
  if (top == QLatin1String("path")) {
    if (m_inFile) {
      m_folder = text;
    }
    addFolder(text);
    return;
  }
  if (m_inFile) {
    if (top == QLatin1String("filename")) {
      m_fileName = text;
      m_hasFileName = true;
    } else if (top == QLatin1String("cr")) {
      m_file.revision = qint32(text.toLongLong());
    } else if (top == QLatin1String("size")) {
      m_file.size = text.toLongLong();
    } else if (top == QLatin1String("md5")) {
      m_file.md5 = text;
    } else if (top == QLatin1String("created")) {
      m_file.created = secondsSinceEpoch(text);
    } else if (top == QLatin1String("modified")) {
      m_file.modified = secondsSinceEpoch(text);
    }
  }
  if (m_inStats) {
    if (top == QLatin1String("files")) {
      m_result->expectedFileCount = Count(qint32(text.toLongLong()), 0);
    } else if (top == QLatin1String("folders")) {
      m_result->expectedFolderCount = text.toInt();
    }
  }
}

Error ModeListStreamParser::hasError() const { return m_xml.error(); }

}  // namespace Mftp
