// The real client end to end, the changes made while it is stopped: the MolvoWorld program on
// the emulator over HTTPS, in a profile of its own (the live rows have theirs, so that no
// restart here repairs what they left undone). Each row changes one or both sides while the
// client is off, starts it, and ends as every row does: the sync folder equal to the account,
// every written version still somewhere, nothing outside the roots changed, and a restart
// changing nothing. What the client cannot see (an unmounted volume, a folder it cannot read,
// a sync folder gone, most of the folder deleted on one side) deletes nothing on either side and
// is told on the problem list; a question is answered in its window, as a user would.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2erow.h"
#include "e2eworld.h"
#include "emulator/uploadservice.h"
#include "mountnamespace.h"
#include "testenv.h"
#include "xvfbdisplay.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

using MolvoTest::E2EWorld;

class TestE2EOffline : public QObject {
  Q_OBJECT

  std::unique_ptr<E2EWorld> world;
  QString noDisplay;  // why the client's windows cannot be answered here, if they cannot

  bool stopClient() { return E2ERow::stop(*world); }
  bool startClient(bool waitForSync = true) { return E2ERow::start(*world, waitForSync); }
  bool settled(int timeoutMs = 60000) { return E2ERow::settled(*world, timeoutMs); }
  void endRow() { E2ERow::end(*world); }

  QStringList conflictCopies(const QString& folder) const {
    return QDir(world->sync(folder)).entryList({QStringLiteral("*(Conflicted*")}, QDir::Files);
  }
  // Files of a folder of the account, by relative path.
  QStringList remoteUnder(const QString& folder) {
    QStringList out;
    const E2EWorld::Tree remote = world->remoteSyncTree();
    for (auto it = remote.cbegin(); it != remote.cend(); ++it)
      if (it.key().startsWith(folder)) out << it.key();
    out.sort();
    return out;
  }
  QStringList localUnder(const QString& folder) const {
    QStringList out;
    const E2EWorld::Tree local = world->localSyncTree();
    for (auto it = local.cbegin(); it != local.cend(); ++it)
      if (it.key().startsWith(folder)) out << it.key();
    out.sort();
    return out;
  }
  // Everything in the sync folder but its state file, as a user emptying it leaves it.
  bool emptySyncFolder() {
    bool ok = true;
    for (const QFileInfo& e : QDir(world->sync()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
      if (e.fileName() == QLatin1String(".molvocloudsyncstate")) continue;
      ok = (e.isDir() && !e.isSymLink() ? QDir(e.filePath()).removeRecursively() : QFile::remove(e.filePath())) && ok;
    }
    return ok;
  }
  // Waits a moment in which the client could act; nothing it holds back may happen meanwhile.
  void quietWhile(int ms) { E2EWorld::waitFor([] { return false; }, ms); }

  // The sync folder as a volume of its own, mounted at its place (an empty folder of its own, as
  // a mount point is): a tmpfs, whose content is kept aside while it is away, as a disk keeps its
  // files while it is not plugged in. Unmounting it ends its file system, as pulling a disk out
  // does: what watched it learns that it is gone.
  struct Volume {
    QString aside, mountPoint;
    QStringList names;
    static bool copy(const QString& from, const QString& to) {
      return QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), from + QStringLiteral("/."), to}) == 0;
    }
    bool plugIn() const {
      return ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=8m") == 0 &&
             copy(aside, mountPoint);
    }
    bool pullOut() const {
      return QDir(aside).removeRecursively() && QDir().mkpath(aside) && copy(mountPoint, aside) &&
             ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH) == 0;
    }
    ~Volume() {
      if (!mountPoint.isEmpty()) ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
    }
  };
  // A volume of 24 files, synced, the client running.
  void syncedVolume(Volume& v) {
    if (world->running()) QVERIFY(stopClient());
    v.aside = world->sync() + QStringLiteral("/../volume");
    v.mountPoint = world->sync();
    QVERIFY(QDir(v.mountPoint).removeRecursively() && QDir().mkpath(v.mountPoint));
    for (int i = 0; i < 24; ++i) {
      v.names << QStringLiteral("photos/%1/p%2.jpg").arg(i % 3).arg(i);
      QVERIFY(E2EWorld::write(v.aside + QLatin1Char('/') + v.names.last(), E2ERow::bytes(2048 + i, char(i))));
    }
    v.names.sort();
    QVERIFY2(v.plugIn(), strerror(errno));
    QVERIFY(startClient());
    QVERIFY(settled());
    QCOMPARE(remoteUnder("photos/"), v.names);
    world->noteVersions();
  }
  // The volume away: the empty mount point is not the sync folder. Nothing is deleted in the
  // account, nothing is written into the folder, and the problem list says why.
  void notSyncedWhileAway(const Volume& v) {
    QVERIFY2(world->waitForProblem(QStringLiteral("The sync folder is not there")),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    quietWhile(5000);
    QCOMPARE(remoteUnder("photos/"), v.names);
    QVERIFY2(QDir(v.mountPoint).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty(),
             "the client wrote into the empty mount point");
  }

 private slots:
  void initTestCase() {
    world = std::make_unique<E2EWorld>(QStringLiteral(MOLVO_WORLD_PROGRAM));
    QString why;
    QVERIFY2(world->start(&why, {{"report.txt", "the backup folder's report\n"}}), qPrintable(why));
    // A user's client: root's power over permissions would read any folder.
    world->setPlainUserRights(true);
    // The client's windows on a display of their own, where the rows answer its questions.
    if (MolvoTest::useXvfb(&noDisplay) && QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) == 0)
      world->setDisplay(qEnvironmentVariable("DISPLAY"));
    else if (noDisplay.isEmpty())
      noDisplay = QStringLiteral("xdotool is not installed");
  }
  void cleanupTestCase() {
    if (world && world->running()) world->kill9();
    world.reset();
  }
  void init() {
    // Every row but the first link finds the client running (also when rows are picked).
    if (!world->running() && QByteArray(QTest::currentTestFunction()) != "firstSyncOnAnExistingTree") startClient();
  }
  void cleanup() {
    if (QTest::currentTestFailed()) {
      const QString log = qEnvironmentVariable("MOLVO_CHILD_LOG");
      if (!log.isEmpty()) MolvoTest::writeFile(log, world->allRuns());
      if (world->running()) world->kill9();
    }
    QDir().mkpath(world->sync());
  }

  // The first start of sync on a folder that already holds files, with no sync database yet:
  // the database is set up without any dialog, and both sides end with the union.
  void firstSyncOnAnExistingTree() {
    QVERIFY(E2EWorld::write(world->sync("existing/here.txt"), "only here\n"));
    QVERIFY(E2EWorld::write(world->sync("existing/both.txt"), "on both sides\n"));
    QVERIFY(world->putRemoteQuietly("existing/both.txt", "on both sides\n"));
    QVERIFY(world->putRemoteQuietly("existing/there.txt", "only there\n"));
    world->noteVersions();
    QVERIFY(startClient());
    QVERIFY(!world->output().contains("critical error"));
    QVERIFY(!world->output().contains("Missing root folder in cache"));
    endRow();
    QVERIFY(QFile::exists(world->sync("existing/there.txt")));
    QVERIFY(world->remoteSyncTree().contains("existing/here.txt"));
  }

  // A file changed on both sides while the client was away: both versions stay, one of them as
  // a conflict copy, on both sides.
  void bothSidesEdit() {
    QVERIFY(E2EWorld::write(world->sync("both/a.txt"), "alpha\n"));
    QVERIFY(settled());
    QVERIFY(stopClient());
    QVERIFY(E2EWorld::write(world->sync("both/a.txt"), "alpha, edited here\n"));
    QVERIFY(world->putRemoteQuietly("both/a.txt", "alpha, edited there\n"));
    world->noteVersions();
    QVERIFY(startClient());
    endRow();
    QCOMPARE(conflictCopies("both").size(), 1);
  }

  // A delete against an edit made on the other side: the edit wins, either way.
  void deleteAgainstEdit_data() {
    QTest::addColumn<bool>("deletedLocally");
    QTest::newRow("local delete, remote edit") << true;
    QTest::newRow("remote delete, local edit") << false;
  }
  void deleteAgainstEdit() {
    QFETCH(bool, deletedLocally);
    const QString rel = QStringLiteral("delete-edit-%1/a.txt").arg(deletedLocally);
    QVERIFY(E2EWorld::write(world->sync(rel), "alpha\n"));
    QVERIFY(settled());
    QVERIFY(stopClient());
    if (deletedLocally) {
      QVERIFY(QFile::remove(world->sync(rel)));
      QVERIFY(world->putRemoteQuietly(rel, "alpha, edited there\n"));
    } else {
      QVERIFY(E2EWorld::write(world->sync(rel), "alpha, edited here\n"));
      QVERIFY(world->deleteRemoteQuietly(rel));
    }
    world->noteVersions();
    QVERIFY(startClient());
    endRow();
    QCOMPARE(E2EWorld::read(world->sync(rel)),
             deletedLocally ? QByteArray("alpha, edited there\n") : QByteArray("alpha, edited here\n"));
  }

  // Changes on both sides while the client is stopped are all there after its start.
  void changesWhileStopped() {
    QVERIFY(E2EWorld::write(world->sync("stopped/edit-here.txt"), "one\n"));
    QVERIFY(E2EWorld::write(world->sync("stopped/edit-there.txt"), "two\n"));
    QVERIFY(settled());
    QVERIFY(stopClient());
    QVERIFY(E2EWorld::write(world->sync("stopped/new-here.txt"), "new here\n"));
    QVERIFY(E2EWorld::write(world->sync("stopped/edit-here.txt"), "one, edited here\n"));
    QVERIFY(world->putRemoteQuietly("stopped/new-there.txt", "new there\n"));
    QVERIFY(world->putRemoteQuietly("stopped/edit-there.txt", "two, edited there\n"));
    world->noteVersions();
    QVERIFY(startClient());
    endRow();
    QCOMPARE(E2EWorld::read(world->sync("stopped/edit-there.txt")), QByteArray("two, edited there\n"));
    QVERIFY(world->remoteSyncTree().contains("stopped/new-here.txt"));
  }

  // A type changed while the client was off: the user's folder in a file's place, or file in a
  // folder's place, reaches the account; the old item goes to the account's Trash.
  void typeChangeWhileStopped_data() {
    QTest::addColumn<bool>("folderBecomesFile");
    QTest::newRow("a folder replaced by a file") << true;
    QTest::newRow("a file replaced by a folder") << false;
  }
  void typeChangeWhileStopped() {
    QFETCH(bool, folderBecomesFile);
    const QString rel = QStringLiteral("offline-type-%1/tf").arg(folderBecomesFile);
    E2ERow::changeType(*world, rel, folderBecomesFile, [this] { return stopClient(); });
    if (QTest::currentTestFailed()) return;
    QVERIFY(startClient());
    endRow();
    if (QTest::currentTestFailed()) return;
    E2ERow::typeChanged(*world, rel, folderBecomesFile);
    QVERIFY(!world->output().contains("tf(Conflicted)"));
  }

  // The sync folder's volume is not mounted at the next start. Mounted again, sync starts by
  // itself.
  void volumeNotMounted() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    Volume v;
    syncedVolume(v);
    if (QTest::currentTestFailed()) return;
    QVERIFY(stopClient());
    QVERIFY(v.pullOut());
    QVERIFY(QDir(v.mountPoint).isEmpty());
    QVERIFY(startClient(false));
    notSyncedWhileAway(v);
    if (QTest::currentTestFailed()) return;
    QVERIFY(!world->output().contains("sync started"));
    QVERIFY2(v.plugIn(), strerror(errno));
    QVERIFY2(world->waitForOutput("sync started", 60000), qPrintable(QString::fromUtf8(world->output().right(3000))));
    endRow();
    QCOMPARE(remoteUnder("photos/"), v.names);
    QVERIFY(stopClient());
  }

  // A live row among these, for its volume: unmounted while the client runs (a disk pulled
  // out), then mounted again. While away the same holds; back, sync goes on by itself and
  // changes made in it arrive without a restart.
  void volumeUnmountedWhileRunning() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    Volume v;
    syncedVolume(v);
    if (QTest::currentTestFailed()) return;
    QVERIFY(v.pullOut());
    QVERIFY(QDir(v.mountPoint).isEmpty());
    notSyncedWhileAway(v);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(v.plugIn(), strerror(errno));
    QVERIFY(E2EWorld::write(world->sync("photos/new.jpg"), E2ERow::bytes(4096, 'n')));
    v.names << QStringLiteral("photos/new.jpg");
    v.names.sort();
    world->noteVersions();
    QVERIFY(settled());
    QCOMPARE(remoteUnder("photos/"), v.names);
    // Watched on the volume again, not on the folder beneath it: a change made now arrives
    // without another check.
    QVERIFY(E2EWorld::write(world->sync("photos/after.jpg"), E2ERow::bytes(4096, 'a')));
    v.names << QStringLiteral("photos/after.jpg");
    v.names.sort();
    world->noteVersions();
    QVERIFY(settled());
    QCOMPARE(remoteUnder("photos/"), v.names);
    endRow();
    QCOMPARE(remoteUnder("photos/"), v.names);
    QVERIFY(stopClient());
  }

  // A folder the client cannot read at its start (no read permission for it) keeps its files
  // in the account, changes nothing of what it holds, and is named on the problem list; the
  // rest of the sync folder goes on.
  void unreadableFolder() {
    QVERIFY(E2EWorld::write(world->sync("locked/a.txt"), "alpha\n"));
    QVERIFY(E2EWorld::write(world->sync("locked/deeper/b.txt"), "bravo\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(stopClient());
    const QByteArray locked = QFile::encodeName(world->sync("locked"));
    QVERIFY(::chmod(locked.constData(), 0) == 0);
    QVERIFY(E2EWorld::write(world->sync("open/new.txt"), "made while the other folder was locked\n"));
    world->noteVersions();
    QVERIFY(startClient());
    const bool listed = world->waitForProblem(QStringLiteral("The folder cannot be read"));
    // The rest arrives, and the locked folder's files stay.
    const bool arrived = E2EWorld::waitFor([&] { return world->remoteSyncTree().contains("open/new.txt"); }, 60000);
    quietWhile(3000);
    const QStringList kept = remoteUnder("locked/");
    ::chmod(locked.constData(), 0755);
    QVERIFY2(listed, qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY(arrived);
    QCOMPARE(kept, (QStringList{"locked/a.txt", "locked/deeper/b.txt"}));
    endRow();
    QCOMPARE(remoteUnder("locked/"), (QStringList{"locked/a.txt", "locked/deeper/b.txt"}));
  }

  // Most of the sync folder deleted while the client was off, on either side: the deletes are
  // held and asked about, and nothing is deleted on the other side until the user answers in
  // the question's window; then the answer is carried out.
  void massDeleteWhileStopped_data() {
    QTest::addColumn<bool>("here");
    QTest::addColumn<bool>("carryOut");
    QTest::newRow("emptied here, brought back") << true << false;
    QTest::newRow("emptied here, deleted in the account") << true << true;
    QTest::newRow("emptied in the account, sent again") << false << false;
    QTest::newRow("emptied in the account, deleted here") << false << true;
  }
  void massDeleteWhileStopped() {
    QFETCH(bool, here);
    QFETCH(bool, carryOut);
    if (!noDisplay.isEmpty()) QSKIP(qPrintable(noDisplay));
    QStringList names;
    // Content of this row's own: the emulator takes an upload of bytes it already had at a path
    // for done, even where that file is in the account's Trash now.
    const QByteArray row = QTest::currentDataTag();
    for (int i = 0; i < 24; ++i) {
      names << QStringLiteral("mass/%1/f%2.txt").arg(i % 3).arg(i);
      QVERIFY(E2EWorld::write(world->sync(names.last()), row + " file " + QByteArray::number(i) + '\n'));
    }
    names.sort();
    QVERIFY(settled());
    const QStringList everything = world->localSyncTree().keys();
    world->noteVersions();
    QVERIFY(stopClient());
    if (here) {
      QVERIFY(emptySyncFolder());
    } else {
      QStringList tops;
      for (const QString& p : everything) tops << p.section(QLatin1Char('/'), 0, 0);
      tops.removeDuplicates();
      for (const QString& top : tops) QVERIFY(world->deleteRemoteQuietly(top));
    }
    QVERIFY(startClient());
    QVERIFY2(world->waitForProblem(here ? QStringLiteral("files deleted here")
                                        : QStringLiteral("files deleted in your account")),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    quietWhile(4000);
    // Held: the other side still has every file.
    QCOMPARE(here ? remoteUnder("mass/") : localUnder("mass/"), names);
    // The emulator's upload service answers an upload of bytes it took at a path before as done,
    // even where the account has deleted that file since; the service takes them as new.
    if (!here && !carryOut)
      world->emulator().call([](emu::Emulator& e) { e.state<emu::UploadService>().complete.clear(); });
    const QString title = here ? QStringLiteral("Files deleted in the sync folder") : QStringLiteral("Files deleted in your account");
    const QString key = carryOut ? QStringLiteral("alt+d") : here ? QStringLiteral("alt+b") : QStringLiteral("alt+s");
    QVERIFY(E2ERow::answerWindow(title, {key}));
    QVERIFY(settled(120000));
    QCOMPARE(remoteUnder("mass/"), carryOut ? QStringList() : names);
    endRow();
    QCOMPARE(localUnder("mass/"), carryOut ? QStringList() : names);
  }

  // The sync folder deleted while the client was off: nothing is deleted in the account, the
  // problem list says so and offers to choose the folder again; chosen, the folder is filled
  // from the account.
  void syncFolderDeletedWhileStopped() {
    if (!noDisplay.isEmpty()) QSKIP(qPrintable(noDisplay));
    QVERIFY(E2EWorld::write(world->sync("gone/a.txt"), "alpha\n"));
    QVERIFY(E2EWorld::write(world->sync("gone/deeper/b.txt"), "bravo\n"));
    QVERIFY(settled());
    const E2EWorld::Tree before = world->remoteSyncTree();
    world->noteVersions();
    QVERIFY(stopClient());
    // Out of the way, where the roots are not looked at (the test's own temporary folder).
    const QString away = MolvoTest::homePath() + QStringLiteral("/tmp/sync-folder-away");
    QVERIFY(QDir().rename(world->sync(), away));
    QVERIFY(startClient(false));
    QVERIFY2(world->waitForProblem(QStringLiteral("The sync folder is missing")),
             qPrintable(QString::fromUtf8(world->output().right(3000))));
    quietWhile(3000);
    QCOMPARE(world->remoteSyncTree(), before);
    QVERIFY(!QFileInfo::exists(world->sync()));
    // The user makes the folder again and chooses it.
    QVERIFY(QDir().mkpath(world->sync()));
    QVERIFY(E2ERow::answerWindow(QStringLiteral("The sync folder is missing"), {QStringLiteral("alt+c")}));
    QVERIFY(E2ERow::typeIntoWindow(QStringLiteral("Choose the sync folder"), world->sync()));
    QVERIFY(E2ERow::answerWindow(QStringLiteral("Choose the sync folder"), {QStringLiteral("Return")}));
    QVERIFY2(world->waitForOutput("sync started", 60000), qPrintable(QString::fromUtf8(world->output().right(3000))));
    QVERIFY(settled(120000));
    QCOMPARE(world->remoteSyncTree(), before);
    endRow();
    QCOMPARE(E2EWorld::read(world->sync("gone/deeper/b.txt")), QByteArray("bravo\n"));
    QDir(away).removeRecursively();
  }

  // Files of the account named with a backslash or a double quote, made while the client was
  // off, arrive at its start.
  void backslashAndQuoteNamesWhileStopped() {
    QVERIFY(stopClient());
    QVERIFY(world->putRemoteQuietly(QStringLiteral("offline-names/r\\slash.txt"), "backslash\n"));
    QVERIFY(world->putRemoteQuietly(QStringLiteral("offline-names/r\"quote.txt"), "quote\n"));
    QVERIFY(world->putRemoteQuietly(QStringLiteral("offline-names/in\\folder/inside.txt"), "inside\n"));
    world->noteVersions();
    QVERIFY(startClient());
    endRow();
    QCOMPARE(localUnder("offline-names/").size(), 3);
  }

  // Names that are not UTF-8, as files copied from an old disk or archive can have: the account
  // cannot hold them, so they are neither sent nor deleted, and the problem list names them. The
  // rest of the folder syncs both ways as before (the check does not stop at them). A delete of
  // the folder in the account leaves them here, and a file renamed to a UTF-8 name goes up.
  void namesNotUtf8WhileStopped() {
    QVERIFY(stopClient());
    const QByteArray latin = QFile::encodeName(world->sync(QStringLiteral("latin")));
    QVERIFY(::mkdir(latin.constData(), 0755) == 0);
    QVERIFY(::mkdir((latin + "/dir\xe9").constData(), 0755) == 0);
    QVERIFY(MolvoTest::writeFileAt(latin + "/caf\xe9.txt", "latin one\n"));
    QVERIFY(MolvoTest::writeFileAt(latin + "/dir\xe9/inside.txt", "inside a latin one folder\n"));
    QVERIFY(E2EWorld::write(world->sync(QStringLiteral("latin/ok.txt")), "fine here\n"));
    QVERIFY(world->putRemoteQuietly(QStringLiteral("latin/from-account.txt"), "from the account\n"));
    world->noteVersions();
    QVERIFY(startClient());
    QVERIFY(world->waitForProblem(QStringLiteral("The name is not valid UTF-8")));
    endRow();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(remoteUnder(QStringLiteral("latin/")),
             QStringList({QStringLiteral("latin/from-account.txt"), QStringLiteral("latin/ok.txt")}));

    QVERIFY(world->deleteRemote(QStringLiteral("latin")));
    QVERIFY(E2EWorld::waitFor([&] { return !QFile::exists(world->sync(QStringLiteral("latin/ok.txt"))); }, 30000));
    QVERIFY(settled());
    QCOMPARE(MolvoTest::readFileAt(latin + "/caf\xe9.txt"), QByteArray("latin one\n"));
    QCOMPARE(MolvoTest::readFileAt(latin + "/dir\xe9/inside.txt"), QByteArray("inside a latin one folder\n"));

    QVERIFY(::rename((latin + "/caf\xe9.txt").constData(), QFile::encodeName(world->sync(QStringLiteral("latin/café.txt"))).constData()) == 0);
    QVERIFY(::rename((latin + "/dir\xe9").constData(), (latin + "/dir-renamed").constData()) == 0);
    QVERIFY(E2EWorld::waitFor([&] { return remoteUnder(QStringLiteral("latin/")).size() == 2; }, 30000));
    QVERIFY(settled());
    QCOMPARE(remoteUnder(QStringLiteral("latin/")),
             QStringList({QStringLiteral("latin/café.txt"), QStringLiteral("latin/dir-renamed/inside.txt")}));
    QVERIFY(world->output().contains("Problem list withdrawn: The name is not valid UTF-8"));
    // The renamed folder is watched like any other.
    QVERIFY(E2EWorld::write(world->sync(QStringLiteral("latin/dir-renamed/later.txt")), "written after the rename\n"));
    QVERIFY(E2EWorld::waitFor([&] { return remoteUnder(QStringLiteral("latin/")).size() == 3; }, 30000));
  }
};

MOLVO_TEST_MAIN(TestE2EOffline)
#include "tst_e2eoffline.moc"
