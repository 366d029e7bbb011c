// The application object: construction, run() and the early set-up steps.

#include "app/molvoworld.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtConcurrent>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkRequest>
#include <QSettings>
#include <QTranslator>
#include <QUrl>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "app/appwiring.h"
#include "backup/coordinator/backupmanager.h"
#include "gui/tray/errorstation.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/models/uploaderrormodel.h"
#include "sync/core/sync.h"
#include "app/startupchecks.h"
#include "server/accountmanager.h"
#include "common/credentials.h"
#include "common/errorhub.h"
#include "common/filesystem.h"
#include "common/tlsconfig.h"
#include "common/util.h"
#include "crashreporter/reporter.h"
#include "managers/resetmolvoevent.h"
#include "platform/privatefolder.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "protocol/core/tokenstore.h"
#include "protocol/tasks/mftpconfig.h"
#include "protocol/transfer/ratecontroller.h"
#include "protocol/transfer/uplstats.h"
#include "server/applicationstate.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/servicehosts.h"
#include "settings/whitelabel.h"
#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

namespace {

constexpr const char* kVersion = "3.2.104.1160";

// Text of the user agent up to its first NUL byte.
QString userAgentText() {
  const QByteArray ua = Molvo::Config::Get().Useragent();
  // indexOf gives -1 when there is no NUL, and then the whole text is used. With a NUL at index 3,
  // left(3) keeps the first three bytes.
  const int nul = ua.indexOf('\0');
  return QString::fromLatin1(nul < 0 ? ua : ua.left(nul));
}

}  // namespace

// Outside any namespace, as Qt's resource registration asks: the translations live in this
// library, which a static build links without running its initialisers.
static void initTranslations() { Q_INIT_RESOURCE(client_lang); }

MolvoWorld::EventFilter::~EventFilter() = default;
// False tells Qt that the event was not consumed, so normal handling goes on.
bool MolvoWorld::EventFilter::nativeEventFilter(const QByteArray&, void*, long*) { return false; }
QString MolvoWorld::EventFilter::report(unsigned int) { return QString(); }

MLogger::Logger MolvoWorld::logger() {
  static std::atomic<MLogger::Logger*> instance{nullptr};
  MLogger::Logger* current = instance.load();
  if (!current) {
    auto* made = new MLogger::Logger(QStringLiteral("MW"));
    // Two threads may both get here on first use. One exchange succeeds; the other fails, loads
    // the winner's pointer into current and deletes its own object. The winner is never deleted,
    // so the logger stays usable until the process ends.
    if (instance.compare_exchange_strong(current, made))
      current = made;
    else
      delete made;
  }
  return *current;
}

MolvoWorld::MolvoWorld(QObject* parent) : QObject(parent) {
  shutdown_watchdog.setInterval(AppWiring::timing(QStringLiteral("shutdownWatchdogMs"), 30000));
  // A repeating timer: shutdown_timeout is called again after each interval until the timer is
  // stopped.
  shutdown_watchdog.setSingleShot(false);
  connect(&shutdown_watchdog, &QTimer::timeout, this, &MolvoWorld::shutdown_timeout);
  AppWiring::registerMetaTypes();
  AppWiring::routeLoginBoxes();
}

MolvoWorld::~MolvoWorld() {
  // However the event loop ended, the threads end first, or the process ends without tearing
  // them down.
  end_threads();
  // backup_thread and account_thread are members, destroyed right after this body. Qt aborts the
  // process when a QThread object is destroyed while its thread still runs, so this check must
  // stay last.
  exit_if_a_thread_runs();
}

void MolvoWorld::run() {
  WhiteLabel* brand = WhiteLabel::Get();
  // The names are set before setup_appdir, which builds the path of the old data folder from the
  // organization and application names.
  QCoreApplication::setOrganizationDomain(brand->organizationDomain());
  QCoreApplication::setOrganizationName(brand->organizationName());
  QCoreApplication::setApplicationName(brand->applicationName());
  QCoreApplication::setApplicationVersion(QLatin1String(kVersion));
  AppWiring::setQuitOnLastWindowClosed(false);
  AppWiring::registerResources();
  QCoreApplication::instance()->installNativeEventFilter(&event_filter);

  // The data folder comes before the error hub and logging, because the error station is given its
  // path and the log folder lies under it. A failure is only noted; the start goes on.
  if (!setup_appdir()) qDebug("Unable to setup appdir properly");
  setup_errorhub();
  setup_logging();
  setup_tls();
  setup_language();
  setup_mauth();
  setup_mnote();

  MWSettings* settings = MWSettings::instance();
  // The controller starts with the stored limits, and the two connections below pass on later
  // changes, so a new limit needs no restart.
  RateController::initialize(settings->maxUploads(), settings->uploadRate());
  connect(settings, &MWSettings::uploadRateChanged, RateController::instance(), &RateController::changeRate);
  connect(settings, &MWSettings::maxUploadsChanged, RateController::instance(), &RateController::changeMaxUploads);

  uplr::uplstats::initialize(AppWiring::statisticsBase(), Molvo::Config::Get().Useragent());
  mupl::initializeuploader(settings->appDirLocation() + QStringLiteral("/db/reque_"), Molvo::Config::allocateurl());
  mupl::config upcfg;
  upcfg.devicename = settings->devName();
  upcfg.useragent = userAgentText();
  mupl::uploadstub::update_config(upcfg);

  // Both arguments are functions, not values: the user name is read from the settings at each
  // call, so a changed account is seen without creating the store again.
  TokenStore::Create([] { return MWSettings::instance()->uname(); },
                     [](QNetworkRequest& r) { Molvo::Config::Get().setHeaders(&r); });

  backup_thread.setObjectName(QStringLiteral("backup"));
  account_thread.setObjectName(QStringLiteral("account"));
  backup_thread.start(QThread::InheritPriority);
  account_thread.start(QThread::InheritPriority);

  // The models must exist before the account information is stored below: the AccountInfoChanged
  // handler connected in setup_errorhub passes mountpoint_model on.
  setup_models();

  // The legacy password stays in the settings store; the account information never holds it.
  Molvo::AccountInfo info = Molvo::ApplicationState::accountInfo();
  // The current information is fetched, changed in two fields and written back, so what else it
  // holds is kept.
  info.setUserName(settings->uname());
  info.setDeviceName(settings->devName());
  Molvo::ApplicationState::setAccountInfo(info);

  // The older task family (account status, crash reports) must know its hosts before the
  // first request task starts.
  MFTP::Config mftpConfig;
  mftpConfig.baseUrl = AppWiring::apiBase();
  mftpConfig.statusPath = QStringLiteral("rest/account/status");
  mftpConfig.dataFolder = settings->appDirLocation();
  MFTP::InitializeWithConfig(mftpConfig);
  auto table = Molvo::Config::LoadUrls().table;
  Mftp::init(Molvo::Config::Get().Useragent(), settings->devName().toUtf8(), Molvo::Config::Get().ClientIDB(), table);
  Mftp::initialize_stubs();
  stub = Mftp::stub::create();
  // The stub is also the context object, so Qt drops this connection when the stub is destroyed.
  connect(stub.get(), &Mftp::stub::client_disabled, stub.get(), [this] { set_client_disabled(); });

  AppWiring::installManagerHooks();

  setup_backup();
  setup_sync();
  setup_account_manager();
  setup_window_manager();
  setup_handlers();
  setup_tray();
  AppWiring::installLinksSource();

  connect(settings, &MWSettings::proxyChanged, this, &MolvoWorld::setup_proxy);
  connect(settings, &MWSettings::settingsChanged, this, [this](MWSettings* s) {
    const bool kilo = s->useKiloBits();
    AppWiring::setUseBps(download_model, upload_model, kilo);
  });
  // Called after the two connections above, so a change it makes and announces reaches them, and
  // before the settings are read for Config below, which therefore gets the checked values.
  settings->verify_sanity();
  Molvo::Config::Init(settings->url());
  Molvo::Config::UpdateDeviceinfo(settings->cid(), settings->sid(), settings->devName());
  setup_first_day_of_week();
  setup_proxy();
  logger().info(QStringLiteral("Starting %1").arg(brand->productDisplayName()));
  setup_updater();
  AppWiring::pokeUpdater(updater);
}

// ---- data directory, logging, TLS

bool MolvoWorld::setup_appdir() {
  logger().trace(QStringLiteral("bool MolvoWorld::setup_appdir()"));
  MWSettings* settings = MWSettings::instance();
  const QString dir = settings->appDirLocation();
  const QString db = dir + QStringLiteral("/db");
  // Earlier builds of this client kept the data folder where the desktop of another system
  // keeps it; it moves once to the data home, with the sync database's path that pointed into it.
  const QString legacy = QStringLiteral("%1/Library/Application Support/%2/%3")
                             .arg(QDir::homePath(), QCoreApplication::organizationName(),
                                  QCoreApplication::applicationName());
  // The move must come before the check for the db folder. Otherwise a folder still at its old
  // place would look like missing data, and a completed set-up would be reset. An existing new
  // folder is never overwritten.
  if (!FileSystem::exists(dir) && legacy != dir && QFileInfo(legacy).isDir()) {
    // A rename does not create the parent of its target, so the parent is made first.
    QDir().mkpath(QFileInfo(dir).absolutePath());
    if (QDir().rename(legacy, dir)) {
      logger().info(QStringLiteral("Moved the data folder from %1 to %2").arg(legacy, dir));
      const QString syncDb = settings->sync_database_path();
      // With legacy "/a/old" and dir "/b/new", "/a/old/db/s.db" becomes "/b/new/db/s.db". The
      // slash in the test keeps a neighbour such as "/a/older/s.db" from matching, and a database
      // kept elsewhere retains its path.
      if (syncDb.startsWith(legacy + QLatin1Char('/')))
        settings->set_sync_database_path(dir + syncDb.mid(legacy.size()));
    } else {
      logger().warn(QStringLiteral("Unable to move the data folder from %1 to %2").arg(legacy, dir));
    }
  }
  if (FileSystem::exists(db)) {
    // The folder is there but the sync database is not: the stored "completed" flag no longer fits
    // the disk, so it is cleared. Backup settings are not touched here.
    if (!FileSystem::exists(db + QStringLiteral("/dlsq.db"))) {
      logger().trace(QStringLiteral("No sync db. Do a sync reset and upgrade"));
      settings->setSyncSetupCompleted(false);
    }
  } else {
    qDebug() << "No app dir" << db;
    // The parent comes first, then db inside it. If either cannot be made, the function returns
    // before the clean-up steps below.
    if (!Platform::makePrivateFolder(dir) || !Platform::makePrivateFolder(db)) return false;
    // The settings claim a finished set-up while its databases are gone, so the client is reset
    // instead of starting on a state that no longer exists.
    if (settings->hasSetupCompleted()) resetMolvoEvent::actually_do_reset();
  }
  // The data directory and its databases are the user's alone.
  Platform::makePrivateFolder(dir);
  Platform::makePrivateFolder(db);

  // Counting the crash dumps reads them and the program: on the pool, never holding the start.
  QtConcurrent::run([dir] {
    // This runs on a pool thread and may outlast setup_appdir, so dir is captured by value and the
    // reporter is created inside the task.
    Crashreporter::Reporter reporter(nullptr, QString(), dir, QString(), nullptr);
    const Crashreporter::FullReport report = reporter.get_files(1);
    // Every dump counts against the cap, not only the ones new since the last start.
    QList<QPair<QString, qint64>> dumps;
    for (const auto& f : report.files) dumps << qMakePair(f.path, f.size);
    for (const QString& path : StartupChecks::dumpsOverCap(dumps, 500000000LL)) {
      // Files outside the data folder are left alone even when they count towards the cap. The
      // added slash keeps a sibling folder whose name merely begins with the same text from
      // passing the test.
      if (!path.startsWith(dir + QLatin1Char('/'))) continue;
      // The client's own files are deleted, never handed to the user's trash.
      if (!QFile::remove(path)) logger().warn(QStringLiteral("Unable to remove crash dump %1").arg(path));
    }
  });

  // The download queue lives one run only, so its database starts empty.
  for (const QString& name : {QStringLiteral("dl.db"), QStringLiteral("um.db")}) {
    const QString path = db + QLatin1Char('/') + name;
    // A missing file is the normal case on a first start. A file that cannot be removed is logged,
    // and the start goes on with it in place.
    if (FileSystem::exists(path) && !FileSystem::remove(path, true))
      logger().warn(QStringLiteral("Unable to reset database file %1").arg(path));
  }
  return true;
}

namespace {
// Qt's own messages and the debug lines of the libraries go to the client's log at their level,
// named by their category, instead of onto standard error beside the log's own lines.
void routeQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // A message without a category, or with Qt's "default" one, is logged as "QT"; others keep their
  // category name. The null test must come first, since the context may carry no category.
  const QString category = context.category && qstrcmp(context.category, "default") != 0
                               ? QString::fromLatin1(context.category)
                               : QStringLiteral("QT");
  const MLogger::Logger log = MLogger::logger(category);
  switch (type) {
    case QtDebugMsg: log.trace(text); break;
    case QtInfoMsg: log.info(text); break;
    case QtWarningMsg: log.warn(text); break;
    // Fatal messages are logged as errors. Qt itself ends the process once the handler returns, so
    // nothing needs to be done for that here.
    case QtCriticalMsg:
    case QtFatalMsg: log.error(text); break;
  }
}
}  // namespace

void MolvoWorld::setup_logging() {
  QString level = MWSettings::instance()->defaultLoglevel();
  // A non-empty environment variable wins over the stored level, so the level can be changed for a
  // single run without touching the settings.
  const QString env = Util::GetEnv(QStringLiteral("MWB_LOGLEVEL"));
  if (!env.isEmpty()) level = env;
  const QString folder = MWSettings::instance()->appDirLocation() + QStringLiteral("/log/");
  const QString file = folder + WhiteLabel::Get()->logFileName();
  // Qt's messages are redirected only once logging has started. If it fails, Qt's own handler
  // stays in place and its messages are not sent to a log that does not work.
  if (!MLogger::InitLogging(5, 10485760, file, StartupChecks::logLevelFromText(level),
                            MLogger::Console | MLogger::RollingFile))
    std::fputs("Error starting logging\n", stderr);
  else
    qInstallMessageHandler(routeQtMessage);
  logger().trace(QStringLiteral("void MolvoWorld::setup_logging()"));
}

bool MolvoWorld::setup_tls() {
  logger().trace(QStringLiteral("bool MolvoWorld::setup_tls()"));
  const QByteArray bundle = TLSConfig::compiledBundle();
  // Without a bundle there is nothing to configure. run() does not look at the result, so the
  // start goes on whether this returns true or false.
  if (bundle.isEmpty()) {
    logger().error(QStringLiteral("Unable to read certificates"));
    return false;
  }
  TLSConfig tls(bundle);
  return tls.isValid();
}

// ---- language, models, calendar, proxy

void MolvoWorld::setup_language() {
  // Only picks the wording of the log line below: "Set" for the first successful load, "Changed"
  // for later ones. It plays no part in installing the translator.
  static bool installedOnce = false;
  logger().trace(QStringLiteral("void MolvoWorld::setup_language()"));
  initTranslations();
  const QString lang = MWSettings::instance()->language();
  // This function is also the slot for languageChanged. Connecting inside this branch makes the
  // connection once; outside it, each language change would add another and the slot would run
  // several times per change.
  if (!translator) {
    translator = new QTranslator(this);
    connect(MWSettings::instance(), SIGNAL(languageChanged(QString)), this, SLOT(setup_language()));
  }
  // Installed once only: installing it again would list it twice. Loading into the installed
  // translator makes Qt post the language change on which every open window retranslates itself.
  const auto install = [this] {
    if (!translator_installed) QCoreApplication::installTranslator(translator);
    translator_installed = true;
  };
  if (translator->load(QStringLiteral(":lang/client_%1.qm").arg(lang))) {
    install();
    logger().info((installedOnce ? QStringLiteral("Language changed to [%1]") : QStringLiteral("Set language to [%1]"))
                      .arg(lang));
    installedOnce = true;
    return;
  }
  logger().warn(QStringLiteral("Unable to load language files for key '%1'").arg(lang));
  // A failed load has already discarded the translator's former contents, so English is loaded to
  // fill it again. If the stored language was English itself, this second try normally fails too
  // and the function ends without calling setLanguage, so it cannot loop.
  if (translator->load(QStringLiteral(":lang/client_en.qm"))) {
    install();
    // The store announces the change, and this runs once more with English.
    if (lang != QLatin1String("en")) MWSettings::instance()->setLanguage(QStringLiteral("en"));
  } else {
    logger().warn(QStringLiteral("Unable to load provided language files for key 'en"));
  }
}

void MolvoWorld::setup_models() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_models()"));
  // The model pointers are null until this call fills them in, so the connection below has to
  // follow it.
  AppWiring::makeModels(this, &transform_model, &mountpoint_model, &upload_model, &download_model,
                        &download_queue_model, &upload_error_model);
  // The failed uploads drive the "account is full" warning.
  connect(upload_error_model, &UploadErrorModel::errors_updated, this, &MolvoWorld::upload_error_model_updated);
}

void MolvoWorld::setup_first_day_of_week() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_first_day_of_week()"));
  // The schedule engine's weeks do not depend on the calendar's first day.
}

void MolvoWorld::setup_proxy() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_proxy()"));
  MWSettings* s = MWSettings::instance();
  const int mode = s->useProxy();
  if (sender()) logger().trace(QStringLiteral("Proxy settings changed %1").arg(mode));
  // Mode 2 uses the proxy from the settings, 1 connects directly and 0 asks the system. Another
  // value leaves the current application proxy as it is.
  switch (mode) {
    case 2: {
      QUrl url;
      url.setHost(s->proxyHost(), QUrl::DecodedMode);
      url.setPort(s->proxyPort());
      // The QUrl serves only to check host and port. On a bad pair the function returns without
      // touching the application proxy, so the previous one stays in force.
      if (!url.isValid() || url.host().isEmpty()) {
        logger().warn(QStringLiteral("Invalid proxy: %1").arg(url.toString()));
        return;
      }
      QNetworkProxy proxy(QNetworkProxy::HttpProxy, s->proxyHost(), quint16(s->proxyPort()));
      if (s->useProxyAuth()) {
        proxy.setUser(s->proxyUname());
        proxy.setPassword(s->proxyPass());
      }
      QNetworkProxy::setApplicationProxy(proxy);
      logger().debug(QStringLiteral("Using proxy %1:%2").arg(s->proxyHost()).arg(s->proxyPort()));
      return;
    }
    case 1:
      QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
      return;
    case 0: {
      // Direct connection is set first, so a proxy from an earlier mode does not linger when the
      // system names none.
      QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
      // The system is asked about one address, and its answer is then used for the whole
      // application, even where the system's rules would differ for other hosts.
      const QList<QNetworkProxy> list = QNetworkProxyFactory::systemProxyForQuery(
          QNetworkProxyQuery(QUrl(AppWiring::publicWebAddress()), QNetworkProxyQuery::UrlRequest));
      if (list.isEmpty() || (list.size() == 1 && list.first().type() == QNetworkProxy::NoProxy)) {
        logger().trace(QStringLiteral("No system proxy set"));
        return;
      }
      // The first real proxy wins: for the list none, A, B the result is A. The application proxy
      // holds a single entry, so B is not kept as a fallback.
      for (const QNetworkProxy& p : list) {
        if (p.type() == QNetworkProxy::NoProxy) continue;
        logger().debug(QStringLiteral("Using proxy %1").arg(p.hostName()));
        QNetworkProxy::setApplicationProxy(p);
        return;
      }
      return;
    }
    default:
      return;
  }
}

// ---- error routing

void MolvoWorld::setup_errorhub() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_errorhub()"));
  error_hub = Errorhub::get();
  connect(error_hub.get(), &Errorhub::new_error, this, &MolvoWorld::new_error);
  connect(error_hub.get(), &Errorhub::repeat_error, this, &MolvoWorld::repeat_error);
  error_station = std::make_shared<errorstation>(MWSettings::instance()->appDirLocation());
  errorstation* station = error_station.get();
  connect(station, &errorstation::stop_everything, station, [this](errorstation::after_func fn) {
    logger().trace(QStringLiteral("stop_everything called by errorstation"));
    stop_application_for_exception();
    if (fn) fn();
  });
  connect(station, &errorstation::stop_only_sync, station, [this](errorstation::after_func fn) {
    logger().trace(QStringLiteral("stop_only_sync called by errorstation"));
    // With sync running, fn waits for the stop's callback and is called whatever error that
    // reports. Otherwise there is nothing to wait for and it is called at once. It may be empty,
    // hence the tests.
    if (sync && sync->isStarted()) {
      sync->stop([fn](Error) {
        if (fn) fn();
      });
    } else if (fn) {
      fn();
    }
  });
  connect(station, &errorstation::start_everything, station, [this](errorstation::after_func fn) {
    logger().trace(QStringLiteral("start_everything called by errorstation. %1 callbacks").arg(on_unlock_callbacks.size()));
    if (MWSystemTray* t = Tray::ComponentPointer()) t->setException(false);
    // With nothing queued, the components are started directly if the client is connected; if not,
    // set_is_connected(true) is called instead. Queued callbacks replace both ways.
    if (on_unlock_callbacks.empty()) {
      if (Molvo::ApplicationState::isConnected())
        start_components([] { logger().info(QStringLiteral("Started after lock resolve")); });
      else
        set_is_connected(true);
    } else {
      // The list is moved to a local before the calls, because a callback may queue a new one, and
      // growing the vector during the loop would invalidate its iterators. A callback added that
      // way waits for the next unlock. The clear makes the moved-from member definitely empty.
      auto callbacks = std::move(on_unlock_callbacks);
      on_unlock_callbacks.clear();
      for (auto& cb : callbacks) cb();
    }
    if (fn) fn();
  });
  connect(station, &errorstation::kill_application, station, [this] {
    logger().trace(QStringLiteral("kill_application called by errorstation"));
    // Set before stop_application, so that the flag is already up when the stopping begins. The
    // manager is null until setup_backup has run.
    if (backup_manager) backup_manager->immediateStop = true;
    stop_application();
  });
  application_state = Molvo::ApplicationState::create();
  connect(application_state, &Molvo::ApplicationState::AccountInfoChanged, application_state,
          [this](Molvo::AccountInfo info) {
            const Error lock = info.lockError();
            if (lock.type() != Error::NoError)
              logger().warn(QStringLiteral("processing lock error %1").arg(lock.errorString()));
            AppWiring::setLockError(mountpoint_model, lock);
            // The model above receives each lock state, including NoError, so it also learns that
            // a lock has gone. The error station hears of it only after set-up is complete.
            if (MWSettings::instance()->hasSetupCompleted()) AppWiring::reportLockError(error_station, lock, info.user());
          });
}

void MolvoWorld::new_error(Error err, QString context) {
  // The error is logged in any case, but only a full account or a lock goes on to the check at the
  // end. Other types return early.
  logger().warn(QStringLiteral("NEW ERR: %1 (%2)").arg(err.errorString(), context));
  if (err.type() == Error::CapacityError) {
    logger().warn(QStringLiteral("Checking if account is full"));
  } else if (err.is_lock()) {
    logger().warn(err.is_read_locked() ? QStringLiteral("Checking if read locked")
                                       : QStringLiteral("Checking if write locked"));
  } else {
    return;
  }
  // The poke is queued, so it runs later from the event loop of the account manager's own thread
  // and not inside this error handler. Before setup_account_manager the pointer is null and the
  // error is only logged.
  if (account_manager) QMetaObject::invokeMethod(account_manager, "force_poke", Qt::QueuedConnection);
}

void MolvoWorld::repeat_error(Error err, QString context) {
  // Repeats are just logged: the first report already asked for the account check, and poking
  // again for each repeat would multiply the requests.
  logger().warn(QStringLiteral("REP ERR: %1 (%2)").arg(err.errorString(), context));
}

void MolvoWorld::display_error(QString title, QString message) {
  logger().error(QStringLiteral("MSG::\n%1\n%2").arg(title, message));
  AppWiring::warningBox(title, message);
}

QString MolvoWorld::get_migration_hint_location() {
  return MWSettings::instance()->appDirLocation() + QStringLiteral("/ladh0q");
}
