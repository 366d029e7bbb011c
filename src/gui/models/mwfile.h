#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

class QXmlStreamReader;

// Reading the service's records is bounded: a text longer than this is cut, and an element
// nested deeper than kMaxXmlDepth below the record ends it as damaged.
namespace MWXml {
constexpr int kMaxText = 4096;
constexpr int kMaxXmlDepth = 32;
// A name the tree can hold: not empty, not "." or "..", without "/" and NUL.
bool acceptableName(const QString& name);

// The text of the element the reader is on, as readElementText(SkipChildElements) reads it,
// cut at kMaxText; the reader ends on the element's end tag. It is gathered in place, so that
// text that is only looked at (numbers, a value the last record had too) costs no string.
class ElementText {
 public:
  explicit ElementText(QXmlStreamReader* reader);
  QStringView view() const { return QStringView(m_text.constData(), m_text.size()); }
  QString toString() const { return view().toString(); }
  // The text, sharing `last` when it is the same (a listing repeats its folder path in every
  // record); `last` becomes the text.
  QString shared(QString& last) const;
  // The same for the text without white space around it.
  QString trimmedShared(QString& last) const;
  // The whole number the text holds, with white space around it: what QString::toLongLong
  // reads of the trimmed text; false where that fails.
  bool toInt64(qint64* out) const;

 private:
  QVarLengthArray<QChar, 256> m_text;
};
}  // namespace MWXml

// One stored version of a remote file.
struct MWFileRevision {
  int number = 0;
  QString state;  // "COMPLETED", "INCOMPLETE", "UPLOADING", ...
  qint64 size = -1;
  QString md5;
  qint64 created = 0;   // seconds since the epoch, 0 when not given
  qint64 modified = 0;
  QString mime;
  bool current = false;  // the file's current revision (or its latest, while uploading)
};

// A remote file record as the file service answers it: <file name="..." uuid="..."> with the
// child elements path, abspath, publicSharePath or publicURI, and its revisions (the current
// or latest one, and a list of all when asked for). Used for listings and search results.
class MWFile {
 public:
  MWFile() = default;
  // Reads the file element at the reader's position (or the first one it meets). A record that
  // is not a file, broken XML, or a name the tree cannot hold leaves valid false.
  explicit MWFile(QXmlStreamReader* reader);

  QString name;
  QString uuid;
  QString path;     // the folder holding the file
  QString abspath;  // the file itself
  QString publicSharePath;
  QString publicURI;
  bool shared = false;  // it has a public share link
  bool deleted = false;
  qint64 size = -1;     // of the current revision
  QString md5;
  QString state;        // of the current revision
  qint64 created = 0;
  qint64 modified = 0;
  QList<MWFileRevision> revisions;
  bool valid = false;

  bool isIncomplete() const { return state == QLatin1String("INCOMPLETE"); }
  // The public link, whichever element gave it.
  QString publicLink() const { return publicURI.isEmpty() ? publicSharePath : publicURI; }

 private:
  void readRevision(QXmlStreamReader* reader, int depth);
};

Q_DECLARE_METATYPE(MWFile*)
