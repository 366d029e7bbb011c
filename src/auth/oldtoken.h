#pragma once

#include <QString>

class QXmlStreamReader;

namespace mauth {

// Reader of the legacy login token format: keeps the text of the "authToken" element.
class old_token {
 public:
  explicit old_token(QXmlStreamReader& reader);
  QString authToken;
};

}  // namespace mauth
