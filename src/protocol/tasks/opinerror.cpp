/*
 * Scans a reply body for the three error elements, a later one replacing an earlier one;
 * MftpTask::setError() uses valid to choose between this text and the raw body.
 */
#include "protocol/tasks/opinerror.h"

#include <QXmlStreamReader>

namespace MFTP {

OPINError::OPINError(QXmlStreamReader& reader) {
  bool codeRead = false;
  while (!reader.hasError() && !reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const QString name = reader.name().toString();
    // Only the token right after the start tag counts as the element's text.
    reader.readNext();
    const QString text = reader.text().toString();
    if (name == QLatin1String("responseCode")) {
      bool ok = false;
      const int code = text.toInt(&ok, 10);
      // A code that is not a decimal int ends the scan, so later elements are not read.
      if (!ok) break;
      responseCode = code;
      codeRead = true;
    } else if (name == QLatin1String("errorId")) {
      errorId = text;
    } else if (name == QLatin1String("message")) {
      message = text;
    }
  }
  // Broken XML makes the error invalid even after a code was read.
  valid = codeRead && !reader.hasError();
}

QString OPINError::toString() const {
  if (!valid) return QStringLiteral("Invalid Error");
  return QStringLiteral("%1 - %2 - %3").arg(responseCode).arg(errorId, message);
}

}  // namespace MFTP
