/*
 * Reads a server's XML error element into the fields of MfsError and maps its cause to a lock
 * error. The constructor advances the caller's reader and stops at the closing error tag, so
 * parsing can go on from there; lockType() later looks only at the stored cause.
 */
#include "protocol/core/mfserror.h"

#include <QXmlStreamReader>

namespace Mftp {

MfsError::MfsError(QXmlStreamReader& reader) {
  bool ended = false;
  while (!reader.atEnd() && !reader.hasError()) {
    const auto token = reader.readNext();
    if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("error")) {
      ended = true;
      break;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QStringRef name = reader.name();
    QString* target = nullptr;
    bool isCode = false;
    if (name == QLatin1String("code")) {
      isCode = true;
    } else if (name == QLatin1String("message")) {
      target = &message;
    } else if (name == QLatin1String("reason")) {
      target = &reason;
    } else if (name == QLatin1String("hostname")) {
      target = &hostname;
    } else if (name == QLatin1String("x-id")) {
      target = &xid;
    } else if (name == QLatin1String("cause")) {
      target = &cause;
    } else {
      // The opening error tag and unknown elements land here; their children are still visited by
      // the loop.
      continue;
    }
    reader.readNext();
    const QString text = reader.isCharacters() ? reader.text().toString() : QString();
    if (isCode) {
      bool ok = false;
      const int value = text.trimmed().toInt(&ok);
      // Text that is not a whole number, or does not fit an int, gives code 0.
      code = ok ? value : 0;
    } else {
      *target = text;
    }
    // An empty element: the token read is already its end tag.
  }
  // Only a missing closing tag counts as failure. Code, reason and message are then overwritten,
  // while hostname, xid and cause keep what was read.
  if (!ended && (reader.hasError() || reader.atEnd())) {
    code = 0;
    reason = QStringLiteral("client-xml-parse-error");
    message = reader.hasError() ? reader.errorString() : QStringLiteral("Premature end of document.");
  }
}

void MfsError::clear() { *this = MfsError(); }

Error::ErrorType MfsError::lockType(bool write) const {
  if (cause == QLatin1String("PAYMENT_LOCK")) return write ? Error::WritePaymentLock : Error::ReadPaymentLock;
  if (cause == QLatin1String("EXPIRE_LOCK")) return write ? Error::WriteExpireLock : Error::ReadExpireLock;
  if (cause == QLatin1String("BUSINESS_LOCK"))
    return write ? Error::WriteBusinessLock : Error::ReadBusinessLock;
  if (cause == QLatin1String("BREACH_LOCK")) return write ? Error::WriteBreachLock : Error::ReadBrechLock;
  // An empty or unknown cause means that no lock applies, not that the request succeeded.
  return Error::NoError;
}

}  // namespace Mftp
