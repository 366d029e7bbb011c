/*
 * Parses a change log incrementally: addData feeds the XML stream and parse consumes whatever
 * tokens are ready, keeping its position in member fields between calls. Character data collects
 * in `text` and is given to apply when the element closes, and apply hands a file to the callback
 * at its md5. Once failed or complete, the reader ignores further input.
 */
#include "download/parser/changelogreader.h"

namespace MDownload {

void ChangeLogReader::addData(const QByteArray& bytes) {
  if (m_failed || m_complete) return;
  stream.addData(bytes);
  parse();
}

void ChangeLogReader::finish() {
  // After a complete document this does nothing, so a caller may call it at the end of any answer.
  if (m_failed || m_complete) return;
  m_failed = true;
  m_error = QStringLiteral("The change log ended early");
}

// The first non-empty value of a field wins. The md5 closes the record: fields following it within
// the same file element are ignored, because inFile is already false.
void ChangeLogReader::apply(const QString& text) {
  if (element == QLatin1String("path")) {
    if (file.path.isEmpty()) file.path = text;
  } else if (element == QLatin1String("modified")) {
    if (file.modified.isEmpty()) file.modified = text;
  } else if (element == QLatin1String("created")) {
    if (file.created.isEmpty()) file.created = text;
  } else if (element == QLatin1String("size")) {
    if (file.size.isEmpty()) file.size = text;
  } else if (element == QLatin1String("number")) {
    if (file.number.isEmpty()) file.number = text;
  } else if (element == QLatin1String("state")) {
    if (file.state.isEmpty()) file.state = text;
  } else if (element == QLatin1String("md5")) {
    file.md5 = text;
    inFile = false;
    if (onFile) onFile(file);
    file = ChangeLogFile();
  }
}

void ChangeLogReader::parse() {
  while (!stream.atEnd()) {
    const QXmlStreamReader::TokenType token = stream.readNext();
    switch (token) {
      case QXmlStreamReader::StartElement: {
        ++depth;
        const QString name = stream.name().toString();
        // skipDepth counts open elements inside a skipped one: "mime" sets 1, a child raises it to
        // 2, and the two end tags bring it back to 0. depth still counts them all, so the root's
        // end is recognised.
        if (skipDepth > 0) {
          ++skipDepth;
          break;
        }
        if (depth == 1) {
          if (name != QLatin1String("changelog")) {
            m_failed = true;
            m_error = QStringLiteral("Not a change log");
            return;
          }
          m_wantRoot = true;
          break;
        }
        if (m_wantRoot) {
          // The first child names the folder; its text follows.
          m_wantRoot = false;
          element = QStringLiteral("#root");
          text.clear();
          break;
        }
        if (name == QLatin1String("file")) {
          inFile = true;
          file = ChangeLogFile();
          file.name = stream.attributes().value(QLatin1String("name")).toString();
          // Any non-empty value of the attribute marks the file as deleted, whatever the value
          // says.
          file.deleted = !stream.attributes().value(QLatin1String("deleted")).isEmpty();
          element.clear();
        } else if (name == QLatin1String("mime") || name == QLatin1String("updated")) {
          skipDepth = 1;
        } else {
          element = name;
          text.clear();
        }
        break;
      }
      case QXmlStreamReader::EndElement:
        --depth;
        if (skipDepth > 0) {
          --skipDepth;
          break;
        }
        // Text may arrive in pieces; a field is complete at its end tag.
        if (element == QLatin1String("#root")) {
          m_root = text.trimmed();
          m_hasRoot = true;
        } else if (inFile && !element.isEmpty() && stream.name() == element) {
          apply(text.trimmed());
        }
        text.clear();
        if (stream.name() == QLatin1String("file")) {
          // A file without an md5 is never taken.
          inFile = false;
          file = ChangeLogFile();
        }
        element.clear();
        if (depth == 0) {
          // The answer is whole once its root closes; what may trail it is not read, however
          // the bytes were cut into pieces.
          m_complete = true;
          return;
        }
        break;
      case QXmlStreamReader::Characters:
        if (skipDepth > 0 || element.isEmpty()) break;
        // The length is tested before appending, so a text can pass the limit by its last piece.
        if (text.size() < MaxFieldLength) text += stream.text();
        break;
      case QXmlStreamReader::Invalid:
        // Running out of bytes is not a failure here: the stream resumes from this point after the
        // next addData.
        if (stream.error() == QXmlStreamReader::PrematureEndOfDocumentError) return;  // wait for more
        m_failed = true;
        m_error = stream.errorString();
        return;
      default:
        break;
    }
  }
}

}  // namespace MDownload
