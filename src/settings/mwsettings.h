/*
 * Gives the process one QObject through which its settings are read, changed and watched. Callers
 * fetch it with instance(), use a typed getter or setter, and connect to the signals to learn of
 * changes made elsewhere. Underneath, private primitives move values as QVariant under text keys,
 * and OverridableValues uses them too. Some state sits in members beside the store, so a change to
 * clearing or reloading has to consider both places.
 */
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>

#include "settings/startupmode.h"

class QSettings;

// Where the application data is expected; only the values 1 and 2 are recognised.
enum AppDataLocationType {
  // Zero is also what an invalid QVariant gives as an int, so a missing entry read that way lands
  // here and not on a real location.
  AppDataLocationUnknown = 0,
  AppDataLocationDefault = 1,
  AppDataLocationAlternate = 2,
};

// The process-wide settings store: typed accessors over the native per-user store (keyed by the
// application object's organisation and application names), serialised by one non-recursive lock.
//
// Every key has a getter that takes the lock; many have an unlocked twin with a leading underscore
// for code that already holds it; setters write under the lock and emit their change signal only
// after releasing it. Code holding the lock never calls a locking getter.
//
// The store file and its folder are owner-only, since they hold the enciphered passwords and the
// authentication records.
class MWSettings : public QObject {
  Q_OBJECT

 public:
  // The single store. The first call makes it, a child of the application object.
  static MWSettings* instance();

  // The process uses instance(); a second object over the same store has its own in-memory state.
  explicit MWSettings(QObject* parent = nullptr);
  // Qt deletes children with their parent, so the object from instance() goes when the application
  // object does; a pointer kept beyond that point dangles.
  ~MWSettings() override;

  // Where cid() takes the raw identifier output from; tests put a probe of their own here.
  static void setMachineIdentifierSource(std::function<QByteArray()> source);

  // Start-up state, in memory only.
  StartupMode startupMode();
  void setStartupMode(StartupMode mode);

  // Set-up state.
  bool verify_sanity();
  bool hasSetupCompleted();
  bool hasFoldersCompleted();
  bool minimizeToTray();
  bool patchApplied();
  void setPatchApplied(bool applied);
  bool patchPatchApplied();
  void setPatchPatchApplied(bool applied);
  bool reportCrashOnStartup();
  void setReportCrashOnStartup(bool report);

  // Identity and credentials.
  QString language();
  // The underscored getters are public but the mutex is private: only this class and its friend
  // OverridableValues can hold the lock that these calls expect.
  QString _language();
  QString defaultLanguage();
  QString uname();
  QString passwd();
  void clearPassword();
  QString sid();
  QString devName();
  QString _devName();
  void setAuth(QString const& name, QByteArray const& data);
  QByteArray getAuth(QString const& name);
  void clearAuth();

  // Service connection.
  QString url();
  QString host();
  QString _host();
  QString protocol();
  QString _protocol();
  int port();
  int _port();
  QString ctxp();
  QString _ctxp();
  bool ignoreSSL();
  bool advancedNetworking();
  bool disabled();
  bool _disabled();
  bool useAdvancedDownloadOptions();
  void setUseAdvancedDownloadOptions(bool use);

  // Proxy.
  int useProxy();
  int _useProxy();
  QString proxyHost();
  QString _proxyHost();
  int proxyPort();
  int _proxyPort();
  bool useProxyAuth();
  bool _useProxyAuth();
  QString proxyUname();
  QString _proxyUname();
  QString proxyPass();
  QString _proxyPass();

  // Updates.
  bool versionDownloaded();
  bool _versionDownloaded();
  bool hasUpdated();
  bool _hasUpdated();
  QString toVersion();
  QString _toVersion();
  QString excludeUpdate();
  QString _excludeUpdate();
  bool shouldAutoUpdateClient();

  // Folders and identifiers.
  QString tempDir();
  QString appDirLocation();
  AppDataLocationType getAppDirLocationHint();
  QString cid();

  // Sync folder.
  bool sync_is_started();
  void set_sync_is_started(bool started);
  bool sync_is_setup();
  void set_sync_is_setup(bool setup);
  bool SyncSetupCompleted();
  void setSyncSetupCompleted(bool const& completed);
  bool shouldCheckSyncFolderLocationCapabilities();
  QString defaultSyncFolderLocation();
  QString SyncFolderLocation();
  void setSyncFolderLocation(QString location);
  QString sync_default_database_path();
  QString sync_database_path();
  void set_sync_database_path(QString path);

  // State, transfers and preferences.
  bool enabled();
  bool _enabled();
  QPair<double, double> capacity();
  QPair<double, double> _capacity();
  // An int because setHasClosed takes a number of times, so this is a count and not a flag.
  int hasClosed();
  int _hasClosed();
  bool paused();
  bool _paused();
  qlonglong whenpaused();
  qlonglong _whenpaused();
  bool includeHidden();
  bool _includeHidden();
  bool useKiloBits();
  bool _useKiloBits();
  bool shouldShowDownloadDialog();
  bool _shouldShowDownloadDialog();
  QString lastDownloadLocation();
  QString _lastDownloadLocation();
  int maxDownloads();
  int _maxDownloads();
  int maxUploads();
  int _maxUploads();
  bool useColoredIcons();
  bool _useColoredIcons();
  bool runAsAgent();
  bool _runAsAgent();
  bool runAtStartUp();
  bool useCustomDlRate();
  bool _useCustomDlRate();
  bool useCustomUlRate();
  bool _useCustomUlRate();
  qlonglong downloadRate();
  qlonglong _downloadRate();
  qlonglong uploadRate();
  qlonglong _uploadRate();
  int bandwitdhDownloadPercent();
  int _bandwitdhDownloadPercent();
  int bandwitdhPercent();
  int _bandwitdhPercent();
  bool useDownloadwizardToolTip();
  bool _useDownloadwizardToolTip();
  bool shouldHashOnDownload();
  bool _shouldHashOnDownload();
  bool useSleepManager();
  bool _useSleepManager();
  bool hasUnderstoodConcurrentTransfers();
  bool _hasUnderstoodConcurrentTransfers();
  bool notifyOnCompletedTransfer();
  bool _notifyOnCompletedTransfer();
  QString updateChannel();
  // The release-notes article on the service's support site (key "update/releaseNotes").
  QString releaseNotesUrl();
  QString defaultLoglevel();
  bool useScheduledBackup();
  bool _useScheduledBackup();
  int hasConfirmedAlwaysScanIncomplete();
  int _hasConfirmedAlwaysScanIncomplete();
  int hasConfirmedAlwaysScanMissingMp();
  int _hasConfirmedAlwaysScanMissingMp();
  int hasConfirmedAlwaysScanNewMountpointWhileScheduled();
  int _hasConfirmedAlwaysScanNewMountpointWhileScheduled();
  int hasConfirmedAlwaysScanMissedXTimesNoDuration();
  int _hasConfirmedAlwaysScanMissedXTimesNoDuration();
  int networkScanInterval();
  int _networkScanInterval();
  bool hasPurgedCacheForVersion(QString const& version);
  bool _hasPurgedCacheForVersion(QString const& version);
  QString operatingSystem();
  QString _operatingSystem();
  bool shouldLog();
  void clearSettings();

 signals:
  void startupModeChanged(StartupMode mode);
  void maxDownloadsChanged(int maxdownloads);
  void maxUploadsChanged(int maxuploads);
  void iconFamilyChanged(bool useColors);
  void agentStatusChanged(bool isAgent);
  void useScheduledBackupStateChanged(bool value);
  void userInfoChanged(QString username, QString password);
  void includeHiddenChanged(bool includehidden);
  // A directly connected slot may call the locking getters on this pointer, because setters
  // release the lock before they emit. Emitting under the lock would make such a slot wait for its
  // own thread.
  void settingsChanged(MWSettings* settings);
  void languageChanged(QString newlanguage);
  void ratesChanged(MWSettings* const settings);
  void uploadRateChanged(qlonglong newrate);
  // Carries no values, so a listener reads the proxy getters back. Each of those takes the lock
  // separately, so another thread's change can fall between two reads; the signal for that change
  // then prompts a fresh read.
  void proxyChanged();
  void disableMolvo(bool enabled);
  void pausedChanged(bool paused);
  // This is the signal; setupCompleted(), one letter longer, is a slot. Likewise
  // syncSetupCompleted() is a signal and SyncSetupCompleted() a getter, so check letter and case
  // when connecting.
  void setupComplete();
  void syncSetupCompleted();
  void syncFolderLocationChanged(QString location);
  // Carries whole numbers while capacity() returns doubles, so a listener that needs a fraction
  // has to read the getter.
  void capacityChanged(qlonglong use, qlonglong cap);
  void downloadRateChanged(qlonglong newRate);
  void shouldLogChanged(bool should);
  void CsidChanged(QByteArray csid, QByteArray license);

 public slots:
  void setAppDirLocationHint(AppDataLocationType hint);
  void setNotifyOnCompletedTransfer(bool const& notify);
  void setShouldHashOnDownload(bool const& hash);
  void setLastDownloadLocation(QString const& location);
  void setShouldShowDownloadDialog(bool const& show);
  void sethasUnderstoodConcurrentTransfers(bool const& understood);
  void setUseKiloBits(bool const& bits);
  void setUseCustomUlRate(bool const& use);
  void setUseCustomDlRate(bool const& use);
  void setDownloadRate(qlonglong rate);
  void setUploadRate(qlonglong rate);
  void setBandwidthPercent(int const& percent);
  void setBandwidthDownloadPercent(int const& percent);
  void setUseDownloadwizardToolTip(bool const& use);
  void setNetworkScanInterval(int const& interval);
  void setupCompleted();
  void setupIncomplete();
  void foldersCompleted();
  void minimizedToTray();
  void restoredFromTray();
  void setHasClosed(int times);
  void setLanguage(QString const& language);
  void setUname(QString const& uname);
  void setPasswd(QString const& passwd);
  void setDevName(QString const& devname);
  void setExcludeUpdate(QString const& version);
  void setAdvancedNetworking(bool const& advanced);
  void setProtocol(QString const& protocol);
  void setIgnoreSSL(bool const& ignore);
  void setHost(QString const& host);
  void setPort(int const& port);
  void setCtxp(QString const& ctxp);
  void setVersionDownloaded(bool const& downloaded);
  void setToVersion(QString const& version);
  void setHasUpdated(bool const& updated);
  void setIncludeHidden(bool include);
  void setPaused(bool paused);
  void setUseProxy(int mode);
  void setProxyHost(QString const& host);
  void setProxyPort(int const& port);
  void setDisabled(bool const& disabled);
  void setUseProxyAuth(bool const& use);
  void setProxyUname(QString const& uname);
  void setProxyPass(QString const& pass);
  void setEnabled(bool const& enabled);
  void setCapacity(QPair<double, double> const& capacity);
  void resetCSID();
  void setSID(QString const& sid);
  void setMaxDownloads(int const& max);
  void setMaxUploads(int const& max);
  void setHasPurgedCacheForVersion(QString const& version);
  void setUseColoredIcons(bool const& use);
  void setRunAsAgent(bool const& agent);
  void setRunAtStartUp(bool run);
  void setUseScheduledBackup(bool const& use);
  void setHasConfirmedAlwaysScanIncomplete(int const& value);
  void setHasConfirmedAlwaysScanMissingMp(int const& value);
  void setHasConfirmedAlwaysScanNewMountpointWhileScheduled(int const& value);
  void setHasConfirmedAlwaysScanMissedXTimesNoDuration(int const& value);
  void setShouldlog(bool should);
  void setCSID(QByteArray csid, QByteArray license);
  void setCredentials(QString u, QString p);

 protected:
  // Qt calls this for events of objects on which this one is installed as a filter. Returning true
  // stops the event there, so events that are merely observed must be passed on.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // OverridableValues locks the mutex once around _put or _remove and the _flush after it, so the
  // change and its write-out form one step for other threads.
  friend class OverridableValues;

  // The caller holds the mutex. With the default argument, a key that is absent gives an invalid
  // QVariant, whose toString() is empty.
  QVariant _get(const QString& key, const QVariant& def = QVariant());
  void _put(const QString& key, const QVariant& value);
  void _remove(const QString& key);
  // For callers that do not hold the mutex, as in OverridableValues::overrideOf. The lock is not
  // recursive, so a call from code already holding it would never return.
  QVariant get(const QString& key, const QVariant& def = QVariant());
  void put(const QString& key, const QVariant& value);
  void _secureStoreFile();
  // Runs with the mutex held: setStored calls it last, after its change and before the lock goes.
  void _flush();
  // Removing keys from the store does not touch copies held in members, such as m_password, so
  // those need a reset of their own.
  void _resetMembers();

  static std::atomic<MWSettings*> inst;
  // Static, so even a second MWSettings object shares it and access to the common store stays
  // serialised, although the other members are separate for each object.
  static QMutex mutex;

  StartupMode m_startupMode = StartupMode::Connecting;
  // An int and not a bool: the initial 2 differs from both 0 and 1, the values a bool converts to,
  // so it can be told apart from either choice passed to setRunAtStartUp.
  int m_runAtStartUp = 2;
  QByteArray csid;
  QByteArray license;
  QSettings* m_settings = nullptr;
  // An empty m_password cannot by itself tell a password that is blank from one not yet loaded.
  // The flag makes that difference, so the two must change together.
  bool m_passwordCached = false;
  QString m_password;
  // Atomic, so it can be read without the mutex. That matters for log calls made by code that
  // already holds the lock, where taking it again would hang.
  std::atomic<bool> m_shouldLog{false};
};
