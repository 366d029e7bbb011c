/*
 * Runs the client program as a child process against an emulated service and judges whether the
 * local folders and the account end up alike with nothing lost. start() fills the account, writes
 * the profile and records the surroundings; launch() then starts the client, and quit() or kill9()
 * ends it. Between these, tests change files on either side, settle() polls until both sides match
 * and stay still, and noteVersions() gathers checksums that problems() later looks for wherever a
 * version may survive. The client's output collects in a buffer that the waits for printed lines
 * search.
 */
#include "e2eworld.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <csignal>
#include <sys/stat.h>
#include <functional>

#include "app/authrecordstore.h"
#include "backup/folders/mountpoint.h"
#include "backup/folders/mountpointdatabase.h"
#include "emulator/account.h"
#include "emulator/customerapi.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
#include "emulator/uploadservice.h"
#include "emulator/userrecord.h"
#include "profile.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

namespace MolvoTest {

namespace {

QString md5Of(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Returns a null string when the file cannot be opened or read, as can happen when the client
// moves it during a walk. Such an entry equals no real checksum, so it shows up as a difference.
QString fileMd5(const QString& path) {
  QFile f(path);
  QCryptographicHash h(QCryptographicHash::Md5);
  if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return QString();
  return QString::fromLatin1(h.result().toHex());
}

// The Z is a literal in the format, so the time has to be converted in UTC. The dash before the T
// is part of the format too: 0 gives "1970-01-01-T00:00:00Z".
QString pushTime(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
}

// The added slash keeps siblings apart: "/a/Sync2" is not under "/a/Sync", while "/a/Sync" itself
// and "/a/Sync/x" are.
bool under(const QString& path, const QString& root) { return path == root || path.startsWith(root + QLatin1Char('/')); }

// Every file of an account folder, current revisions of files not deleted, by relative path.
void walkAccount(const emu::Folder* f, const QString& prefix, E2EWorld::Tree& out) {
  // A deleted folder ends the walk, so files below it are left out even when they carry no deleted
  // mark of their own. A null folder gives an empty tree.
  if (!f || f->deleted) return;
  for (const auto& [name, file] : f->files)
    if (!file.deleted && file.current())
      out.insert(prefix + name, {file.current()->size(), QString::fromLatin1(file.current()->md5)});
  for (const auto& [name, sub] : f->folders) walkAccount(sub.get(), prefix + name + QLatin1Char('/'), out);
}

// Every revision of every file below the folder, deleted files (the account's Trash) included.
void allRevisions(const emu::Folder* f, QSet<QString>& out) {
  // The displaced files and folders are walked as well as the current ones, so a version counts as
  // kept wherever the account still holds it.
  if (!f) return;
  for (const auto& entry : f->files)
    for (const emu::Revision& r : entry.second.revisions) out.insert(QString::fromLatin1(r.md5));
  for (const auto& entry : f->folders) allRevisions(entry.second.get(), out);
  for (const emu::File& file : f->displacedFiles)
    for (const emu::Revision& r : file.revisions) out.insert(QString::fromLatin1(r.md5));
  for (const auto& sub : f->displacedFolders) allRevisions(sub.get(), out);
}

}  // namespace

E2EWorld::E2EWorld(QString program) : m_program(std::move(program)) {}

E2EWorld::~E2EWorld() {
  // The client is ended before the emulator stops, so it is not left running against a service
  // that is gone.
  if (running()) kill9();
  m_emu.stop();
}

// An empty `rel` gives the root without a trailing slash. localTree() depends on that when it cuts
// the root and one slash off each path.
QString E2EWorld::sync(const QString& rel) const {
  return rel.isEmpty() ? m_base + QStringLiteral("/Sync") : m_base + QStringLiteral("/Sync/") + rel;
}
QString E2EWorld::backup(const QString& rel) const {
  return rel.isEmpty() ? m_base + QStringLiteral("/Documents") : m_base + QStringLiteral("/Documents/") + rel;
}
// The form used in push events, which begins with the user name. The account's own calls take the
// form without it: for "a.txt" this gives "/e2euser/Molvo/Sync/a.txt" and accountSync() gives
// "/Molvo/Sync/a.txt".
QString E2EWorld::remoteSync(const QString& rel) const {
  return QLatin1Char('/') + m_user + QStringLiteral("/Molvo/Sync/") + rel;
}
QString E2EWorld::accountSync(const QString& rel) { return QStringLiteral("/Molvo/Sync/") + rel; }
QString E2EWorld::accountBackup(const QString& rel) const {
  return QLatin1Char('/') + m_device + QLatin1Char('/') + m_backupName + QLatin1Char('/') + rel;
}

bool E2EWorld::write(const QString& path, const QByteArray& content) { return writeFile(path, content); }
QByteArray E2EWorld::read(const QString& path) { return readFile(path); }

// Takes a bare file name, not a path. Files it matches are left out of the local trees, where they
// would otherwise count as missing from the account; "a.txt.molvoclouddownload" matches by its
// ending.
bool E2EWorld::ownName(const QString& name) {
  return name == QLatin1String(".molvocloudsyncstate") || name.endsWith(QLatin1String(".molvoclouddownload")) ||
         name == QLatin1String(".molvocloud") || name == QLatin1String("Icon\r");
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0.
// Time is checked between calls only, so a slow condition can overrun the limit.
bool E2EWorld::waitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  return true;
}

bool E2EWorld::start(QString* why, const QHash<QString, QByteArray>& backupFiles) {
  auto fail = [why](const QString& text) {
    if (why) *why = text;
    return false;
  };
  if (m_started) return fail(QStringLiteral("started twice"));
  if (!QFileInfo(m_program).isExecutable()) return fail(QStringLiteral("no program at ") + m_program);
  if (!m_emu.start()) return fail(QStringLiteral("the emulator did not start"));
  // Set as soon as the emulator is up, so a failure further down also uses up the one start this
  // object has.
  m_started = true;
  m_user = QStringLiteral("e2euser");
  m_device = QStringLiteral("e2ebox");
  m_backupName = QStringLiteral("Documents");
  const QString password = QStringLiteral("e2e-password");
  // The account, the sign-in provider and the profile all get this same group, so it is read once.
  const QString group = WhiteLabel::Get()->customerGroup();
  m_emu.call([&](emu::Emulator& e) {
    e.account().user.username = m_user;
    e.account().user.password = password;
    e.account().user.customerGroup = group;
    e.account().addDevice(m_device, {{QStringLiteral("type"), QStringLiteral("WINDOWS")}});
    // The backup folder as set-up leaves it: made on the service before the client first starts.
    e.account().addMountpoint(m_device, m_backupName);
    // The sync folder sits under a device of its own, which is what makes the fixed "/Molvo/Sync/"
    // prefix of accountSync() resolve.
    e.account().addDevice(QStringLiteral("Molvo"));
    e.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
    emu::OidcProvider::of(e).addAccount({m_user, password, group, false});
    emu::Push::of(e).username = m_user;
    emu::UserRecord::of(e).answer = emu::UserRecord::Normal;
    emu::CustomerApi::of(e).answer = emu::CustomerApi::Normal;
    emu::CustomerApi::of(e).brandCode = QStringLiteral("MOLVOCLOUD");
  });
  const QMap<QString, QString> hosts = m_emu.call([](emu::Emulator& e) { return clientHostEnvironment(e); });
  // Put into the test's own environment because launch() copies that environment for the child
  // process. The client thus meets the emulator at whatever ports it got.
  for (auto it = hosts.cbegin(); it != hosts.cend(); ++it) qputenv(it.key().toUtf8().constData(), it.value().toUtf8());
  // Comes after the loop, so it replaces any ping host the map may have set.
  qputenv("MOLVO_HOST_PING", m_emu.hostAndPort(emu::Role::Api, emu::Security::Plain).toUtf8());

  DevAccount account;
  account.username = m_user;
  account.password = password;
  account.device = m_device;
  account.customerGroup = group;
  QString trouble;
  if (!prepareFinishedSetup(
          account, [](const QString& key, const QByteArray& plain) { AuthRecordStore::storeRecord(key, plain); }, &trouble))
    return fail(QStringLiteral("profile: ") + trouble);

  m_base = makeTempFolder(QStringLiteral("e2e"));
  m_dataFolder = MWSettings::instance()->appDirLocation();
  if (!QDir().mkpath(sync()) || !QDir().mkpath(backup())) return fail(QStringLiteral("cannot make the roots"));
  for (auto it = backupFiles.cbegin(); it != backupFiles.cend(); ++it)
    if (!write(backup(it.key()), it.value())) return fail(QStringLiteral("cannot write ") + it.key());
  // The backup folder as set-up leaves it: chosen and made on the service.
  {
    // The database is filled and closed here before the client, a separate process, opens the same
    // file.
    MountpointDatabase db(m_dataFolder + QStringLiteral("/db/mm.db"), QStringLiteral("e2e-profile-mm"));
    if (db.open().type() != Error::NoError) return fail(QStringLiteral("cannot open the backup folders' database"));
    // canonicalFilePath() returns an empty string for a path that does not exist, so the backup
    // root has to be made before this line.
    Mountpoint mp(m_backupName, QFileInfo(backup()).canonicalFilePath(), Mountpoint::Backup);
    mp.device = m_device;
    mp.status = Mountpoint::Ready;
    const Error added = db.add(&mp);
    db.close();
    if (added.type() != Error::NoError) return fail(QStringLiteral("backup folder: ") + added.errorString());
  }
  MWSettings* s = MWSettings::instance();
  s->setSyncFolderLocation(sync());
  s->set_sync_is_setup(true);
  s->set_sync_is_started(true);
  s->setUseProxy(1);
  // QSettings may hold changes back for a while. They are written out now, because the client
  // reads them from another process.
  QSettings().sync();

  // A tree beside the roots that nothing may touch.
  write(m_base + QStringLiteral("/beside/keep.txt"), "beside the roots");
  write(m_base + QStringLiteral("/beside/deep/also.txt"), "also beside them");
  m_besideBefore = snapshot(m_base + QStringLiteral("/beside"), {});
  // Taken last, once the profile and test files are written. problems() compares with these two
  // snapshots, so anything start() wrote afterwards would be reported as a change.
  m_homeBefore = snapshot(homePath(), ownData());
  return true;
}

// Each entry is a root whose whole subtree is skipped. The snapshots before and after must use the
// same list, or paths would appear as new or gone.
QSet<QString> E2EWorld::ownData() const {
  const QString home = homePath();
  // The client's own data (settings, data folder, caches, the Trash it moves deletions to),
  // the roots and the tree beside them, which are judged on their own, and the tests' own
  // temporary files.
  return {home + QStringLiteral("/.config"), home + QStringLiteral("/.cache"), home + QStringLiteral("/.local/state"),
          home + QStringLiteral("/.local/share/Trash"), home + QStringLiteral("/.run"), home + QStringLiteral("/tmp"),
          m_dataFolder, m_base};
}

// Returns true once the expected lines are printed. After a timeout the client is left running, so
// its output can still be read and the caller, or the destructor, has to end it.
bool E2EWorld::launch(QString* why, int timeoutMs, bool waitForSync) {
  if (running()) {
    if (why) *why = QStringLiteral("already running");
    return false;
  }
  // Emptied for each run, so a wait cannot be satisfied by a line of the previous one; `m_allRuns`
  // keeps the earlier output.
  m_out.clear();
  m_client = std::make_unique<QProcess>();
  m_client->setProgram(m_program);
  if (m_plainUser && ::geteuid() == 0) {
    // Root keeps its uid, without the capabilities that read and search any folder.
    m_client->setProgram(QStringLiteral("setpriv"));
    // Root could otherwise read folders whose permission bits forbid it, and a test of an
    // unreadable folder would prove nothing. What follows "--" is the command that setpriv runs.
    m_client->setArguments({QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), QStringLiteral("--"), m_program});
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (m_display.isEmpty()) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  } else {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
  }
  // Without a session bus libdbus would start one through a display it finds (the test's own,
  // inherited, or the one given), forking from a threaded client: a child that can hang in the
  // sanitizer's allocator, keep the client's single-instance lock and write into the home. A
  // bus that is not there fails at once.
  if (!env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + homePath() + QStringLiteral("/.run/no-session-bus"));
  if (!env.contains(QStringLiteral("MWB_LOGLEVEL"))) env.insert(QStringLiteral("MWB_LOGLEVEL"), QStringLiteral("TRACE"));
  // Applied after the defaults above, so a test's own values win over the platform, display, bus
  // and log level chosen there.
  for (auto it = m_clientEnv.cbegin(); it != m_clientEnv.cend(); ++it) env.insert(it.key(), it.value());
  if (m_quarantineMiB >= 0) {
    // Appended to what is already there, since sanitizer options are joined by colons: "a=1" with
    // 64 becomes "a=1:quarantine_size_mb=64".
    const QString sanitizer = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) +
                                                    QStringLiteral("quarantine_size_mb=%1").arg(m_quarantineMiB));
    // The setting holds for one launch; a later run gets the inherited options again unless it is
    // set anew.
    m_quarantineMiB = -1;
  }
  m_client->setProcessEnvironment(env);
  // Both streams go into one, so drain() has a single channel to read and the lines keep the order
  // in which they were written.
  m_client->setProcessChannelMode(QProcess::MergedChannels);
  m_client->start();
  if (!m_client->waitForStarted(10000)) {
    if (why) *why = QStringLiteral("the program did not start: ") + m_client->errorString();
    return false;
  }
  // The lines are awaited one after the other, each with the full timeout, so the whole wait can
  // last twice `timeoutMs`. Each search starts at the beginning of this run's output, so it does
  // not matter which line is printed first.
  QList<const char*> lines{"Startup mode Done"};
  if (waitForSync) lines << "sync started";
  for (const char* line : lines) {
    if (!waitForOutput(line, timeoutMs)) {
      if (why) *why = QStringLiteral("no \"%1\" in time; the client's last lines:\n%2")
                          .arg(QLatin1String(line), QString::fromUtf8(m_out.right(4000)));
      return false;
    }
  }
  return true;
}

// readAll() removes what it returns from the process's buffer, so the same bytes are added to both
// records here in one go.
void E2EWorld::drain() {
  if (!m_client) return;
  const QByteArray more = m_client->readAll();
  m_out += more;
  m_allRuns += more;
}

QByteArray E2EWorld::output() {
  drain();
  return m_out;
}

qint64 E2EWorld::pid() const { return running() ? m_client->processId() : 0; }

bool E2EWorld::running() const { return m_client && m_client->state() != QProcess::NotRunning; }

// `from` is the caller's place in the output and moves forward, so a long log is not searched from
// its start each time. With 100 bytes read and a longest text of 12, the next search begins at 89:
// a text starting at 88 would already have been complete, one starting at 89 still lacks its last
// byte.
bool E2EWorld::printedSince(const QList<QByteArray>& texts, int* from) {
  drain();
  int longest = 0;
  bool found = false;
  for (const QByteArray& text : texts) {
    longest = qMax(longest, int(text.size()));
    found = found || m_out.indexOf(text, *from) >= 0;
  }
  // A text may begin in what was searched and end in what comes next.
  *from = qMax(*from, int(m_out.size()) - longest + 1);
  return found;
}

// Gives up early when the client has ended, as no further output can come; the search after the
// wait covers what was still buffered then. `found` has to be remembered, because the search
// position moves past a match.
bool E2EWorld::waitForOutput(const QByteArray& text, int timeoutMs) {
  int from = 0;
  bool found = false;
  return waitFor(
      [&] {
        if (m_client) m_client->waitForReadyRead(20);
        found = found || printedSince({text}, &from);
        return found || !running();
      },
      timeoutMs) &&
         (found || printedSince({text}, &from));
}

// Unlike waitForOutput(), this searches the whole output again in each round, because a line seen
// half printed may be completed later. It also does not stop when the client ends, so a missing
// problem costs the full timeout.
bool E2EWorld::waitForProblem(const QString& text, int timeoutMs) {
  const QByteArray line = QByteArrayLiteral("Problem list: ");
  return waitFor(
      [&] {
        if (m_client) m_client->waitForReadyRead(20);
        drain();
        for (int at = m_out.indexOf(line); at >= 0; at = m_out.indexOf(line, at + 1)) {
          const int end = m_out.indexOf('\n', at);
          // While the line has no end yet, everything after its start is taken; -1 makes mid() run
          // to the end of the buffer.
          if (QString::fromUtf8(m_out.mid(at, end < 0 ? -1 : end - at)).contains(text)) return true;
        }
        return false;
      },
      timeoutMs);
}

// A good end needs three things: the process ends in time after SIGTERM, it exits normally with
// code 0, and it has printed its shutdown line. Anything else gives false with the reason and the
// last output.
bool E2EWorld::quit(QString* why, int timeoutMs) {
  if (!running()) {
    if (why) *why = QStringLiteral("not running");
    return false;
  }
  ::kill(pid_t(m_client->processId()), SIGTERM);
  const bool ended = waitFor(
      [&] {
        m_client->waitForFinished(20);
        drain();
        return !running();
      },
      timeoutMs);
  // Fetches what arrived after the last round, since the shutdown line checked below comes near
  // the end of the output.
  drain();
  QString trouble;
  if (!ended)
    trouble = QStringLiteral("did not end in time");
  else if (m_client->exitStatus() != QProcess::NormalExit || m_client->exitCode() != 0)
    trouble = QStringLiteral("ended with %1").arg(m_client->exitCode());
  else if (!m_out.contains("Shutdown completed in"))
    trouble = QStringLiteral("no orderly shutdown");
  // The reason is already settled above, before the kill changes the exit status.
  if (!ended) kill9();
  if (!trouble.isEmpty()) {
    if (why) *why = trouble + QStringLiteral("; the client's last lines:\n") + QString::fromUtf8(m_out.right(3000));
    return false;
  }
  return true;
}

// SIGKILL gives the client no chance to save or tidy up, so the next launch meets whatever state
// was on disk. Waiting for the end keeps that launch from being refused as already running.
void E2EWorld::kill9() {
  if (!running()) return;
  ::kill(pid_t(m_client->processId()), SIGKILL);
  m_client->waitForFinished(10000);
  drain();
}

// Acts as an upload from another device: the file goes into the account, and a push event tells
// the client about it. One time value serves both, so they agree, and a refused file sends no
// event.
bool E2EWorld::putRemote(const QString& rel, const QByteArray& content) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  const QString path = accountSync(rel);
  const QString pushed = remoteSync(rel);
  return m_emu.call([&](emu::Emulator& e) {
    const emu::File* f = e.account().putFile(path, content, now);
    if (!f) return false;
    emu::Push::of(e).sendEvent(QStringLiteral("PATH"), QStringLiteral("NEW_UPLOAD"), pushed, QString(),
                               {{QStringLiteral("md5"), md5Of(content)},
                                {QStringLiteral("size"), QString::number(content.size())},
                                {QStringLiteral("revision"), QString::number(f->current()->number)},
                                {QStringLiteral("modified"), pushTime(now)},
                                {QStringLiteral("created"), pushTime(now)}});
    return true;
  });
}

void E2EWorld::putRemoteMany(const QHash<QString, QByteArray>& files) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  m_emu.call([&](emu::Emulator& e) {
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      const emu::File* f = e.account().putFile(accountSync(it.key()), it.value(), now);
      // A file that the account refuses is passed over without an event; the others still go in.
      if (!f) continue;
      emu::Push::of(e).sendEvent(QStringLiteral("PATH"), QStringLiteral("NEW_UPLOAD"), remoteSync(it.key()), QString(),
                                 {{QStringLiteral("md5"), md5Of(it.value())},
                                  {QStringLiteral("size"), QString::number(it.value().size())},
                                  {QStringLiteral("revision"), QString::number(f->current()->number)},
                                  {QStringLiteral("modified"), pushTime(now)},
                                  {QStringLiteral("created"), pushTime(now)}});
    }
  });
}

// Sends no push event, so the client has to find the change by looking at the account itself.
bool E2EWorld::putRemoteQuietly(const QString& rel, const QByteArray& content) {
  const QString path = accountSync(rel);
  return m_emu.call([&](emu::Emulator& e) {
    return e.account().putFile(path, content, QDateTime::currentSecsSinceEpoch()) != nullptr;
  });
}

bool E2EWorld::deleteRemoteQuietly(const QString& rel) {
  const QString path = accountSync(rel);
  return m_emu.call([&](emu::Emulator& e) { return e.account().remove(path); });
}

bool E2EWorld::deleteRemote(const QString& rel) {
  const QString path = accountSync(rel);
  const QString pushed = remoteSync(rel);
  return m_emu.call([&](emu::Emulator& e) {
    // Asked before the removal: afterwards no live folder is found at the path, and the event
    // would name a file's deletion instead of a folder's.
    const emu::Folder* folder = e.account().folder(path);
    const bool isFolder = folder && !folder->deleted;
    if (!e.account().remove(path)) return false;
    emu::Push::of(e).sendEvent(QStringLiteral("PATH"), isFolder ? QStringLiteral("DELETE_DIR") : QStringLiteral("DELETE"),
                               pushed);
    return true;
  });
}

bool E2EWorld::makeRemoteFolder(const QString& rel) {
  return m_emu.call([&](emu::Emulator& e) {
    if (!e.account().makeFolders(accountSync(rel))) return false;
    emu::Push::of(e).sendEvent(QStringLiteral("PATH"), QStringLiteral("CREATE_DIR"), remoteSync(rel), QString());
    return true;
  });
}

bool E2EWorld::moveRemote(const QString& from, const QString& to) {
  return m_emu.call([&](emu::Emulator& e) {
    // Looked up before the move for the same reason as in deleteRemote(): afterwards nothing live
    // is left at `from` to tell a folder from a file.
    const emu::Folder* folder = e.account().folder(accountSync(from));
    const bool isFolder = folder && !folder->deleted;
    if (!e.account().move(accountSync(from), accountSync(to))) return false;
    emu::Push::of(e).sendEvent(QStringLiteral("PATH"), isFolder ? QStringLiteral("MOVE_DIR") : QStringLiteral("MOVE_FILE"),
                               remoteSync(from), remoteSync(to));
    return true;
  });
}

// Keys are paths relative to the root, so they compare directly with those of walkAccount().
// Symbolic links and the client's own files are left out.
E2EWorld::Tree E2EWorld::localTree(const QString& root) const {
  Tree out;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QFileInfo info(p);
    if (info.isSymLink() || ownName(info.fileName())) continue;
    // A file's MD5 is read again only when its inode, size, or modification or change time
    // changed: a file moved onto another keeps its size and time, but not the inode.
    struct stat st;
    // The client may be working during the walk, so a file listed a moment ago can be gone; it is
    // then left out.
    if (::lstat(QFile::encodeName(p).constData(), &st) != 0) continue;
    const QString stamp = QStringLiteral("%1 %2 %3.%4 %5.%6")
                              .arg(st.st_ino)
                              .arg(st.st_size)
                              .arg(st.st_mtim.tv_sec)
                              .arg(st.st_mtim.tv_nsec)
                              .arg(st.st_ctim.tv_sec)
                              .arg(st.st_ctim.tv_nsec);
    auto cached = m_md5Cache.constFind(p);
    QString md5;
    if (cached != m_md5Cache.constEnd() && cached->first == stamp) {
      md5 = cached->second;
    } else {
      md5 = fileMd5(p);
      // A failed read is stored as well, as a null checksum. Making the file readable again
      // changes its change time, and so the stamp, which leads to a new read.
      m_md5Cache.insert(p, qMakePair(stamp, md5));
    }
    // With the root "/x/Sync" the path "/x/Sync/a/b" gives the key "a/b".
    out.insert(p.mid(root.size() + 1), {info.size(), md5});
  }
  return out;
}

// The tree is filled inside the call and returned by value, so no pointer into the account is used
// outside it.
E2EWorld::Tree E2EWorld::remoteTree(const QString& accountRoot) {
  return m_emu.call([&](emu::Emulator& e) {
    Tree out;
    walkAccount(e.account().folder(accountRoot), QString(), out);
    return out;
  });
}

E2EWorld::Tree E2EWorld::localSyncTree() const { return localTree(sync()); }
// accountSync() of an empty path is "/Molvo/Sync/"; the last character is dropped to name the
// folder itself.
E2EWorld::Tree E2EWorld::remoteSyncTree() { return remoteTree(accountSync(QString()).chopped(1)); }
E2EWorld::Tree E2EWorld::localBackupTree() const { return localTree(backup()); }

// Gives the path under which the account is expected to hold a local file. Each part is put into
// composed form (NFC), so "e" with a combining accent becomes "é". If a separate entry with the
// composed name lies beside it, the part keeps its own form, or two files would share one key.
QString E2EWorld::serviceName(const QString& root, const QString& rel) {
  QStringList out;
  QString folder = root;
  for (const QString& name : rel.split(QLatin1Char('/'))) {
    const QString composed = name.normalized(QString::NormalizationForm_C);
    bool twin = false;
    // The folder is listed only when composing changes the name, which spares a directory read for
    // plain names.
    if (composed != name)
      for (const QString& beside : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        twin = twin || beside == composed;
    out << (twin ? name : composed);
    // Goes down by the name on disk, not the composed one, because the next part's neighbours are
    // looked up in the real folder.
    folder += QLatin1Char('/') + name;
  }
  return out.join(QLatin1Char('/'));
}

E2EWorld::Tree E2EWorld::localBackupTreeAsService() const {
  Tree out;
  const Tree local = localBackupTree();
  for (auto it = local.cbegin(); it != local.cend(); ++it) out.insert(serviceName(backup(), it.key()), it.value());
  return out;
}

E2EWorld::Tree E2EWorld::remoteBackupTree() { return remoteTree(accountBackup(QString()).chopped(1)); }

namespace {
// With `both` false, files found only in the account are accepted, as the callers do for the
// backup; the sync folder is compared both ways. Sorting makes the messages independent of the
// trees' own order.
QStringList differences(const E2EWorld::Tree& local, const E2EWorld::Tree& remote, const QString& what, bool both) {
  QStringList out;
  for (auto it = local.cbegin(); it != local.cend(); ++it) {
    const auto r = remote.constFind(it.key());
    if (r == remote.constEnd())
      out << QStringLiteral("%1: only local: %2").arg(what, it.key());
    else if (*r != it.value())
      out << QStringLiteral("%1: differs: %2 (local %3 %4, account %5 %6)")
                 .arg(what, it.key())
                 .arg(it->size)
                 .arg(it->md5)
                 .arg(r->size)
                 .arg(r->md5);
  }
  if (both)
    for (auto it = remote.cbegin(); it != remote.cend(); ++it)
      if (!local.contains(it.key())) out << QStringLiteral("%1: only in the account: %2").arg(what, it.key());
  out.sort();
  return out;
}
}  // namespace

// One match is not enough, because both sides can agree before the client has noticed a change.
// They must match, and the sync trees must stay the same, for `quietMs`. With 2000, a match at 5 s
// followed by a change seen on both sides at 6 s starts the count anew, so success comes at 8 s at
// the earliest.
bool E2EWorld::settle(QString* why, int timeoutMs, int quietMs) {
  QElapsedTimer total;
  total.start();
  QElapsedTimer stable;
  QStringList last;
  Tree lastLocal;
  Tree lastRemote;
  bool holding = false;
  while (total.elapsed() < timeoutMs) {
    drain();
    const Tree local = localSyncTree();
    const Tree remote = remoteSyncTree();
    QStringList diff = differences(local, remote, QStringLiteral("sync"), true);
    diff += differences(localBackupTreeAsService(), remoteBackupTree(), QStringLiteral("backup"), false);
    if (diff.isEmpty() && holding && local == lastLocal && remote == lastRemote) {
      if (stable.elapsed() >= quietMs) return true;
    } else if (diff.isEmpty()) {
      // Reached on a first match, and also when the sides still match but their content has moved
      // on since the last round; both start the quiet time afresh.
      holding = true;
      stable.start();
    } else {
      holding = false;
    }
    last = diff;
    lastLocal = local;
    lastRemote = remote;
    // A condition that is never true turns waitFor() into a pause of about 150 ms that keeps
    // events running.
    waitFor([] { return false; }, 150);
  }
  if (why) {
    *why = QStringLiteral("not settled in %1 ms: %2").arg(timeoutMs).arg(last.mid(0, 20).join(QStringLiteral("; ")));
    if (!running()) *why += QStringLiteral(" (the client is not running)");
    // Where the account holds files, for a difference that is a matter of place.
    const QStringList where = m_emu.call([](emu::Emulator& e) {
      QStringList out;
      std::function<void(const emu::Folder*, const QString&)> walk = [&](const emu::Folder* f, const QString& prefix) {
        for (const auto& [name, file] : f->files) out << prefix + name + (file.deleted ? QStringLiteral(" (deleted)") : QString());
        for (const auto& [name, sub] : f->folders) walk(sub.get(), prefix + name + QLatin1Char('/'));
      };
      walk(&e.account().root(), QStringLiteral("/"));
      out << QStringLiteral("uploads taken:");
      out += e.state<emu::UploadService>().complete.keys();
      return out;
    });
    *why += QStringLiteral("; the account holds: ") + where.mid(0, 30).join(QStringLiteral(", "));
  }
  return false;
}

// The checksums add up over all calls and none is taken out. A version has to be present during a
// call to be guarded, so call this before a step that overwrites or deletes it.
void E2EWorld::noteVersions() {
  for (const Entry& e : localSyncTree()) m_versions.insert(e.md5);
  for (const Entry& e : remoteSyncTree()) m_versions.insert(e.md5);
  for (const Entry& e : localBackupTree()) m_versions.insert(e.md5);
}

// Describes each path by a string: the target of a link, the word "folder", or a file's checksum
// and modification time in seconds. A folder's own time is left out, so a change inside it shows
// through its entries.
QHash<QString, QString> E2EWorld::snapshot(const QString& folder, const QSet<QString>& skip) const {
  QHash<QString, QString> out;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    bool skipped = false;
    for (const QString& s : skip) skipped = skipped || under(p, s);
    if (skipped) continue;
    const QFileInfo info(p);
    // Asked before isDir(), which follows links and would report a link to a folder as a folder.
    if (info.isSymLink())
      out.insert(p, QStringLiteral("link ") + info.symLinkTarget());
    else if (info.isDir())
      out.insert(p, QStringLiteral("folder"));
    else
      out.insert(p, fileMd5(p) + QLatin1Char(' ') + QString::number(info.lastModified().toSecsSinceEpoch()));
  }
  return out;
}

// Returns an empty list when all is well. Call it after settle(), since a transfer still under way
// would be reported as a difference.
QStringList E2EWorld::problems() {
  QStringList out;
  // Found: on disk (conflict copies included), in the local Trash, or in the account's revisions
  // of files present or deleted (its Trash).
  QSet<QString> found;
  for (const Entry& e : localSyncTree()) found.insert(e.md5);
  for (const Entry& e : localBackupTree()) found.insert(e.md5);
  QDirIterator trash(homePath() + QStringLiteral("/.local/share/Trash/files"),
                     QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (trash.hasNext()) found.insert(fileMd5(trash.next()));
  // The account's revisions go into the same set as the local files and Trash, so a version is
  // lost only if none of these places has it.
  m_emu.call([&](emu::Emulator& e) { allRevisions(&e.account().root(), found); });
  for (const QString& m : qAsConst(m_versions))
    if (!found.contains(m)) out << QStringLiteral("a written version is lost: ") + m;

  const QHash<QString, QString> beside = snapshot(m_base + QStringLiteral("/beside"), {});
  if (beside != m_besideBefore) out << QStringLiteral("the tree beside the roots changed");
  const QHash<QString, QString> home = snapshot(homePath(), ownData());
  // value() gives an empty string for an unknown path, and snapshot() writes none for a file,
  // folder or ordinary link, so this pass finds new paths as well as changed ones. The second pass
  // finds those that are gone.
  for (auto it = home.cbegin(); it != home.cend(); ++it)
    if (m_homeBefore.value(it.key()) != it.value()) out << QStringLiteral("changed outside the roots: ") + it.key();
  for (auto it = m_homeBefore.cbegin(); it != m_homeBefore.cend(); ++it)
    if (!home.contains(it.key())) out << QStringLiteral("gone outside the roots: ") + it.key();

  out += differences(localSyncTree(), remoteSyncTree(), QStringLiteral("sync"), true);
  out += differences(localBackupTreeAsService(), remoteBackupTree(), QStringLiteral("backup"), false);
  return out;
}

// A finer picture than the trees: local times in milliseconds and the number of revisions per
// file. Two states taken apart in time therefore also differ when a file was rewritten or uploaded
// again with the same content.
QHash<QString, QString> E2EWorld::state() {
  QHash<QString, QString> out;
  QDirIterator it(sync(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QFileInfo info(p);
    if (ownName(info.fileName())) continue;
    // The "L " and "R " prefixes keep the same path on the two sides from overwriting each other
    // in the one map.
    out.insert(QStringLiteral("L ") + p.mid(sync().size() + 1),
               fileMd5(p) + QLatin1Char(' ') + QString::number(info.lastModified().toMSecsSinceEpoch()));
  }
  m_emu.call([&](emu::Emulator& e) {
    std::function<void(const emu::Folder*, const QString&)> walk = [&](const emu::Folder* f, const QString& prefix) {
      if (!f) return;
      for (const auto& [name, file] : f->files)
        out.insert(QStringLiteral("R ") + prefix + name,
                   QStringLiteral("%1 revisions%2").arg(file.revisions.size()).arg(file.deleted ? " deleted" : ""));
      // Deleted folders are walked here, unlike in walkAccount(), and the mark in the path shows
      // that their files lie in one: "R old (deleted)/a.txt".
      for (const auto& [name, sub] : f->folders)
        walk(sub.get(), prefix + name + (sub->deleted ? QStringLiteral(" (deleted)/") : QStringLiteral("/")));
    };
    walk(e.account().folder(accountSync(QString()).chopped(1)), QString());
  });
  return out;
}

}  // namespace MolvoTest
