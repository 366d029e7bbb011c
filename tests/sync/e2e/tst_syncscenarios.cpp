#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <functional>

#include "emulator/accountchanges.h"
#include "emulator/listingfaults.h"
#include "emulator/push.h"
#include "emulator/shares.h"
#include "emulator/transferlog.h"
#include "protocol/types/incrementalxml.h"
#include "synce2e.h"
#include "testenv.h"
#include "machine.h"

using MolvoTest::SyncE2E;

namespace {

// One scenario: what is synced first, the changes made on the two sides, and what must hold
// once the engine has settled besides the oracle. With `offline` the changes are made while
// the client is off and meet at the full check of its next start; otherwise they happen while
// it runs, announced by the watcher and by pushes.
struct Scenario {
  const char* name;
  enum Modes { Push = 1, Check = 2, Both = 3 } modes;
  std::function<void(SyncE2E&)> before;
  std::function<void(SyncE2E&)> change;
  std::function<void(SyncE2E&)> verify;
  // The engine is started again once it settled: its full check must find the same trees.
  bool recheck = false;
};

// The names in a local folder as they are on disk, sorted; the engine's own files left out.
QStringList namesIn(const SyncE2E& s, const QString& folder = QString()) {
  QStringList out;
  for (const QString& name : QDir(s.local(folder)).entryList(
           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
    if (!SyncE2E::ownName(name)) out << name;
  return out;
}

// The local files (relative paths) holding exactly this content.
QStringList holding(const SyncE2E& s, const QByteArray& content) {
  QStringList out;
  const QHash<QString, QString> tree = s.localTree();
  for (auto it = tree.constBegin(); it != tree.constEnd(); ++it)
    if (SyncE2E::read(s.local(it.key())) == content) out << it.key();
  out.sort();
  return out;
}

// Local changes land in a later modification second than what was synced.
void nextSecond() { QTest::qWait(1100); }

const QString kCafeNfc = QString::fromUtf8("Caf\xc3\xa9.txt");
const QString kCafeNfd = QString::fromUtf8("Cafe\xcc\x81.txt");

const QList<Scenario>& scenarios() {
  static const QList<Scenario> table = {
      {"delete file / edit it", Scenario::Both, [](SyncE2E& s) { s.putRemote("f.txt", "first"); },
       [](SyncE2E& s) {
         QVERIFY(QFile::remove(s.local("f.txt")));
         s.putRemote("f.txt", "edited there");
       },
       [](SyncE2E& s) { QCOMPARE(SyncE2E::read(s.local("f.txt")), QByteArray("edited there")); }},
      {"delete folder / new file inside", Scenario::Both, [](SyncE2E& s) { s.putRemote("d/old.txt", "old"); },
       [](SyncE2E& s) {
         QVERIFY(QDir(s.local("d")).removeRecursively());
         s.putRemote("d/new.txt", "new there");
       },
       [](SyncE2E& s) {
         QCOMPARE(SyncE2E::read(s.local("d/new.txt")), QByteArray("new there"));
         QVERIFY(s.remoteTree().contains("d/new.txt"));
       }},
      {"edit / delete", Scenario::Check, [](SyncE2E& s) { s.putRemote("kept.txt", "original"); },
       [](SyncE2E& s) {
         nextSecond();
         QVERIFY(SyncE2E::write(s.local("kept.txt"), "edited here"));
         s.deleteRemote("kept.txt");
       },
       [](SyncE2E& s) { QCOMPARE(SyncE2E::read(s.local("kept.txt")), QByteArray("edited here")); }},
      {"edit / same content", Scenario::Both, [](SyncE2E& s) { s.putRemote("same.txt", "first"); },
       [](SyncE2E& s) {
         nextSecond();
         QVERIFY(SyncE2E::write(s.local("same.txt"), "one edit on both sides"));
         s.putRemote("same.txt", "one edit on both sides");
       },
       [](SyncE2E& s) {
         QVERIFY(s.conflictedCopies().isEmpty());
         QCOMPARE(SyncE2E::read(s.local("same.txt")), QByteArray("one edit on both sides"));
       }},
      {"edit / other content", Scenario::Check, [](SyncE2E& s) { s.putRemote("doc.txt", "first"); },
       [](SyncE2E& s) {
         nextSecond();
         QVERIFY(SyncE2E::write(s.local("doc.txt"), "my edit"));
         s.putRemote("doc.txt", "their edit");
       },
       [](SyncE2E& s) {
         QCOMPARE(s.conflictedCopies().size(), 1);
         QCOMPARE(holding(s, "my edit").size(), 1);
         QCOMPARE(holding(s, "their edit").size(), 1);
       }},
      {"edit a / edit b", Scenario::Check,
       [](SyncE2E& s) {
         s.putRemote("a.txt", "a0");
         s.putRemote("b.txt", "b0");
       },
       [](SyncE2E& s) {
         nextSecond();
         QVERIFY(SyncE2E::write(s.local("a.txt"), "a edited here"));
         s.putRemote("b.txt", "b edited there");
       },
       [](SyncE2E& s) {
         QVERIFY(s.conflictedCopies().isEmpty());
         QCOMPARE(SyncE2E::read(s.local("b.txt")), QByteArray("b edited there"));
         QCOMPARE(SyncE2E::read(s.local("a.txt")), QByteArray("a edited here"));
       }},
      // The local folder holds a file the account never saw: it stays a folder, under a new name.
      {"new file in folder / folder turned file", Scenario::Both, [](SyncE2E& s) { s.putRemote("f/inner.txt", "inner"); },
       [](SyncE2E& s) {
         QVERIFY(SyncE2E::write(s.local("f/new.txt"), "new here"));
         s.deleteRemote("f");
         s.putRemote("f", "now a file");
       },
       [](SyncE2E& s) {
         QCOMPARE(SyncE2E::read(s.local("f")), QByteArray("now a file"));
         const QStringList kept = holding(s, "new here");
         QCOMPARE(kept.size(), 1);
         QVERIFY2(kept.first().endsWith("/new.txt") && kept.first() != "f/new.txt", qPrintable(kept.first()));
       }},
      // A remote file moved to a name taken locally by a file the account does not know.
      {"remote move onto an unknown local file", Scenario::Both, [](SyncE2E& s) { s.putRemote("a.txt", "from a"); },
       [](SyncE2E& s) {
         QVERIFY(SyncE2E::write(s.local("b.txt"), "local b, never synced"));
         QVERIFY(s.moveRemote("a.txt", "b.txt"));
       },
       [](SyncE2E& s) {
         QCOMPARE(holding(s, "local b, never synced").size(), 1);
         QCOMPARE(holding(s, "from a").size(), 1);
       }},
      // A remote file moved onto a synced file that was edited here meanwhile.
      {"remote move onto an edited file", Scenario::Both,
       [](SyncE2E& s) {
         s.putRemote("a.txt", "from a");
         s.putRemote("b.txt", "b0");
       },
       [](SyncE2E& s) {
         nextSecond();
         QVERIFY(SyncE2E::write(s.local("b.txt"), "b edited here"));
         s.deleteRemote("b.txt");
         QVERIFY(s.moveRemote("a.txt", "b.txt"));
       },
       [](SyncE2E& s) {
         QCOMPARE(holding(s, "b edited here").size(), 1);
         QCOMPARE(holding(s, "from a").size(), 1);
       }},
      // A local rename that changes the letter case only is one move; on this case-sensitive
      // folder the old name is gone.
      {"case-only rename", Scenario::Both, [](SyncE2E& s) { s.putRemote("name.txt", "named"); },
       [](SyncE2E& s) {
         s.emulator().clearRequests();
         QVERIFY(QFile::rename(s.local("name.txt"), s.local("Name.txt")));
       },
       [](SyncE2E& s) {
         QCOMPARE(namesIn(s), QStringList{"Name.txt"});
         QCOMPARE(s.remoteTree().keys(), QStringList{"Name.txt"});
         QVERIFY(emu::transferlog::uploadedBytes(s.emulator()).isEmpty());
         QVERIFY(emu::transferlog::downloadedBytes(s.emulator()).isEmpty());
       },
       true},
      {"a.txt and A.txt", Scenario::Both, nullptr,
       [](SyncE2E& s) {
         QVERIFY(SyncE2E::write(s.local("a.txt"), "lower"));
         s.putRemote("A.txt", "upper");
       },
       [](SyncE2E& s) {
         QCOMPARE(namesIn(s), (QStringList{"A.txt", "a.txt"}));
         QCOMPARE(SyncE2E::read(s.local("a.txt")), QByteArray("lower"));
         QCOMPARE(SyncE2E::read(s.local("A.txt")), QByteArray("upper"));
       },
       true},
      // One name written in two normal forms is one file. A decomposed local name is one the
      // service refuses: the engine renames it to its composed form, once.
      {"NFD name meets its NFC twin", Scenario::Both, nullptr,
       [](SyncE2E& s) {
         QVERIFY(SyncE2E::write(s.local(kCafeNfd), "the same bytes"));
         s.putRemote(kCafeNfc, "the same bytes");
       },
       [](SyncE2E& s) {
         QCOMPARE(namesIn(s), QStringList{kCafeNfc});
         QCOMPARE(s.remoteTree().keys(), QStringList{kCafeNfc});
         QVERIFY(s.conflictedCopies().isEmpty());
       },
       true},
      {"NFD name uploaded", Scenario::Both, nullptr,
       [](SyncE2E& s) { QVERIFY(SyncE2E::write(s.local(kCafeNfd), "decomposed")); },
       [](SyncE2E& s) {
         QCOMPARE(namesIn(s), QStringList{kCafeNfc});
         QCOMPARE(s.remoteTree().keys(), QStringList{kCafeNfc});
       },
       true},
      // Entries of the full check's listing that lead outside the sync folder are refused one by
      // one; the rest of the listing still counts.
      {"\"../\" entries in a listing", Scenario::Check, nullptr,
       [](SyncE2E& s) {
         const QString root = s.remote(QString()).chopped(1);
         emu::plantListingFile(s.emulator(), root, "..");
         for (const QString folder : {"/a/../..", "/../..", "/../../etc", "/.."})
           emu::plantListingFolder(s.emulator(), root + folder);
         emu::plantListingFile(s.emulator(), root + "/a/../..", "escaped.txt");
         emu::plantListingFile(s.emulator(), root + "/../..", "above.txt");
         s.putRemote("fine.txt", "fine");
       },
       [](SyncE2E& s) { QCOMPARE(namesIn(s), QStringList{"fine.txt"}); }},
      {"symlinked folder", Scenario::Check, nullptr,
       [](SyncE2E& s) {
         QVERIFY(QFile::link(s.local().section('/', 0, -2) + "/sibling", s.local("linked")));
         QVERIFY(SyncE2E::write(s.local("plain.txt"), "plain"));
       },
       [](SyncE2E& s) { QCOMPARE(s.remoteTree().keys(), QStringList{"plain.txt"}); }},
  };
  return table;
}

}  // namespace

// Two-way sync of a real sync folder with the emulator's account: the scenarios of changes
// meeting on the two sides, and the engine stopped while it works. Each ends when the engine
// has settled, and the oracle must find nothing wrong.
class TestSyncScenarios : public QObject {
  Q_OBJECT

  std::unique_ptr<SyncE2E> s;

  void expectNoProblems() { QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n'))); }
  void restart() {
    QString why;
    QVERIFY2(s->restart(&why), qPrintable(why));
  }

 private slots:
  // The engine watches the sync folder.
  void initTestCase() { MOLVO_REQUIRE_FILE_EVENTS(); }
  // The program runs as two entries of the test suite, each with a share of the functions
  // (MOLVO_SCENARIO_SHARE "table": the scenario table; "rest": the others); without it all run.
  void init() {
    const QByteArray share = qgetenv("MOLVO_SCENARIO_SHARE");
    const bool table = QLatin1String(QTest::currentTestFunction()) == QLatin1String("changesMeet");
    if ((share == "table" && !table) || (share == "rest" && table)) QSKIP("run by the other share of this program");
    MolvoTest::startHarness(s);
  }
  // Every scenario ends with the rows agreeing with the disk and the account.
  void cleanup() {
    if (s) MolvoTest::endHarness(s);
  }

  void changesMeet_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("offline");
    for (int i = 0; i < scenarios().size(); ++i) {
      const Scenario& sc = scenarios().at(i);
      if (sc.modes & Scenario::Push) QTest::addRow("%s, pushed", sc.name) << i << false;
      if (sc.modes & Scenario::Check) QTest::addRow("%s, full check", sc.name) << i << true;
    }
  }
  void changesMeet() {
    QFETCH(int, row);
    QFETCH(bool, offline);
    const Scenario& sc = scenarios().at(row);
    if (sc.before) {
      sc.before(*s);
      if (QTest::currentTestFailed()) return;
      QVERIFY(s->settle());
    }
    if (offline) s->stop();
    sc.change(*s);
    if (QTest::currentTestFailed()) return;
    s->noteLatest();
    if (offline) restart();
    QVERIFY(s->settle());
    sc.verify(*s);
    if (QTest::currentTestFailed()) return;
    expectNoProblems();
    if (!sc.recheck) return;
    const QHash<QString, QString> local = s->localTree();
    const QHash<QString, QString> remote = s->remoteTree();
    // A change elsewhere in the account, so that the start runs the full check.
    emu::Push& push = emu::Push::of(s->emulator());
    push.lastUuid = push.nextUuid();
    restart();
    QVERIFY(s->settle());
    QCOMPARE(s->localTree(), local);
    QCOMPARE(s->remoteTree(), remote);
  }

  // A full check whose listing's totals differ from what it sent compares nothing and touches
  // nothing; the next check with a sound listing does the work.
  void totalsMismatchTouchesNothing() {
    s->putRemote("a.txt", "alpha");
    s->putRemote("b.txt", "beta");
    QVERIFY(s->settle());
    s->stop();
    s->deleteRemote("a.txt");
    s->putRemote("c.txt", "gamma");
    s->noteLatest();
    const QHash<QString, QString> before = s->localTree();
    emu::offsetListingTotals(s->emulator(), 1, 0);
    s->emulator().clearRequests();
    restart();
    QVERIFY(emu::Emulator::waitFor([&] { return listings() >= 1; }, 30000));
    QVERIFY(s->settle());
    QCOMPARE(s->localTree(), before);
    emu::clearListingSwitches(s->emulator());
    emu::Push& push = emu::Push::of(s->emulator());
    push.lastUuid = push.nextUuid();
    restart();
    QVERIFY(s->settle());
    QStringList names = s->localTree().keys();
    names.sort();
    QCOMPARE(names, (QStringList{"b.txt", "c.txt"}));
    expectNoProblems();
  }

  // A full check whose listing never ends (every record well formed) stops at the listing's
  // bound, compares nothing and touches nothing; the next check with a sound listing does the
  // work.
  void endlessListingTouchesNothing() {
    s->putRemote("a.txt", "alpha");
    QVERIFY(s->settle());
    s->stop();
    s->deleteRemote("a.txt");
    s->putRemote("c.txt", "gamma");
    s->noteLatest();
    const QHash<QString, QString> before = s->localTree();
    Mftp::IncrementalXml::setLimits({50000, 0});
    const auto restoreLimits = qScopeGuard([] { Mftp::IncrementalXml::setLimits({}); });
    s->emulator().failOn(emu::Role::FileSystem, "GET", "/mfs" + s->remote(QString()).chopped(1),
                         emu::listing::endless("liststream"));
    s->emulator().clearRequests();
    restart();
    QVERIFY(emu::Emulator::waitFor([&] { return listings() >= 1; }, 30000));
    QVERIFY(s->settle());
    QCOMPARE(s->localTree(), before);
    Mftp::IncrementalXml::setLimits({});
    s->emulator().clearFaults();
    emu::Push& push = emu::Push::of(s->emulator());
    push.lastUuid = push.nextUuid();
    restart();
    QVERIFY(s->settle());
    QCOMPARE(s->localTree().keys(), QStringList{"c.txt"});
    expectNoProblems();
  }

  // A remote folder one of whose files cannot be fetched: the others arrive, nothing is placed
  // for the broken one, and it follows once the service serves it.
  void remoteFolderWithUnreadableFile_data() { modes(); }
  void remoteFolderWithUnreadableFile() {
    QFETCH(bool, offline);
    const int fault = s->emulator().failOn(emu::Role::Download, "GET", "/mfs" + s->remote("pack/bad.bin"),
                                           emu::Fault::withStatus(500, "broken"), 1, -1);
    if (offline) s->stop();
    s->putRemote("pack/one.txt", "one");
    s->putRemote("pack/bad.bin", QByteArray(5000, 'b'));
    s->putRemote("pack/two.txt", "two");
    s->noteLatest();
    if (offline) restart();
    QVERIFY(emu::Emulator::waitFor(
        [&] { return QFile::exists(s->local("pack/one.txt")) && QFile::exists(s->local("pack/two.txt")); }, 60000));
    QVERIFY(s->settle());
    QCOMPARE(s->localTree().keys().size(), 2);
    s->emulator().removeFault(fault);
    QVERIFY(emu::Emulator::waitFor([&] { return QFile::exists(s->local("pack/bad.bin")); }, 60000));
    QVERIFY(s->settle());
    expectNoProblems();
  }

  // A shared folder moved inside the sync folder keeps its share, now at the new place; one
  // deleted loses it. Pushed, the watcher's delete and add come within the held 2 s.
  void sharedFolderMovedOrDeleted_data() {
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("offline");
    QTest::newRow("moved, watched") << true << false;
    QTest::newRow("moved, full check") << true << true;
    QTest::newRow("deleted, watched") << false << false;
    QTest::newRow("deleted, full check") << false << true;
  }
  void sharedFolderMovedOrDeleted() {
    QFETCH(bool, moved);
    QFETCH(bool, offline);
    s->putRemote("team/t.txt", "t");
    QVERIFY(s->settle());
    emu::Shares::of(s->emulator()).add(s->emulator(), s->remote("team"), s->emulator().account().user.username, {"bob"}, true);
    QVERIFY(emu::Emulator::waitFor([&] { return QFile::exists(s->local("team/.molvocloud")); }, 30000));
    QVERIFY(s->settle());
    if (offline) s->stop();
    if (moved)
      QVERIFY(QDir().rename(s->local("team"), s->local("team2")));
    else
      QVERIFY(QDir(s->local("team")).removeRecursively());
    s->noteLatest();
    if (offline) restart();
    // A watched delete is held two to three seconds before it goes on; the engine idles meanwhile.
    const QStringList expected = moved ? QStringList{"team2/t.txt"} : QStringList();
    QVERIFY(emu::Emulator::waitFor([&] { return s->remoteTree().keys() == expected; }, 60000));
    QVERIFY(s->settle());
    QCOMPARE(s->remoteTree().keys(), expected);
    expectNoProblems();
    QVERIFY(s->stop());
    const QHash<QString, QString> shares = s->sharedFolders();
    if (moved)
      QCOMPARE(shares, (QHash<QString, QString>{{"team2", "team2"}}));
    else
      QVERIFY2(shares.isEmpty(), qPrintable(QStringList(shares.keys()).join(", ")));
  }

  // The engine stopped while its full check lists the account, or while the check's own
  // downloads are on the way, loses nothing: the next start does the work.
  void abortMidCheck_data() {
    QTest::addColumn<QString>("stage");
    QTest::newRow("listing") << "listing";
    QTest::newRow("downloads") << "downloads";
  }
  void abortMidCheck() {
    QFETCH(QString, stage);
    s->putRemote("synced.txt", "synced");
    QVERIFY(s->settle());
    s->stop();
    QVERIFY(SyncE2E::write(s->local("n.txt"), "new here"));
    s->putRemote("r1.txt", "new there");
    s->putRemote("deep/r2.txt", QByteArray(20000, 'r'));
    s->noteLatest();
    const int fault = stage == "listing"
                          ? s->emulator().failOn(emu::Role::FileSystem, "GET", "/mfs/{rest*}", emu::Fault::stall(), 1, -1)
                          : s->emulator().failOn(emu::Role::Download, "GET", "/mfs/{rest*}", emu::Fault::stall(), 1, -1);
    s->emulator().clearRequests();
    restart();
    QVERIFY(emu::Emulator::waitFor(
        [&] {
          return stage == "listing" ? listings() >= 1 : !s->emulator().requests(emu::Role::Download, "/mfs/{rest*}").isEmpty();
        },
        30000));
    QVERIFY(s->stop());
    s->emulator().removeFault(fault);
    restart();
    QVERIFY(s->settle());
    QCOMPARE(SyncE2E::read(s->local("deep/r2.txt")), QByteArray(20000, 'r'));
    QVERIFY(s->remoteTree().contains("n.txt"));
    expectNoProblems();
  }

 private:
  static void modes() {
    QTest::addColumn<bool>("offline");
    QTest::newRow("pushed") << false;
    QTest::newRow("full check") << true;
  }
  // Listings of the account's sync area the full check asked for so far.
  int listings() const {
    int n = 0;
    for (const emu::Request& r : s->emulator().requests(emu::Role::FileSystem, "/mfs/{rest*}"))
      if (r.queryItem("mode").startsWith("list")) ++n;
    return n;
  }
};

MOLVO_TEST_MAIN(TestSyncScenarios)
#include "tst_syncscenarios.moc"
