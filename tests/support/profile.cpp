#include "profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QDir>

#include "auth/networkthread.h"
#include "auth/token.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "platform/privatefolder.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/servicehosts.h"
#include "settings/whitelabel.h"

namespace MolvoTest {

namespace {

struct HostRole {
  const char* host;
  emu::Role role;
};

// Which emulator role plays each service host of the client.
const HostRole kHostRoles[] = {
    {ServiceHosts::FileSystem, emu::Role::FileSystem}, {ServiceHosts::Upload, emu::Role::Upload},
    {ServiceHosts::Download, emu::Role::Download},     {ServiceHosts::Tasks, emu::Role::Tasks},
    {ServiceHosts::Api, emu::Role::Api},               {ServiceHosts::Listing, emu::Role::FileSystem},
    {ServiceHosts::Identity, emu::Role::SignIn},       {ServiceHosts::IdentityDev, emu::Role::SignIn},
    {ServiceHosts::Push, emu::Role::Push},             {ServiceHosts::CrashReport, emu::Role::Api},
    {ServiceHosts::Statistics, emu::Role::Api},
};

bool fail(QString* error, const QString& why) {
  if (error) *error = why;
  return false;
}

// The client trusts its compiled-in bundle only; a development build's holds the test CA.
bool trustCompiledBundle() {
  static TLSConfig* tls = new TLSConfig(TLSConfig::compiledBundle());
  return tls->isValid();
}

}  // namespace

QString devSeedPath() { return QStringLiteral(MOLVO_DEVSEED_PATH); }

QJsonObject devSeed() {
  QFile f(devSeedPath());
  if (!f.open(QIODevice::ReadOnly)) return QJsonObject();
  return QJsonDocument::fromJson(f.readAll()).object();
}

DevAccount devAccount() {
  const QJsonObject seed = devSeed();
  const QJsonObject user = seed.value(QStringLiteral("user")).toObject();
  DevAccount a;
  a.username = user.value(QStringLiteral("username")).toString();
  a.password = user.value(QStringLiteral("password")).toString();
  a.customerGroup = user.value(QStringLiteral("customerGroup")).toString();
  a.device = seed.value(QStringLiteral("devices")).toArray().first().toObject().value(QStringLiteral("name")).toString();
  return a;
}

QMap<QString, QString> clientHostEnvironment(const emu::Emulator& e) {
  QMap<QString, QString> env;
  for (const HostRole& h : kHostRoles)
    env.insert(QStringLiteral("MOLVO_HOST_") + QString::fromLatin1(h.host).toUpper(), e.hostAndPort(h.role));
  return env;
}

QMap<QString, QString> clientHostEnvironment(const QJsonObject& portsFile) {
  QMap<QString, QString> env;
  const auto at = [&portsFile](emu::Role role, const char* security) {
    const QUrl url(portsFile.value(emu::roleName(role)).toObject().value(QLatin1String(security)).toString());
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : QString();
  };
  for (const HostRole& h : kHostRoles)
    env.insert(QStringLiteral("MOLVO_HOST_") + QString::fromLatin1(h.host).toUpper(), at(h.role, "tls"));
  // The program serves the new desktop application's host too, and the online check's raw HTTP
  // target on its plain port when it opened one.
  env.insert(QStringLiteral("MOLVO_HOST_") + QString::fromLatin1(ServiceHosts::NewClient).toUpper(),
             at(emu::Role::Api, "tls"));
  const QString ping = at(emu::Role::Api, "plain");
  if (!ping.isEmpty()) env.insert(QStringLiteral("MOLVO_HOST_") + QString::fromLatin1(ServiceHosts::Ping).toUpper(), ping);
  return env;
}

void pointClientAt(const emu::Emulator& e) {
  const QMap<QString, QString> env = clientHostEnvironment(e);
  for (auto it = env.cbegin(); it != env.cend(); ++it) qputenv(it.key().toUtf8().constData(), it.value().toUtf8());
}

void useClientNames() {
  // Qt Test's test mode moves the settings file under ~/.qttest, where the client never looks;
  // HOME and the XDG folders are private to the test already.
  QStandardPaths::setTestModeEnabled(false);
  QCoreApplication::setOrganizationDomain(WhiteLabel::Get()->organizationDomain());
  QCoreApplication::setOrganizationName(WhiteLabel::Get()->organizationName());
  QCoreApplication::setApplicationName(WhiteLabel::Get()->applicationName());
}

bool prepareFinishedSetup(const DevAccount& account, const RecordStore& store, QString* error, int timeoutMs) {
  useClientNames();
  // The settings file must be the one a client started with this HOME reads. Qt fixes its
  // folder at the first use of any settings in the process, so a store made earlier (under
  // other names or in test mode) would write where the client never looks.
  const QString expected = QDir(qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") ? QDir::homePath() + QStringLiteral("/.config")
                                                                               : qEnvironmentVariable("XDG_CONFIG_HOME"))
                               .filePath(QStringLiteral("%1/%2.conf").arg(QCoreApplication::organizationName(),
                                                                          QCoreApplication::applicationName()));
  if (QSettings().fileName() != expected)
    return fail(error, QStringLiteral("the settings were opened before useClientNames(): %1").arg(QSettings().fileName()));
  if (account.username.isEmpty() || account.device.isEmpty()) return fail(error, QStringLiteral("no account given"));
  if (!store) return fail(error, QStringLiteral("no record store given"));
  if (!trustCompiledBundle()) return fail(error, QStringLiteral("the compiled-in CA bundle is not valid"));

  // The data folder first: start-up resets a client whose set-up is marked completed without it.
  const QString appDir = MWSettings::instance()->appDirLocation();
  if (!Platform::makePrivateFolder(appDir) || !Platform::makePrivateFolder(appDir + QStringLiteral("/db")))
    return fail(error, QStringLiteral("cannot make the data folder %1").arg(appDir));

  // The token, by the password grant, from a sign-in worker of our own.
  mauth::mauthconfig cfg;
  cfg.useragent = Molvo::Config::Get().Useragent();
  cfg.apihost = QStringLiteral("https://") + ServiceHosts::host(QLatin1String(ServiceHosts::Api));
  cfg.devicename = account.device;
  cfg.dbfolder = appDir + QStringLiteral("/db");
  cfg.customergroup = WhiteLabel::Get()->customerGroup();
  mauth::networkthread worker(cfg);
  worker.init();
  QElapsedTimer clock;
  clock.start();
  std::shared_ptr<mauth::openidcconfig> provider;
  bool loaded = false;
  worker.load_config(cfg.customergroup, [&](std::shared_ptr<mauth::openidcconfig> c, bool ok) {
    loaded = true;
    if (ok) provider = c;
  });
  while (!loaded && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!provider) return fail(error, QStringLiteral("the sign-in provider's configuration could not be read"));

  std::shared_ptr<mauth::token> token;
  QString why;
  bool answered = false;
  QObject::connect(&worker, &mauth::networkthread::token_ready, &worker,
                   [&](std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error> e) {
                     answered = true;
                     if (e && !e->success()) why = e->message();
                     if (t && t->isValid()) token = t;
                   });
  worker.setup_from_mfstoken(account.username, account.password, provider);
  while (!answered && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!token) return fail(error, QStringLiteral("no token by the password grant: %1").arg(why.isEmpty() ? QStringLiteral("no answer") : why));
  store(QStringLiteral("mauth.token"), token->toData());

  MWSettings* s = MWSettings::instance();
  s->setUname(account.username);
  s->setDevName(account.device);
  s->setPaused(false);
  s->setupCompleted();
  return true;
}

}  // namespace MolvoTest
