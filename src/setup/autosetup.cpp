/*
 * Drives an unattended set-up as a chain of steps on the event loop: provider configuration,
 * token, customer, device, backup folders, remote sync folder and local sync.
 * startcreatetoken(app) does the checks and preparation, then queues the first step, and each step
 * starts the next from its completion handler. One timer, restarted by arm(), bounds the step in
 * progress and holds the exit code to use if it overruns. finish() and finishWithError() share
 * m_done, so the first outcome wins and handlers that arrive later drop their result.
 */
#include "setup/autosetup.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcessEnvironment>
#include <QUrl>

#include "auth/authstore.h"
#include "auth/mauth.h"
#include "auth/mauthconfig.h"
#include "auth/openidcconfig.h"
#include "auth/openidcconfigmaintainer.h"
#include "auth/store.h"
#include "auth/token.h"
#include "backup/coordinator/backupsetup.h"
#include "backup/coordinator/mautosetup.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/tlsconfig.h"
#include "protocol/core/factories.h"
#include "protocol/core/mftp.h"
#include "protocol/core/serverpath.h"
#include "protocol/core/stub.h"
#include "protocol/tasks/mountpointtasks.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/servicekeys.h"
#include "settings/whitelabel.h"
#include "setup/appdir.h"
#include "setup/autosetupconfig.h"
#include "setup/remotesyncfolder.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"

namespace {

MLogger::Logger autosetupLog() { return MLogger::logger(QStringLiteral("autosetup")); }

bool autosetupOk(const Error& e) { return e.type() == Error::NoError; }

QString autosetupHttpsBase(QString host) {
  if (!host.startsWith(QLatin1String("https://")) && !host.startsWith(QLatin1String("http://")))
    host.prepend(QStringLiteral("https://"));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}

// 1 << 20 is 1,048,576 bytes. It bounds what is read from standard input or a file; the rest is
// left unread.
constexpr qint64 kMaxConfigurationBytes = 1 << 20;

}  // namespace

// The names must be set before the data folder is asked for, because settings::appdir::location()
// is empty while the organisation or application name is.
autosetup::autosetup() : m_network(std::make_shared<MNetworkAccessManager>()) {
  WhiteLabel* brand = WhiteLabel::Get();
  QCoreApplication::setOrganizationDomain(brand->organizationDomain());
  QCoreApplication::setOrganizationName(brand->organizationName());
  QCoreApplication::setApplicationName(brand->applicationName());
  QCoreApplication::setApplicationVersion(QStringLiteral("3.2.104.1160"));
  qRegisterMetaType<Error>("Error");
  MLogger::InitLogging(0, 10485760, QStringLiteral("log_file_path"), MLogger::DEBUG_INT, MLogger::Console);
  m_step.setSingleShot(true);
  // One connection serves all steps: m_stepCode is read when the timer fires, so it names the step
  // armed last.
  connect(&m_step, &QTimer::timeout, this, [this] {
    finishWithError(QStringLiteral("step did not finish within %1 ms").arg(stepTimeoutMs()), m_stepCode);
  });
}

autosetup::~autosetup() {
  m_config.reset();
  m_store.reset();
  m_network.reset();
}

int autosetup::stepTimeoutMs() {
  // The value is 0 when the variable is unset or not a number, so those cases and negative values
  // fall back to 120000 ms, two minutes.
  const int env = qEnvironmentVariableIntValue("MOLVO_AUTOSETUP_STEP_MS");
  return env > 0 ? env : 120000;
}

// The result is still base64 text; the caller decodes it. An empty argument comes back empty with
// no reason set, and the caller then reports it as not being a JSON object.
QByteArray autosetup::readArgument(const QString& argument, QString* why) {
  if (argument == QLatin1String("-")) {
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
      *why = QStringLiteral("standard input cannot be read");
      return QByteArray();
    }
    return in.read(kMaxConfigurationBytes);
  }
  if (argument.startsWith(QLatin1Char('@'))) {
    const QString path = argument.mid(1);
    // QFileInfo follows symbolic links, so type, owner and permissions are those of the file a
    // link points to.
    const QFileInfo info(path);
    if (!info.isFile()) {
      *why = QStringLiteral("the configuration file is missing");
      return QByteArray();
    }
    // It holds a one-time token: only the user's own file that nobody else can read will do.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    // A file with mode 0600 passes; with 0640 the group read bit is in the mask and the file is
    // refused.
    if (info.ownerId() != uint(::getuid()) || (info.permissions() & others)) {
      *why = QStringLiteral("the configuration file must be the user's own, without group or other access");
      return QByteArray();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
      *why = QStringLiteral("the configuration file cannot be read");
      return QByteArray();
    }
    return f.read(kMaxConfigurationBytes);
  }
  return argument.toLatin1();
}

// Needs the names set by the constructor. Only Success means that the chain has been queued; after
// another code no step will run and nothing will end the event loop.
int autosetup::startcreatetoken(QCoreApplication& app) {
  // Names only: values can carry secrets.
  const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& name : env.keys()) autosetupLog().debug(QStringLiteral("Env [%1]").arg(name));
  autosetupLog().trace(QStringLiteral("application folder: %1").arg(settings::appdir::location()));

  // Read before anything is changed: a configuration that does not read leaves the folder alone.
  const QStringList args = app.arguments();
  QString why;
  // Argument 0 is the program and 1 the switch, so the configuration is argument 2. When it is
  // absent, value() gives an empty string, which ends in ConfigurationUnreadable.
  const QByteArray argument = readArgument(args.value(2), &why);
  // Lenient: characters outside the alphabet (the line breaks of wrapped output) are skipped.
  m_config = autosetupconfig::create(QByteArray::fromBase64(argument));
  if (!m_config) {
    // An empty reason means the bytes were obtained but did not decode to a JSON object.
    autosetupLog().error(why.isEmpty() ? QStringLiteral("configuration is not a JSON object") : why);
    return ConfigurationUnreadable;
  }
  // What the set-up assistant refuses is refused here too, before anything is changed.
  const QStringList problems = m_config->problems();
  for (const QString& p : problems) autosetupLog().error(QStringLiteral("configuration refused: %1").arg(p));
  if (!problems.isEmpty()) return ConfigurationUnreadable;
  const QStringList missing = m_config->missingFolders();
  for (const QString& p : missing) autosetupLog().error(QStringLiteral("backup folder does not exist: %1").arg(p));
  // This code is also used by startaddbackupfolders(), but here the data folder has not been
  // touched yet.
  if (!missing.isEmpty()) return BackupFoldersNotCreated;

  // From here on the earlier data folder is in the Trash, and a later failure does not bring it
  // back. All refusals of the configuration therefore have to come before this line.
  if (!settings::appdir::reset() || !settings::appdir::ensure()) return AppFolderNotPrepared;
  autosetupLog().debug(QStringLiteral("Starting setup"));
  // The service is trusted through the compiled-in bundle only, as in the normal start.
  {
    TLSConfig tls(TLSConfig::compiledBundle());
    if (!tls.isValid()) autosetupLog().error(QStringLiteral("Unable to read certificates"));
  }

  Mftp::initialize_stubs();
  MWSettings* settings = MWSettings::instance();
  Molvo::Config::Urls urls = Molvo::Config::LoadUrls();
  // This is the device name held in the settings at this point. The configured one replaces it in
  // startsetupbackup(), once the service has accepted the device.
  Mftp::init(Molvo::Config::Get().Useragent(), settings->devName().toUtf8(), Molvo::Config::Get().ClientIDB(), urls.table);
  autosetupLog().debug(QStringLiteral("initialization complete"));
  // toString() masks the one-time token; toJSON() and toData() would put it in the log.
  autosetupLog().debug(QStringLiteral("starting auto setup: %1").arg(m_config->toString()));

  // Both callbacks below hold this pointer by value, so the record store lives as long as either
  // of them.
  const std::shared_ptr<authstore> records = authstore::create();
  mauth::mauthconfig cfg;
  cfg.retry_failures = true;
  cfg.useragent = Molvo::Config::Get().Useragent();
  cfg.apihost = urls.apiHost();
  cfg.devicename = m_config->devicename();
  cfg.dbfolder = settings::appdir::location() + QStringLiteral("/db");
  cfg.customergroup = WhiteLabel::Get()->customerGroup();
  mauth::initialize([records](const QString& key) { return records->load(key); },
                    [records](const QString& key, const QByteArray& value) { records->store(key, value); },
                    [] {
                      auto c = std::make_shared<mauth::credentials>();
                      // Read at the time of the call rather than captured: the user name becomes
                      // known only when setupaccount() has fetched the customer.
                      c->username = MWSettings::instance()->uname();
                      return c;
                    },
                    cfg, [] { return false; });
  mauth::start();
  settings->setRunAtStartUp(true);
  // The name without arguments selects the private slot, not this overload. Being queued, it runs
  // once the event loop does, after this method has returned its code.
  QMetaObject::invokeMethod(this, "startcreatetoken", Qt::QueuedConnection);
  return Success;
}

// Starting a running timer restarts it, so each armed step gets the full time instead of what the
// previous one left over. Call it at the start of a step with the code that step should end in.
void autosetup::arm(int code) {
  m_stepCode = code;
  m_step.start(stepTimeoutMs());
}

void autosetup::startcreatetoken() {
  autosetupLog().trace(QStringLiteral("evenloop started!"));
  const QString group = WhiteLabel::Get()->customerGroup();
  autosetupLog().trace(QStringLiteral("loading openid config for %1").arg(group));
  arm(ProviderNotLoaded);
  // The pointer turns null when this object is deleted, so a late callback can test it before
  // touching a member.
  QPointer<autosetup> self(this);
  mauth::openidcconfigmaintainer::create()->load(
      m_network, group,
      [self](std::shared_ptr<mauth::openidcconfig> config, bool loaded) {
        // After an overrun the exit is already scheduled; going on would start further steps
        // during shutdown.
        if (!self || self->m_done) return;
        if (!loaded || !config) {
          autosetupLog().error(QStringLiteral("error loading config :("));
          return self->finishWithError(QStringLiteral("unable to get openidtoken"), ProviderNotLoaded);
        }
        autosetupLog().debug(QStringLiteral("loaded openid config"));
        autosetupLog().debug(QStringLiteral("creating token"));
        // Loading the provider and creating the token are timed separately, each with its own exit
        // code.
        self->arm(TokenNotCreated);
        // Kept in a member so that the store outlives this callback while the token is awaited.
        self->m_store = mauth::store::create();
        self->m_store->auto_setup_create_token(self->m_config->username, self->m_config->onetimetoken, config);
        self->m_store->get([self](std::shared_ptr<mauth::token> token, std::shared_ptr<mauth::error> err) {
          if (!self || self->m_done) return;
          // A missing token and an invalid one end alike; the error object may be null, in which
          // case the message has no detail.
          if (!token || !token->isValid()) {
            return self->finishWithError(
                QStringLiteral("could not create token: %1").arg(err ? err->message() : QString()), TokenNotCreated);
          }
          autosetupLog().debug(QStringLiteral("token created"));
          // Kept as the complete header value, which setupaccount() sends as it is.
          self->m_bearer = "Bearer " + token->accesstoken().toLatin1();
          self->setupaccount();
        });
      },
      0);
}

// Asks the service which account the token belongs to. The user name in the answer, not the one in
// the configuration, is what the later steps use.
void autosetup::setupaccount() {
  arm(CustomerNotFetched);
  QNetworkRequest request{QUrl(autosetupHttpsBase(Molvo::Config::LoadUrls().apiHost()) + QStringLiteral("/session/v1/customer"))};
  Molvo::Config::Get().setHeaders(&request);
  request.setRawHeader("APIKEY", ServiceKeys::value(QLatin1String(ServiceKeys::ServiceApiKey)).toLatin1());
  request.setRawHeader("Authorization", m_bearer);
  // This limit counts time without transferred bytes, while the step timer bounds the whole step.
  // Whichever ends first, the exit code is CustomerNotFetched.
  request.setTransferTimeout(stepTimeoutMs());
  QNetworkReply* reply = m_network->get(request);
  QPointer<autosetup> self(this);
  connect(reply, &QNetworkReply::finished, this, [self, reply] {
    const QByteArray body = reply->readAll();
    // The status is 0 when no HTTP answer arrived; the message then uses the network error text
    // instead of "HTTP 0".
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString why = status ? QStringLiteral("HTTP %1").arg(status) : reply->errorString();
    // Both tests are needed: Qt can report no error for an answer such as 304, which carries no
    // customer data.
    const bool fine = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    // Done before the early returns so that each path frees the reply, and deferred because the
    // reply is still emitting its signal.
    reply->deleteLater();
    if (!self || self->m_done) return;
    if (!fine) return self->finishWithError(QStringLiteral("could not get customer info: %1").arg(why), CustomerNotFetched);
    // A body that is not JSON gives an empty document, hence an empty user name, and is caught by
    // the test below.
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QString username = doc.object().value(QLatin1String("username")).toString();
    // Without the account's name nothing after this can be set up.
    if (username.isEmpty())
      return self->finishWithError(QStringLiteral("could not get customer info: no user name"), CustomerNotFetched);
    // The sync steps read the name back from the settings, and the sign-in service gets its own
    // copy of the call, so both must happen before the next step is queued.
    MWSettings::instance()->setUname(username);
    mauth::setUsername(username);
    autosetupLog().trace(QStringLiteral("got customer information ok"));
    QMetaObject::invokeMethod(self, "startsetupbackup", Qt::QueuedConnection);
  });
}

// Registers the computer under the configured or proposed name. Nothing is stored locally until
// the service has accepted it, so a refusal leaves the device name in the settings as it was.
void autosetup::startsetupbackup() {
  arm(DeviceNotRegistered);
  const QString device = m_config->devicename();
  autosetupLog().trace(QStringLiteral("connecting device %1").arg(device));
  Mftp::ServerPath record(device, QString(), QString());
  record.type = QStringLiteral("LAPTOP");
  Mftp::CreateDeviceTask* task = Mftp::CreateDevice(record, m_network.get());
  QPointer<autosetup> self(this);
  connect(
      task, &Mftp::NetworkRequest::finished, this,
      [self, task, device](int) {
        // Take the error before the task is given up; deletion waits for the event loop because
        // this handler runs inside the task's own signal.
        const Error e = task->error();
        task->deleteLater();
        if (!self || self->m_done) return;
        if (!autosetupOk(e))
          return self->finishWithError(QStringLiteral("could not connect device: %1 => %2").arg(device, e.errorString()),
                                       DeviceNotRegistered);
        MWSettings::instance()->setDevName(device);
        Mftp::set_default_device(device.toUtf8());
        autosetupLog().trace(QStringLiteral("pretending to setup %1 default folders").arg(self->m_config->folderkeys.size()));
        self->startaddbackupfolders();
      },
      Qt::DirectConnection);
}

// Folders are optional: with none configured the chain goes straight to the sync folder and
// BackupSetup is never created.
void autosetup::startaddbackupfolders() {
  const QStringList paths = m_config->backupfolders();
  if (paths.isEmpty()) {
    autosetupLog().trace(QStringLiteral("no backupfolders to add. skipping step"));
    return startsetupsync();
  }
  arm(BackupFoldersNotCreated);
  QList<DefaultFolder> folders;
  // The last path part becomes the folder's name: "/home/user/Documents" gives "Documents".
  for (const QString& path : paths) folders << DefaultFolder(path.section(QLatin1Char('/'), -1), path, 0);
  auto* setup = new BackupSetup(m_config->devicename(), settings::appdir::location() + QStringLiteral("/db"));
  QPointer<autosetup> self(this);
  connect(
      setup, &BackupSetup::completed, this,
      [self, setup](Error e) {
        // The set-up object has no parent, so it is released here, on success and failure alike.
        // Deletion is deferred because the object is still emitting the signal.
        setup->deleteLater();
        if (!self || self->m_done) return;
        if (!autosetupOk(e)) {
          autosetupLog().debug(QStringLiteral("backupfolder add fail: %1").arg(e.errorString()));
          return self->finishWithError(e.errorString(), BackupFoldersNotCreated);
        }
        autosetupLog().trace(QStringLiteral("added backup folders ok"));
        self->startsetupsync();
      },
      Qt::DirectConnection);
  setup->start(folders, MAutoSetup::GetExcludes());
}

// Makes sure the account has its sync folder before the local side is connected to it. The time
// armed here also covers setuplocalsync(), which does not arm a step of its own.
void autosetup::startsetupsync() {
  arm(SyncNotSetUp);
  QPointer<autosetup> self(this);
  remotesyncfolder::ensure(MWSettings::instance()->uname(), m_network.get(), this, [self](Error e) {
    if (!self || self->m_done) return;
    if (!autosetupOk(e)) {
      autosetupLog().warn(QStringLiteral("unable to make the sync folder on the account: %1").arg(e.errorString()));
      return self->finishWithError(e.errorString(), SyncNotSetUp);
    }
    self->setuplocalsync();
  });
}

// Connects the local folder to the remote one and then records that in the settings. The order
// matters: the flags are set only after the set-up has succeeded and its state file is written, so
// a failure in either leaves sync unmarked.
void autosetup::setuplocalsync() {
  MWSettings* settings = MWSettings::instance();
  const QString user = settings->uname();
  const QString remote = remotesyncfolder::remotePath(user);
  const QString local = settings->SyncFolderLocation();
  auto data = std::make_shared<MSync::syncdata>(remote, local, user, settings::appdir::location() + QStringLiteral("/db"),
                                                settings->sync_database_path());
  MSync::SyncSetup setup;
  const Error e = setup.start(data);
  if (!autosetupOk(e)) {
    autosetupLog().warn(QStringLiteral("unable to setup stuff: %1").arg(e.errorString()));
    return finishWithError(e.errorString(), SyncNotSetUp);
  }
  // The state file lies inside the sync folder itself, and failing to write it has its own exit
  // code.
  if (!data->save(local + QStringLiteral("/.molvocloudsyncstate")))
    return finishWithError(QStringLiteral("unable to save syncdata :("), SyncStateNotSaved);
  settings->set_sync_is_setup(true);
  settings->set_sync_is_started(true);
  settings->setSyncFolderLocation(local);
  autosetupLog().trace(QStringLiteral("i think thats it!"));
  // Called last, when the flags and the folder location it completes are already in the settings.
  settings->setupCompleted();
  autosetupLog().trace(QStringLiteral("finishing up!"));
  finish();
}

// Ends the run with the step's code. A second call does nothing, so a timeout and a late failure
// cannot compete over the exit code.
void autosetup::finishWithError(const QString& message, int code) {
  if (m_done) return;
  m_done = true;
  m_step.stop();
  autosetupLog().debug(QStringLiteral("Ops: something went wrong: %1").arg(message));
  autosetupLog().debug(QStringLiteral("exit in 10ms"));
  MNetworkAccessManager::set_stopping();
  // The short delay lets the calling handler return to the event loop first. The code is captured
  // by value and this object is not, so the exit works even if the object is gone by then.
  QTimer::singleShot(10, Qt::PreciseTimer, [code] { QCoreApplication::exit(code); });
}

void autosetup::finish() {
  if (m_done) return;
  m_done = true;
  m_step.stop();
  autosetupLog().trace(QStringLiteral("finished autosetup ok"));
  autosetupLog().trace(QStringLiteral("exit in 10ms"));
  MNetworkAccessManager::set_stopping();
  // quit() is exit(0), which equals Success.
  QTimer::singleShot(10, Qt::PreciseTimer, [] { QCoreApplication::quit(); });
}
