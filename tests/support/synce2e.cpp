/*
 * Runs the sync engine and the download manager on a temporary folder against an emulated service,
 * and compares what the two sides end up with. services() creates the emulator and points the
 * process-wide client settings at it once; start() then empties the account, takes snapshots of
 * what has to stay untouched and launches the engine. A test changes either side, waits in
 * settle() and asks problems() for the differences; databaseProblems() checks the engine's rows
 * against both. engineMain() runs the same engine in a second process, which gets the addresses
 * and the push token as arguments.
 */
#include "synce2e.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <cstdio>
#include <functional>

#include "../protocol/tokenfixture.h"
#include "common/credentials.h"
#include "common/mlogger.h"
#include "common/tlsconfig.h"
#include "platform/foldericon.h"
#include "download/queue/downloadmanager.h"
#include "emulator/accountchanges.h"
#include "emulator/mfsconventions.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
#include "emulator/shares.h"
#include "emulator/uploadservice.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "protocol/transfer/ratecontroller.h"
#include "server/push/mnote.h"
#include "server/push/mnotification.h"
#include "sync/core/msyncmanager.h"
#include "sync/filters/blockindex.h"
#include "sync/core/sync.h"
#include "sync/core/syncdata.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/shares/sharedfolder.h"
#include "sync/shares/sharedfoldermanager.h"
#include "sync/transforms/transformmodel.h"
#include "testenv.h"
#include "upload/engine/uploadinstance.h"
#include "upload/engine/uploadstub.h"

namespace MolvoTest {

namespace {
// Without trailing slashes, since callers append paths that begin with one, such as the allocate
// path of the upload engine.
QString base(const emu::Emulator& e, emu::Role role) {
  QString u = e.url(role).toString();
  while (u.endsWith(QLatin1Char('/'))) u.chop(1);
  return u;
}

// The client's own data beside the sync folder (the upload queue, logs): not the user's files.
QSet<QString>& clientData() {
  // Filled by configureClient() and skipped by both snapshots of the home folder, in start() and
  // in problems(); a new client folder below home has to be added to it.
  static QSet<QString> folders;
  return folders;
}

QString md5Of(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The date and the T are joined by a hyphen: 0 seconds gives "1970-01-01-T00:00:00Z".
QString pushTime(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
}

}  // namespace

// Names the harness does not count as the user's files. localTree() leaves them out, so problems()
// does not look for them in the account.
bool SyncE2E::ownName(const QString& name) {
  return name == QLatin1String(".molvocloudsyncstate") || name.endsWith(QLatin1String(".molvoclouddownload")) ||
         name == MSync::SharedFolderManager::dotFileName() || name == QLatin1String("Icon\r");
}

namespace {
// The one normal form names are compared in.
QString nfc(const QString& path) { return path.normalized(QString::NormalizationForm_C); }
}  // namespace

SyncE2E::~SyncE2E() { stop(); }

// An empty path gives the folder without a trailing slash, as the prefix tests elsewhere add their
// own.
QString SyncE2E::local(const QString& rel) const {
  return rel.isEmpty() ? m_base + QStringLiteral("/Sync") : m_base + QStringLiteral("/Sync/") + rel;
}
// The path with the user name in front, as push events and shares use it; accountPath() is the
// same place as the emulator's account names it. With an empty path both end in a slash, which
// callers chop off to get the folder itself.
QString SyncE2E::remote(const QString& rel) const {
  return QLatin1Char('/') + TokenFixture::get().user + QStringLiteral("/Molvo/Sync/") + rel;
}
QString SyncE2E::accountPath(const QString& rel) { return QStringLiteral("/Molvo/Sync/") + rel; }

bool SyncE2E::write(const QString& path, const QByteArray& content) { return MolvoTest::writeFile(path, content); }
QByteArray SyncE2E::read(const QString& path) { return MolvoTest::readFile(path); }

namespace {
// Where the client finds the service: the base address of each role, the push channel and the
// token it subscribes with.
struct ClientSetup {
  QString fileSystem, download, upload, api;
  QUrl push;
  QString pushToken;
  // fromList() reads these six by position, and engineMain() counts on there being six, so all
  // three change together.
  QStringList toList() const { return {fileSystem, download, upload, api, push.toString(), pushToken}; }
  static ClientSetup fromList(const QStringList& l) {
    ClientSetup c;
    if (l.size() < 6) return c;
    c.fileSystem = l.at(0), c.download = l.at(1), c.upload = l.at(2), c.api = l.at(3);
    c.push = QUrl(l.at(4));
    c.pushToken = l.at(5);
    return c;
  }
};

ClientSetup& clientSetup() {
  static ClientSetup setup;
  return setup;
}

// The process-wide client services (token, addresses, upload engine, push channel) pointed at
// the service; what went wrong, or nothing.
QString configureClient(const ClientSetup& c) {
  // A failure does not end the set-up; the last one met is what the caller gets.
  QString trouble;
  if (qEnvironmentVariableIsSet("MOLVO_TEST_LOG"))
    MLogger::InitLogging(1, 1000000, homePath() + QStringLiteral("/log"), MLogger::TRACE_INT, MLogger::Console);
  // Static, so that it lives as long as the process and not just for this call.
  static TLSConfig tls(emu::Emulator::caCertificate().toPem());
  if (!tls.isValid()) trouble = QStringLiteral("the test CA is not valid");
  TokenFixture::get().install();
  Mftp::UrlTable t;
  t[QStringLiteral("default")][QStringLiteral("default")] = c.fileSystem;
  t[QStringLiteral("mode")][QStringLiteral("bin")] = c.download;
  t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = c.upload;
  Mftp::set_base_url(t);
  Mftp::set_useragent("End to end");
  Mftp::set_default_device("Molvo");
  Mftp::initialize_stubs();
  RateController::initialize(6, 0);
  // Shared folders get no desktop icon here: the icon tool would write the desktop's metadata.
  Platform::setFolderIconTool(QStringLiteral("molvo-e2e-no-icon-tool"));

  // Registered as client data at once, so that the upload queue's files do not count as changes to
  // the home folder.
  const QString data = makeTempFolder(QStringLiteral("uploads"));
  clientData() << data << homePath() + QStringLiteral("/log");
  mupl::uploadinstance::setCheckInterval(200);
  const Error up = mupl::initializeuploader(data + QStringLiteral("/reque_"), c.api + QStringLiteral("/files/v1/allocate"));
  if (up.type() != Error::NoError) trouble = QStringLiteral("upload engine: ") + up.errorString();

  const QString user = TokenFixture::get().user;
  const QString pushToken = c.pushToken;
  // User and token are captured by value, since the callback can be called long after this
  // function has returned.
  MNote::mnote::configure(c.push, QStringLiteral("MolvoWorld-e2e"),
                          [user, pushToken](MNote::CredentialsReply reply) { reply(user, pushToken, true); }, 200);
  // Local changes reach the engine within a fraction of a second instead of two.
  MSync::MSyncManager::setEventTickInterval(100);
  MSync::MSyncManager::setEventHoldInterval(300);
  // Blocked transfers are retried within seconds.
  MSync::BlockIndex::setRetryInterval(1000);
  return trouble;
}

// The one place that knows the layout below a base folder: Sync for the user's files, app for the
// client's data and its database. The harness and the engine process both use it, so the same base
// leads both to the same database.
std::shared_ptr<MSync::syncdata> syncDataAt(const QString& base) {
  const QString user = TokenFixture::get().user;
  return std::make_shared<MSync::syncdata>(QStringLiteral("/") + user + QStringLiteral("/Molvo/Sync"),
                                           base + QStringLiteral("/Sync"), user, base + QStringLiteral("/app"),
                                           base + QStringLiteral("/app/dlsq.db"));
}

// The engine on a sync folder and the download manager, wired as the application wires them,
// and started; false with a reason when it did not start. A folder not set up anew must have
// its own state file, as at a start of the client.
bool launchEngine(const std::shared_ptr<MSync::syncdata>& data, bool setUp, std::unique_ptr<MSync::Sync>& sync,
                  std::unique_ptr<Downloadmanager>& downloads, const std::function<void(bool)>& working,
                  transformmodel* problems, QString* why) {
  MSync::ConfigData config;
  config.fsurl = clientSetup().fileSystem;
  config.resturl = clientSetup().fileSystem;
  config.webhost = QStringLiteral("web.example");
  sync = std::make_unique<MSync::Sync>(config);
  if (problems) sync->setModel(problems);
  if (setUp) {
    const Error setup = sync->setup(data);
    if (setup.type() != Error::NoError) {
      *why = QStringLiteral("setup: ") + setup.errorString();
      return false;
    }
  } else if (!sync->isSetup(data->local)) {
    *why = QStringLiteral("the sync folder is not set up any more");
    return false;
  }
  downloads = std::make_unique<Downloadmanager>(4, 0, data->appdata + QStringLiteral("/db"), Credentials());
  // Connected before either side starts, so that a download the engine asks for while starting is
  // not lost.
  QObject::connect(sync.get(), &MSync::Sync::download_please, downloads.get(), &Downloadmanager::download_please);
  QObject::connect(downloads.get(), &Downloadmanager::download_completed, sync.get(), &MSync::Sync::download_complete);
  QObject::connect(sync.get(), &MSync::Sync::abort_sync_downloads, downloads.get(), &Downloadmanager::abort_sync_downloads);
  // There is no receiver object to end this connection, so whatever the callback captures has to
  // live as long as sync does.
  QObject::connect(sync.get(), &MSync::Sync::working, working);
  downloads->start();
  bool started = false;
  Error result;
  sync->start([&](Error e) {
    result = e;
    started = true;
  });
  // The answer comes through a callback, so this waits up to 20 seconds for it. On failure sync
  // and downloads stay set, and the harness takes them down in stop().
  emu::Emulator::waitFor([&] { return started; }, 20000);
  if (!started || result.type() != Error::NoError) {
    *why = QStringLiteral("start: ") + (started ? result.errorString() : QStringLiteral("no answer"));
    return false;
  }
  return true;
}
}  // namespace

// Emulator and client settings are shared by every harness of the program, so they are built on
// the first call and kept until it ends. The first trouble is remembered too: each later start()
// then fails with the same reason instead of running against a service that is not there.
emu::Emulator& SyncE2E::services(QString* why) {
  static emu::Emulator* emulator = nullptr;
  static QString trouble;
  if (emulator) {
    if (why && !trouble.isEmpty()) *why = trouble;
    return *emulator;
  }
  emulator = new emu::Emulator();
  emu::Emulator& e = *emulator;
  if (!e.start()) trouble = QStringLiteral("emulator: ") + e.errorString();
  TokenFixture& tokens = TokenFixture::get();
  // The emulator has to know the token and the user name the client will present, in the account
  // as well as in the push channel.
  emu::mfs::acceptBearer(e, tokens.token);
  e.account().user.username = tokens.user;
  emu::Push::of(e).username = tokens.user;

  ClientSetup& c = clientSetup();
  c.fileSystem = base(e, emu::Role::FileSystem);
  c.download = base(e, emu::Role::Download);
  c.upload = base(e, emu::Role::Upload);
  c.api = base(e, emu::Role::Api);
  c.push = e.url(emu::Role::Push);
  // Only the scheme changes, to that of a secure WebSocket; host, port and path stay as the
  // emulator gave them.
  c.push.setScheme(QStringLiteral("wss"));
  c.pushToken = emu::OidcProvider::of(e).issueLegacyToken(tokens.user);
  const QString client = configureClient(c);
  // An emulator that did not start is the more useful reason, so it wins over client trouble that
  // may follow from it.
  if (trouble.isEmpty()) trouble = client;
  if (why) *why = trouble;
  return e;
}

// Any trouble is dropped here, as a constructor cannot return it; start() asks for it again.
SyncE2E::SyncE2E() : m_emu(services(nullptr)) {}

bool SyncE2E::start(QString* why) {
  QString trouble;
  services(&trouble);
  if (!trouble.isEmpty()) {
    *why = trouble;
    return false;
  }
  // An empty account and upload service for this harness.
  m_emu.account().root().folders.clear();
  m_emu.account().addDevice(QStringLiteral("Molvo"));
  m_emu.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
  // Replaced as a whole, so no upload state of an earlier harness is left.
  m_emu.state<emu::UploadService>() = emu::UploadService();
  m_emu.clearRequests();
  m_emu.clearFaults();
  emu::clearListingSwitches(m_emu);
  emu::Shares::of(m_emu).shares.clear();
  m_base = makeTempFolder(QStringLiteral("e2e"));
  // Made before launch(), which hands this folder to the download manager.
  QDir().mkpath(m_base + QStringLiteral("/app/db"));

  // A tree beside the sync folder that nothing may touch.
  write(m_base + QStringLiteral("/sibling/keep.txt"), "beside the sync folder");
  write(m_base + QStringLiteral("/sibling/deep/also.txt"), "also beside it");
  // Taken before the engine runs, so whatever it does beside its folders shows up in problems().
  m_besideBefore = snapshot(m_base, besideSkips());
  // What earlier harnesses of this program put into the Trash is theirs.
  m_trashBefore.clear();
  QDirIterator trash(homePath() + QStringLiteral("/.local/share/Trash/info"), QDir::Files);
  while (trash.hasNext()) m_trashBefore.insert(trash.next());

  m_data = syncDataAt(m_base);
  if (!launch(true, why)) return false;
  // Taken once set-up has done its own changes (the sync folder among the desktop's places).
  m_homeBefore = snapshot(homePath(), clientData() + QSet<QString>{m_base, homePath() + QStringLiteral("/.local/share/Trash")});
  return true;
}

// False when the engine did not confirm within 20 seconds; it is shut down all the same. Both
// pointers are empty afterwards, so a second call, such as the destructor's after endHarness(),
// does nothing and returns true.
bool SyncE2E::stop() {
  bool stopped = true;
  // The engine goes first, while the download manager its signals lead to still exists.
  if (m_sync) {
    stopped = false;
    m_sync->stop([&](Error) { stopped = true; });
    emu::Emulator::waitFor([&] { return stopped; }, 20000);
    m_sync->shutdown();
    m_sync.reset();
  }
  if (m_downloads) {
    m_downloads->stop(false);
    m_downloads.reset();
  }
  return stopped;
}

// Changes the account and tells the client by a push event, as an upload from another device
// would. A time of 0 stands for now.
void SyncE2E::putRemote(const QString& rel, const QByteArray& content, qint64 modified) {
  if (modified == 0) modified = QDateTime::currentSecsSinceEpoch();
  // The event needs the revision number that putFile() has just given the file, so the account is
  // changed first.
  const emu::File* f = m_emu.account().putFile(accountPath(rel), content, modified);
  emu::Push::of(m_emu).sendEvent(
      QStringLiteral("PATH"), QStringLiteral("NEW_UPLOAD"), remote(rel), QString(),
      {{QStringLiteral("md5"), md5Of(content)},
       {QStringLiteral("size"), QString::number(content.size())},
       {QStringLiteral("revision"), QString::number(f->current()->number)},
       {QStringLiteral("modified"), pushTime(modified)},
       {QStringLiteral("created"), pushTime(modified)}});
}

void SyncE2E::deleteRemote(const QString& rel) {
  const emu::Folder* folder = m_emu.account().folder(accountPath(rel));
  // Asked before the removal, because afterwards the folder no longer counts as present and the
  // event would name a file.
  const bool isFolder = folder && !folder->deleted;
  m_emu.account().remove(accountPath(rel));
  emu::Push::of(m_emu).sendEvent(QStringLiteral("PATH"), isFolder ? QStringLiteral("DELETE_DIR") : QStringLiteral("DELETE"),
                                 remote(rel));
}

bool SyncE2E::moveRemote(const QString& from, const QString& to) {
  const emu::Folder* folder = m_emu.account().folder(accountPath(from));
  const bool isFolder = folder && !folder->deleted;
  // A move the account refuses sends no event, so the client is not told of something that did not
  // happen.
  if (!m_emu.account().move(accountPath(from), accountPath(to))) return false;
  // Shares go by path, so those at or below a moved folder have to be told its new place.
  if (isFolder) emu::Shares::of(m_emu).followMove(remote(from), remote(to));
  emu::Push::of(m_emu).sendEvent(QStringLiteral("PATH"), isFolder ? QStringLiteral("MOVE_DIR") : QStringLiteral("MOVE_FILE"),
                                 remote(from), remote(to));
  return true;
}

bool SyncE2E::settle(int timeoutMs, int quietMs) {
  // The quiet time starts with the call, so an idle engine is watched for all of quietMs too,
  // which gives a change just made time to reach it. With quietMs at 500 and an engine that works
  // from 200 to 900 ms, the wait ends at 1400 ms at the earliest. launch() moves this time on at
  // every working signal.
  m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
  return emu::Emulator::waitFor(
      [&] { return !m_working && QDateTime::currentMSecsSinceEpoch() - m_lastChangeMs >= quietMs; }, timeoutMs);
}

// Maps each path to a short description that changes when the entry does. Folders have no time in
// theirs, so a folder differs only by appearing, vanishing or turning into something else.
QHash<QString, QString> SyncE2E::snapshot(const QString& folder, const QSet<QString>& skip) const {
  QHash<QString, QString> out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    bool skipped = false;
    // The slash keeps neighbours apart: skipping "app" also skips "app/db", but not "apple".
    for (const QString& s : skip) skipped = skipped || p == s || p.startsWith(s + QLatin1Char('/'));
    if (skipped) continue;
    const QFileInfo info(p);
    // Links are tested first, since isDir() follows a link and would report its target.
    if (info.isSymLink())
      out.insert(p, QStringLiteral("link ") + info.symLinkTarget());
    else if (info.isDir())
      out.insert(p, QStringLiteral("folder"));
    else
      out.insert(p, md5Of(read(p)) + QLatin1Char(' ') + QString::number(info.lastModified().toSecsSinceEpoch()));
  }
  return out;
}

QSet<QString> SyncE2E::besideSkips() const { return {local(), m_base + QStringLiteral("/app")}; }

// Maps paths relative to the sync folder to the MD5 of the content, the same form as remoteTree(),
// so the two can be compared directly. Folders are not listed, so an empty one on a single side
// goes unseen.
QHash<QString, QString> SyncE2E::localTree() const {
  QHash<QString, QString> out;
  const QString root = local();
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QFileInfo info(p);
    if (info.isSymLink() || ownName(info.fileName())) continue;
    out.insert(p.mid(root.size() + 1), md5Of(read(p)));
  }
  return out;
}

QHash<QString, QString> SyncE2E::remoteTree() const {
  QHash<QString, QString> out;
  const emu::Folder* sync = m_emu.account().folder(accountPath(QString()).chopped(1));
  // Stops at a deleted folder, so files below it do not count even if they are not marked deleted
  // themselves.
  std::function<void(const emu::Folder*, const QString&)> walk = [&](const emu::Folder* f, const QString& prefix) {
    if (!f || f->deleted) return;
    for (const auto& [name, file] : f->files)
      if (!file.deleted && file.current()) out.insert(prefix + name, QString::fromLatin1(file.current()->md5));
    for (const auto& [name, sub] : f->folders) walk(sub.get(), prefix + name + QLatin1Char('/'));
  };
  walk(sync, QString());
  return out;
}

QStringList SyncE2E::conflictedCopies() const {
  QStringList out;
  for (const QString& p : localTree().keys())
    if (p.contains(QLatin1String("(Conflicted"))) out << p;
  return out;
}

// Iterating over a QHash gives its values, so this collects checksums, not paths. Call it while
// the versions that matter are still on one of the sides; the set only grows, and problems() looks
// for each of them.
void SyncE2E::noteLatest() {
  for (const QString& m : localTree()) m_latest.insert(m);
  for (const QString& m : remoteTree()) m_latest.insert(m);
}

QStringList SyncE2E::problems() const {
  QStringList out;
  // Found: on disk, or among the account's revisions (a version the other side superseded
  // stays in the file's history; one that never reached the account does not).
  QSet<QString> found;
  for (const QString& m : localTree()) found.insert(m);
  // Unlike the walk in remoteTree(), this one goes into deleted folders and through every
  // revision, since a superseded or removed version is not lost.
  std::function<void(const emu::Folder*)> walk = [&](const emu::Folder* f) {
    if (!f) return;
    for (const auto& entry : f->files)
      for (const emu::Revision& r : entry.second.revisions) found.insert(QString::fromLatin1(r.md5));
    for (const auto& entry : f->folders) walk(entry.second.get());
  };
  walk(m_emu.account().folder(accountPath(QString()).chopped(1)));
  for (const QString& m : m_latest)
    if (!found.contains(m)) out << QStringLiteral("a latest version is lost: ") + m;
  const QHash<QString, QString> beside = snapshot(m_base, besideSkips());
  // A path missing from the earlier snapshot gives an empty string, which no description equals,
  // so new files are reported here as well.
  for (auto it = beside.constBegin(); it != beside.constEnd(); ++it)
    if (m_besideBefore.value(it.key()) != it.value()) out << QStringLiteral("changed beside the sync folder: ") + it.key();
  for (auto it = m_besideBefore.constBegin(); it != m_besideBefore.constEnd(); ++it)
    if (!beside.contains(it.key())) out << QStringLiteral("gone beside the sync folder: ") + it.key();
  const QHash<QString, QString> home =
      snapshot(homePath(), clientData() + QSet<QString>{m_base, homePath() + QStringLiteral("/.local/share/Trash")});
  for (auto it = home.constBegin(); it != home.constEnd(); ++it)
    if (m_homeBefore.value(it.key()) != it.value() && !it.key().endsWith(QLatin1String(".conf")))
      out << QStringLiteral("changed outside the sync folder: ") + it.key();
  QDirIterator trash(homePath() + QStringLiteral("/.local/share/Trash/info"), {QStringLiteral("*.trashinfo")}, QDir::Files);
  while (trash.hasNext()) {
    const QString entry = trash.next();
    if (m_trashBefore.contains(entry)) continue;
    QSettings info(entry, QSettings::IniFormat);
    // Trash entries keep the original path percent-encoded, so a space stands there as %20.
    const QString from = QUrl::fromPercentEncoding(info.value(QStringLiteral("Trash Info/Path")).toByteArray());
    // With the slash, a path in a neighbour such as Sync2 counts as outside, and so does the sync
    // folder itself.
    if (!from.startsWith(local() + QLatin1Char('/'))) out << QStringLiteral("trashed from outside the sync folder: ") + from;
  }
  // Every local file is the account's too, with the same content, once sync has settled; names
  // are compared in one normal form, and two local names of one form are twins.
  QHash<QString, QString> l;
  const QHash<QString, QString> onDisk = localTree();
  for (auto it = onDisk.constBegin(); it != onDisk.constEnd(); ++it) {
    if (l.contains(nfc(it.key()))) out << QStringLiteral("twins by normal form: ") + it.key();
    l.insert(nfc(it.key()), it.value());
  }
  QHash<QString, QString> r;
  const QHash<QString, QString> account = remoteTree();
  for (auto it = account.constBegin(); it != account.constEnd(); ++it) {
    if (r.contains(nfc(it.key()))) out << QStringLiteral("twins by normal form in the account: ") + it.key();
    r.insert(nfc(it.key()), it.value());
  }
  // A file the account lacks gives an empty checksum and is reported here, so the loop after this
  // one has to look only for the opposite case.
  for (auto it = l.constBegin(); it != l.constEnd(); ++it)
    if (r.value(it.key()) != it.value()) out << QStringLiteral("local and account differ: ") + it.key();
  for (auto it = r.constBegin(); it != r.constEnd(); ++it)
    if (!l.contains(it.key())) out << QStringLiteral("missing locally: ") + it.key();
  return out;
}

}  // namespace MolvoTest

namespace MolvoTest {

// Opens the database file on its own, so it belongs after stop(), as endHarness() calls it, when
// the engine no longer changes rows. Names are compared exactly here, without the normal form that
// problems() uses.
QStringList SyncE2E::databaseProblems() const {
  QStringList out;
  MDao::MSyncDatabase db(m_data->databasepath, m_data);
  if (!db.isValid()) return {QStringLiteral("the sync database does not open")};
  const QHash<QString, QString> l = localTree();
  const QHash<QString, QString> r = remoteTree();
  QSet<QString> rowed;
  for (const MSync::MSyncFile& row : db.getAllFiles()) {
    const QString rel = row.mLocalPath.mid(local().size() + 1);
    rowed.insert(rel);
    // A row in any other state is one problem by itself; its size and checksum need not match yet,
    // so the other tests are skipped.
    if (row.mLocalState != MSync::UpdatedFileState) {
      out << QStringLiteral("row not synced: ") + rel;
      continue;
    }
    const QFileInfo info(row.mLocalPath);
    if (!info.isFile()) out << QStringLiteral("row without its file: ") + rel;
    else if (info.size() != row.mLocalSize || info.lastModified().toSecsSinceEpoch() != row.mModified)
      out << QStringLiteral("row differs from the disk: ") + rel;
    // A file the account lacks gives an empty checksum and so counts as different.
    if (r.value(rel) != row.mChecksum) out << QStringLiteral("row differs from the account: ") + rel;
  }
  for (const QString& rel : l.keys())
    if (!rowed.contains(rel)) out << QStringLiteral("file without a row: ") + rel;
  db.shutdown();
  return out;
}

// Maps each shared folder in the database to the folder its marker file names, both relative to
// the sync folder; a moved share whose marker was not rewritten shows as two different paths. The
// value is empty when the marker is not valid.
QHash<QString, QString> SyncE2E::sharedFolders() const {
  QHash<QString, QString> out;
  MDao::MSyncDatabase db(m_data->databasepath, m_data);
  // Returned as an entry, so that a test expecting no shares does not pass on a database that will
  // not open.
  if (!db.isValid()) return {{QStringLiteral("(the sync database does not open)"), QString()}};
  auto relative = [this](const QString& path) { return path == local() ? QString() : path.mid(local().size() + 1); };
  for (const MSync::SharedFolder& share : db.getShares()) {
    const MSync::SharedFolder marker = MSync::SharedFolderManager::LoadDotFile(share.localpath());
    out.insert(relative(share.localpath()), marker.isValid() ? relative(marker.localpath()) : QString());
  }
  db.shutdown();
  return out;
}

}  // namespace MolvoTest

namespace MolvoTest {

// Sends no push event, so the client has to find the file by looking at the account itself.
void SyncE2E::putRemoteQuietly(const QString& rel, const QByteArray& content) {
  m_emu.account().putFile(accountPath(rel), content, QDateTime::currentSecsSinceEpoch());
}

// Keeps the folder, the database and the snapshots of start(), so problems() still covers the time
// before the restart.
bool SyncE2E::restart(QString* why) {
  stop();
  return launch(false, why);
}

bool SyncE2E::launch(bool setUp, QString* why) {
  return launchEngine(m_data, setUp, m_sync, m_downloads,
                      [this](bool w) {
                        // These two values are all that settle() goes by.
                        m_working = w;
                        m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
                      },
                      m_problems, why);
}

// Runs this same program again with --engine, the base folder and the six client settings; its
// main() has to pass what follows --engine to engineMain(). Returns without waiting: the engine is
// up once the process prints STARTED.
void SyncE2E::startEngineProcess(QProcess& process) const {
  // Its temporary files (its own home among them) are the client's data beside the sync folder.
  const QString temp = m_data->appdata + QStringLiteral("/engine");
  QDir().mkpath(temp);
  // Begins with the whole current environment, because the process gets just what is set here.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), temp);
  process.setProcessEnvironment(env);
  process.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--engine"), m_base} + clientSetup().toList());
}

// Returns 2 for missing arguments, 3 when the client cannot be configured and 4 when the engine
// does not start. Once started it does not return, so the process has to be ended from outside.
int SyncE2E::engineMain(const QStringList& arguments) {
  // The base folder and the six values of ClientSetup.
  if (arguments.size() < 7) return 2;
  clientSetup() = ClientSetup::fromList(arguments.mid(1));
  const QString trouble = configureClient(clientSetup());
  if (!trouble.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(trouble));
    return 3;
  }
  std::unique_ptr<MSync::Sync> sync;
  std::unique_ptr<Downloadmanager> downloads;
  QString why;
  if (!launchEngine(syncDataAt(arguments.at(0)), false, sync, downloads, [](bool) {}, nullptr, &why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 4;
  }
  std::printf("STARTED\n");
  // Output to a pipe is buffered and the loop below does not end, so without the flush the waiting
  // process might not see the line.
  std::fflush(stdout);
  for (;;) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

// A failed QVERIFY leaves just this function, so the calling test has to check for failure itself
// before it goes on.
void startHarness(std::unique_ptr<SyncE2E>& harness) {
  harness = std::make_unique<SyncE2E>();
  QString why;
  QVERIFY2(harness->start(&why), qPrintable(why));
  QVERIFY(harness->settle());
}

void endHarness(std::unique_ptr<SyncE2E>& harness) {
  harness->stop();
  // After a failed test the database is not checked, as its rows may be unfinished for the same
  // reason.
  const bool failed = QTest::currentTestFailed();
  const QStringList problems = failed ? QStringList() : harness->databaseProblems();
  // Released before the check, because a failing QVERIFY2 returns at once and would leave the
  // harness to the next test.
  harness.reset();
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

}  // namespace MolvoTest
