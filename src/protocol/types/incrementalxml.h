#pragma once

#include <QByteArray>
#include <QXmlStreamReader>

#include "common/error.h"

namespace Mftp {

// The pull reader of a reply that arrives in pieces. It remembers whether the end of the
// document has been read, so that a reply that stops early (or trails off into something
// unfinished) counts as damaged instead of as a short but complete answer.
class IncrementalXml {
 public:
  void addData(const QByteArray& bytes);
  // Takes the next token. False when none is available: the input ran out (more may come)
  // or the XML is not well-formed (nothing more will be read).
  bool next();
  QXmlStreamReader& reader() { return m_reader; }
  const QXmlStreamReader& reader() const { return m_reader; }
  // After the last piece: NoError when a whole, well-formed document was read, otherwise an
  // XmlError with the reason.
  Error error() const;
  // Elements open at the current token.
  int depth() const { return m_depth; }

 private:
  QXmlStreamReader m_reader;
  int m_depth = 0;
  bool m_complete = false;
  // Bytes that arrived after the end of the document. The reader ignores them once it has
  // reported the end, so they are checked here: only white space, comments and processing
  // instructions may follow a document.
  QByteArray m_trailing;
  // The last bytes handed to the reader.
  QByteArray m_lastBytes;
  bool trailingIsBenign() const;
};

}  // namespace Mftp
