// Two computers on one account, end to end: two real MolvoWorld programs on the emulator over
// HTTPS, each in a profile of its own (home, settings, data folder, sign-in record, sync
// folder), both syncing the account's one sync area. Each row changes one or both computers,
// then ends with both sync folders equal to the account, every written version still somewhere
// (on either disk, in either Trash, among the account's revisions), and a restart of both
// changing nothing.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <csignal>
#include <functional>
#include <utility>

#include "e2erow.h"
#include "e2eworld.h"
#include "emulator/account.h"
#include "emulator/push.h"
#include "settings/mwsettings.h"
#include "testenv.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

using MolvoTest::E2EWorld;

namespace {

QString md5Of(const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex()); }

bool copyTree(const QString& from, const QString& to, const QStringList& skip) {
  if (!QDir().mkpath(to)) return false;
  QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QString rel = p.mid(from.size() + 1);
    if (skip.contains(rel)) continue;
    const QFileInfo info(p);
    if (info.isDir()) {
      if (!QDir().mkpath(to + QLatin1Char('/') + rel)) return false;
    } else if (!QFile::copy(p, to + QLatin1Char('/') + rel)) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The second computer: its home made from the first one's profile before that ever ran (so it
// holds no sync state), with its own sync folder, runtime folder (its single-instance lock) and
// no backup folder; its program started and ended as the first one's is.
class Computer {
 public:
  bool prepare(const QString& program, QString* why) {
    m_program = program;
    m_home = MolvoTest::makeTempFolder(QStringLiteral("second-computer"));
    const QString org = QCoreApplication::organizationName();
    const QString app = QCoreApplication::applicationName();
    const QString home = MolvoTest::homePath();
    m_env = MolvoTest::makeHomeFolders(m_home);
    QDir().mkpath(sync());
    const QString conf = QStringLiteral("/.config/%1/%2.conf").arg(org, app);
    QDir().mkpath(QFileInfo(m_home + conf).path());
    if (!QFile::copy(home + conf, m_home + conf)) return fail(why, QStringLiteral("cannot copy ") + home + conf);
    const QString data = MWSettings::instance()->appDirLocation();
    const QString myData = m_home + QStringLiteral("/.local/share/%1/%2").arg(org, app);
    if (!copyTree(data, myData, {QStringLiteral("db/mm.db")})) return fail(why, QStringLiteral("cannot copy the data folder"));
    QSettings settings(m_home + conf, QSettings::IniFormat);
    settings.setValue(QStringLiteral("sync/local/location"), sync());
    settings.remove(QStringLiteral("sync/dbpath"));
    settings.sync();
    return settings.status() == QSettings::NoError || fail(why, QStringLiteral("cannot write the settings"));
  }

  QString sync(const QString& rel = QString()) const {
    return rel.isEmpty() ? m_home + QStringLiteral("/Sync") : m_home + QStringLiteral("/Sync/") + rel;
  }
  QString trash() const { return m_home + QStringLiteral("/.local/share/Trash/files"); }

  bool launch(QString* why) {
    m_earlierRuns += std::exchange(m_out, QByteArray());
    m_client = std::make_unique<QProcess>();
    m_client->setProgram(m_program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!env.contains(QStringLiteral("MWB_LOGLEVEL"))) env.insert(QStringLiteral("MWB_LOGLEVEL"), QStringLiteral("TRACE"));
    for (const auto& folder : m_env) env.insert(QString::fromLatin1(folder.first), folder.second);
    m_client->setProcessEnvironment(env);
    m_client->setProcessChannelMode(QProcess::MergedChannels);
    m_client->start();
    if (!m_client->waitForStarted(10000)) return fail(why, QStringLiteral("the second program did not start"));
    for (const char* line : {"Startup mode Done", "sync started"})
      if (!waitForOutput(line, 60000))
        return fail(why, QStringLiteral("the second computer printed no \"%1\": %2").arg(QLatin1String(line), QString::fromUtf8(m_out.right(3000))));
    return true;
  }

  bool quit(QString* why) {
    if (!running()) return fail(why, QStringLiteral("the second computer is not running"));
    ::kill(pid_t(m_client->processId()), SIGTERM);
    const bool ended = E2EWorld::waitFor(
        [&] {
          m_client->waitForFinished(20);
          drain();
          return !running();
        },
        40000);
    if (!ended) kill9();
    if (!ended || m_client->exitCode() != 0 || !m_out.contains("Shutdown completed in"))
      return fail(why, QStringLiteral("the second computer did not end in order: ") + QString::fromUtf8(m_out.right(3000)));
    return true;
  }

  void kill9() {
    if (!running()) return;
    ::kill(pid_t(m_client->processId()), SIGKILL);
    m_client->waitForFinished(10000);
  }
  bool running() const { return m_client && m_client->state() != QProcess::NotRunning; }
  QByteArray output() {
    drain();
    return m_out;
  }
  // What every run printed, this one last.
  QByteArray allRuns() {
    drain();
    return m_earlierRuns + m_out;
  }
  bool waitForOutput(const QByteArray& text, int timeoutMs) {
    return E2EWorld::waitFor(
        [&] {
          m_client->waitForReadyRead(20);
          drain();
          return m_out.contains(text) || !running();
        },
        timeoutMs) &&
           m_out.contains(text);
  }

 private:
  static bool fail(QString* why, const QString& text) {
    if (why) *why = text;
    return false;
  }
  void drain() {
    if (m_client) m_out += m_client->readAll();
  }

  QString m_program;
  QString m_home;
  QList<QPair<QByteArray, QString>> m_env;
  std::unique_ptr<QProcess> m_client;
  QByteArray m_out;
  QByteArray m_earlierRuns;
};

class TestE2ETwoClients : public QObject {
  Q_OBJECT

  std::unique_ptr<E2EWorld> world;  // the first computer, and the account
  Computer second;
  QSet<QString> versions;

  E2EWorld::Tree localA() const { return world->localSyncTree(); }
  E2EWorld::Tree localB() const { return world->localTreeOf(second.sync()); }

  bool startBoth() {
    QString why;
    if (!world->running() && !world->launch(&why)) {
      qWarning("first: %s", qPrintable(why));
      return false;
    }
    if (!second.running() && !second.launch(&why)) {
      qWarning("second: %s", qPrintable(why));
      return false;
    }
    return true;
  }
  bool stopBoth() {
    QString why;
    bool ok = true;
    if (world->running() && !world->quit(&why)) {
      qWarning("first: %s", qPrintable(why));
      ok = false;
    }
    if (second.running() && !second.quit(&why)) {
      qWarning("second: %s", qPrintable(why));
      ok = false;
    }
    return ok;
  }

  QStringList differences() {
    QStringList out;
    const E2EWorld::Tree a = localA();
    const E2EWorld::Tree b = localB();
    const E2EWorld::Tree r = world->remoteSyncTree();
    for (const auto& [tree, name] : {std::make_pair(&a, "first computer"), std::make_pair(&b, "second computer")}) {
      for (auto it = tree->cbegin(); it != tree->cend(); ++it)
        if (r.value(it.key()) != it.value()) out << QStringLiteral("%1 differs from the account: %2").arg(QLatin1String(name), it.key());
      for (auto it = r.cbegin(); it != r.cend(); ++it)
        if (!tree->contains(it.key())) out << QStringLiteral("%1 lacks %2").arg(QLatin1String(name), it.key());
    }
    out.sort();
    return out;
  }
  // Both computers equal to the account, and so for a while.
  bool settledBoth(int timeoutMs = 120000) {
    QElapsedTimer total;
    total.start();
    QElapsedTimer stable;
    bool holding = false;
    QStringList last;
    QHash<QString, QString> lastState;
    while (total.elapsed() < timeoutMs) {
      world->output();
      second.output();
      last = differences();
      const QHash<QString, QString> now = state();
      if (last.isEmpty() && holding && now == lastState) {
        if (stable.elapsed() >= 3000) return true;
      } else if (last.isEmpty()) {
        holding = true;
        stable.start();
      } else {
        holding = false;
      }
      lastState = now;
      E2EWorld::waitFor([] { return false; }, 200);
    }
    qWarning("not settled: %s", qPrintable(last.mid(0, 20).join(QStringLiteral("; "))));
    return false;
  }
  void noteVersions() {
    for (const E2EWorld::Tree& t : {localA(), localB(), world->remoteSyncTree()})
      for (const E2EWorld::Entry& e : t) versions.insert(e.md5);
  }
  QStringList lostVersions() {
    QSet<QString> found;
    for (const E2EWorld::Tree& t : {localA(), localB(), world->localTreeOf(MolvoTest::homePath() + "/.local/share/Trash/files"),
                                    world->localTreeOf(second.trash())})
      for (const E2EWorld::Entry& e : t) found.insert(e.md5);
    world->emulator().call([&](emu::Emulator& e) {
      std::function<void(const emu::Folder*)> walk = [&](const emu::Folder* f) {
        for (const auto& [name, file] : f->files)
          for (const emu::Revision& r : file.revisions) found.insert(QString::fromLatin1(r.md5));
        for (const auto& [name, sub] : f->folders) walk(sub.get());
      };
      walk(&e.account().root());
    });
    QStringList lost;
    for (const QString& v : qAsConst(versions))
      if (!found.contains(v)) lost << v;
    return lost;
  }
  // Both local trees and the account's sync area: what a restart must not change.
  QHash<QString, QString> state() {
    QHash<QString, QString> out = world->state();
    const E2EWorld::Tree b = localB();
    for (auto it = b.cbegin(); it != b.cend(); ++it) out.insert(QStringLiteral("B ") + it.key(), it->md5);
    return out;
  }
  // The end of every row: both computers equal to the account, no version lost, and a restart
  // of both changing nothing.
  void endRow() {
    QVERIFY(settledBoth());
    noteVersions();
    const QStringList lost = lostVersions();
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("lost versions: ") + lost.join(QStringLiteral(", "))));
    const QHash<QString, QString> before = state();
    QVERIFY(stopBoth());
    QVERIFY(startBoth());
    QVERIFY(settledBoth());
    const QHash<QString, QString> after = state();
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
      if (before.value(it.key()) != it.value()) changed << it.key() + QStringLiteral(": ") + it.value();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
      if (!after.contains(it.key())) changed << it.key() + QStringLiteral(": gone");
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("the restart changed: ") + changed.join(QStringLiteral("; "))));
  }
  QStringList conflictCopies(const E2EWorld::Tree& tree, const QString& folder) const {
    QStringList out;
    for (const QString& p : tree.keys())
      if (p.startsWith(folder) && p.contains(QLatin1String("(Conflicted"))) out << p;
    return out;
  }

 private slots:
  void initTestCase() {
    world = std::make_unique<E2EWorld>(QStringLiteral(MOLVO_WORLD_PROGRAM));
    QString why;
    QVERIFY2(world->start(&why), qPrintable(why));
    QVERIFY2(second.prepare(QStringLiteral(MOLVO_WORLD_PROGRAM), &why), qPrintable(why));
    QVERIFY(startBoth());
  }
  void cleanupTestCase() {
    if (world && world->running()) world->kill9();
    second.kill9();
    world.reset();
  }
  void cleanup() {
    if (QTest::currentTestFailed()) {
      const QString log = qEnvironmentVariable("MOLVO_CHILD_LOG");
      if (!log.isEmpty()) {
        MolvoTest::writeFile(log, world->allRuns());
        MolvoTest::writeFile(log + QStringLiteral(".second"), second.allRuns());
      }
      if (world->running()) world->kill9();
      second.kill9();
    }
    startBoth();
  }

  // A file written on one computer appears on the other.
  void writtenOnOneAppearsOnTheOther() {
    QVERIFY(E2EWorld::write(world->sync("one/from-first.txt"), "written on the first computer\n"));
    QVERIFY(E2EWorld::write(second.sync("one/from-second.txt"), "written on the second computer\n"));
    noteVersions();
    endRow();
    QCOMPARE(E2EWorld::read(second.sync("one/from-first.txt")), QByteArray("written on the first computer\n"));
    QCOMPARE(E2EWorld::read(world->sync("one/from-second.txt")), QByteArray("written on the second computer\n"));
  }

  // The same file edited on both within a second: one conflict copy, and both contents on both
  // computers.
  void editedOnBothAtOnce() {
    QVERIFY(E2EWorld::write(world->sync("both/a.txt"), "version one\n"));
    QVERIFY(settledBoth());
    noteVersions();
    QVERIFY(E2EWorld::write(world->sync("both/a.txt"), "edited on the first computer\n"));
    QVERIFY(E2EWorld::write(second.sync("both/a.txt"), "edited on the second computer\n"));
    noteVersions();
    endRow();
    for (const E2EWorld::Tree& tree : {localA(), localB()}) {
      QCOMPARE(conflictCopies(tree, "both/").size(), 1);
      QSet<QString> contents;
      for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        if (it.key().startsWith(QLatin1String("both/"))) contents.insert(it->md5);
      QVERIFY(contents.contains(md5Of("edited on the first computer\n")));
      QVERIFY(contents.contains(md5Of("edited on the second computer\n")));
    }
  }

  // A folder renamed on one computer while a file inside it is edited on the other, in each
  // order: the edit ends at the new name on both computers and in the account, and no copy of
  // the old folder is left anywhere.
  void folderRenamedWhileEditedInside_data() {
    QTest::addColumn<int>("order");
    QTest::newRow("renamed first, edited before the second computer heard of it") << 0;
    QTest::newRow("edited first, renamed within a moment") << 1;
    QTest::newRow("renamed and edited at once") << 2;
  }
  void folderRenamedWhileEditedInside() {
    QFETCH(int, order);
    static int round = 0;
    const QString dir = QStringLiteral("renamed-%1-%2/").arg(order).arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "f/x.txt"), "version one\n"));
    QVERIFY(E2EWorld::write(world->sync(dir + "f/y.txt"), "untouched\n"));
    QVERIFY(settledBoth());
    noteVersions();
    const QByteArray edit("edited on the second computer\n");
    const auto rename = [&] {
      return ::rename(QFile::encodeName(world->sync(dir + "f")).constData(),
                      QFile::encodeName(world->sync(dir + "g")).constData()) == 0;
    };
    // The user edits the file where it is on the second computer: in the old folder, or in the
    // new one once that computer has carried out the rename (a write at the old path would make
    // a new folder there, a change of its own).
    const auto editOnSecond = [&] {
      for (const char* at : {"f/x.txt", "g/x.txt"}) {
        QFile file(second.sync(dir + at));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly))
          return file.write(edit) == edit.size();
      }
      return false;
    };
    switch (order) {
      case 0: {
        // The account has the rename, and the second computer edits the file before the
        // service's word of it reaches it: its upload goes to the old place.
        world->emulator().call([](emu::Emulator& e) { emu::Push::of(e).holdFrames(); });
        QVERIFY(rename());
        const bool moved = E2EWorld::waitFor(
            [&] {
              return world->emulator().call([&](emu::Emulator& e) {
                const emu::Folder* g = e.account().folder(world->accountSync(dir + "g"));
                return g && !g->deleted;
              });
            },
            10000);
        const bool edited = moved && editOnSecond();
        QTest::qWait(1000);
        world->emulator().call([](emu::Emulator& e) { emu::Push::of(e).releaseFrames(); });
        QVERIFY(moved);
        QVERIFY(edited);
        break;
      }
      case 1:
        QVERIFY(editOnSecond());
        QTest::qWait(150);
        QVERIFY(rename());
        break;
      default:
        QVERIFY(rename());
        QVERIFY(editOnSecond());
        break;
    }
    noteVersions();
    endRow();
    for (const E2EWorld::Tree& tree : {localA(), localB(), world->remoteSyncTree()}) {
      QCOMPARE(tree.value(dir + "g/x.txt").md5, md5Of(edit));
      QVERIFY(tree.contains(dir + "g/y.txt"));
      for (const QString& p : tree.keys()) QVERIFY2(!p.startsWith(dir + "f/"), qPrintable(p));
    }
    QVERIFY(!QFileInfo::exists(world->sync(dir + "f")));
    QVERIFY(!QFileInfo::exists(second.sync(dir + "f")));
  }

  // A folder deleted on one computer while a file is added inside it on the other: the added
  // file is kept, on both computers and in the account; the rest of the folder goes.
  void folderDeletedWhileAddedInside() {
    static int round = 0;
    const QString dir = QStringLiteral("deleted-%1/f/").arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "old.txt"), "synced before\n"));
    QVERIFY(settledBoth());
    noteVersions();
    QVERIFY(QDir(world->sync(dir)).removeRecursively());
    QVERIFY(E2EWorld::write(second.sync(dir + "new.txt"), "added on the second computer\n"));
    noteVersions();
    endRow();
    for (const E2EWorld::Tree& tree : {localA(), localB(), world->remoteSyncTree()})
      QCOMPARE(tree.value(dir + "new.txt").md5, md5Of("added on the second computer\n"));
  }

  // 200 files written on each computer at once all reach the other and the account.
  void twoHundredOnEach() {
    for (int i = 0; i < 200; ++i) {
      QVERIFY(E2EWorld::write(world->sync(QStringLiteral("many/first/%1.txt").arg(i)), QByteArray("first ") + QByteArray::number(i)));
      QVERIFY(E2EWorld::write(second.sync(QStringLiteral("many/second/%1.txt").arg(i)), QByteArray("second ") + QByteArray::number(i)));
    }
    noteVersions();
    QVERIFY(settledBoth(240000));
    endRow();
    QCOMPARE(world->remoteSyncTree().size() >= 400, true);
  }
};

MOLVO_TEST_MAIN(TestE2ETwoClients)
#include "tst_e2etwoclients.moc"
