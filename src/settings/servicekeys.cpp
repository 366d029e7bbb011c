#include "settings/servicekeys.h"

#include <QMutexLocker>

#include "settings/mwsettings.h"

namespace {

struct KeyEntry {
  const char* name;
  const char* fallback;
};

// Built-in defaults. The sign-in provider, statistics and diagnostics defaults are those the local
// service emulator expects; a deployment sets its own through the store or the environment.
const KeyEntry kKeys[] = {
    {ServiceKeys::BrandLinksApiKey, "TRUVSELD"},
    {ServiceKeys::ServiceLinksApiKey, "Hz4tWcYe72pqn5vbk8rmsdq3ghfjuw"},
    {ServiceKeys::ServiceApiKey, "Qw7rTz2Lm9Xc4Vb8Nk3Hs6Jd1Fg5Rp0Ye2Ua"},
    {ServiceKeys::DefaultClientSecret, "3c1e9a52-7d04-4b8e-9f61-2a5b8c7d0e13"},
    {ServiceKeys::StatisticsApiKey, "St4tsLoopbackDev0Key"},
    {ServiceKeys::CrashLoggerApiKey, "Cr4shLoggerLoopbackDevKey0000000"},
};

const KeyEntry* find(const QString& name) {
  for (const KeyEntry& entry : kKeys) {
    if (name == QLatin1String(entry.name)) return &entry;
  }
  return nullptr;
}

QString storeKey(const QString& name) { return QStringLiteral("servicekeys/") + name; }

}  // namespace

QString ServiceKeys::value(const QString& name) {
  const KeyEntry* entry = find(name);
  if (!entry) return QString();
  const QString env = qEnvironmentVariable(environmentName(name).toLatin1().constData());
  if (!env.isEmpty()) return env;
  const QString stored = MWSettings::instance()->get(storeKey(name)).toString();
  if (!stored.isEmpty()) return stored;
  return QString::fromLatin1(entry->fallback);
}

QString ServiceKeys::defaultValue(const QString& name) {
  const KeyEntry* entry = find(name);
  return entry ? QString::fromLatin1(entry->fallback) : QString();
}

bool ServiceKeys::isKnown(const QString& name) { return find(name) != nullptr; }

QStringList ServiceKeys::names() {
  QStringList list;
  for (const KeyEntry& entry : kKeys) list << QString::fromLatin1(entry.name);
  return list;
}

QString ServiceKeys::environmentName(const QString& name) {
  return QStringLiteral("MOLVO_KEY_") + name.toUpper();
}

void ServiceKeys::setStored(const QString& name, const QString& value) {
  if (!find(name)) return;
  MWSettings* settings = MWSettings::instance();
  QMutexLocker lock(&MWSettings::mutex);
  if (value.isEmpty()) {
    settings->_remove(storeKey(name));
  } else {
    settings->_put(storeKey(name), value);
  }
  settings->_flush();
}
