/*
 * Builds a listing of folders and files from XML that arrives in pieces. parseData() feeds each
 * piece to m_xml and walks the tokens: folder attributes and path text gather until flushPath()
 * makes a folder record of them, while the content of a file element goes to m_fileBuffer until
 * takeFile() can parse it whole. State lives in members, so a piece may end anywhere. Files are
 * placed under the folder flushed last, so a folder's path has to come before its files.
 */
#include "protocol/types/modelist.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

QString ModeListFolder::toString() const {
  return QStringLiteral("name[%1] type[%2] path[%3]").arg(name, type, path);
}

void ModeListResult::addFile(const File& file) {
  files.append(file);
  // A deleted file is kept in `files` as well, but its number and bytes go to the deleted counter
  // alone.
  Count& count = file.deleted ? deletedFileCount : fileCount;
  count.files += 1;
  count.bytes += file.currentRevision().size;
}

void ModeListResult::addFolder(const ModeListFolder& folder) {
  folders.append(folder);
  if (folder.deleted) {
    ++deletedFolderCount;
  } else {
    ++folderCount;
  }
}

void ModeListResult::setExpected(Count files, int folders) {
  expectedFileCount = files;
  expectedFolderCount = folders;
}

QString ModeListResult::toString() const {
  return QStringLiteral("Files: %1 Folders: %2").arg(fileCount.toString()).arg(folderCount);
}

ModeListParser::ModeListParser() : m_result(std::make_shared<ModeListResult>()) {}

void ModeListParser::setUsername(const QString& userName) { m_userName = userName; }

void ModeListParser::addPathFixers(const QList<PathFixer>& fixers) { m_pathFixers.append(fixers); }

void ModeListParser::parseData(const QByteArray& bytes) {
  m_xml.addData(bytes);
  QXmlStreamReader& reader = m_xml.reader();
  while (m_xml.next()) {
    if (m_fileBuffer.active()) {
      // While a file is being buffered, its tokens must not reach the switch below, where a nested
      // start tag would overwrite m_currentElement.
      if (m_fileBuffer.add(reader)) {
        takeFile();
      } else if (m_fileBuffer.overflowed()) {
        m_xml.fail(XmlElementBuffer::overflowReason());
      }
      continue;
    }
    switch (reader.tokenType()) {
      case QXmlStreamReader::StartElement:
        // Any tag ends the path text, so it is flushed before m_folderName can change to that of
        // the next folder.
        flushPath();
        m_currentElement = reader.name().toString();
        if (m_currentElement == QLatin1String("folder")) {
          const QXmlStreamAttributes attributes = reader.attributes();
          m_folderName = attributes.value(QLatin1String("name")).toString();
          m_folderDeleted = XmlRead::deletedAttribute(attributes, false);
        } else if (m_currentElement == QLatin1String("file")) {
          m_fileBuffer.begin(reader);
        }
        break;
      case QXmlStreamReader::EndElement:
        flushPath();
        m_currentElement.clear();
        break;
      case QXmlStreamReader::Characters:
        if (m_currentElement == QLatin1String("path")) {
          m_pathText += reader.text();
          m_pathTextSeen = true;
        }
        break;
      default:
        break;
    }
  }
}

// The text of a "path" element may arrive in several pieces; the folder is added once its
// text is whole.
void ModeListParser::flushPath() {
  if (!m_pathTextSeen) {
    return;
  }
  // Path text "/root" in folder "docs" gives "/root/docs". The member keeps this value, after the
  // fixers, for the files that follow.
  m_folderPath = m_pathText + QLatin1Char('/') + m_folderName;
  m_pathText.clear();
  m_pathTextSeen = false;
  for (const PathFixer& fixer : m_pathFixers) {
    if (fixer) {
      fixer(m_folderPath, m_userName);
    }
  }
  ModeListFolder folder;
  folder.name = m_folderName;
  folder.path = m_folderPath;
  folder.deleted = m_folderDeleted;
  folder.type = m_folderType;
  m_result->addFolder(folder);
  m_xml.countRecord();
}

void ModeListParser::takeFile() {
  const QByteArray element = m_fileBuffer.take();
  QXmlStreamReader reader(element);
  // Counted before the state is known, so files left out of the result still use up the record
  // limit.
  m_xml.countRecord();
  File file(reader);
  file.abspath = m_folderPath + QLatin1Char('/') + file.name;
  if (file.currentRevision().state == QLatin1String("COMPLETED")) {
    m_result->addFile(file);
  }
}

void ModeListParser::setExpected(Count files, int folders) { m_result->setExpected(files, folders); }

bool ModeListParser::resultIsValid() const {
  // Deleted entries count towards both totals, files that are not COMPLETED do not, and the
  // expected bytes are not compared.
  return hasError().type() == Error::NoError && m_result->files.size() == m_result->expectedFileCount.files &&
         m_result->folders.size() == m_result->expectedFolderCount;
}

Error ModeListParser::hasError() const { return m_xml.error(); }

}  // namespace Mftp
