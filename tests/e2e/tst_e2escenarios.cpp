// The real client, end to end: the MolvoWorld program on the emulator over HTTPS, with a sync
// folder and a backup folder. Each row changes one or both sides (or kills the client), then
// ends with the sync folder equal to the account (names, sizes, MD5), the backup folder in the
// account, every written version still somewhere (on disk, as a revision, in a Trash), nothing
// outside the roots changed, and a restart of the client changing nothing.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "e2eworld.h"
#include "emulator/filetransfers.h"
#include "emulator/uploadservice.h"
#include "testenv.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

using MolvoTest::E2EWorld;

class TestE2EScenarios : public QObject {
  Q_OBJECT

  std::unique_ptr<E2EWorld> world;

  bool stopClient() {
    QString why;
    const bool ok = world->quit(&why);
    if (!ok) qWarning("%s", qPrintable(why));
    return ok;
  }
  bool startClient() {
    QString why;
    const bool ok = world->launch(&why);
    if (!ok) qWarning("%s", qPrintable(why));
    return ok;
  }
  bool settled(int timeoutMs = 60000) {
    QString why;
    const bool ok = world->settle(&why, timeoutMs);
    if (!ok) qWarning("%s", qPrintable(why));
    return ok;
  }
  static void setTime(const QString& path, qint64 seconds) {
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime);
  }
  static QByteArray bytes(qint64 size, char seed) {
    QByteArray b(int(size), Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u + 1;
    for (int i = 0; i < b.size(); ++i) {
      x = x * 1103515245u + 12345u;
      b[i] = char(x >> 24);
    }
    return b;
  }
  QStringList conflictCopies(const QString& folder) const {
    return QDir(world->sync(folder)).entryList({QStringLiteral("*(Conflicted*")}, QDir::Files);
  }
  // The end of every row: both sides agree, nothing is lost or changed outside, and a restart
  // changes nothing.
  void endRow() {
    QVERIFY(settled());
    world->noteVersions();
    const QStringList wrong = world->problems();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    const QHash<QString, QString> before = world->state();
    QVERIFY(stopClient());
    QVERIFY(startClient());
    QVERIFY(settled());
    const QHash<QString, QString> after = world->state();
    if (after != before) {
      QStringList changed;
      for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value()) changed << it.key() + QStringLiteral(": ") + it.value();
      for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key())) changed << it.key() + QStringLiteral(": gone");
      QFAIL(qPrintable(QStringLiteral("the restart changed: ") + changed.join(QStringLiteral("; "))));
    }
  }

 private slots:
  void initTestCase() {
    world = std::make_unique<E2EWorld>(QStringLiteral(MOLVO_WORLD_PROGRAM));
    QString why;
    QVERIFY2(world->start(&why, {{"report.txt", "the backup folder's report\n"}, {"sub/notes.txt", "notes\n"}}),
             qPrintable(why));
  }
  void cleanupTestCase() {
    if (world && world->running()) world->kill9();
    world.reset();
  }
  void cleanup() {
    // A failed row may leave the client stopped or killed: the next row starts it again.
    if (QTest::currentTestFailed()) {
      const QByteArray out = world->output();
      const QString log = qEnvironmentVariable("MOLVO_CHILD_LOG");
      if (!log.isEmpty()) MolvoTest::writeFile(log, world->allRuns());
      if (world->running()) world->kill9();
    }
    if (!world->running()) startClient();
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

  void remoteChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("remote new") << "new";
    QTest::newRow("remote new, a name with no room for the download suffix") << "long new";
    QTest::newRow("remote edit") << "edit";
    QTest::newRow("remote delete") << "delete";
    QTest::newRow("remote rename") << "rename";
    QTest::newRow("remote move of a folder") << "move folder";
  }
  void remoteChanges() {
    QFETCH(QString, change);
    const QString dir = QStringLiteral("remote-") + QString(change).replace(' ', '-') + QLatin1Char('/');
    // What the change works on, synced first.
    QVERIFY(E2EWorld::write(world->sync(dir + "a.txt"), "alpha\n"));
    QVERIFY(E2EWorld::write(world->sync(dir + "f/b.txt"), "bravo\n"));
    QVERIFY(E2EWorld::write(world->sync(dir + "g/c.txt"), "charlie\n"));
    QVERIFY(settled());
    world->noteVersions();
    if (change == "new") QVERIFY(world->putRemote(dir + "n.txt", "new on the account\n"));
    const QString longName = dir + QString(240, QLatin1Char('n')) + QStringLiteral(".txt");
    if (change == "long new") QVERIFY(world->putRemote(longName, "new on the account, long name\n"));
    if (change == "edit") QVERIFY(world->putRemote(dir + "a.txt", "alpha, edited on the account\n"));
    if (change == "delete") QVERIFY(world->deleteRemote(dir + "a.txt"));
    if (change == "rename") QVERIFY(world->moveRemote(dir + "a.txt", dir + "renamed.txt"));
    if (change == "move folder") QVERIFY(world->moveRemote(dir + "f", dir + "g/f"));
    endRow();
    const E2EWorld::Tree local = world->localSyncTree();
    if (change == "new") QVERIFY(local.contains(dir + "n.txt"));
    if (change == "long new") {
      QCOMPARE(E2EWorld::read(world->sync(longName)), QByteArray("new on the account, long name\n"));
      QCOMPARE(QDir(world->sync(dir)).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
    if (change == "edit") QCOMPARE(E2EWorld::read(world->sync(dir + "a.txt")), QByteArray("alpha, edited on the account\n"));
    if (change == "delete") QVERIFY(!local.contains(dir + "a.txt"));
    if (change == "rename") QVERIFY(local.contains(dir + "renamed.txt") && !local.contains(dir + "a.txt"));
    if (change == "move folder") QVERIFY(local.contains(dir + "g/f/b.txt") && !local.contains(dir + "f/b.txt"));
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

  // `mv x.txt y.txt` onto a synced y.txt of the same size and time: the account's y.txt gets x's
  // content as a new revision, x.txt goes to the account's Trash.
  void localMoveOntoAnExistingName() {
    QVERIFY(E2EWorld::write(world->sync("replace/x.txt"), "xray\n"));
    QVERIFY(E2EWorld::write(world->sync("replace/y.txt"), "yank\n"));
    setTime(world->sync("replace/x.txt"), 1700000000);
    setTime(world->sync("replace/y.txt"), 1700000000);
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(::rename(QFile::encodeName(world->sync("replace/x.txt")), QFile::encodeName(world->sync("replace/y.txt"))) == 0);
    endRow();
    QCOMPARE(world->remoteSyncTree().value("replace/y.txt").md5,
             QString::fromLatin1(QCryptographicHash::hash("xray\n", QCryptographicHash::Md5).toHex()));
    QVERIFY(!world->remoteSyncTree().contains("replace/x.txt"));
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

  // Killed in the middle of a 50 MB transfer, the client is started again and finishes it.
  void killDuringALargeTransfer_data() {
    QTest::addColumn<bool>("download");
    QTest::newRow("kill -9 during a 50 MB download") << true;
    QTest::newRow("kill -9 during a 50 MB upload") << false;
  }
  void killDuringALargeTransfer() {
    QFETCH(bool, download);
    const QString rel = download ? QStringLiteral("large/down.bin") : QStringLiteral("large/up.bin");
    const QByteArray content = bytes(50 * 1024 * 1024, download ? 'd' : 'u');
    // The emulator behaves again however the row ends, so that a row that fails leaves no stalled
    // transfer behind for the rows after it.
    struct Behave {
      E2EWorld* world;
      void operator()() const {
        world->emulator().call([](emu::Emulator& e) {
          emu::transfers::clearMisbehaviour(e);
          e.state<emu::UploadService>().stallPath.clear();
        });
      }
      ~Behave() { (*this)(); }
    } behave{world.get()};
    if (download) {
      world->emulator().call([](emu::Emulator& e) { emu::transfers::stallDownloadAfter(e, 8 * 1024 * 1024, 1); });
      QVERIFY(world->putRemote(rel, content));
      // The download has begun (and stalls after its first 8 MB) before the kill.
      QVERIFY(E2EWorld::waitFor(
          [&] {
            return world->emulator().call([&](emu::Emulator& e) {
              for (const emu::Request& r : e.requests())
                if (r.role == emu::Role::Download && r.path.endsWith(rel)) return true;
              return false;
            });
          },
          180000));
      QTest::qWait(1500);
    } else {
      const QString path = E2EWorld::accountSync(rel);
      world->emulator().call([&](emu::Emulator& e) {
        e.state<emu::UploadService>().stallPath = path;
        e.state<emu::UploadService>().stallKeep = 8 * 1024 * 1024;
      });
      QVERIFY(E2EWorld::write(world->sync(rel), content));
      QVERIFY(E2EWorld::waitFor(
          [&] { return world->emulator().call([](emu::Emulator& e) { return e.state<emu::UploadService>().stalled; }) > 0; },
          180000));
    }
    world->kill9();
    behave();
    world->noteVersions();
    QVERIFY(startClient());
    QVERIFY(settled(180000));
    QCOMPARE(world->localSyncTree().value(rel).size, qint64(content.size()));
    endRow();
    QVERIFY(!QFile::exists(world->sync(rel) + QStringLiteral(".molvoclouddownload")));
  }

  // A thousand small files on one side reach the other.
  void aThousandSmallFiles_data() {
    QTest::addColumn<bool>("remotely");
    QTest::newRow("1,000 small files added remotely") << true;
    QTest::newRow("1,000 small files added locally") << false;
  }
  void aThousandSmallFiles() {
    QFETCH(bool, remotely);
    const QString dir = remotely ? QStringLiteral("many-remote/") : QStringLiteral("many-local/");
    QHash<QString, QByteArray> files;
    for (int i = 0; i < 1000; ++i)
      files.insert(dir + QStringLiteral("d%1/f%2.txt").arg(i / 100).arg(i, 4, 10, QLatin1Char('0')),
                   QByteArray("small file ") + QByteArray::number(i) + '\n');
    if (remotely) {
      world->putRemoteMany(files);
    } else {
      for (auto it = files.cbegin(); it != files.cend(); ++it) QVERIFY(E2EWorld::write(world->sync(it.key()), it.value()));
    }
    world->noteVersions();
    QVERIFY(settled(240000));
    endRow();
  }

  // The client ends in order: every thread it started is ended inside the watchdog.
  void cleanShutdown() {
    QVERIFY(settled());
    world->output();
    QVERIFY(stopClient());
    const QByteArray out = world->output();
    QVERIFY2(!out.contains("A thread is still running"), "a thread was left running");
    QVERIFY(!out.contains("Destroyed while thread is still running"));
    QVERIFY(!out.contains("Forced shutdown"));
  }
};

MOLVO_TEST_MAIN(TestE2EScenarios)
#include "tst_e2escenarios.moc"
