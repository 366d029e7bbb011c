#include "settings/servicehosts.h"

#include <QMutexLocker>

#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

namespace {

struct HostEntry {
  const char* role;
  const char* fallback;  // null: taken from the brand profile
};

const HostEntry kHosts[] = {
    {ServiceHosts::FileSystem, nullptr},           {ServiceHosts::Upload, "127.0.0.1:18444"},
    {ServiceHosts::Download, "127.0.0.1:18445"},   {ServiceHosts::Tasks, "127.0.0.1:18446"},
    {ServiceHosts::Api, "127.0.0.1:18447"},        {ServiceHosts::Listing, "127.0.0.1:18448"},
    {ServiceHosts::Identity, "127.0.0.1:18449"},   {ServiceHosts::IdentityDev, "127.0.0.1:18450"},
    {ServiceHosts::Push, "127.0.0.1:18451"},       {ServiceHosts::CrashReport, nullptr},
    {ServiceHosts::Statistics, "127.0.0.1:18454"},
};

const HostEntry* find(const QString& role) {
  for (const HostEntry& entry : kHosts) {
    if (role == QLatin1String(entry.role)) return &entry;
  }
  return nullptr;
}

QString storeKey(const QString& role) { return QStringLiteral("servicehosts/") + role; }

}  // namespace

QString ServiceHosts::defaultHost(const QString& role) {
  const HostEntry* entry = find(role);
  if (!entry) return QString();
  if (entry->fallback) return QString::fromLatin1(entry->fallback);
  if (role == QLatin1String(FileSystem)) return WhiteLabel::Get()->fileServiceHost();
  return WhiteLabel::Get()->publicWebHost();
}

QString ServiceHosts::host(const QString& role) {
  if (!find(role)) return QString();
  const QString env = qEnvironmentVariable(environmentName(role).toLatin1().constData()).trimmed();
  if (!env.isEmpty()) return env;
  const QString stored = MWSettings::instance()->get(storeKey(role)).toString().trimmed();
  if (!stored.isEmpty()) return stored;
  return defaultHost(role);
}

bool ServiceHosts::isKnown(const QString& role) { return find(role) != nullptr; }

QStringList ServiceHosts::roles() {
  QStringList list;
  for (const HostEntry& entry : kHosts) list << QString::fromLatin1(entry.role);
  return list;
}

QString ServiceHosts::environmentName(const QString& role) {
  return QStringLiteral("MOLVO_HOST_") + role.toUpper();
}

void ServiceHosts::setStored(const QString& role, const QString& value) {
  if (!find(role)) return;
  MWSettings* settings = MWSettings::instance();
  QMutexLocker lock(&MWSettings::mutex);
  if (value.isEmpty()) {
    settings->_remove(storeKey(role));
  } else {
    settings->_put(storeKey(role), value);
  }
}
