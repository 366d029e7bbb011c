/*
 * Keeps the client's preferences, credentials and run state in one QSettings store shared by all
 * threads. A static, non-recursive mutex guards the store: public accessors take it, while the
 * underscore variants expect the caller to hold it already. Setters write under the lock and emit
 * their signals after releasing it, because a directly connected receiver may call back into a
 * getter. The login and proxy passwords are enciphered with MWCrypton before they are stored, and
 * the login password is also cached in plain form. The store's file is made private before the
 * first write and again after each explicit flush.
 */
#include "settings/mwsettings.h"
#include "settings/servicehosts.h"

#include <QStandardPaths>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QSettings>

#include "common/mlogger.h"
#include "common/util.h"
#include "platform/loginitem.h"
#include "platform/machineid.h"
#include "platform/privatefolder.h"
#include "settings/mwcrypton.h"
#include "settings/whitelabel.h"

// Read without the lock on the fast path of instance(), so it may only be set to an object that is
// completely built.
std::atomic<MWSettings*> MWSettings::inst{nullptr};
// Guards m_settings and the members cached from it, and also the cached machine identifier and its
// source. It does not nest: a method that holds it must call the underscore variants, since a
// public getter would wait for itself forever.
QMutex MWSettings::mutex;

namespace {

// Raw output of the machine-identifier probe, cached once it produced something (guarded by the store lock).
QString uidPersistant;
// A function-local static is built on first use, so no other static initialiser can find it
// unready. The reference lets setMachineIdentifierSource() replace the function; callers hold the
// store lock.
std::function<QByteArray()>& machineIdSource() {
  static std::function<QByteArray()> source = [] { return Platform::machineIdentifierOutput(); };
  return source;
}

// -1 means the value has not been read from the store yet. Being atomic, it can be tested before
// the lock is taken.
std::atomic<int> appDirHint{-1};

// Built-in defaults, used only while the store has no value of its own; updateChannel() and
// defaultLoglevel() each replace an unusable one with a fixed word.
const char* const kUpdateChannel = "2018";
const char* const kLogLevel = "DEBUG";

// Cuts at the first zero byte: the five bytes a, b, 0, c, d give "ab". Data without a zero comes
// back whole, and a leading zero gives an empty result.
QByteArray mwsettingsUntilZero(const QByteArray& data) {
  const int zero = data.indexOf('\0');
  return zero < 0 ? data : data.left(zero);
}

// Reverses encipher(): Base64 text to RSA block to UTF-8 text. A failed decipher yields an empty
// string, so callers cannot tell it from an empty secret. A fresh MWCrypton per call keeps to its
// rule of one thread at a time per instance.
QString decipher(const QString& stored) {
  if (stored.isEmpty()) return stored;
  MWCrypton crypton;
  const QByteArray plain = crypton.rsa_dec(QByteArray::fromBase64(stored.toUtf8()));
  return QString::fromUtf8(mwsettingsUntilZero(plain));
}

// PKCS #1 v1.5 padding is random, so the same text gives a different result each time and stored
// values cannot be compared to detect a change. One block carries at most the key length minus 11
// bytes, 245 for a 2048-bit key, counted in UTF-8 bytes and not characters. A failure gives an
// empty string, which decipher() passes through as nothing stored.
QString encipher(const QString& plain) {
  MWCrypton crypton;
  const QByteArray block = crypton.rsa_enc(plain.toUtf8());
  if (block.isEmpty()) return QString();
  return QString::fromLatin1(mwsettingsUntilZero(block.toBase64()));
}

// The brand's own entry comes first, and setRunAtStartUp() relies on that when it installs
// items.first(). The second entry has the fixed name and is left out when the brand already uses
// it, so no entry is handled twice.
QList<Platform::LoginItem> loginItems() {
  const QString executable = QCoreApplication::applicationFilePath();
  const QString name = WhiteLabel::Get()->applicationName();
  QList<Platform::LoginItem> items{Platform::LoginItem(name, executable)};
  if (name != QLatin1String("MolvoWorld"))
    items.append(Platform::LoginItem(QStringLiteral("MolvoWorld"), executable));
  return items;
}

}  // namespace

// Double-checked creation: the acquire load pairs with the release store below, so a thread that
// sees the pointer also sees the finished object.
MWSettings* MWSettings::instance() {
  MWSettings* current = inst.load(std::memory_order_acquire);
  if (current) return current;
  QMutexLocker lock(&mutex);
  // Checked again under the lock, because another thread may have created the store between the
  // first load and this point. Relaxed order is enough here, as the mutex already orders the
  // accesses.
  current = inst.load(std::memory_order_relaxed);
  if (!current) {
    // The constructor runs with the mutex held, so nothing it calls may take the lock.
    current = new MWSettings(nullptr);
    // A first call may come from a worker thread; the store still belongs to the application
    // object, whose thread it must live in to become its child.
    if (QCoreApplication* app = QCoreApplication::instance()) {
      // The QSettings object has no parent and would not follow its owner, so it is moved by
      // itself. Both must end up in the same thread, or Qt would not run the event filter between
      // them.
      current->m_settings->moveToThread(app->thread());
      current->moveToThread(app->thread());
      // Only possible after the move, since Qt refuses a parent that lives in another thread. From
      // here on the application object deletes the store when it is destroyed.
      current->setParent(app);
    }
    // Published last, so the lock-free path in instance() cannot hand out a store that is still
    // being moved.
    inst.store(current, std::memory_order_release);
  }
  return current;
}

// Registering StartupMode lets startupModeChanged cross threads through queued connections, which
// must copy the argument by its type name. The file is secured before the event filter is
// installed and before any value is set.
MWSettings::MWSettings(QObject* parent) : QObject(parent), m_settings(new QSettings()) {
  qRegisterMetaType<StartupMode>("StartupMode");
  _secureStoreFile();
  m_settings->installEventFilter(this);
}

// The native store writes its file later by itself, from an event in its own thread. That write
// would touch the store without the lock while other threads use it, so it is done here, under
// the lock, keeping the file owner-only.
bool MWSettings::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_settings && event->type() == QEvent::UpdateRequest) {
    QMutexLocker lock(&mutex);
    _flush();
    // Reports the event as handled. Passing it on would let QSettings synchronise again by itself,
    // outside the lock.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

MWSettings::~MWSettings() {
  MWSettings* self = this;
  // Clears the shared pointer only if it still refers to this object, so destroying another
  // instance leaves the shared one in place.
  inst.compare_exchange_strong(self, nullptr);
  // Waits for an accessor that is still inside the lock before the store goes away. QSettings
  // writes its pending changes as it is deleted.
  QMutexLocker lock(&mutex);
  delete m_settings;
  m_settings = nullptr;
}

// Takes effect only until cid() has cached an identifier; after that the source is not called
// again. An empty function is accepted and counts as a probe without output.
void MWSettings::setMachineIdentifierSource(std::function<QByteArray()> source) {
  QMutexLocker lock(&mutex);
  machineIdSource() = std::move(source);
}

// The store holds enciphered passwords and authentication records: its folder and file are the
// user's alone, before anything is written.
void MWSettings::_secureStoreFile() {
  const QString file = m_settings->fileName();
  if (file.isEmpty()) return;
  const QString folder = QFileInfo(file).absolutePath();
  // A folder that cannot be made private is logged but does not stop the client; the file's own
  // permissions are still set below.
  if (!Platform::makePrivateFolder(folder)) {
    MLogger::logger(QStringLiteral("MW"))
        .warn(QStringLiteral("Settings folder is not private: %1").arg(folder));
  }
  // An empty file is created first so that its permissions can be narrowed before QSettings puts
  // any secret in it.
  if (!QFile::exists(file)) {
    QFile create(file);
    if (create.open(QIODevice::WriteOnly)) create.close();
  }
  // Also applied to a file that already existed, which may carry wider permissions from before.
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The caller holds the lock. sync() may write the file anew, so the owner-only permissions are set
// again after it and not before.
void MWSettings::_flush() {
  m_settings->sync();
  QFile::setPermissions(m_settings->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// These three touch the store without locking, for callers that already hold the mutex and want
// several steps to count as one.
QVariant MWSettings::_get(const QString& key, const QVariant& def) { return m_settings->value(key, def); }
void MWSettings::_put(const QString& key, const QVariant& value) { m_settings->setValue(key, value); }
void MWSettings::_remove(const QString& key) { m_settings->remove(key); }

// Each call locks for itself, so a get() followed by a put() is not one step: another thread may
// write in between. Code that must read and write together takes the mutex once and uses _get()
// and _put().
QVariant MWSettings::get(const QString& key, const QVariant& def) {
  QMutexLocker lock(&mutex);
  return _get(key, def);
}

void MWSettings::put(const QString& key, const QVariant& value) {
  QMutexLocker lock(&mutex);
  _put(key, value);
}

// ---- start-up mode

StartupMode MWSettings::startupMode() {
  // The mode lives in memory only and is not written to the store, so each run starts from the
  // member's initial value.
  QMutexLocker lock(&mutex);
  return m_startupMode;
}

void MWSettings::setStartupMode(StartupMode mode) {
  {
    // The inner block ends the lock before the signal, so that a receiver calling startupMode()
    // directly does not block on the same mutex.
    QMutexLocker lock(&mutex);
    m_startupMode = mode;
  }
  emit startupModeChanged(mode);
}

// ---- set-up state

bool MWSettings::verify_sanity() {
  // A completed set-up needs a user name of at least four characters: with "abc" stored the flag
  // is taken back, with "abcd" it stays. The return value is true either way; hasSetupCompleted()
  // shows the outcome.
  if (hasSetupCompleted() && uname().size() < 4) setupIncomplete();
  return true;
}

bool MWSettings::hasSetupCompleted() { return get(QStringLiteral("setup/completed"), false).toBool(); }

void MWSettings::setupCompleted() {
  put(QStringLiteral("setup/completed"), true);
  // The flag is already stored when both signals go out, so a receiver of either one reads
  // hasSetupCompleted() as true.
  emit settingsChanged(this);
  emit setupComplete();
}

void MWSettings::setupIncomplete() {
  put(QStringLiteral("setup/completed"), false);
  emit settingsChanged(this);
}

bool MWSettings::hasFoldersCompleted() { return get(QStringLiteral("folders/completed"), false).toBool(); }

void MWSettings::foldersCompleted() {
  put(QStringLiteral("folders/completed"), true);
  emit settingsChanged(this);
}

bool MWSettings::minimizeToTray() { return get(QStringLiteral("setup/minimized"), false).toBool(); }

void MWSettings::minimizedToTray() {
  put(QStringLiteral("setup/minimized"), true);
  emit settingsChanged(this);
}

void MWSettings::restoredFromTray() {
  put(QStringLiteral("setup/minimized"), false);
  emit settingsChanged(this);
}

bool MWSettings::patchApplied() { return get(QStringLiteral("patch/applied"), false).toBool(); }
void MWSettings::setPatchApplied(bool applied) { put(QStringLiteral("patch/applied"), applied); }
bool MWSettings::patchPatchApplied() { return get(QStringLiteral("patch/applied_again"), false).toBool(); }
void MWSettings::setPatchPatchApplied(bool applied) { put(QStringLiteral("patch/applied_again"), applied); }
bool MWSettings::reportCrashOnStartup() {
  return get(QStringLiteral("crashreporting/runonstartup"), false).toBool();
}
void MWSettings::setReportCrashOnStartup(bool report) {
  put(QStringLiteral("crashreporting/runonstartup"), report);
}

// ---- identity and credentials

QString MWSettings::language() {
  QMutexLocker lock(&mutex);
  return _language();
}

QString MWSettings::_language() {
  // The fallback is the first two characters of the system locale name, so "de_DE" gives "de".
  // defaultLanguage() returns the whole "de_DE", so the two results are not interchangeable.
  return _get(QStringLiteral("locale/language"), QLocale::system().name().left(2)).toString();
}

QString MWSettings::defaultLanguage() { return QLocale::system().name(); }

void MWSettings::setLanguage(QString const& language) {
  put(QStringLiteral("locale/language"), language);
  emit languageChanged(language);
}

// Lower-cased on reading only: "Anna" stays in the store as typed and is returned as "anna".
// Compare names through this getter and not through the raw value.
QString MWSettings::uname() { return get(QStringLiteral("locale/uname")).toString().toLower(); }

void MWSettings::setUname(QString const& uname) {
  put(QStringLiteral("locale/uname"), uname);
  // passwd() takes the lock itself, so it is called after put() has released it. The signal
  // carries the name as given, not the lower-cased form that uname() returns.
  const QString password = passwd();
  emit userInfoChanged(uname, password);
  emit settingsChanged(this);
}

QString MWSettings::passwd() {
  QMutexLocker lock(&mutex);
  // The flag and not the text decides, since an empty password is a valid cached value. It also
  // spares an RSA private-key operation on every later call.
  if (m_passwordCached) return m_password;
  const QString stored = _get(QStringLiteral("locale/passwd")).toString();
  // Nothing stored yet: leave the cache unset so that a password stored later is found.
  if (stored.isEmpty()) return stored;
  m_password = decipher(stored);
  // Set even when deciphering gave an empty text, so a value that cannot be deciphered is tried
  // once and not on each call.
  m_passwordCached = true;
  return m_password;
}

void MWSettings::setPasswd(QString const& passwd) {
  {
    QMutexLocker lock(&mutex);
    // The plain text goes into the cache independently of encipher(). If enciphering fails, the
    // store receives an empty value and the password is known for this run only.
    m_password = passwd;
    m_passwordCached = true;
    _put(QStringLiteral("locale/passwd"), encipher(passwd));
  }
  // Read after the block because uname() locks. The signal therefore carries the lower-cased name
  // here, where setUname() sends it as typed.
  const QString name = uname();
  emit userInfoChanged(name, passwd);
  emit settingsChanged(this);
}

void MWSettings::setCredentials(QString u, QString p) {
  {
    // Name and password change under one lock, so no other accessor runs between the two writes.
    // Receivers get a single userInfoChanged with the matching pair, instead of one signal for
    // each half.
    QMutexLocker lock(&mutex);
    _put(QStringLiteral("locale/uname"), u);
    m_password = p;
    m_passwordCached = true;
    _put(QStringLiteral("locale/passwd"), encipher(p));
  }
  emit userInfoChanged(u, p);
}

void MWSettings::clearPassword() {
  QMutexLocker lock(&mutex);
  m_settings->remove(QStringLiteral("locale/passwd"));
  _flush();
}

QString MWSettings::sid() { return get(QStringLiteral("locale/sid")).toString(); }

void MWSettings::setSID(QString const& sid) {
  put(QStringLiteral("locale/sid"), sid);
  emit settingsChanged(this);
}

void MWSettings::resetCSID() {
  {
    QMutexLocker lock(&mutex);
    // Drops the value that sid() reads, which is empty from then on. The csid and license that
    // setCSID() holds in memory are left alone.
    m_settings->remove(QStringLiteral("locale/sid"));
  }
  emit settingsChanged(this);
}

QString MWSettings::devName() {
  QMutexLocker lock(&mutex);
  return _devName();
}

QString MWSettings::_devName() { return _get(QStringLiteral("locale/devname")).toString(); }

void MWSettings::setDevName(QString const& devname) {
  put(QStringLiteral("locale/devname"), devname);
  emit settingsChanged(this);
}

// Records are kept by name below the "mth" group, which is what lets clearAuth() drop them all at
// once. The lock spans the write and the flush, so the record is handed to the file before the
// call returns.
void MWSettings::setAuth(QString const& name, QByteArray const& data) {
  QMutexLocker lock(&mutex);
  _put(QStringLiteral("mth/") + name, data);
  _flush();
}

QByteArray MWSettings::getAuth(QString const& name) {
  return get(QStringLiteral("mth/") + name).toByteArray();
}

void MWSettings::clearAuth() {
  QMutexLocker lock(&mutex);
  // Removing a group name in QSettings removes all keys below it: "mth/a" and "mth/b" both go with
  // "mth".
  m_settings->remove(QStringLiteral("mth"));
  _flush();
}

// ---- service connection

QString MWSettings::url() {
  // The file-service host as every request of the file protocol reaches it: the brand's,
  // unless the host table overrides it. Read before the lock, which the table takes itself.
  const QString host = ServiceHosts::host(QLatin1String(ServiceHosts::FileSystem));
  QMutexLocker lock(&mutex);
  const QString protocol = _protocol();
  QString result = protocol + QStringLiteral("://") + host;
  const int port = _port();
  if ((protocol == QLatin1String("http") && port != 80) ||
      (protocol == QLatin1String("https") && port != 443)) {
    result += QLatin1Char(':') + QString::number(port);
  }
  // Joined without a separator, so the stored path must begin with its own slash, as the default
  // "/mfs" does.
  return result + _ctxp();
}

QString MWSettings::host() {
  QMutexLocker lock(&mutex);
  return _host();
}

// The brand's host without the overrides of the host table, so it can differ from the host that
// url() uses.
QString MWSettings::_host() { return WhiteLabel::Get()->fileServiceHost(); }

QString MWSettings::protocol() {
  QMutexLocker lock(&mutex);
  return _protocol();
}

QString MWSettings::_protocol() {
  return _get(QStringLiteral("network/protocol"), QStringLiteral("https")).toString();
}

void MWSettings::setProtocol(QString const& protocol) {
  put(QStringLiteral("network/protocol"), protocol);
  emit settingsChanged(this);
}

void MWSettings::setHost(QString const& host) {
  put(QStringLiteral("network/host"), host);
  emit settingsChanged(this);
}

int MWSettings::port() {
  QMutexLocker lock(&mutex);
  return _port();
}

int MWSettings::_port() { return _get(QStringLiteral("network/port"), 443).toInt(); }

void MWSettings::setPort(int const& port) {
  put(QStringLiteral("network/port"), port);
  emit settingsChanged(this);
}

QString MWSettings::ctxp() {
  QMutexLocker lock(&mutex);
  return _ctxp();
}

QString MWSettings::_ctxp() {
  return _get(QStringLiteral("network/ctxp"), QStringLiteral("/mfs")).toString();
}

void MWSettings::setCtxp(QString const& ctxp) {
  put(QStringLiteral("network/ctxp"), ctxp);
  emit settingsChanged(this);
}

bool MWSettings::ignoreSSL() { return get(QStringLiteral("network/ignoreSSL"), false).toBool(); }

void MWSettings::setIgnoreSSL(bool const& ignore) {
  put(QStringLiteral("network/ignoreSSL"), ignore);
  emit settingsChanged(this);
}

bool MWSettings::advancedNetworking() {
  return get(QStringLiteral("network/advancedNetworking"), false).toBool();
}

void MWSettings::setAdvancedNetworking(bool const& advanced) {
  put(QStringLiteral("network/advancedNetworking"), advanced);
  emit settingsChanged(this);
}

bool MWSettings::disabled() {
  QMutexLocker lock(&mutex);
  return _disabled();
}

// No default is passed: a missing key gives an invalid QVariant, which converts to false. The same
// holds for the other getters without a default, which then read as 0 or an empty text.
bool MWSettings::_disabled() { return _get(QStringLiteral("network/disabled")).toBool(); }

void MWSettings::setDisabled(bool const& disabled) {
  put(QStringLiteral("network/disabled"), disabled);
  emit settingsChanged(this);
}

bool MWSettings::useAdvancedDownloadOptions() { return get(QStringLiteral("network/adlo")).toBool(); }
void MWSettings::setUseAdvancedDownloadOptions(bool use) { put(QStringLiteral("network/adlo"), use); }

// ---- proxy

int MWSettings::useProxy() {
  QMutexLocker lock(&mutex);
  return _useProxy();
}

int MWSettings::_useProxy() { return _get(QStringLiteral("network/useproxy"), 0).toInt(); }

void MWSettings::setUseProxy(int mode) {
  put(QStringLiteral("network/useproxy"), mode);
  // Of the proxy setters only this one emits a signal. Store host, port and login first and the
  // mode last, so that a receiver of proxyChanged reads the complete set.
  emit proxyChanged();
}

QString MWSettings::proxyHost() {
  QMutexLocker lock(&mutex);
  return _proxyHost();
}

QString MWSettings::_proxyHost() { return _get(QStringLiteral("network/proxyhost")).toString(); }
void MWSettings::setProxyHost(QString const& host) { put(QStringLiteral("network/proxyhost"), host); }

int MWSettings::proxyPort() {
  QMutexLocker lock(&mutex);
  return _proxyPort();
}

int MWSettings::_proxyPort() { return _get(QStringLiteral("network/proxyport")).toInt(); }
void MWSettings::setProxyPort(int const& port) { put(QStringLiteral("network/proxyport"), port); }

bool MWSettings::useProxyAuth() {
  QMutexLocker lock(&mutex);
  return _useProxyAuth();
}

bool MWSettings::_useProxyAuth() { return _get(QStringLiteral("network/useproxyauth")).toBool(); }
void MWSettings::setUseProxyAuth(bool const& use) { put(QStringLiteral("network/useproxyauth"), use); }

QString MWSettings::proxyUname() {
  QMutexLocker lock(&mutex);
  return _proxyUname();
}

QString MWSettings::_proxyUname() { return _get(QStringLiteral("network/proxyuname")).toString(); }
void MWSettings::setProxyUname(QString const& uname) { put(QStringLiteral("network/proxyuname"), uname); }

QString MWSettings::proxyPass() {
  QMutexLocker lock(&mutex);
  return _proxyPass();
}

// Deciphered on every call, unlike passwd(), so each read costs an RSA private-key operation while
// the lock is held.
QString MWSettings::_proxyPass() { return decipher(_get(QStringLiteral("network/proxypasswd")).toString()); }

void MWSettings::setProxyPass(QString const& pass) {
  QMutexLocker lock(&mutex);
  // A failed encipher stores an empty value, which proxyPass() then returns as no password.
  _put(QStringLiteral("network/proxypasswd"), encipher(pass));
}

// ---- updates

bool MWSettings::versionDownloaded() {
  QMutexLocker lock(&mutex);
  return _versionDownloaded();
}

bool MWSettings::_versionDownloaded() { return _get(QStringLiteral("newVersionDownloaded"), false).toBool(); }

void MWSettings::setVersionDownloaded(bool const& downloaded) {
  put(QStringLiteral("newVersionDownloaded"), downloaded);
  emit settingsChanged(this);
}

bool MWSettings::hasUpdated() {
  QMutexLocker lock(&mutex);
  return _hasUpdated();
}

bool MWSettings::_hasUpdated() { return _get(QStringLiteral("hasUpdated"), false).toBool(); }

void MWSettings::setHasUpdated(bool const& updated) {
  put(QStringLiteral("hasUpdated"), updated);
  emit settingsChanged(this);
}

QString MWSettings::toVersion() {
  QMutexLocker lock(&mutex);
  return _toVersion();
}

QString MWSettings::_toVersion() {
  return _get(QStringLiteral("toVersion"), QStringLiteral("-1.-1.-1.-1")).toString();
}

void MWSettings::setToVersion(QString const& version) {
  put(QStringLiteral("toVersion"), version);
  emit settingsChanged(this);
}

QString MWSettings::excludeUpdate() {
  QMutexLocker lock(&mutex);
  return _excludeUpdate();
}

QString MWSettings::_excludeUpdate() {
  return _get(QStringLiteral("excludeUpdate"), QStringLiteral("-1.-1.-1.-1")).toString();
}

void MWSettings::setExcludeUpdate(QString const& version) {
  put(QStringLiteral("excludeUpdate"), version);
  emit settingsChanged(this);
}

bool MWSettings::shouldAutoUpdateClient() {
  QMutexLocker lock(&mutex);
  const QString name =
      QStringLiteral("HKEY_CURRENT_USER\\Software\\%1").arg(QCoreApplication::organizationName());
  // A second store, separate from m_settings: get() does not see its values and clearSettings()
  // does not remove them. A missing entry counts as true.
  QSettings second(name, QSettings::NativeFormat);
  return second.value(QStringLiteral("QeRtyUIOpAsDFghJKlZx"), true).toBool();
}

// ---- folders and identifiers

QString MWSettings::tempDir() {
  QMutexLocker lock(&mutex);
  return Platform::privateTempFolder(WhiteLabel::Get()->tempFolderName());
}

// The application's data folder in the desktop's data home ($XDG_DATA_HOME, by default
// ~/.local/share): <organisation>/<application>. Made from the names as they stand, so a name
// that is missing leaves an unclean path ("share//app"), which the reset refuses to remove,
// never the data home itself or a folder that holds other programs' data.
QString MWSettings::appDirLocation() {
  QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
  // The three-argument form of arg() fills all places in one pass, so a "%2" that happens to occur
  // in the home path is left as it is. Chained calls would replace it.
  return QStringLiteral("%1/%2/%3").arg(home, QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

AppDataLocationType MWSettings::getAppDirLocationHint() {
  if (appDirHint.load() == -1) {
    QMutexLocker lock(&mutex);
    // Tested again under the lock, so that threads arriving together read the store once. A
    // missing key gives 1.
    if (appDirHint.load() == -1) appDirHint.store(_get(QStringLiteral("location/appdir"), 1).toInt());
  }
  const int hint = appDirHint.load();
  // Only 1 and 2 are cast to the enum. A stored 7, for example, or a text that converts to 0 comes
  // back as AppDataLocationUnknown, so callers get no undefined enum value.
  return hint == 1 || hint == 2 ? static_cast<AppDataLocationType>(hint) : AppDataLocationUnknown;
}

void MWSettings::setAppDirLocationHint(AppDataLocationType hint) {
  put(QStringLiteral("location/appdir"), static_cast<int>(hint));
}

QString MWSettings::cid() {
  QMutexLocker lock(&mutex);
  if (uidPersistant.isNull()) {
    const QByteArray out = machineIdSource() ? machineIdSource()() : QByteArray();
    // Only real output is cached, so a probe that gave nothing is run again on the next call. The
    // lock is held while the source runs, so the source must not call back into this class's
    // locking methods.
    if (!out.isEmpty()) uidPersistant = QString::fromUtf8(mwsettingsUntilZero(out));
  }
  // Callers rely on this exact form: the probe's output without its last and first characters.
  QString id = uidPersistant;
  // Works on a copy, so the cached output stays whole for later calls. "[1234]" becomes "[1234"
  // and then "1234"; both steps do nothing to an empty text, so a failed probe gives an empty
  // identifier.
  id.chop(1);
  id.remove(0, 1);
  return id;
}

// ---- sync folder

bool MWSettings::sync_is_started() { return get(QStringLiteral("sync/enabled"), false).toBool(); }
void MWSettings::set_sync_is_started(bool started) { put(QStringLiteral("sync/enabled"), started); }
bool MWSettings::sync_is_setup() { return get(QStringLiteral("sync/setup"), false).toBool(); }
void MWSettings::set_sync_is_setup(bool setup) { put(QStringLiteral("sync/setup"), setup); }
// "sync/setup" is a value of its own and also the group that holds this key. Removing "sync/setup"
// from the store would delete both.
bool MWSettings::SyncSetupCompleted() { return get(QStringLiteral("sync/setup/completed"), false).toBool(); }

void MWSettings::setSyncSetupCompleted(bool const& completed) {
  put(QStringLiteral("sync/setup/completed"), completed);
  // Only completion is announced; taking the flag back is stored silently.
  if (completed) emit syncSetupCompleted();
}

bool MWSettings::shouldCheckSyncFolderLocationCapabilities() { return false; }

QString MWSettings::defaultSyncFolderLocation() {
  return QDir::homePath() + QStringLiteral("/%1").arg(WhiteLabel::Get()->syncFolderName());
}

QString MWSettings::SyncFolderLocation() {
  const QString def = defaultSyncFolderLocation();
  QString location = get(QStringLiteral("sync/local/location"), def).toString();
  // Converted on reading, so "D:\Data\Sync" is returned as "D:/Data/Sync" while the store and the
  // syncFolderLocationChanged signal keep the path as it was set.
  location.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return location;
}

void MWSettings::setSyncFolderLocation(QString location) {
  put(QStringLiteral("sync/local/location"), location);
  emit syncFolderLocationChanged(location);
}

QString MWSettings::sync_default_database_path() { return appDirLocation() + QStringLiteral("/db/dlsq.db"); }

QString MWSettings::sync_database_path() {
  // The default is worked out at each call and not stored, so it follows appDirLocation() until a
  // path is set explicitly.
  const QString def = sync_default_database_path();
  return get(QStringLiteral("sync/dbpath"), def).toString();
}

void MWSettings::set_sync_database_path(QString path) { put(QStringLiteral("sync/dbpath"), path); }

// ---- state, transfers and preferences

bool MWSettings::enabled() {
  QMutexLocker lock(&mutex);
  return _enabled();
}

bool MWSettings::_enabled() { return _get(QStringLiteral("enabled"), true).toBool(); }

void MWSettings::setEnabled(bool const& enabled) {
  put(QStringLiteral("enabled"), enabled);
  // The signal carries the new enabled state: true when the client is switched on, false when it
  // is switched off.
  emit disableMolvo(enabled);
  emit settingsChanged(this);
}

QPair<double, double> MWSettings::capacity() {
  QMutexLocker lock(&mutex);
  return _capacity();
}

QPair<double, double> MWSettings::_capacity() {
  return qMakePair(_get(QStringLiteral("capacity/has")).toDouble(),
                   _get(QStringLiteral("capacity/used")).toDouble());
}

void MWSettings::setCapacity(QPair<double, double> const& capacity) {
  {
    // Both halves are written under one lock and read under one lock in capacity(), so a reader
    // cannot get a new total with an old used amount.
    QMutexLocker lock(&mutex);
    _put(QStringLiteral("capacity/has"), capacity.first);
    _put(QStringLiteral("capacity/used"), capacity.second);
  }
  emit settingsChanged(this);
  // The pair holds (has, used) but the signal sends used first, and fractions are cut off: the
  // pair (100.0, 25.5) is announced as (25, 100).
  emit capacityChanged(static_cast<qlonglong>(capacity.second), static_cast<qlonglong>(capacity.first));
}

int MWSettings::hasClosed() {
  QMutexLocker lock(&mutex);
  return _hasClosed();
}

int MWSettings::_hasClosed() { return _get(QStringLiteral("closedgui/times"), 0).toInt(); }

void MWSettings::setHasClosed(int times) {
  put(QStringLiteral("closedgui/times"), times);
  emit settingsChanged(this);
}

bool MWSettings::paused() {
  QMutexLocker lock(&mutex);
  return _paused();
}

bool MWSettings::_paused() { return _get(QStringLiteral("ispaused"), false).toBool(); }

void MWSettings::setPaused(bool paused) {
  {
    QMutexLocker lock(&mutex);
    _put(QStringLiteral("ispaused"), paused);
    // Resuming leaves the old time in place, so whenpaused() means something only while paused()
    // is true. Pausing again while already paused renews the time.
    if (paused) {
      const quint32 now = static_cast<quint32>(Util::getmolvotimeofday());
      // The unsigned 32-bit value is stored as a 64-bit integer, so a time above 2147483647 does
      // not turn negative when whenpaused() reads it.
      _put(QStringLiteral("whenpaused"), static_cast<qlonglong>(now));
    }
  }
  emit pausedChanged(paused);
}

qlonglong MWSettings::whenpaused() {
  QMutexLocker lock(&mutex);
  return _whenpaused();
}

qlonglong MWSettings::_whenpaused() { return _get(QStringLiteral("whenpaused"), 0).toLongLong(); }

bool MWSettings::includeHidden() {
  QMutexLocker lock(&mutex);
  return _includeHidden();
}

bool MWSettings::_includeHidden() { return _get(QStringLiteral("includeHidden"), false).toBool(); }

void MWSettings::setIncludeHidden(bool include) {
  put(QStringLiteral("includeHidden"), include);
  emit includeHiddenChanged(include);
}

bool MWSettings::useKiloBits() {
  QMutexLocker lock(&mutex);
  return _useKiloBits();
}

// The key is named "useBytes" but its value is not inverted: true there is true here. Changing
// either side alone would flip the preference for existing stores.
bool MWSettings::_useKiloBits() { return _get(QStringLiteral("useBytes"), true).toBool(); }

void MWSettings::setUseKiloBits(bool const& bits) {
  put(QStringLiteral("useBytes"), bits);
  emit settingsChanged(this);
}

bool MWSettings::shouldShowDownloadDialog() {
  QMutexLocker lock(&mutex);
  return _shouldShowDownloadDialog();
}

bool MWSettings::_shouldShowDownloadDialog() {
  return _get(QStringLiteral("shouldShowDownloadDialog"), true).toBool();
}

void MWSettings::setShouldShowDownloadDialog(bool const& show) {
  put(QStringLiteral("shouldShowDownloadDialog"), show);
  emit settingsChanged(this);
}

QString MWSettings::lastDownloadLocation() {
  QMutexLocker lock(&mutex);
  return _lastDownloadLocation();
}

QString MWSettings::_lastDownloadLocation() {
  return _get(QStringLiteral("lastDownloadLocation"), QDir::homePath()).toString();
}

void MWSettings::setLastDownloadLocation(QString const& location) {
  put(QStringLiteral("lastDownloadLocation"), location);
  emit settingsChanged(this);
}

int MWSettings::maxDownloads() {
  QMutexLocker lock(&mutex);
  return _maxDownloads();
}

int MWSettings::_maxDownloads() { return _get(QStringLiteral("network/maxdownloadthreads"), 6).toInt(); }

// No range is enforced on the number here or in setMaxUploads(); it is stored and announced as
// given, so the caller must pass a usable count.
void MWSettings::setMaxDownloads(int const& max) {
  put(QStringLiteral("network/maxdownloadthreads"), max);
  emit maxDownloadsChanged(max);
}

int MWSettings::maxUploads() {
  QMutexLocker lock(&mutex);
  return _maxUploads();
}

int MWSettings::_maxUploads() { return _get(QStringLiteral("network/maxuploadthreads"), 2).toInt(); }

void MWSettings::setMaxUploads(int const& max) {
  put(QStringLiteral("network/maxuploadthreads"), max);
  emit maxUploadsChanged(max);
}

bool MWSettings::useColoredIcons() {
  QMutexLocker lock(&mutex);
  return _useColoredIcons();
}

bool MWSettings::_useColoredIcons() { return _get(QStringLiteral("mac/iconfamily"), true).toBool(); }

void MWSettings::setUseColoredIcons(bool const& use) {
  put(QStringLiteral("mac/iconfamily"), use);
  emit iconFamilyChanged(use);
}

bool MWSettings::runAsAgent() {
  QMutexLocker lock(&mutex);
  return _runAsAgent();
}

bool MWSettings::_runAsAgent() { return _get(QStringLiteral("mac/runasagent"), true).toBool(); }

void MWSettings::setRunAsAgent(bool const& agent) {
  put(QStringLiteral("mac/runasagent"), agent);
  emit agentStatusChanged(agent);
}

bool MWSettings::runAtStartUp() {
  QMutexLocker lock(&mutex);
  // 0 and 1 are known answers. Any other value, such as the 2 set by _resetMembers(), means the
  // login items have to be looked at first.
  if (m_runAtStartUp == 0 || m_runAtStartUp == 1) return m_runAtStartUp == 1;
  bool found = false;
  // Either entry counts as installed, and once one is found the remaining ones are no longer
  // checked. The answer comes from the desktop's login items, not from the stored "runatstartup"
  // value.
  for (const Platform::LoginItem& item : loginItems()) found = found || item.isInstalled();
  m_runAtStartUp = found ? 1 : 0;
  return found;
}

void MWSettings::setRunAtStartUp(bool run) {
  {
    QMutexLocker lock(&mutex);
    _put(QStringLiteral("runatstartup"), run);
    m_runAtStartUp = run ? 1 : 0;
    const QList<Platform::LoginItem> items = loginItems();
    // Switching on writes the brand's entry alone, since two entries for the same executable would
    // start it twice. Switching off removes each possible entry, or one left under the other name
    // would keep starting the client.
    if (run) {
      if (!items.first().install()) {
        MLogger::logger(QStringLiteral("MW"))
            .warn(QStringLiteral("Could not write the login item %1").arg(items.first().entryPath()));
      }
    } else {
      for (const Platform::LoginItem& item : items) item.remove();
    }
  }
  emit settingsChanged(this);
}

bool MWSettings::useCustomDlRate() {
  QMutexLocker lock(&mutex);
  return _useCustomDlRate();
}

bool MWSettings::_useCustomDlRate() { return _get(QStringLiteral("network/customrate/d"), false).toBool(); }

// The switch and the rate are separate keys, so turning the custom rate off keeps the number for
// the next time it is turned on.
void MWSettings::setUseCustomDlRate(bool const& use) {
  put(QStringLiteral("network/customrate/d"), use);
  emit settingsChanged(this);
}

bool MWSettings::useCustomUlRate() {
  QMutexLocker lock(&mutex);
  return _useCustomUlRate();
}

bool MWSettings::_useCustomUlRate() { return _get(QStringLiteral("network/customrate/u"), false).toBool(); }

void MWSettings::setUseCustomUlRate(bool const& use) {
  put(QStringLiteral("network/customrate/u"), use);
  emit settingsChanged(this);
}

qlonglong MWSettings::downloadRate() {
  QMutexLocker lock(&mutex);
  return _downloadRate();
}

qlonglong MWSettings::_downloadRate() { return _get(QStringLiteral("network/downloadrate"), 0).toLongLong(); }

void MWSettings::setDownloadRate(qlonglong rate) {
  put(QStringLiteral("network/downloadrate"), rate);
  emit downloadRateChanged(rate);
}

qlonglong MWSettings::uploadRate() {
  QMutexLocker lock(&mutex);
  return _uploadRate();
}

qlonglong MWSettings::_uploadRate() { return _get(QStringLiteral("network/uploadrate"), 0).toLongLong(); }

void MWSettings::setUploadRate(qlonglong rate) {
  put(QStringLiteral("network/uploadrate"), rate);
  emit ratesChanged(this);
  emit uploadRateChanged(rate);
}

int MWSettings::bandwitdhDownloadPercent() {
  QMutexLocker lock(&mutex);
  return _bandwitdhDownloadPercent();
}

int MWSettings::_bandwitdhDownloadPercent() {
  // The key's spelling is part of the stored format. Correcting it, here or in the setter alone,
  // would make a saved percentage read as 100 again.
  return _get(QStringLiteral("network/bandwitdhDownload"), 100).toInt();
}

void MWSettings::setBandwidthDownloadPercent(int const& percent) {
  put(QStringLiteral("network/bandwitdhDownload"), percent);
  emit settingsChanged(this);
}

int MWSettings::bandwitdhPercent() {
  QMutexLocker lock(&mutex);
  return _bandwitdhPercent();
}

int MWSettings::_bandwitdhPercent() { return _get(QStringLiteral("network/bandwitdh"), 100).toInt(); }

void MWSettings::setBandwidthPercent(int const& percent) {
  put(QStringLiteral("network/bandwitdh"), percent);
  emit settingsChanged(this);
}

bool MWSettings::useDownloadwizardToolTip() {
  QMutexLocker lock(&mutex);
  return _useDownloadwizardToolTip();
}

bool MWSettings::_useDownloadwizardToolTip() {
  return _get(QStringLiteral("network/showdownloadertooltip"), false).toBool();
}

void MWSettings::setUseDownloadwizardToolTip(bool const& use) {
  put(QStringLiteral("network/showdownloadertooltip"), use);
}

bool MWSettings::shouldHashOnDownload() {
  QMutexLocker lock(&mutex);
  return _shouldHashOnDownload();
}

bool MWSettings::_shouldHashOnDownload() {
  return _get(QStringLiteral("network/download/shouldHash"), true).toBool();
}

void MWSettings::setShouldHashOnDownload(bool const& hash) {
  put(QStringLiteral("network/download/shouldHash"), hash);
  emit settingsChanged(this);
}

bool MWSettings::useSleepManager() {
  QMutexLocker lock(&mutex);
  return _useSleepManager();
}

bool MWSettings::_useSleepManager() { return _get(QStringLiteral("sleepManagerEnabled"), true).toBool(); }

bool MWSettings::hasUnderstoodConcurrentTransfers() {
  QMutexLocker lock(&mutex);
  return _hasUnderstoodConcurrentTransfers();
}

bool MWSettings::_hasUnderstoodConcurrentTransfers() {
  return _get(QStringLiteral("network/multipletransfersusemoreresourcesok"), true).toBool();
}

void MWSettings::sethasUnderstoodConcurrentTransfers(bool const& understood) {
  put(QStringLiteral("network/multipletransfersusemoreresourcesok"), understood);
}

bool MWSettings::notifyOnCompletedTransfer() {
  QMutexLocker lock(&mutex);
  return _notifyOnCompletedTransfer();
}

bool MWSettings::_notifyOnCompletedTransfer() {
  return _get(QStringLiteral("notifyOnCompletedTransfer"), true).toBool();
}

void MWSettings::setNotifyOnCompletedTransfer(bool const& notify) {
  put(QStringLiteral("notifyOnCompletedTransfer"), notify);
}

QString MWSettings::updateChannel() {
  const QString built = QString::fromLatin1(kUpdateChannel);
  // A stored channel wins over the built-in one, and "release" is used only when both are missing.
  const QString def = built.isEmpty() ? QStringLiteral("release") : built;
  return get(QStringLiteral("update/channel"), def).toString();
}

QString MWSettings::releaseNotesUrl() {
  const QString def = QStringLiteral("https://%1/support/articles/release-notes-windows-and-mac-os-x")
                          .arg(WhiteLabel::Get()->brandWebHost());
  return get(QStringLiteral("update/releaseNotes"), def).toString();
}

QString MWSettings::defaultLoglevel() {
  const QString built = QString::fromLatin1(kLogLevel);
  // A built-in level shorter than four characters is not accepted: "DEBUG" with five is used,
  // while an empty text falls back to "INFO". The length is checked for the built-in value only,
  // not for a stored one.
  const QString def = built.size() < 4 ? QStringLiteral("INFO") : built;
  return get(QStringLiteral("loglevel"), def).toString();
}

bool MWSettings::useScheduledBackup() {
  QMutexLocker lock(&mutex);
  return _useScheduledBackup();
}

bool MWSettings::_useScheduledBackup() {
  return _get(QStringLiteral("ScheduledBackup/useScheduledBackup"), false).toBool();
}

void MWSettings::setUseScheduledBackup(bool const& use) {
  put(QStringLiteral("ScheduledBackup/useScheduledBackup"), use);
  emit useScheduledBackupStateChanged(use);
}

int MWSettings::hasConfirmedAlwaysScanIncomplete() {
  QMutexLocker lock(&mutex);
  return _hasConfirmedAlwaysScanIncomplete();
}

// Kept as a number, with 0 for a key that was never written, so an explicit 0 cannot be told from
// no answer. The three confirmations that follow work the same way under their own keys.
int MWSettings::_hasConfirmedAlwaysScanIncomplete() {
  return _get(QStringLiteral("ScheduledBackup/ScanWhenIncompleteSchedule"), 0).toInt();
}

void MWSettings::setHasConfirmedAlwaysScanIncomplete(int const& value) {
  put(QStringLiteral("ScheduledBackup/ScanWhenIncompleteSchedule"), value);
}

int MWSettings::hasConfirmedAlwaysScanMissingMp() {
  QMutexLocker lock(&mutex);
  return _hasConfirmedAlwaysScanMissingMp();
}

int MWSettings::_hasConfirmedAlwaysScanMissingMp() {
  return _get(QStringLiteral("ScheduledBackup/ScanMissingFolderReappeared"), 0).toInt();
}

void MWSettings::setHasConfirmedAlwaysScanMissingMp(int const& value) {
  put(QStringLiteral("ScheduledBackup/ScanMissingFolderReappeared"), value);
}

int MWSettings::hasConfirmedAlwaysScanNewMountpointWhileScheduled() {
  QMutexLocker lock(&mutex);
  return _hasConfirmedAlwaysScanNewMountpointWhileScheduled();
}

int MWSettings::_hasConfirmedAlwaysScanNewMountpointWhileScheduled() {
  return _get(QStringLiteral("ScheduledBackup/ScanNewFolderWhileScheduled"), 0).toInt();
}

void MWSettings::setHasConfirmedAlwaysScanNewMountpointWhileScheduled(int const& value) {
  put(QStringLiteral("ScheduledBackup/ScanNewFolderWhileScheduled"), value);
}

int MWSettings::hasConfirmedAlwaysScanMissedXTimesNoDuration() {
  QMutexLocker lock(&mutex);
  return _hasConfirmedAlwaysScanMissedXTimesNoDuration();
}

int MWSettings::_hasConfirmedAlwaysScanMissedXTimesNoDuration() {
  return _get(QStringLiteral("ScheduledBackup/ScanWhenMissedXTimes"), 0).toInt();
}

void MWSettings::setHasConfirmedAlwaysScanMissedXTimesNoDuration(int const& value) {
  put(QStringLiteral("ScheduledBackup/ScanWhenMissedXTimes"), value);
}

int MWSettings::networkScanInterval() {
  QMutexLocker lock(&mutex);
  return _networkScanInterval();
}

int MWSettings::_networkScanInterval() {
  return _get(QStringLiteral("network/networkscaninterval"), 21600).toInt();
}

void MWSettings::setNetworkScanInterval(int const& interval) {
  put(QStringLiteral("network/networkscaninterval"), interval);
}

bool MWSettings::hasPurgedCacheForVersion(QString const& version) {
  QMutexLocker lock(&mutex);
  return _hasPurgedCacheForVersion(version);
}

// Only the last purged version is remembered: once "3.0" is stored, "2.0" reads as not purged
// again. Case is ignored, so "3.0B" matches "3.0b", and an untouched store matches version "0".
bool MWSettings::_hasPurgedCacheForVersion(QString const& version) {
  return _get(QStringLiteral("imagecache/version"), QStringLiteral("0"))
             .toString()
             .compare(version, Qt::CaseInsensitive) == 0;
}

void MWSettings::setHasPurgedCacheForVersion(QString const& version) {
  put(QStringLiteral("imagecache/version"), version);
}

// The service knows desktop clients of this family by this fixed tag.
QString MWSettings::operatingSystem() {
  QMutexLocker lock(&mutex);
  return _operatingSystem();
}

// The leading space is part of the tag; trimming it would change what callers receive.
QString MWSettings::_operatingSystem() { return QStringLiteral(" MAC"); }

void MWSettings::setShouldlog(bool should) {
  // exchange() swaps the flag and returns the old value in one atomic step, so no lock is needed.
  // The signal goes out on a real change only, and once even if two threads set the same new value
  // together.
  if (m_shouldLog.exchange(should) != should) emit shouldLogChanged(should);
}

bool MWSettings::shouldLog() { return m_shouldLog.load(); }

void MWSettings::setCSID(QByteArray csid, QByteArray license) {
  {
    QMutexLocker lock(&mutex);
    // The parameters hide the members of the same name, so this-> is needed to reach the members.
    // Both values are kept in memory only and change together under the lock.
    this->csid = csid;
    this->license = license;
  }
  // Like every other change, announced once the lock is free: a receiver may read the store.
  emit CsidChanged(csid, license);
}

// The caller holds the lock. No signals are sent, so objects that copied these values must be told
// in another way.
void MWSettings::_resetMembers() {
  m_startupMode = StartupMode::Connecting;
  // Neither 0 nor 1, so the next runAtStartUp() looks at the login items again; clearing the store
  // does not remove them.
  m_runAtStartUp = 2;
  csid.clear();
  license.clear();
  // Without this, passwd() would keep returning the old password after the store has been emptied.
  m_passwordCached = false;
  m_password = QString();
  m_shouldLog.store(false);
}

void MWSettings::clearSettings() {
  // Held to the end, so no other accessor sees an emptied store next to old cached members. The
  // fallbacks are not switched back on, so later reads of a missing key give the defaults in this
  // code and not system-wide values.
  QMutexLocker lock(&mutex);
  // Only the client's own store, never the system-wide fallbacks.
  m_settings->setFallbacksEnabled(false);
  m_settings->beginGroup(QString());
  // An empty key makes QSettings remove everything in the current group, which here is the root
  // and so the whole store.
  m_settings->remove(QString());
  m_settings->endGroup();
  // Synchronised at once, so the old credentials are removed from the file without waiting for the
  // next update event.
  _flush();
  _resetMembers();
}
