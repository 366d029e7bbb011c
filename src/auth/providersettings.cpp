/*
 * Holds the provider settings for the whole process. Until set is called, current builds the
 * defaults from the service hosts and keys on each call; afterwards it returns what set stored.
 * Callers get copies, so a later set does not change settings already handed out.
 */
#include "auth/providersettings.h"

#include <QMutex>
#include <optional>

#include "settings/servicehosts.h"
#include "settings/servicekeys.h"

namespace mauth {

namespace {
QMutex g_lock;
// Returns a bare reference, so callers must hold g_lock for as long as they use it.
std::optional<providersettings>& stored() {
  static std::optional<providersettings> s;
  return s;
}

// Host settings are "host[:port]" or a URL; the token service speaks https unless told otherwise.
QString baseUrl(const QString& host) {
  if (host.startsWith(QLatin1String("https://")) || host.startsWith(QLatin1String("http://"))) {
    QString h = host;
    while (h.endsWith(QLatin1Char('/'))) h.chop(1);
    return h;
  }
  return QStringLiteral("https://") + host;
}
}  // namespace

providersettings providersettings::defaults() {
  providersettings s;
  s.apihost = baseUrl(ServiceHosts::host(QLatin1String(ServiceHosts::Api)));
  s.sessionapihost = s.apihost;
  s.identityhost = baseUrl(ServiceHosts::host(QLatin1String(ServiceHosts::Identity)));
  s.devidentityhost = baseUrl(ServiceHosts::host(QLatin1String(ServiceHosts::IdentityDev)));
  s.brandlinksapikey = ServiceKeys::value(QLatin1String(ServiceKeys::BrandLinksApiKey));
  s.defaultclientsecret = ServiceKeys::value(QLatin1String(ServiceKeys::DefaultClientSecret));
  s.partners = {
      {QStringLiteral("PARTNER_H"), QString(), QStringLiteral("partner-h")},
      {QStringLiteral("PARTNER_I"), QStringLiteral("https://login.partner-i.com"),
       QStringLiteral("partner-i")},
      {QStringLiteral("PARTNER_J"), QStringLiteral("https://login.partner-j.com"),
       QStringLiteral("partner-j")},
      {QStringLiteral("PARTNER_K"), QStringLiteral("https://login.partner-k.com"),
       QStringLiteral("partner-k")},
      {QStringLiteral("PARTNER_L"), QStringLiteral("https://login.partner-l.com"),
       QStringLiteral("partner-l")},
      {QStringLiteral("PARTNER_M"), QStringLiteral("https://login.partner-m.com"),
       QStringLiteral("partner-m")},
  };
  return s;
}

providersettings providersettings::current() {
  {
    QMutexLocker l(&g_lock);
    // The copy is made under the lock. defaults() runs after its release, so g_lock is not held
    // while hosts and keys are read.
    if (stored()) return *stored();
  }
  return defaults();
}

void providersettings::set(const providersettings& s) {
  QMutexLocker l(&g_lock);
  stored() = s;
}

}  // namespace mauth
