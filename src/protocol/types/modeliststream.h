#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <set>

#include "common/count.h"
#include "common/error.h"
#include "protocol/types/incrementalxml.h"
#include "protocol/types/pathfix.h"

namespace Mftp {

// One file of a streamed listing.
class ModeListFile {
 public:
  // Stands for a time the reply did not give or that could not be read.
  static constexpr quint32 UnknownTime = 4294967295u;

  QString toString() const;

  // path + "/" + filename, below the user's root.
  QString path;
  QString md5;
  qint64 size = -1;
  qint32 revision = -1;
  quint32 modified = UnknownTime;
  quint32 created = UnknownTime;
};

class ModeListStreamResult {
 public:
  QVector<ModeListFile> files;
  // Every distinct folder path, in code-unit order.
  std::set<QString> folders;
  // Files read and the sum of the sizes they gave (a file without a size adds no bytes).
  Count fileCount;
  qint32 folderCount = 0;
  Count expectedFileCount;
  qint32 expectedFolderCount = 0;
};

// Reads a streamed listing ("mode" = "liststream") while it downloads. Every field of a file
// is taken fresh for that file, and elements or texts cut between pieces are completed by
// the next piece, so the result does not depend on how the reply was chunked.
class ModeListStreamParser {
 public:
  ModeListStreamParser();

  void parseData(const QByteArray& bytes);
  // After the last piece: NoError, or an XmlError when the reply was damaged or cut short.
  Error hasError() const;
  // Nothing more will be read: a reply in pieces can be ended.
  bool failed() const { return m_xml.failed(); }
  // It failed because the listing passed what one listing may hold (see IncrementalXml).
  bool overLimit() const { return m_xml.overLimit(); }
  std::shared_ptr<ModeListStreamResult> result() const { return m_result; }

  // When set, each file goes here as soon as it is read and result()->files stays empty (the
  // counts still grow): a reader that takes the files in as they come keeps no parsed copy of
  // the whole listing.
  std::function<void(const ModeListFile&)> fileSink;
  // Set by the listing task; the paths of this listing are kept as the service sent them.
  QList<PathFixer> pathFixers;
  QString userName;

 private:
  // The element names this reader acts on; every other name is Other. The names whose text
  // is read come after Stats.
  enum class Tag : quint8 {
    Other,
    File,
    Stats,
    Path,
    Filename,
    Cr,
    Size,
    Md5,
    Created,
    Modified,
    Files,
    Folders
  };
  static Tag tagOf(const QStringRef& name);

  void startElement(const QStringRef& name);
  void endElement();
  void applyText(Tag top, const QString& text);
  void addFolder(const QString& path);

  IncrementalXml m_xml;
  std::shared_ptr<ModeListStreamResult> m_result;
  // The file being read.
  QString m_folder;
  QString m_fileName;
  bool m_hasFileName = false;
  ModeListFile m_file;
  QVector<Tag> m_elementStack;
  QString m_text;
  bool m_textSeen = false;
  bool m_inFile = false;
  bool m_inStats = false;
};

}  // namespace Mftp
