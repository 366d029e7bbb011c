/*
 * Pulls the login token's text out of an XML stream; a later match replaces an earlier one, and no
 * match leaves it empty.
 */
#include "auth/oldtoken.h"

#include <QXmlStreamReader>

namespace mauth {

old_token::old_token(QXmlStreamReader& reader) {
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (reader.name() != QLatin1String("authToken")) continue;
    if (reader.readNext() == QXmlStreamReader::Characters) authToken = reader.text().toString();
  }
}

}  // namespace mauth
