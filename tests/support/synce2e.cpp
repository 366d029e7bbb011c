#include "synce2e.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "../protocol/tokenfixture.h"
#include "common/credentials.h"
#include "common/mlogger.h"
#include "common/tlsconfig.h"
#include "download/queue/downloadmanager.h"
#include "emulator/mfsconventions.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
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
#include "testenv.h"
#include "upload/engine/uploadinstance.h"
#include "upload/engine/uploadstub.h"

namespace MolvoTest {

namespace {
QString base(const emu::Emulator& e, emu::Role role) {
  QString u = e.url(role).toString();
  while (u.endsWith(QLatin1Char('/'))) u.chop(1);
  return u;
}

// The client's own data beside the sync folder (the upload queue, logs): not the user's files.
QSet<QString>& clientData() {
  static QSet<QString> folders;
  return folders;
}

QString md5Of(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString pushTime(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
}

// Names the engine keeps for itself: its state file and files still being written.
bool ownName(const QString& name) {
  return name == QLatin1String(".molvocloudsyncstate") || name.endsWith(QLatin1String(".molvoclouddownload"));
}
}  // namespace

SyncE2E::~SyncE2E() { stop(); }

QString SyncE2E::local(const QString& rel) const {
  return rel.isEmpty() ? m_base + QStringLiteral("/Sync") : m_base + QStringLiteral("/Sync/") + rel;
}
QString SyncE2E::remote(const QString& rel) const {
  return QLatin1Char('/') + TokenFixture::get().user + QStringLiteral("/Molvo/Sync/") + rel;
}
QString SyncE2E::accountPath(const QString& rel) { return QStringLiteral("/Molvo/Sync/") + rel; }

bool SyncE2E::write(const QString& path, const QByteArray& content) { return MolvoTest::writeFile(path, content); }
QByteArray SyncE2E::read(const QString& path) { return MolvoTest::readFile(path); }

emu::Emulator& SyncE2E::services(QString* why) {
  static emu::Emulator* emulator = nullptr;
  static QString trouble;
  if (emulator) {
    if (why && !trouble.isEmpty()) *why = trouble;
    return *emulator;
  }
  if (qEnvironmentVariableIsSet("MOLVO_TEST_LOG"))
    MLogger::InitLogging(1, 1000000, homePath() + QStringLiteral("/log"), MLogger::TRACE_INT, MLogger::Console);
  emulator = new emu::Emulator();
  emu::Emulator& e = *emulator;
  if (!e.start()) if (why) *why = QStringLiteral("emulator: ") + e.errorString();
  static TLSConfig tls(emu::Emulator::caCertificate().toPem());
  if (!tls.isValid()) if (why) *why = QStringLiteral("the test CA is not valid");
  TokenFixture& tokens = TokenFixture::get();
  tokens.install();
  emu::mfs::acceptBearer(e, tokens.token);
  e.account().user.username = tokens.user;

  Mftp::UrlTable t;
  t[QStringLiteral("default")][QStringLiteral("default")] = base(e, emu::Role::FileSystem);
  t[QStringLiteral("mode")][QStringLiteral("bin")] = base(e, emu::Role::Download);
  t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = base(e, emu::Role::Upload);
  Mftp::set_base_url(t);
  Mftp::set_useragent("End to end");
  Mftp::set_default_device("Molvo");
  Mftp::initialize_stubs();
  RateController::initialize(6, 0);

  const QString data = makeTempFolder(QStringLiteral("uploads"));
  clientData() << data << homePath() + QStringLiteral("/log");
  mupl::uploadinstance::setCheckInterval(200);
  const Error up = mupl::initializeuploader(data + QStringLiteral("/reque_"),
                                            e.url(emu::Role::Api).toString() + QStringLiteral("files/v1/allocate"));
  if (up.type() != Error::NoError) if (why) *why = QStringLiteral("upload engine: ") + up.errorString();

  QUrl ws = e.url(emu::Role::Push);
  ws.setScheme(QStringLiteral("wss"));
  emu::Push::of(e).username = tokens.user;
  const QString pushToken = emu::OidcProvider::of(e).issueLegacyToken(tokens.user);
  const QString user = tokens.user;
  MNote::mnote::configure(ws, QStringLiteral("MolvoWorld-e2e"),
                          [user, pushToken](MNote::CredentialsReply reply) { reply(user, pushToken, true); }, 200);
  if (why) trouble = *why;
  return e;
}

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
  m_emu.state<emu::UploadService>() = emu::UploadService();
  // What the upload service takes in whole becomes the file's next revision in the account.
  m_emu.state<emu::UploadService>().onComplete = [this](const QString& path, const QByteArray& bytes) {
    m_emu.account().putFile(path, bytes, QDateTime::currentSecsSinceEpoch());
  };
  m_emu.clearRequests();
  m_base = makeTempFolder(QStringLiteral("e2e"));
  QDir().mkpath(m_base + QStringLiteral("/app/db"));
  const QString user = TokenFixture::get().user;

  // A tree beside the sync folder that nothing may touch.
  write(m_base + QStringLiteral("/sibling/keep.txt"), "beside the sync folder");
  write(m_base + QStringLiteral("/sibling/deep/also.txt"), "also beside it");
  m_siblingBefore = snapshot(m_base + QStringLiteral("/sibling"), {});

  m_data = std::make_shared<MSync::syncdata>(QStringLiteral("/") + user + QStringLiteral("/Molvo/Sync"), local(), user,
                                             m_base + QStringLiteral("/app"), m_base + QStringLiteral("/app/dlsq.db"));
  // Local changes reach the engine within a fraction of a second instead of two.
  MSync::MSyncManager::setEventTickInterval(100);
  MSync::MSyncManager::setEventHoldInterval(300);
  // Blocked transfers are retried within seconds.
  MSync::BlockIndex::setRetryInterval(1000);
  MSync::ConfigData config;
  config.fsurl = base(m_emu, emu::Role::FileSystem);
  config.resturl = base(m_emu, emu::Role::FileSystem);
  config.webhost = QStringLiteral("web.example");
  m_sync = std::make_unique<MSync::Sync>(config);
  const Error setup = m_sync->setup(m_data);
  if (setup.type() != Error::NoError) {
    *why = QStringLiteral("setup: ") + setup.errorString();
    return false;
  }
  m_downloads = std::make_unique<Downloadmanager>(4, 0, m_base + QStringLiteral("/app/db"), Credentials());
  QObject::connect(m_sync.get(), &MSync::Sync::download_please, m_downloads.get(), &Downloadmanager::download_please);
  QObject::connect(m_downloads.get(), &Downloadmanager::download_completed, m_sync.get(), &MSync::Sync::download_complete);
  QObject::connect(m_sync.get(), &MSync::Sync::abort_sync_downloads, m_downloads.get(),
                   &Downloadmanager::abort_sync_downloads);
  QObject::connect(m_sync.get(), &MSync::Sync::working, [this](bool w) {
    m_working = w;
    m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
  });
  m_downloads->start();
  bool started = false;
  Error result;
  m_sync->start([&](Error e) {
    result = e;
    started = true;
  });
  emu::Emulator::waitFor([&] { return started; }, 20000);
  if (!started || result.type() != Error::NoError) {
    *why = QStringLiteral("start: ") + (started ? result.errorString() : QStringLiteral("no answer"));
    return false;
  }
  // Taken once set-up has done its own changes (the sync folder among the desktop's places).
  m_homeBefore = snapshot(homePath(), clientData() + QSet<QString>{m_base, homePath() + QStringLiteral("/.local/share/Trash")});
  return true;
}

void SyncE2E::stop() {
  if (m_sync) {
    bool stopped = false;
    m_sync->stop([&](Error) { stopped = true; });
    emu::Emulator::waitFor([&] { return stopped; }, 20000);
    m_sync->shutdown();
    m_sync.reset();
  }
  if (m_downloads) {
    m_downloads->stop(false);
    m_downloads.reset();
  }
}

void SyncE2E::putRemote(const QString& rel, const QByteArray& content, qint64 modified) {
  if (modified == 0) modified = QDateTime::currentSecsSinceEpoch();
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
  m_emu.account().remove(accountPath(rel));
  emu::Push::of(m_emu).sendEvent(QStringLiteral("PATH"), QStringLiteral("DELETE"), remote(rel));
}

bool SyncE2E::settle(int timeoutMs, int quietMs) {
  m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
  return emu::Emulator::waitFor(
      [&] { return !m_working && QDateTime::currentMSecsSinceEpoch() - m_lastChangeMs >= quietMs; }, timeoutMs);
}

QHash<QString, QString> SyncE2E::snapshot(const QString& folder, const QSet<QString>& skip) const {
  QHash<QString, QString> out;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    bool skipped = false;
    for (const QString& s : skip) skipped = skipped || p == s || p.startsWith(s + QLatin1Char('/'));
    const QFileInfo info(p);
    if (skipped || info.isSymLink()) continue;
    out.insert(p, md5Of(read(p)) + QLatin1Char(' ') + QString::number(info.lastModified().toSecsSinceEpoch()));
  }
  return out;
}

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
  std::function<void(const emu::Folder*)> walk = [&](const emu::Folder* f) {
    if (!f) return;
    for (const auto& entry : f->files)
      for (const emu::Revision& r : entry.second.revisions) found.insert(QString::fromLatin1(r.md5));
    for (const auto& entry : f->folders) walk(entry.second.get());
  };
  walk(m_emu.account().folder(accountPath(QString()).chopped(1)));
  for (const QString& m : m_latest)
    if (!found.contains(m)) out << QStringLiteral("a latest version is lost: ") + m;
  if (snapshot(m_base + QStringLiteral("/sibling"), {}) != m_siblingBefore) out << QStringLiteral("the sibling tree changed");
  const QHash<QString, QString> home =
      snapshot(homePath(), clientData() + QSet<QString>{m_base, homePath() + QStringLiteral("/.local/share/Trash")});
  for (auto it = home.constBegin(); it != home.constEnd(); ++it)
    if (m_homeBefore.value(it.key()) != it.value() && !it.key().endsWith(QLatin1String(".conf")))
      out << QStringLiteral("changed outside the sync folder: ") + it.key();
  QDirIterator trash(homePath() + QStringLiteral("/.local/share/Trash/info"), {QStringLiteral("*.trashinfo")}, QDir::Files);
  while (trash.hasNext()) {
    QSettings info(trash.next(), QSettings::IniFormat);
    const QString from = QUrl::fromPercentEncoding(info.value(QStringLiteral("Trash Info/Path")).toByteArray());
    if (!from.startsWith(local() + QLatin1Char('/'))) out << QStringLiteral("trashed from outside the sync folder: ") + from;
  }
  // Every local file is the account's too, with the same content, once sync has settled.
  const QHash<QString, QString> l = localTree();
  const QHash<QString, QString> r = remoteTree();
  for (auto it = l.constBegin(); it != l.constEnd(); ++it)
    if (r.value(it.key()) != it.value()) out << QStringLiteral("local and account differ: ") + it.key();
  for (auto it = r.constBegin(); it != r.constEnd(); ++it)
    if (!l.contains(it.key())) out << QStringLiteral("missing locally: ") + it.key();
  return out;
}

}  // namespace MolvoTest

namespace MolvoTest {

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
    if (row.mLocalState != MSync::UpdatedFileState) {
      out << QStringLiteral("row not synced: ") + rel;
      continue;
    }
    const QFileInfo info(row.mLocalPath);
    if (!info.isFile()) out << QStringLiteral("row without its file: ") + rel;
    else if (info.size() != row.mLocalSize || info.lastModified().toSecsSinceEpoch() != row.mModified)
      out << QStringLiteral("row differs from the disk: ") + rel;
    if (r.value(rel) != row.mChecksum) out << QStringLiteral("row differs from the account: ") + rel;
  }
  for (const QString& rel : l.keys())
    if (!rowed.contains(rel)) out << QStringLiteral("file without a row: ") + rel;
  db.shutdown();
  return out;
}

}  // namespace MolvoTest

namespace MolvoTest {

void SyncE2E::putRemoteQuietly(const QString& rel, const QByteArray& content) {
  m_emu.account().putFile(accountPath(rel), content, QDateTime::currentSecsSinceEpoch());
}

bool SyncE2E::restart(QString* why) {
  stop();
  MSync::ConfigData config;
  config.fsurl = base(m_emu, emu::Role::FileSystem);
  config.resturl = base(m_emu, emu::Role::FileSystem);
  config.webhost = QStringLiteral("web.example");
  m_sync = std::make_unique<MSync::Sync>(config);
  m_downloads = std::make_unique<Downloadmanager>(4, 0, m_base + QStringLiteral("/app/db"), Credentials());
  QObject::connect(m_sync.get(), &MSync::Sync::download_please, m_downloads.get(), &Downloadmanager::download_please);
  QObject::connect(m_downloads.get(), &Downloadmanager::download_completed, m_sync.get(), &MSync::Sync::download_complete);
  QObject::connect(m_sync.get(), &MSync::Sync::abort_sync_downloads, m_downloads.get(),
                   &Downloadmanager::abort_sync_downloads);
  QObject::connect(m_sync.get(), &MSync::Sync::working, [this](bool w) {
    m_working = w;
    m_lastChangeMs = QDateTime::currentMSecsSinceEpoch();
  });
  m_downloads->start();
  // The folder's own state file, as at a start of the client: nothing is set up again.
  if (!m_sync->isSetup(local())) {
    *why = QStringLiteral("the sync folder is not set up any more");
    return false;
  }
  bool started = false;
  Error result;
  m_sync->start([&](Error e) {
    result = e;
    started = true;
  });
  emu::Emulator::waitFor([&] { return started; }, 20000);
  if (!started || result.type() != Error::NoError) {
    *why = QStringLiteral("start: ") + (started ? result.errorString() : QStringLiteral("no answer"));
    return false;
  }
  return true;
}

}  // namespace MolvoTest
