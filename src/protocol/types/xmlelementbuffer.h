#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

#include "common/mnetworkreply.h"

namespace Mftp {

// Holds back one element of an incrementally fed reader until its end tag has arrived.
// The record readers read from a reader that has the whole element; when a reply arrives in
// pieces, an element may be cut anywhere. The incremental parsers copy the element's tokens
// here as they come and hand the finished element to the record reader as a document of its
// own, so the record is the same whatever the network's chunking was.
class XmlElementBuffer {
 public:
  // With the reader on the element's start tag.
  void begin(const QXmlStreamReader& reader);
  bool active() const { return m_writer != nullptr; }
  // Copies the reader's current token. Returns true when it was the element's end tag; the
  // element can then be taken.
  bool add(const QXmlStreamReader& reader);
  // The element grew past MaxBytes: add() keeps nothing more of it and never reports its end,
  // and the reader stops with an error.
  bool overflowed() const { return m_overflowed; }
  static constexpr qint64 MaxBytes = ReplyLimit::ListingElement;
  // The error text of an overflowed element.
  static QString overflowReason();
  // The finished element as a standalone document; the buffer is empty again afterwards.
  QByteArray take();
  void clear();

 private:
  QByteArray m_bytes;
  std::unique_ptr<QXmlStreamWriter> m_writer;
  int m_depth = 0;
  bool m_overflowed = false;
};

}  // namespace Mftp
