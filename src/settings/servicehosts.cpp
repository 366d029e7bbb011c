/*
 * Maps a service role to the host the client should contact. host() asks the shared table for an
 * override and falls back to defaultHost(), which takes the table's built-in text or, for a null
 * entry, a brand or network value. pingConfig() goes through host() too, so overrides also steer
 * the online check.
 */
#include "settings/servicehosts.h"

#include <iterator>

#include "common/net.h"
#include "settings/overridablevalues.h"
#include "settings/whitelabel.h"

namespace {

// Null: taken from the brand profile.
const OverridableValues::Entry kHosts[] = {
    {ServiceHosts::FileSystem, nullptr},           {ServiceHosts::Upload, "127.0.0.1:18444"},
    {ServiceHosts::Download, "127.0.0.1:18445"},   {ServiceHosts::Tasks, "127.0.0.1:18446"},
    {ServiceHosts::Api, "127.0.0.1:18447"},        {ServiceHosts::Listing, "127.0.0.1:18448"},
    {ServiceHosts::Identity, "127.0.0.1:18449"},   {ServiceHosts::IdentityDev, "127.0.0.1:18450"},
    {ServiceHosts::Push, "127.0.0.1:18451"},       {ServiceHosts::CrashReport, nullptr},
    {ServiceHosts::Statistics, "127.0.0.1:18454"}, {ServiceHosts::Ping, nullptr},
    {ServiceHosts::NewClient, "127.0.0.1:18455"},
};

// A function-local static is built on first use, once even with several threads, so callers do not
// depend on the order of static initialisation.
const OverridableValues& hosts() {
  static const OverridableValues table("MOLVO_HOST_", "servicehosts", kHosts, int(std::size(kHosts)));
  return table;
}

}  // namespace

QString ServiceHosts::defaultHost(const QString& role) {
  const OverridableValues::Entry* entry = hosts().find(role);
  if (!entry) return QString();
  if (entry->builtIn) return QString::fromLatin1(entry->builtIn);
  if (role == QLatin1String(FileSystem)) return WhiteLabel::Get()->fileServiceHost();
  if (role == QLatin1String(Ping)) return QString::fromLatin1(Net::molvoclouddotcom) + QStringLiteral(":80");
  // Reached by CrashReport, the remaining null entry; a new role added with null would also get
  // this host unless it has its own case above.
  return WhiteLabel::Get()->publicWebHost();
}

Net::PingConfig ServiceHosts::pingConfig() {
  Net::PingConfig config;
  const QString value = host(QLatin1String(Ping));
  // Splits at the last colon: "name:8080" gives "name" and 8080, and "name" alone gives port 80.
  // For "name:" the empty port text fails to convert, so the port becomes 0.
  const int colon = value.lastIndexOf(QLatin1Char(':'));
  config.host = colon < 0 ? value : value.left(colon);
  bool ok = true;
  config.port = colon < 0 ? 80 : value.mid(colon + 1).toInt(&ok);
  if (!ok) config.port = 0;  // the check refuses it with a clear error
  return config;
}

QString ServiceHosts::host(const QString& role) {
  if (!isKnown(role)) return QString();
  const QString chosen = hosts().overrideOf(role);
  return chosen.isEmpty() ? defaultHost(role) : chosen;
}

bool ServiceHosts::isKnown(const QString& role) { return hosts().find(role) != nullptr; }

QStringList ServiceHosts::roles() { return hosts().names(); }

QString ServiceHosts::environmentName(const QString& role) { return hosts().environmentName(role); }

void ServiceHosts::setStored(const QString& role, const QString& value) { hosts().setStored(role, value); }
