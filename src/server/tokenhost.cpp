#include "server/tokenhost.h"

#include <QHostAddress>

namespace Molvo {

bool mayCarryToken(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QLatin1String("https")) return true;
  return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

}  // namespace Molvo
