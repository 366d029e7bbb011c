#pragma once

#include <QString>

#include "common/error.h"

class QXmlStreamReader;

namespace Mftp {

// The service's XML error body: <error><code/><message/><reason/><hostname/><x-id/><cause/></error>.
// A code of 0 means the body gave no usable service error.
class MfsError {
 public:
  MfsError() = default;
  // Reads from a reader at the start of a document. A body that is not well-formed XML or
  // ends before </error> gives code 0 and reason "client-xml-parse-error".
  explicit MfsError(QXmlStreamReader& reader);
  void clear();

  // The read or write lock that the cause names (480 answers writes, 481 reads); NoError for a
  // cause this client does not know.
  Error::ErrorType lockType(bool write) const;

  qint32 code = 0;
  QString message;
  QString reason;
  QString hostname;
  QString xid;
  QString cause;
};

}  // namespace Mftp
