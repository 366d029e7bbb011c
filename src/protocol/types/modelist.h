#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <memory>

#include "common/count.h"
#include "common/error.h"
#include "protocol/types/file.h"
#include "protocol/types/incrementalxml.h"
#include "protocol/types/pathfix.h"
#include "protocol/types/xmlelementbuffer.h"

namespace Mftp {

// One folder of a change listing.
class ModeListFolder {
 public:
  QString toString() const;

  QString name;
  // The folder's full remote path, after the path fixers.
  QString path;
  bool deleted = false;
  QString type;
};

// A change listing: every folder of the listed tree and every file whose current revision is
// complete. The counters always agree with the two sequences.
class ModeListResult {
 public:
  void addFile(const File& file);
  void addFolder(const ModeListFolder& folder);
  void setExpected(Count files, int folders);
  // "Files: <count> Folders: <n>".
  QString toString() const;

  QVector<File> files;
  QVector<ModeListFolder> folders;
  Count fileCount;
  qint32 folderCount = 0;
  Count deletedFileCount;
  qint32 deletedFolderCount = 0;
  Count expectedFileCount;
  qint32 expectedFolderCount = 0;
};

// Reads a change listing ("mode" = "list") piece by piece as the reply arrives. Feed every
// piece in arrival order; the records do not depend on where the pieces were cut.
class ModeListParser {
 public:
  ModeListParser();

  void setUsername(const QString& userName);
  void addPathFixers(const QList<PathFixer>& fixers);
  void parseData(const QByteArray& bytes);
  void setExpected(Count files, int folders);
  // The announced totals match what was read, and the reply was a whole, well-formed document.
  bool resultIsValid() const;
  // After the last piece: NoError, or an XmlError when the reply was damaged or cut short.
  Error hasError() const;
  // Nothing more will be read: a reply in pieces can be ended.
  bool failed() const { return m_xml.failed(); }
  std::shared_ptr<ModeListResult> result() const { return m_result; }

 private:
  void flushPath();
  void takeFile();

  QString m_currentElement;
  QList<PathFixer> m_pathFixers;
  IncrementalXml m_xml;
  std::shared_ptr<ModeListResult> m_result;
  QString m_folderName;
  QString m_folderPath;
  bool m_folderDeleted = false;
  QString m_folderType;
  QString m_userName;
  QString m_pathText;
  bool m_pathTextSeen = false;
  XmlElementBuffer m_fileBuffer;
};

}  // namespace Mftp
