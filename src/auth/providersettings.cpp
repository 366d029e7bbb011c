#include "auth/providersettings.h"

#include <QMutex>

namespace mauth {

namespace {
QMutex g_lock;
providersettings& stored() {
  static providersettings s = providersettings::defaults();
  return s;
}
}  // namespace

providersettings providersettings::defaults() {
  providersettings s;
  s.apihost = QStringLiteral("https://api.molvocloud.com");
  s.sessionapihost = QStringLiteral("https://api.molvocloud.com");
  s.identityhost = QStringLiteral("https://login.molvocloud.com");
  s.devidentityhost = QStringLiteral("https://login-dev.molvocloud.com");
  s.brandlinksapikey = QStringLiteral("PAGIOCVJ");
  s.defaultclientsecret = QStringLiteral("af675e4d-728e-4ec3-91c4-987fa1964b36");
  s.partners = {
      {QStringLiteral("PARTNER_H"), QString(), QStringLiteral("partner-h")},
      {QStringLiteral("PARTNER_I"), QStringLiteral("https://login.partner-i.com"), QStringLiteral("partner-i")},
      {QStringLiteral("PARTNER_J"), QStringLiteral("https://login.partner-j.com"), QStringLiteral("partner-j")},
      {QStringLiteral("PARTNER_K"), QStringLiteral("https://login.partner-k.com"), QStringLiteral("partner-k")},
      {QStringLiteral("PARTNER_L"), QStringLiteral("https://login.partner-l.com"), QStringLiteral("partner-l")},
      {QStringLiteral("PARTNER_M"), QStringLiteral("https://login.partner-m.com"), QStringLiteral("partner-m")},
  };
  return s;
}

providersettings providersettings::current() {
  QMutexLocker l(&g_lock);
  return stored();
}

void providersettings::set(const providersettings& s) {
  QMutexLocker l(&g_lock);
  stored() = s;
}

}  // namespace mauth
