#pragma once

#include <QString>

class QXmlStreamReader;

namespace MFTP {

// The XML error element of a failed reply of the older task family: "responseCode", "errorId"
// and "message", at any depth.
class OPINError {
 public:
  OPINError() = default;
  explicit OPINError(QXmlStreamReader& reader);

  // "%1 - %2 - %3" (code, id, message), or "Invalid Error".
  QString toString() const;

  bool valid = false;
  QString errorId;
  int responseCode = 0;
  QString message;
};

}  // namespace MFTP
