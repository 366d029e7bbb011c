#pragma once

#include <QByteArray>
#include <QXmlStreamReader>

#include "common/error.h"
#include "common/mnetworkreply.h"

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
  // True once nothing more will be read: the XML is not well-formed, a piece of it is past the
  // limit, or fail() was called. Readers of a reply in pieces end the reply then.
  bool failed() const;
  // Stops reading with `reason` as the error (for a record that its reader finds too large).
  void fail(const QString& reason);

  // Input between two tags, or one tag itself, may not be longer than this: a peer that sends a
  // name, a text or an unfinished tag that never ends is cut off there.
  static constexpr qint64 MaxPieceBytes = ReplyLimit::ListingElement;

  // A whole document may hold no more records (the files and folders of a listing, as its
  // reader counts them), no more bytes, and records that take no more memory than this: a
  // listing that never ends, each of its records well formed, is cut off there instead of
  // filling memory. The records and bytes are far above any real folder tree; the memory is
  // what the machine can spare, a quarter of what it has available and never more than
  // DefaultMaxMemory (nor less than MinMaxMemory): an account of a million files lists in about
  // 400 MB, so the ceiling is where the bytes' own bound is. Tests lower them (here by
  // setLimits, for a whole run of the program by MOLVO_LISTING_MAX_RECORDS,
  // MOLVO_LISTING_MAX_BYTES and MOLVO_LISTING_MAX_MEMORY). A zero keeps the default.
  struct Limits {
    qint64 records = 0;
    qint64 bytes = 0;
    qint64 memory = 0;
  };
  static constexpr qint64 DefaultMaxRecords = 4000000;
  static constexpr qint64 DefaultMaxBytes = qint64(2) << 30;
  static constexpr qint64 DefaultMaxMemory = qint64(2) << 30;
  static constexpr qint64 MinMaxMemory = qint64(64) << 20;
  // What a record of a listing takes at least, beyond its texts (its entry in a vector that
  // doubles, the texts' own headers, the allocator's share), as measured on a listing of files;
  // the estimate of a reader that does not give its own.
  static constexpr qint64 RecordOverhead = 270;
  static Limits limits();
  static void setLimits(Limits limits);
  // One more record read, taking `heldBytes` of memory as its reader keeps it; past a limit
  // nothing more is read and the document fails.
  void countRecord(qint64 heldBytes = RecordOverhead);
  // The document failed because it passed one of the limits above.
  bool overLimit() const { return m_overLimit; }

 private:
  QXmlStreamReader m_reader;
  int m_depth = 0;
  bool m_complete = false;
  QString m_failure;
  qint64 m_received = 0;  // bytes given to addData
  qint64 m_records = 0;
  qint64 m_held = 0;       // memory the records counted so far take
  bool m_overLimit = false;
  qint64 m_fed = 0;       // bytes handed to the reader
  qint64 m_fedAtTag = 0;  // ... when it last gave a start or end tag
  // Input not yet handed to the reader, from m_pendingAt on.
  QByteArray m_pending;
  int m_pendingAt = 0;
  bool feedSlice();
  void checkPiece();
  // Bytes that arrived after the end of the document. The reader ignores them once it has
  // reported the end, so they are checked here: only white space, comments and processing
  // instructions may follow a document.
  QByteArray m_trailing;
  // The last bytes handed to the reader.
  QByteArray m_lastBytes;
  bool trailingIsBenign() const;
};

}  // namespace Mftp
