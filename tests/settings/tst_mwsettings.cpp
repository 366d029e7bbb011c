/*
 * Pins down the behaviour of MWSettings as its callers see it: defaults, signals, caching, and
 * what ends up in the store file. Two tables drive the broad tests, one pairing a getter with its
 * default and a change, the other pairing a setter with the signals it emits. Further tests go
 * around the object through rawStore(), or build a second MWSettings on the same store, to tell
 * stored values from those remembered in memory. The shared object is fetched once in
 * initTestCase() and its store is emptied before each test row, so rows do not depend on one
 * another.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <functional>

#include "settings/mwcrypton.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "settingsfixture.h"
#include "testenv.h"

// Records the names of every signal the settings object emits, in order.
class SignalLog : public QObject {
  Q_OBJECT

 public:
  // Connects to the signals through the meta-object, so a newly added signal is picked up without
  // a change here. The loop starts after QObject's own methods, which leaves out signals such as
  // destroyed(). The slot takes no arguments and therefore fits signals of whatever signature.
  explicit SignalLog(QObject* source) {
    const QMetaObject* meta = source->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() == QMetaMethod::Signal)
        connect(source, method, this, slot, Qt::DirectConnection);
    }
  }
  QString joined() const { return names.join(QLatin1Char(',')); }
  QStringList names;

 public slots:
  // sender() and senderSignalIndex() are valid only while a signal is being delivered to this
  // object, so the name has to be looked up here and not later.
  void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

// At every signal of the settings object, tries the store from another thread: a signal sent
// while the store lock is still held leaves that thread waiting.
class LockProbe : public QObject {
  Q_OBJECT

 public:
  // Uses the same connection scheme as SignalLog. The direct connection is essential: probe() must
  // run inside the emit, while the setter is still on the stack with whatever lock it holds.
  explicit LockProbe(MWSettings* source) : m_source(source) {
    const QMetaObject* meta = source->metaObject();
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("probe()"));
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() == QMetaMethod::Signal)
        connect(source, method, this, slot, Qt::DirectConnection);
    }
  }
  // Joins the threads that probe() started. One that was stuck on the lock can finish only after
  // the setter has returned, so the probe has to be destroyed after the call under test, and a
  // running QThread must not be deleted.
  ~LockProbe() override {
    for (QThread* t : m_threads) {
      t->wait();
      delete t;
    }
  }
  // Names of the signals during which the other thread did not get through in time; an empty list
  // means success.
  QStringList heldDuring;

 public slots:
  void probe() {
    MWSettings* settings = m_source;
    // The pointer is copied into a local because the lambda runs on another thread and should not
    // reach through this object. sid() serves as a plain read that needs the store lock.
    QThread* t = QThread::create([settings] { settings->sid(); });
    m_threads << t;
    t->start();
    // The emitting thread waits here for up to two seconds. If the setter still holds the lock,
    // sid() cannot finish, wait() returns false and the signal is noted. The thread is left
    // running for the destructor to join.
    if (!t->wait(2000))
      heldDuring << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
  }

 private:
  MWSettings* m_source;
  QList<QThread*> m_threads;
};

using Getter = std::function<QVariant(MWSettings*)>;
using Action = std::function<void(MWSettings*)>;

namespace {

QString home() { return QDir::homePath(); }

// Flattens the pair into text so that it fits the single QVariant of a KeyCase: (0, 0) reads "0,0"
// and (10.0, 2.0) reads "10,2".
QVariant capacityText(MWSettings* s) {
  const QPair<double, double> c = s->capacity();
  return QStringLiteral("%1,%2").arg(c.first).arg(c.second);
}

// Every key with a default, read through its getter, and a non-default value to write first.
struct KeyCase {
  // Serves as the row name in the test output. It is mostly the store key, but the tests do not
  // look anything up by it, and "url" names a computed value.
  const char* name;
  Getter get;
  // What the getter returns on an empty store.
  QVariant expected;
  // Makes the store differ from the default. It may do nothing where another row already changes
  // what the getter reads.
  Action change;
};

// The list is built on the first call and kept, so the home and application data folders are read
// at that moment; whatever alters them has to run earlier. The "url" row needs no change of its
// own, because the protocol, port and path rows alter its parts, and "whenpaused" is changed by
// setPaused(true) in the "ispaused" row. Three rows write through rawStore() instead of a setter.
// A new setting with a default belongs here, so that both the default and its restoring are
// checked.
const QList<KeyCase>& keyCases() {
  static const QList<KeyCase> cases = {
      {"setup/completed", [](MWSettings* s) { return s->hasSetupCompleted(); }, false,
       [](MWSettings* s) { s->setupCompleted(); }},
      {"folders/completed", [](MWSettings* s) { return s->hasFoldersCompleted(); }, false,
       [](MWSettings* s) { s->foldersCompleted(); }},
      {"setup/minimized", [](MWSettings* s) { return s->minimizeToTray(); }, false,
       [](MWSettings* s) { s->minimizedToTray(); }},
      {"patch/applied", [](MWSettings* s) { return s->patchApplied(); }, false,
       [](MWSettings* s) { s->setPatchApplied(true); }},
      {"patch/applied_again", [](MWSettings* s) { return s->patchPatchApplied(); }, false,
       [](MWSettings* s) { s->setPatchPatchApplied(true); }},
      {"crashreporting/runonstartup", [](MWSettings* s) { return s->reportCrashOnStartup(); }, false,
       [](MWSettings* s) { s->setReportCrashOnStartup(true); }},
      {"locale/uname", [](MWSettings* s) { return s->uname(); }, QString(),
       [](MWSettings* s) { s->setUname(QStringLiteral("someone")); }},
      {"locale/passwd", [](MWSettings* s) { return s->passwd(); }, QString(),
       [](MWSettings* s) { s->setPasswd(QStringLiteral("pw")); }},
      {"locale/sid", [](MWSettings* s) { return s->sid(); }, QString(),
       [](MWSettings* s) { s->setSID(QStringLiteral("sid")); }},
      {"locale/devname", [](MWSettings* s) { return s->devName(); }, QString(),
       [](MWSettings* s) { s->setDevName(QStringLiteral("box")); }},
      {"mth/rec", [](MWSettings* s) { return s->getAuth(QStringLiteral("rec")); }, QByteArray(),
       [](MWSettings* s) { s->setAuth(QStringLiteral("rec"), "data"); }},
      {"network/protocol", [](MWSettings* s) { return s->protocol(); }, QStringLiteral("https"),
       [](MWSettings* s) { s->setProtocol(QStringLiteral("http")); }},
      {"network/port", [](MWSettings* s) { return s->port(); }, 443, [](MWSettings* s) { s->setPort(8080); }},
      {"network/ctxp", [](MWSettings* s) { return s->ctxp(); }, QStringLiteral("/mfs"),
       [](MWSettings* s) { s->setCtxp(QStringLiteral("/x")); }},
      {"url", [](MWSettings* s) { return s->url(); }, QStringLiteral("https://127.0.0.1:18443/mfs"),
       [](MWSettings*) {}},
      {"network/ignoreSSL", [](MWSettings* s) { return s->ignoreSSL(); }, false,
       [](MWSettings* s) { s->setIgnoreSSL(true); }},
      {"network/advancedNetworking", [](MWSettings* s) { return s->advancedNetworking(); }, false,
       [](MWSettings* s) { s->setAdvancedNetworking(true); }},
      {"network/disabled", [](MWSettings* s) { return s->disabled(); }, false,
       [](MWSettings* s) { s->setDisabled(true); }},
      {"network/adlo", [](MWSettings* s) { return s->useAdvancedDownloadOptions(); }, false,
       [](MWSettings* s) { s->setUseAdvancedDownloadOptions(true); }},
      {"network/useproxy", [](MWSettings* s) { return s->useProxy(); }, 0,
       [](MWSettings* s) { s->setUseProxy(2); }},
      {"network/proxyhost", [](MWSettings* s) { return s->proxyHost(); }, QString(),
       [](MWSettings* s) { s->setProxyHost(QStringLiteral("proxy")); }},
      {"network/proxyport", [](MWSettings* s) { return s->proxyPort(); }, 0,
       [](MWSettings* s) { s->setProxyPort(3128); }},
      {"network/useproxyauth", [](MWSettings* s) { return s->useProxyAuth(); }, false,
       [](MWSettings* s) { s->setUseProxyAuth(true); }},
      {"network/proxyuname", [](MWSettings* s) { return s->proxyUname(); }, QString(),
       [](MWSettings* s) { s->setProxyUname(QStringLiteral("pu")); }},
      {"network/proxypasswd", [](MWSettings* s) { return s->proxyPass(); }, QString(),
       [](MWSettings* s) { s->setProxyPass(QStringLiteral("pp")); }},
      {"newVersionDownloaded", [](MWSettings* s) { return s->versionDownloaded(); }, false,
       [](MWSettings* s) { s->setVersionDownloaded(true); }},
      {"hasUpdated", [](MWSettings* s) { return s->hasUpdated(); }, false,
       [](MWSettings* s) { s->setHasUpdated(true); }},
      {"toVersion", [](MWSettings* s) { return s->toVersion(); }, QStringLiteral("-1.-1.-1.-1"),
       [](MWSettings* s) { s->setToVersion(QStringLiteral("1.2.3.4")); }},
      {"excludeUpdate", [](MWSettings* s) { return s->excludeUpdate(); }, QStringLiteral("-1.-1.-1.-1"),
       [](MWSettings* s) { s->setExcludeUpdate(QStringLiteral("1.2.3.4")); }},
      {"sync/enabled", [](MWSettings* s) { return s->sync_is_started(); }, false,
       [](MWSettings* s) { s->set_sync_is_started(true); }},
      {"sync/setup", [](MWSettings* s) { return s->sync_is_setup(); }, false,
       [](MWSettings* s) { s->set_sync_is_setup(true); }},
      {"sync/setup/completed", [](MWSettings* s) { return s->SyncSetupCompleted(); }, false,
       [](MWSettings* s) { s->setSyncSetupCompleted(true); }},
      {"sync/local/location", [](MWSettings* s) { return s->SyncFolderLocation(); },
       home() + QStringLiteral("/Molvo Cloud"),
       [](MWSettings* s) { s->setSyncFolderLocation(QStringLiteral("/elsewhere")); }},
      {"sync/dbpath", [](MWSettings* s) { return s->sync_database_path(); },
       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/db/dlsq.db"),
       [](MWSettings* s) { s->set_sync_database_path(QStringLiteral("/x.db")); }},
      {"enabled", [](MWSettings* s) { return s->enabled(); }, true,
       [](MWSettings* s) { s->setEnabled(false); }},
      {"capacity", capacityText, QStringLiteral("0,0"),
       [](MWSettings* s) { s->setCapacity(qMakePair(10.0, 2.0)); }},
      {"closedgui/times", [](MWSettings* s) { return s->hasClosed(); }, 0,
       [](MWSettings* s) { s->setHasClosed(3); }},
      {"ispaused", [](MWSettings* s) { return s->paused(); }, false,
       [](MWSettings* s) { s->setPaused(true); }},
      {"whenpaused", [](MWSettings* s) { return s->whenpaused(); }, qlonglong(0), [](MWSettings*) {}},
      {"includeHidden", [](MWSettings* s) { return s->includeHidden(); }, false,
       [](MWSettings* s) { s->setIncludeHidden(true); }},
      {"useBytes", [](MWSettings* s) { return s->useKiloBits(); }, true,
       [](MWSettings* s) { s->setUseKiloBits(false); }},
      {"shouldShowDownloadDialog", [](MWSettings* s) { return s->shouldShowDownloadDialog(); }, true,
       [](MWSettings* s) { s->setShouldShowDownloadDialog(false); }},
      {"lastDownloadLocation", [](MWSettings* s) { return s->lastDownloadLocation(); }, home(),
       [](MWSettings* s) { s->setLastDownloadLocation(QStringLiteral("/dl")); }},
      {"network/maxdownloadthreads", [](MWSettings* s) { return s->maxDownloads(); }, 6,
       [](MWSettings* s) { s->setMaxDownloads(1); }},
      {"network/maxuploadthreads", [](MWSettings* s) { return s->maxUploads(); }, 2,
       [](MWSettings* s) { s->setMaxUploads(1); }},
      {"mac/iconfamily", [](MWSettings* s) { return s->useColoredIcons(); }, true,
       [](MWSettings* s) { s->setUseColoredIcons(false); }},
      {"mac/runasagent", [](MWSettings* s) { return s->runAsAgent(); }, true,
       [](MWSettings* s) { s->setRunAsAgent(false); }},
      {"network/customrate/d", [](MWSettings* s) { return s->useCustomDlRate(); }, false,
       [](MWSettings* s) { s->setUseCustomDlRate(true); }},
      {"network/customrate/u", [](MWSettings* s) { return s->useCustomUlRate(); }, false,
       [](MWSettings* s) { s->setUseCustomUlRate(true); }},
      {"network/downloadrate", [](MWSettings* s) { return s->downloadRate(); }, qlonglong(0),
       [](MWSettings* s) { s->setDownloadRate(5); }},
      {"network/uploadrate", [](MWSettings* s) { return s->uploadRate(); }, qlonglong(0),
       [](MWSettings* s) { s->setUploadRate(5); }},
      {"network/bandwitdhDownload", [](MWSettings* s) { return s->bandwitdhDownloadPercent(); }, 100,
       [](MWSettings* s) { s->setBandwidthDownloadPercent(50); }},
      {"network/bandwitdh", [](MWSettings* s) { return s->bandwitdhPercent(); }, 100,
       [](MWSettings* s) { s->setBandwidthPercent(50); }},
      {"network/showdownloadertooltip", [](MWSettings* s) { return s->useDownloadwizardToolTip(); }, false,
       [](MWSettings* s) { s->setUseDownloadwizardToolTip(true); }},
      {"network/download/shouldHash", [](MWSettings* s) { return s->shouldHashOnDownload(); }, true,
       [](MWSettings* s) { s->setShouldHashOnDownload(false); }},
      {"sleepManagerEnabled", [](MWSettings* s) { return s->useSleepManager(); }, true,
       [](MWSettings*) { rawStore().setValue(QStringLiteral("sleepManagerEnabled"), false); }},
      {"network/multipletransfersusemoreresourcesok",
       [](MWSettings* s) { return s->hasUnderstoodConcurrentTransfers(); }, true,
       [](MWSettings* s) { s->sethasUnderstoodConcurrentTransfers(false); }},
      {"notifyOnCompletedTransfer", [](MWSettings* s) { return s->notifyOnCompletedTransfer(); }, true,
       [](MWSettings* s) { s->setNotifyOnCompletedTransfer(false); }},
      {"update/channel", [](MWSettings* s) { return s->updateChannel(); }, QStringLiteral("2018"),
       [](MWSettings*) { rawStore().setValue(QStringLiteral("update/channel"), QStringLiteral("beta")); }},
      {"loglevel", [](MWSettings* s) { return s->defaultLoglevel(); }, QStringLiteral("DEBUG"),
       [](MWSettings*) { rawStore().setValue(QStringLiteral("loglevel"), QStringLiteral("WARN")); }},
      {"ScheduledBackup/useScheduledBackup", [](MWSettings* s) { return s->useScheduledBackup(); }, false,
       [](MWSettings* s) { s->setUseScheduledBackup(true); }},
      {"ScheduledBackup/ScanWhenIncompleteSchedule",
       [](MWSettings* s) { return s->hasConfirmedAlwaysScanIncomplete(); }, 0,
       [](MWSettings* s) { s->setHasConfirmedAlwaysScanIncomplete(1); }},
      {"ScheduledBackup/ScanMissingFolderReappeared",
       [](MWSettings* s) { return s->hasConfirmedAlwaysScanMissingMp(); }, 0,
       [](MWSettings* s) { s->setHasConfirmedAlwaysScanMissingMp(1); }},
      {"ScheduledBackup/ScanNewFolderWhileScheduled",
       [](MWSettings* s) { return s->hasConfirmedAlwaysScanNewMountpointWhileScheduled(); }, 0,
       [](MWSettings* s) { s->setHasConfirmedAlwaysScanNewMountpointWhileScheduled(1); }},
      {"ScheduledBackup/ScanWhenMissedXTimes",
       [](MWSettings* s) { return s->hasConfirmedAlwaysScanMissedXTimesNoDuration(); }, 0,
       [](MWSettings* s) { s->setHasConfirmedAlwaysScanMissedXTimesNoDuration(1); }},
      {"network/networkscaninterval", [](MWSettings* s) { return s->networkScanInterval(); }, 21600,
       [](MWSettings* s) { s->setNetworkScanInterval(60); }},
      {"imagecache/version", [](MWSettings* s) { return s->hasPurgedCacheForVersion(QStringLiteral("0")); },
       true, [](MWSettings* s) { s->setHasPurgedCacheForVersion(QStringLiteral("9")); }},
      {"startup mode", [](MWSettings* s) { return int(s->startupMode()); }, 0,
       [](MWSettings* s) { s->setStartupMode(StartupMode::Done); }},
      {"should log", [](MWSettings* s) { return s->shouldLog(); }, false,
       [](MWSettings* s) { s->setShouldlog(true); }},
  };
  return cases;
}

// Each setter with the signals it emits, in order; an empty text means none.
struct SignalCase {
  // Row name only; a setter can appear more than once with different arguments, as setPaused does.
  const char* name;
  Action act;
  // Comma-separated without spaces, exactly as SignalLog::joined() builds it, so both the order
  // and the number of emissions count.
  const char* signalNames;
};

// Several rows write the value that is already the default, such as setPort(443) or
// setDisabled(false), and still expect a signal: those setters report the call, not a change.
// Others depend on the argument or the state, so setSyncSetupCompleted() signals for true but not
// for false. The rows run on a freshly cleared store, which is what makes the expected texts
// repeatable.
const QList<SignalCase>& signalCases() {
  static const QList<SignalCase> cases = {
      {"setupCompleted", [](MWSettings* s) { s->setupCompleted(); }, "settingsChanged,setupComplete"},
      {"setupIncomplete", [](MWSettings* s) { s->setupIncomplete(); }, "settingsChanged"},
      {"foldersCompleted", [](MWSettings* s) { s->foldersCompleted(); }, "settingsChanged"},
      {"minimizedToTray", [](MWSettings* s) { s->minimizedToTray(); }, "settingsChanged"},
      {"restoredFromTray", [](MWSettings* s) { s->restoredFromTray(); }, "settingsChanged"},
      {"setPatchApplied", [](MWSettings* s) { s->setPatchApplied(true); }, ""},
      {"setPatchPatchApplied", [](MWSettings* s) { s->setPatchPatchApplied(true); }, ""},
      {"setReportCrashOnStartup", [](MWSettings* s) { s->setReportCrashOnStartup(true); }, ""},
      {"setLanguage", [](MWSettings* s) { s->setLanguage(QStringLiteral("de")); }, "languageChanged"},
      {"setUname", [](MWSettings* s) { s->setUname(QStringLiteral("Bob")); },
       "userInfoChanged,settingsChanged"},
      {"setPasswd", [](MWSettings* s) { s->setPasswd(QStringLiteral("pw")); },
       "userInfoChanged,settingsChanged"},
      {"setCredentials", [](MWSettings* s) { s->setCredentials(QStringLiteral("u"), QStringLiteral("p")); },
       "userInfoChanged"},
      {"clearPassword", [](MWSettings* s) { s->clearPassword(); }, ""},
      {"setSID", [](MWSettings* s) { s->setSID(QStringLiteral("1")); }, "settingsChanged"},
      {"resetCSID", [](MWSettings* s) { s->resetCSID(); }, "settingsChanged"},
      {"setDevName", [](MWSettings* s) { s->setDevName(QStringLiteral("d")); }, "settingsChanged"},
      {"setAuth", [](MWSettings* s) { s->setAuth(QStringLiteral("a"), "b"); }, ""},
      {"clearAuth", [](MWSettings* s) { s->clearAuth(); }, ""},
      {"setProtocol", [](MWSettings* s) { s->setProtocol(QStringLiteral("https")); }, "settingsChanged"},
      {"setHost", [](MWSettings* s) { s->setHost(QStringLiteral("h")); }, "settingsChanged"},
      {"setPort", [](MWSettings* s) { s->setPort(443); }, "settingsChanged"},
      {"setCtxp", [](MWSettings* s) { s->setCtxp(QStringLiteral("/mfs")); }, "settingsChanged"},
      {"setIgnoreSSL", [](MWSettings* s) { s->setIgnoreSSL(false); }, "settingsChanged"},
      {"setAdvancedNetworking", [](MWSettings* s) { s->setAdvancedNetworking(false); }, "settingsChanged"},
      {"setDisabled", [](MWSettings* s) { s->setDisabled(false); }, "settingsChanged"},
      {"setUseAdvancedDownloadOptions", [](MWSettings* s) { s->setUseAdvancedDownloadOptions(true); }, ""},
      {"setUseProxy", [](MWSettings* s) { s->setUseProxy(2); }, "proxyChanged"},
      {"setProxyHost", [](MWSettings* s) { s->setProxyHost(QStringLiteral("p")); }, ""},
      {"setProxyPort", [](MWSettings* s) { s->setProxyPort(1); }, ""},
      {"setUseProxyAuth", [](MWSettings* s) { s->setUseProxyAuth(true); }, ""},
      {"setProxyUname", [](MWSettings* s) { s->setProxyUname(QStringLiteral("u")); }, ""},
      {"setProxyPass", [](MWSettings* s) { s->setProxyPass(QStringLiteral("p")); }, ""},
      {"setVersionDownloaded", [](MWSettings* s) { s->setVersionDownloaded(true); }, "settingsChanged"},
      {"setHasUpdated", [](MWSettings* s) { s->setHasUpdated(true); }, "settingsChanged"},
      {"setToVersion", [](MWSettings* s) { s->setToVersion(QStringLiteral("1.0.0.0")); }, "settingsChanged"},
      {"setExcludeUpdate", [](MWSettings* s) { s->setExcludeUpdate(QStringLiteral("1.0.0.0")); },
       "settingsChanged"},
      {"setAppDirLocationHint", [](MWSettings* s) { s->setAppDirLocationHint(AppDataLocationAlternate); },
       ""},
      {"set_sync_is_started", [](MWSettings* s) { s->set_sync_is_started(true); }, ""},
      {"set_sync_is_setup", [](MWSettings* s) { s->set_sync_is_setup(true); }, ""},
      {"setSyncSetupCompleted false", [](MWSettings* s) { s->setSyncSetupCompleted(false); }, ""},
      {"setSyncSetupCompleted true", [](MWSettings* s) { s->setSyncSetupCompleted(true); },
       "syncSetupCompleted"},
      {"setSyncFolderLocation", [](MWSettings* s) { s->setSyncFolderLocation(QStringLiteral("/s")); },
       "syncFolderLocationChanged"},
      {"set_sync_database_path", [](MWSettings* s) { s->set_sync_database_path(QStringLiteral("/d")); }, ""},
      {"setEnabled", [](MWSettings* s) { s->setEnabled(false); }, "disableMolvo,settingsChanged"},
      {"setCapacity", [](MWSettings* s) { s->setCapacity(qMakePair(1.0, 2.0)); },
       "settingsChanged,capacityChanged"},
      {"setHasClosed", [](MWSettings* s) { s->setHasClosed(1); }, "settingsChanged"},
      {"setPaused true", [](MWSettings* s) { s->setPaused(true); }, "pausedChanged"},
      {"setPaused false", [](MWSettings* s) { s->setPaused(false); }, "pausedChanged"},
      {"setIncludeHidden", [](MWSettings* s) { s->setIncludeHidden(true); }, "includeHiddenChanged"},
      {"setUseKiloBits", [](MWSettings* s) { s->setUseKiloBits(false); }, "settingsChanged"},
      {"setShouldShowDownloadDialog", [](MWSettings* s) { s->setShouldShowDownloadDialog(false); },
       "settingsChanged"},
      {"setLastDownloadLocation", [](MWSettings* s) { s->setLastDownloadLocation(QStringLiteral("/l")); },
       "settingsChanged"},
      {"setMaxDownloads", [](MWSettings* s) { s->setMaxDownloads(3); }, "maxDownloadsChanged"},
      {"setMaxUploads", [](MWSettings* s) { s->setMaxUploads(3); }, "maxUploadsChanged"},
      {"setUseColoredIcons", [](MWSettings* s) { s->setUseColoredIcons(false); }, "iconFamilyChanged"},
      {"setRunAsAgent", [](MWSettings* s) { s->setRunAsAgent(false); }, "agentStatusChanged"},
      {"setRunAtStartUp", [](MWSettings* s) { s->setRunAtStartUp(false); }, "settingsChanged"},
      {"setUseCustomDlRate", [](MWSettings* s) { s->setUseCustomDlRate(true); }, "settingsChanged"},
      {"setUseCustomUlRate", [](MWSettings* s) { s->setUseCustomUlRate(true); }, "settingsChanged"},
      {"setDownloadRate", [](MWSettings* s) { s->setDownloadRate(7); }, "downloadRateChanged"},
      {"setUploadRate", [](MWSettings* s) { s->setUploadRate(7); }, "ratesChanged,uploadRateChanged"},
      {"setBandwidthDownloadPercent", [](MWSettings* s) { s->setBandwidthDownloadPercent(9); },
       "settingsChanged"},
      {"setBandwidthPercent", [](MWSettings* s) { s->setBandwidthPercent(9); }, "settingsChanged"},
      {"setUseDownloadwizardToolTip", [](MWSettings* s) { s->setUseDownloadwizardToolTip(true); }, ""},
      {"setShouldHashOnDownload", [](MWSettings* s) { s->setShouldHashOnDownload(false); },
       "settingsChanged"},
      {"sethasUnderstoodConcurrentTransfers",
       [](MWSettings* s) { s->sethasUnderstoodConcurrentTransfers(false); }, ""},
      {"setNotifyOnCompletedTransfer", [](MWSettings* s) { s->setNotifyOnCompletedTransfer(false); }, ""},
      {"setUseScheduledBackup", [](MWSettings* s) { s->setUseScheduledBackup(true); },
       "useScheduledBackupStateChanged"},
      {"setHasConfirmedAlwaysScanIncomplete",
       [](MWSettings* s) { s->setHasConfirmedAlwaysScanIncomplete(1); }, ""},
      {"setHasConfirmedAlwaysScanMissingMp", [](MWSettings* s) { s->setHasConfirmedAlwaysScanMissingMp(1); },
       ""},
      {"setHasConfirmedAlwaysScanNewMountpointWhileScheduled",
       [](MWSettings* s) { s->setHasConfirmedAlwaysScanNewMountpointWhileScheduled(1); }, ""},
      {"setHasConfirmedAlwaysScanMissedXTimesNoDuration",
       [](MWSettings* s) { s->setHasConfirmedAlwaysScanMissedXTimesNoDuration(1); }, ""},
      {"setNetworkScanInterval", [](MWSettings* s) { s->setNetworkScanInterval(1); }, ""},
      {"setHasPurgedCacheForVersion",
       [](MWSettings* s) { s->setHasPurgedCacheForVersion(QStringLiteral("1")); }, ""},
      {"setShouldlog twice",
       [](MWSettings* s) {
         // The cleared store reads false, so the first call is a change and emits
         // shouldLogChanged. The second finds true already there and stays silent, which leaves
         // one name in the log instead of two.
         s->setShouldlog(true);
         s->setShouldlog(true);
       },
       "shouldLogChanged"},
      {"setCSID", [](MWSettings* s) { s->setCSID("c", "l"); }, "CsidChanged"},
      {"setStartupMode", [](MWSettings* s) { s->setStartupMode(StartupMode::Paused); }, "startupModeChanged"},
      {"clearSettings", [](MWSettings* s) { s->clearSettings(); }, ""},
  };
  return cases;
}

// Returns the store as it is on disk. The instance() call makes sure the settings object exists,
// and sync() writes out pending changes before the file is read. An empty array comes back if the
// file cannot be opened.
QByteArray storeFileBytes() {
  MWSettings::instance();
  rawStore().sync();
  QFile file(rawStore().fileName());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// QtTest calls the private slots as tests, with init() before each data row. The member s points
// to the shared object, which belongs to the application and is not deleted here.
class TestMWSettings : public QObject {
  Q_OBJECT

  MWSettings* s = nullptr;

  // Not a slot, so QtTest does not run it as a test. The rows carry an index instead of the
  // KeyCase itself, because a test column needs a type known to the meta-type system; keyCases()
  // keeps its order, so the index stays valid.
  void keyTable() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < keyCases().size(); ++i) QTest::newRow(keyCases().at(i).name) << i;
  }

 private slots:
  // Runs once, before the data functions. The names are set first, so that they are already in
  // place when this class first asks for the settings object and when keyCases() works out its
  // folders.
  void initTestCase() {
    useBrandNames();
    s = MWSettings::instance();
  }

  void init() {
    // Goes through the object and not just the store, because the object also remembers values in
    // memory, the password among them.
    s->clearSettings();
    // Brings the file in line as well, for the tests that read it from disk.
    rawStore().sync();
  }

  // The parent owns the object, so it goes away together with the application. Repeated calls have
  // to return the same pointer, or the signal tests would listen to the wrong object.
  void instanceIsTheApplicationsChild() {
    QCOMPARE(s->parent(), QCoreApplication::instance());
    QCOMPARE(MWSettings::instance(), s);
  }

  void defaults_data() { keyTable(); }
  // Relies on init() having emptied the store, so the getter has nothing but its built-in default
  // to return.
  void defaults() {
    QFETCH(int, index);
    const KeyCase& c = keyCases().at(index);
    QCOMPARE(c.get(s), c.expected);
  }

  void clearSettingsRestoresDefaults_data() { keyTable(); }
  void clearSettingsRestoresDefaults() {
    QFETCH(int, index);
    const KeyCase& c = keyCases().at(index);
    // Applies the changes of the whole table and not just this row's. Computed values such as the
    // url are then really altered, and a key that the clearing missed shows up in its own row.
    for (const KeyCase& other : keyCases()) other.change(s);
    rawStore().sync();
    // The password row also proves that the remembered copy is dropped: setPasswd() has filled it,
    // and the getter would otherwise keep answering "pw".
    s->clearSettings();
    rawStore().sync();
    QCOMPARE(c.get(MWSettings::instance()), c.expected);
  }

  // Looks for a value in one case ("box") and for a key name in the other ("token"), so neither
  // part of an entry may remain on disk.
  void clearSettingsEmptiesTheFile() {
    s->setDevName(QStringLiteral("box"));
    s->setAuth(QStringLiteral("token"), "t");
    s->clearSettings();
    QVERIFY(!storeFileBytes().contains("box"));
    QVERIFY(!storeFileBytes().contains("token"));
  }

  void signalsPerSetter_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < signalCases().size(); ++i) QTest::newRow(signalCases().at(i).name) << i;
  }
  void signalsPerSetter() {
    QFETCH(int, index);
    const SignalCase& c = signalCases().at(index);
    // Created after init() has cleared the store, so the log holds just what the setter under test
    // emits. It is destroyed at the end of the row, which also disconnects it.
    SignalLog log(s);
    c.act(s);
    QCOMPARE(log.joined(), QString::fromLatin1(c.signalNames));
  }

  // A receiver connected directly may read the store again from any thread.
  void signalsComeAfterTheLockIsReleased_data() { signalsPerSetter_data(); }
  void signalsComeAfterTheLockIsReleased() {
    QFETCH(int, index);
    const SignalCase& c = signalCases().at(index);
    QStringList held;
    {
      // The inner block ends the probe's life before the comparison: its destructor joins the
      // threads, and by then the setter has returned and its lock is free. The result is copied
      // out first because it would vanish with the probe.
      LockProbe probe(s);
      c.act(s);
      held = probe.heldDuring;
    }
    QCOMPARE(held.join(QLatin1Char(',')), QString());
  }

  // The signal carries whole numbers, cut off and not rounded: 10.9 becomes 10 and 3.7 becomes 3.
  // The second row needs more than 32 bits, so a conversion through int would show.
  void capacitySignalTruncates_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("used");
    QTest::addColumn<qlonglong>("cap");
    QTest::addColumn<qlonglong>("use");
    QTest::newRow("fractions") << 10.9 << 3.7 << qlonglong(10) << qlonglong(3);
    QTest::newRow("above 2^31") << 5e12 << 3e9 << qlonglong(5000000000000) << qlonglong(3000000000);
  }
  void capacitySignalTruncates() {
    QFETCH(double, total);
    QFETCH(double, used);
    QFETCH(qlonglong, cap);
    QFETCH(qlonglong, use);
    QSignalSpy spy(s, &MWSettings::capacityChanged);
    s->setCapacity(qMakePair(total, used));
    QCOMPARE(spy.count(), 1);
    // The signal sends the used amount first and the total second, the reverse of the pair given
    // to setCapacity(). A receiver that assumes the setter's order would swap the two.
    QCOMPARE(spy.at(0).at(0).toLongLong(), use);
    QCOMPARE(spy.at(0).at(1).toLongLong(), cap);
    // Truncation affects just the signal; the stored pair keeps its fractions.
    QCOMPARE(s->capacity(), qMakePair(total, used));
  }

  // The limit lies between 3 and 4 characters: a completed setup with a shorter name is turned
  // back to incomplete, with one settingsChanged. Without a completed setup there is nothing to
  // undo, so "ab" causes no signal.
  void verifySanity_data() {
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stillCompleted");
    QTest::addColumn<int>("settingsChanged");
    QTest::newRow("3 characters") << true << "abc" << false << 1;
    QTest::newRow("empty name") << true << "" << false << 1;
    QTest::newRow("4 characters") << true << "abcd" << true << 0;
    QTest::newRow("not set up") << false << "ab" << false << 0;
  }
  void verifySanity() {
    QFETCH(bool, completed);
    QFETCH(QString, name);
    QFETCH(bool, stillCompleted);
    QFETCH(int, settingsChanged);
    // Writes around the setters, whose own settingsChanged signals would otherwise mix with the
    // behaviour being tested, and which would not offer a way to store just this combination of
    // state and name.
    rawStore().setValue(QStringLiteral("setup/completed"), completed);
    rawStore().setValue(QStringLiteral("locale/uname"), name);
    QSignalSpy spy(s, &MWSettings::settingsChanged);
    // The return value is true in all four rows, including those where the setup was reset, so it
    // does not tell a caller whether something was changed.
    QVERIFY(s->verify_sanity());
    QCOMPARE(s->hasSetupCompleted(), stillCompleted);
    QCOMPARE(spy.count(), settingsChanged);
  }

  // Lower case is applied on reading: the store and the signal carry "Alice" while uname() gives
  // "alice". Code that compares a signal argument with the getter has to allow for that.
  void unameKeepsItsCaseInTheStore() {
    s->setPasswd(QStringLiteral("pw1"));
    // The spy is set up after setPasswd(), because that call emits userInfoChanged too and would
    // raise the count to 2.
    QSignalSpy spy(s, &MWSettings::userInfoChanged);
    s->setUname(QStringLiteral("Alice"));
    QCOMPARE(s->uname(), QStringLiteral("alice"));
    QCOMPARE(rawStore().value(QStringLiteral("locale/uname")).toString(), QStringLiteral("Alice"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Alice"));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("pw1"));
  }

  void url_data() {
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("url");
    QTest::newRow("http 80") << "http" << 80 << "http://127.0.0.1:18443/mfs";
    QTest::newRow("http 8080") << "http" << 8080 << "http://127.0.0.1:18443:8080/mfs";
    QTest::newRow("https 443") << "https" << 443 << "https://127.0.0.1:18443/mfs";
    QTest::newRow("https 8443") << "https" << 8443 << "https://127.0.0.1:18443:8443/mfs";
    QTest::newRow("HTTPS 8443 (no match)") << "HTTPS" << 8443 << "HTTPS://127.0.0.1:18443/mfs";
    QTest::newRow("other scheme") << "ftp" << 21 << "ftp://127.0.0.1:18443/mfs";
  }
  void url() {
    QFETCH(QString, protocol);
    QFETCH(int, port);
    QFETCH(QString, url);
    s->setProtocol(protocol);
    s->setPort(port);
    QCOMPARE(s->url(), url);
    // Changing the path after url() has been read once shows that the address is put together anew
    // and not remembered.
    s->setCtxp(QStringLiteral("/other"));
    QVERIFY(s->url().endsWith(QLatin1String("/other")));
  }

  // setHost() does write and signal, but both host() and url() take the host from WhiteLabel, so a
  // stored host has no effect on the address.
  void storedHostIsNotRead() {
    const QString before = s->url();
    s->setHost(QStringLiteral("elsewhere.example"));
    QCOMPARE(s->host(), WhiteLabel::Get()->fileServiceHost());
    QCOMPARE(s->url(), before);
  }

  void passwordCache() {
    s->setPasswd(QStringLiteral("secret"));
    s->clearPassword();
    // The key is gone from the file, yet the getter below still answers from memory:
    // clearPassword() forgets the stored copy, not the one in use. The search text would also
    // match the proxy password's key, which init() has removed.
    QVERIFY(!storeFileBytes().contains("passwd"));
    QCOMPARE(s->passwd(), QStringLiteral("secret"));
    // Another program changing the store is not seen either.
    rawStore().setValue(QStringLiteral("locale/passwd"), QStringLiteral("AAAA"));
    QCOMPARE(s->passwd(), QStringLiteral("secret"));
  }

  // A second object on the same store starts with nothing remembered. Its first read finds no
  // password and does not hold on to that answer, so a password saved later through another object
  // is picked up on the next call.
  void emptyPasswordIsNotCached() {
    MWSettings fresh;
    QCOMPARE(fresh.passwd(), QString());
    s->setPasswd(QStringLiteral("later"));
    QCOMPARE(fresh.passwd(), QStringLiteral("later"));
  }

  void undecipherablePasswordStaysEmpty() {
    // The value is valid Base64 and has the right block size of 256 bytes, so it is the
    // deciphering itself that fails and not an earlier check of the form.
    rawStore().setValue(QStringLiteral("locale/passwd"),
                        QString::fromLatin1(QByteArray(256, 'x').toBase64()));
    MWSettings fresh;
    QCOMPARE(fresh.passwd(), QString());
    s->setPasswd(QStringLiteral("good"));  // a readable value now in the store
    // Unlike a missing password, a failed deciphering is remembered: the object does not look at
    // the store again, even though a readable value is there by now. Setting a password on this
    // same object ends that state.
    QCOMPARE(fresh.passwd(), QString());
    fresh.setCredentials(QStringLiteral("u"), QStringLiteral("new"));
    QCOMPARE(fresh.passwd(), QStringLiteral("new"));
  }

  void passwordsRoundTripThroughTheStoreFile() {
    s->setPasswd(QStringLiteral("pässword"));
    s->setProxyPass(QStringLiteral("proxy secret"));
    const QByteArray bytes = storeFileBytes();
    // Searches for the tail of the word, because the INI format may write the "ä" as an escape and
    // a search for the full text could then miss a readable password.
    QVERIFY(!bytes.contains("ssword"));
    QVERIFY(!bytes.contains("proxy secret"));
    // Read the file as written, through a store object that has not seen it in this process.
    const QString copy = MolvoTest::makeTempFolder() + QStringLiteral("/copy.conf");
    // Settings objects opened on the same path share their data within a process. The copy has
    // another path, so its contents must be parsed from disk. storeFileBytes() above has already
    // written the pending changes out.
    QVERIFY(QFile::copy(rawStore().fileName(), copy));
    QSettings disk(copy, QSettings::IniFormat);
    const QString stored = disk.value(QStringLiteral("locale/passwd")).toString();
    // The store holds the cipher block as Base64 text, so 256 bytes take 344 characters; decoding
    // must give back exactly one block.
    QCOMPARE(QByteArray::fromBase64(stored.toLatin1()).size(), 256);
    MWCrypton crypton;
    // A separately created MWCrypton can decipher the text, so the key does not belong to a single
    // object. If it did, passwords would be lost on every restart.
    QCOMPARE(QString::fromUtf8(crypton.rsa_dec(QByteArray::fromBase64(stored.toLatin1()))),
             QStringLiteral("pässword"));
    const QString proxy = disk.value(QStringLiteral("network/proxypasswd")).toString();
    QCOMPARE(QString::fromUtf8(crypton.rsa_dec(QByteArray::fromBase64(proxy.toLatin1()))),
             QStringLiteral("proxy secret"));
    // A new object has no remembered password and must really decipher the stored one, which s
    // would not have to do.
    MWSettings fresh;
    QCOMPARE(fresh.passwd(), QStringLiteral("pässword"));
    QCOMPARE(fresh.proxyPass(), QStringLiteral("proxy secret"));
  }

  void storeFileIsOwnerOnly() {
    s->setPasswd(QStringLiteral("x"));
    // Called for its side effect: it writes the store out, so that the file exists with its final
    // permissions before they are read.
    storeFileBytes();
    const QFileInfo file(rawStore().fileName());
    // Qt keeps one hexadecimal digit for each class, with group and other in the lowest two. A
    // file with mode 0600 leaves 0 under the mask, while 0644 would leave 0x44.
    QCOMPARE(int(file.permissions() & 0x0077), 0);  // no group or other bits
    const QFileInfo folder(file.absolutePath());
    QCOMPARE(int(folder.permissions() & 0x0077), 0);
  }

  void storeWritesItselfOut() {
    // The write comes from a thread that ends at once and runs no event loop of its own, so the
    // change has to reach the disk without that thread's help.
    QThread* worker = QThread::create([this] { s->setDevName(QStringLiteral("written-later")); });
    worker->start();
    worker->wait();
    delete worker;
    // Gives the main thread a chance to write the store. storeFileBytes() is avoided on purpose in
    // this test, because it calls sync() itself and would hide a missing automatic write.
    QCoreApplication::processEvents();
    QFile file(rawStore().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("written-later"));
    QCOMPARE(int(QFileInfo(file).permissions() & 0x0077), 0);
  }

  // Records are kept under the "mth" group, one key for each name. clearAuth() has to empty the
  // group without being told the names, so two different records are written and the group name
  // itself must be gone from the file afterwards.
  void authRecordsAreFlushedAndCleared() {
    s->setAuth(QStringLiteral("tok"), "abc");
    s->setAuth(QStringLiteral("session_renamed"), "true");
    QVERIFY(storeFileBytes().contains("session_renamed"));
    QCOMPARE(s->getAuth(QStringLiteral("tok")), QByteArray("abc"));
    s->clearAuth();
    QCOMPARE(s->getAuth(QStringLiteral("tok")), QByteArray());
    QCOMPARE(s->getAuth(QStringLiteral("session_renamed")), QByteArray());
    QVERIFY(!storeFileBytes().contains("mth"));
  }

  // The conversion to forward slashes happens on reading; the store keeps the text as it was
  // given. Code that reads the key directly therefore sees backslashes, whereas users of the
  // getter do not.
  void syncFolderWithBackslashes() {
    s->setSyncFolderLocation(QStringLiteral("C:\\Users\\ann\\Sync"));
    QCOMPARE(rawStore().value(QStringLiteral("sync/local/location")).toString(),
             QStringLiteral("C:\\Users\\ann\\Sync"));
    QCOMPARE(s->SyncFolderLocation(), QStringLiteral("C:/Users/ann/Sync"));
  }

  void pausingStoresTheTime() {
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    s->setPaused(true);
    const qlonglong when = s->whenpaused();
    // The clock may tick between the calls, so the stored second is checked against a range and
    // not against one value.
    QVERIFY(when >= before && when <= QDateTime::currentSecsSinceEpoch());
    // Plants a recognisable time, so that an overwrite by setPaused(false) would show. Resuming
    // has to leave the time of the last pause alone.
    rawStore().setValue(QStringLiteral("whenpaused"), qlonglong(42));
    s->setPaused(false);
    QCOMPARE(s->whenpaused(), qlonglong(42));
    QVERIFY(!s->paused());
  }

  // A null text in the first column means that nothing is stored, in which case the version counts
  // as "0": asking for "0" gives true and asking for "1.2" gives false. The comparison ignores
  // case, so "1.2b" and "1.2B" are the same version.
  void imageCacheVersion_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("answer");
    QTest::newRow("nothing stored, 0") << QString() << "0" << true;
    QTest::newRow("nothing stored, other") << QString() << "1.2" << false;
    QTest::newRow("letters, upper case") << "1.2b"
                                         << "1.2B" << true;
    QTest::newRow("different") << "1.2b"
                               << "1.3b" << false;
  }
  void imageCacheVersion() {
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, answer);
    // The test is for null and not for empty, so a row could still store an empty version on
    // purpose.
    if (!stored.isNull()) s->setHasPurgedCacheForVersion(stored);
    QCOMPARE(s->hasPurgedCacheForVersion(asked), answer);
  }

  // Only the start of the name is checked, as the rest is not fixed here. The folder must exist on
  // return and give no rights to group or others, using the same mask as for the store file.
  void tempDirIsPrivate() {
    const QString dir = s->tempDir();
    QVERIFY(dir.startsWith(QDir::tempPath() + QStringLiteral("/Molvo-")));
    const QFileInfo info(dir);
    QVERIFY(info.isDir());
    QCOMPARE(int(info.permissions() & 0x0077), 0);
  }

  void tempDirFallsBack() {
    const QByteArray old = qgetenv("TMPDIR");
    const QString blocker = MolvoTest::makeTempFolder() + QStringLiteral("/file");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Makes a regular file the temporary folder. No directory can be created below a file, so
    // tempDir() is forced to take its second choice under the home folder.
    qputenv("TMPDIR", blocker.toUtf8());
    const QString dir = s->tempDir();
    // Restored before the checks, because a failing QCOMPARE leaves the function at once and would
    // otherwise pass the broken value on to later tests.
    qputenv("TMPDIR", old);
    QCOMPARE(dir, QDir::homePath() + QStringLiteral("/.cache/Molvo/tmp"));
    QVERIFY(QFileInfo(dir).isDir());
  }

  // Without the entry the answer is true. A second store holding false under the key turns it off.
  void autoUpdateSwitch() {
    QCOMPARE(s->shouldAutoUpdateClient(), true);
    const QString old = QDir::currentPath();
    // Outside Windows the registry-like path is just a file name relative to the current folder,
    // so the test moves to a new folder to keep the file out of the working directory.
    QDir::setCurrent(MolvoTest::makeTempFolder());
    {
      // The block matters: the destructor of the QSettings object writes the value to disk, so it
      // is there when the next call looks for it.
      QSettings second(QStringLiteral("HKEY_CURRENT_USER\\Software\\Molvo"), QSettings::NativeFormat);
      second.setValue(QStringLiteral("QeRtyUIOpAsDFghJKlZx"), false);
    }
    const bool answer = s->shouldAutoUpdateClient();
    // The folder is put back before the comparison for the same reason as the variable in
    // tempDirFallsBack(): a failure returns immediately.
    QDir::setCurrent(old);
    QCOMPARE(answer, false);
  }

  // Follows the setting both ways, on and off, and compares three views each time: the desktop
  // entry on disk, the answer of the object that changed it, and the answer of a new object that
  // has to find out for itself.
  void loginItem() {
    const QString entry = QDir::homePath() + QStringLiteral("/.config/autostart/MolvoWorld.desktop");
    s->setRunAtStartUp(true);
    QVERIFY(QFile::exists(entry));
    QVERIFY(s->runAtStartUp());
    {
      MWSettings fresh;  // asks the session's autostart entries
      QVERIFY(fresh.runAtStartUp());
    }
    s->setRunAtStartUp(false);
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!s->runAtStartUp());
    {
      MWSettings fresh;
      QVERIFY(!fresh.runAtStartUp());
    }
  }

  // The first call fixes the answer for the lifetime of that object. A change made through s
  // afterwards is not noticed, so fresh still says false although the entry now exists.
  void loginItemAnswerIsCached() {
    MWSettings fresh;
    QVERIFY(!fresh.runAtStartUp());
    s->setRunAtStartUp(true);
    QVERIFY(!fresh.runAtStartUp());
    // The entry lies in the autostart folder and not in the store, so the test removes it itself
    // to leave no trace for later ones.
    s->setRunAtStartUp(false);
  }

  // Eight threads fetch the object and write and read the same setting at the same time. The value
  // that wins is left open, since it depends on timing; what counts is that the calls finish and
  // return the same pointer.
  void firstUseFromManyThreads() {
    QList<QThread*> threads;
    // Sized before the threads start, so each one writes its own element and the vector never has
    // to grow while they run. The lambdas hold a reference to it, which is why they are joined
    // within this function.
    QVector<MWSettings*> seen(8, nullptr);
    for (int i = 0; i < seen.size(); ++i) {
      threads << QThread::create([&seen, i] {
        seen[i] = MWSettings::instance();
        seen[i]->setMaxUploads(i + 1);
        seen[i]->maxUploads();
      });
    }
    // Starting in a separate loop, after all the threads have been created, makes their calls more
    // likely to overlap.
    for (QThread* t : threads) t->start();
    for (QThread* t : threads) {
      t->wait();
      delete t;
    }
    // The elements are read only after the joins above, so the threads' writes are complete.
    for (MWSettings* p : seen) QCOMPARE(p, s);
  }
};

MOLVO_TEST_MAIN(TestMWSettings)
#include "tst_mwsettings.moc"
