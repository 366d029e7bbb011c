/*
 * Supplies the client's service keys by name. value() rejects unknown names, then prefers an
 * override found by the shared table over the built-in text; setStored() changes only the store,
 * so an environment variable still wins afterwards.
 */
#include "settings/servicekeys.h"

#include <iterator>

#include "settings/overridablevalues.h"

namespace {

// Built-in defaults. The sign-in provider, statistics and diagnostics defaults are those the local
// service emulator expects; a deployment sets its own through the store or the environment.
const OverridableValues::Entry kKeys[] = {
    {ServiceKeys::BrandLinksApiKey, "TRUVSELD"},
    {ServiceKeys::ServiceLinksApiKey, "Hz4eWvBo47cwu6hbc4tcvif2lmpppu"},
    {ServiceKeys::ServiceApiKey, "Qw7kIf1Er0Yv6Ky7Oo6Sn1Qa5As1Ne9Tt7Ik"},
    {ServiceKeys::DefaultClientSecret, "3c1e9a52-7d04-4b8e-9f61-2a5b8c7d0e13"},
    {ServiceKeys::StatisticsApiKey, "St4tsLoopbackDev0Key"},
    {ServiceKeys::CrashLoggerApiKey, "Cr4shLoggerLoopbackDevKey0000000"},
};

// Built on first use and kept for the life of the process. The count comes from the array itself,
// so a new row needs no other change here.
const OverridableValues& keys() {
  static const OverridableValues table("MOLVO_KEY_", "servicekeys", kKeys, int(std::size(kKeys)));
  return table;
}

}  // namespace

QString ServiceKeys::value(const QString& name) {
  if (!isKnown(name)) return QString();
  const QString chosen = keys().overrideOf(name);
  return chosen.isEmpty() ? defaultValue(name) : chosen;
}

QString ServiceKeys::defaultValue(const QString& name) {
  const OverridableValues::Entry* entry = keys().find(name);
  // The built-in text is used without a null case, unlike in the host table, so each row here must
  // supply one.
  return entry ? QString::fromLatin1(entry->builtIn) : QString();
}

bool ServiceKeys::isKnown(const QString& name) { return keys().find(name) != nullptr; }

QStringList ServiceKeys::names() { return keys().names(); }

QString ServiceKeys::environmentName(const QString& name) { return keys().environmentName(name); }

void ServiceKeys::setStored(const QString& name, const QString& value) { keys().setStored(name, value); }
