// The real client, end to end: the MolvoWorld program on the emulator over HTTPS, with a sync
// folder and a backup folder. Each row changes one or both sides while the client runs (or
// kills it), then ends with the sync folder equal to the account (names, sizes, MD5), the backup
// folder in the account, every written version still somewhere (on disk, as a revision, in a
// Trash), nothing outside the roots changed, and a restart of the client changing nothing. Each
// row must get there live: the rows whose changes are made while the client is stopped are in a
// profile of their own (tst_e2eoffline), so that no restart here repairs what a row left undone.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "e2erow.h"
#include "e2eworld.h"
#include "emulator/filetransfers.h"
#include "emulator/listingfaults.h"
#include "emulator/push.h"
#include "emulator/uploadservice.h"
#include "testenv.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

using MolvoTest::E2EWorld;

namespace {
constexpr qint64 kListingMemoryMiB = 48;
}  // namespace

class TestE2EScenarios : public QObject {
  Q_OBJECT

  std::unique_ptr<E2EWorld> world;

  bool stopClient() { return E2ERow::stop(*world); }
  bool startClient(bool waitForSync = true) { return E2ERow::start(*world, waitForSync); }
  bool settled(int timeoutMs = 60000) { return E2ERow::settled(*world, timeoutMs); }
  static void setTime(const QString& path, qint64 seconds) { E2ERow::setTime(path, seconds); }
  static QByteArray bytes(qint64 size, char seed) { return E2ERow::bytes(size, seed); }
  QStringList conflictCopies(const QString& folder) const {
    return QDir(world->sync(folder)).entryList({QStringLiteral("*(Conflicted*")}, QDir::Files);
  }
  // The end of every row: both sides agree, nothing is lost or changed outside, and a restart
  // changes nothing.
  void endRow() { E2ERow::end(*world); }
  // The emulator behaves again however the row ends.
  struct FaultsCleared {
    E2EWorld* world;
    ~FaultsCleared() { world->emulator().call([](emu::Emulator& e) { e.clearFaults(); }); }
  };
  // Upload allocations asked of the service since its requests were last cleared.
  int allocations() {
    return world->emulator().call([](emu::Emulator& e) {
      int n = 0;
      for (const emu::Request& r : e.requests()) n += r.path.endsWith(QLatin1String("/files/v1/allocate"));
      return n;
    });
  }
  // The next upload's allocation is answered `ms` late; the requests so far are forgotten.
  void slowNextAllocation(int ms) {
    world->emulator().call([ms](emu::Emulator& e) {
      e.clearRequests();
      emu::FaultRule slow;
      slow.role = emu::Role::Api;
      slow.method = "POST";
      slow.path = QStringLiteral("/files/v1/allocate");
      slow.times = 1;
      slow.fault = emu::Fault::slow(ms);
      e.addFault(slow);
    });
  }

 private slots:
  void initTestCase() {
    // What one listing may hold, lowered for this run (far above the table's folders), unless
    // the run says otherwise (0: the client's own bound, for a measure of it).
    if (!qEnvironmentVariableIsSet("MOLVO_LISTING_MAX_MEMORY"))
      qputenv("MOLVO_LISTING_MAX_MEMORY", QByteArray::number(kListingMemoryMiB << 20));
    world = std::make_unique<E2EWorld>(QStringLiteral(MOLVO_WORLD_PROGRAM));
    QString why;
    QVERIFY2(world->start(&why, {{"report.txt", "the backup folder's report\n"}, {"sub/notes.txt", "notes\n"}}),
             qPrintable(why));
    QVERIFY(startClient());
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

  void remoteChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("remote new") << "new";
    QTest::newRow("remote new, a name with no room for the download suffix") << "long new";
    QTest::newRow("remote edit") << "edit";
    QTest::newRow("remote delete") << "delete";
    QTest::newRow("remote rename") << "rename";
    QTest::newRow("remote move of a folder") << "move folder";
    QTest::newRow("remote rename to a name with a backslash and a quote") << "rename odd";
    QTest::newRow("remote new, in a folder named with a quote") << "new odd";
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
    if (change == "rename odd") QVERIFY(world->moveRemote(dir + "a.txt", dir + "re\\na\"med.txt"));
    if (change == "new odd") QVERIFY(world->putRemote(dir + "q\"uote/n.txt", "new in an odd folder\n"));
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
    // Names the sync folder's rules fix arrive under their fixed names.
    if (change == "rename odd") QCOMPARE(E2EWorld::read(world->sync(dir + "re_na_med.txt")), QByteArray("alpha\n"));
    if (change == "new odd") QCOMPARE(E2EWorld::read(world->sync(dir + "q_uote/n.txt")), QByteArray("new in an odd folder\n"));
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

  // A type changed while the client runs: the user's new item reaches the account and the old
  // one goes to the account's Trash; nothing of the user's goes to the local Trash, no old item
  // comes back, and no conflict copy is made.
  void typeChange_data() {
    QTest::addColumn<bool>("folderBecomesFile");
    QTest::newRow("a folder replaced by a file") << true;
    QTest::newRow("a file replaced by a folder") << false;
  }
  void typeChange() {
    QFETCH(bool, folderBecomesFile);
    const QString rel = QStringLiteral("live-type-%1/tf").arg(folderBecomesFile);
    E2ERow::changeType(*world, rel, folderBecomesFile);
    if (QTest::currentTestFailed()) return;
    endRow();
    if (QTest::currentTestFailed()) return;
    E2ERow::typeChanged(*world, rel, folderBecomesFile);
  }

  // One item changed on both sides at once: the change made here and the one made in the
  // account both arrive, live, without a restart and without a conflict copy: the edit at the
  // item's new place, on both sides.


  // A change made just before its folder is renamed: the watcher reports the change for a path
  // that is gone by the time it is taken in, and the rename after it. The change follows the
  // folder: it reaches the account under the new name, as the folder does.
  void changedJustBeforeItsFolderMoved_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a new file, then its folder renamed") << "new file";
    QTest::newRow("a new folder with a file, then the folder above renamed") << "new folder";
    QTest::newRow("an edit, then its folder renamed") << "edit";
    QTest::newRow("an edit, then the file renamed") << "edit, file renamed";
  }
  void changedJustBeforeItsFolderMoved() {
    QFETCH(QString, change);
    static int round = 0;
    const QString dir = QStringLiteral("renamed-after-%1/").arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "F/old.txt"), "old\n"));
    QVERIFY(settled());
    world->noteVersions();
    const QByteArray written = "written just before its folder was renamed\n";
    const QString rel = change == "new file" ? "new.txt" : change == "new folder" ? "N/new.txt" : "old.txt";
    QVERIFY(E2EWorld::write(world->sync(dir + "F/" + rel), written));
    world->noteVersions();
    const bool fileRenamed = change.endsWith(QLatin1String("file renamed"));
    const QString from = fileRenamed ? dir + "F/old.txt" : dir + "F";
    const QString to = fileRenamed ? dir + "F/renamed.txt" : dir + "G";
    QVERIFY(::rename(QFile::encodeName(world->sync(from)).constData(), QFile::encodeName(world->sync(to)).constData()) == 0);
    QVERIFY(settled());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    const QString now = fileRenamed ? dir + "F/renamed.txt" : dir + "G/" + rel;
    QCOMPARE(remote.value(now).md5, QString::fromLatin1(QCryptographicHash::hash(written, QCryptographicHash::Md5).toHex()));
    QVERIFY(!remote.contains(dir + "F/old.txt"));
    endRow();
  }

  // A change made inside a folder just renamed, at once: the watcher reports it while the
  // engine still carries the rename to the account. The change is the user's, not part of the
  // rename: it reaches the account in the renamed folder.
  void changedJustAfterItsFolderMoved_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a new folder") << "new folder";
    QTest::newRow("a new file") << "new file";
    QTest::newRow("an edit") << "edit";
    QTest::newRow("a new file at the folder's old name") << "old name";
  }
  void changedJustAfterItsFolderMoved() {
    QFETCH(QString, change);
    static int round = 0;
    const QString dir = QStringLiteral("changed-after-%1/").arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "F/old.txt"), "old\n"));
    QVERIFY(settled());
    world->noteVersions();
    const QByteArray written = "written just after its folder was renamed\n";
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + "F")).constData(), QFile::encodeName(world->sync(dir + "G")).constData()) == 0);
    if (change == "new folder") QVERIFY(QDir().mkdir(world->sync(dir + "G/N")));
    if (change == "new file") QVERIFY(E2EWorld::write(world->sync(dir + "G/new.txt"), written));
    if (change == "edit") QVERIFY(E2EWorld::write(world->sync(dir + "G/old.txt"), written));
    if (change == "old name") QVERIFY(E2EWorld::write(world->sync(dir + "F/new.txt"), written));
    world->noteVersions();
    QVERIFY(settled());
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(written, QCryptographicHash::Md5).toHex());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    if (change == "new folder")
      QVERIFY(world->emulator().call([&](emu::Emulator& e) {
        const emu::Folder* f = e.account().folder(E2EWorld::accountSync(dir + "G/N"));
        return f && !f->deleted;
      }));
    if (change == "new file") QCOMPARE(remote.value(dir + "G/new.txt").md5, md5);
    if (change == "edit") QCOMPARE(remote.value(dir + "G/old.txt").md5, md5);
    if (change == "old name") QCOMPARE(remote.value(dir + "F/new.txt").md5, md5);
    QVERIFY(remote.contains(dir + "G/old.txt"));
    QVERIFY(!remote.contains(dir + "F/old.txt"));
    endRow();
  }

  // A folder renamed here, a new one made under its old name, and the folder above both moved
  // in the account a moment later: the new folder's file, taken in after the account's move is
  // carried out here, goes up where the new folder now is, not into the renamed one.
  void newFolderUnderARenamedOnesNameAsTheAccountMovesAbove() {
    QVERIFY(E2EWorld::write(world->sync("under-rename/p/a/x.txt"), "in the folder renamed\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(::rename(QFile::encodeName(world->sync("under-rename/p/a")).constData(),
                     QFile::encodeName(world->sync("under-rename/p/a-r0")).constData()) == 0);
    const QByteArray made = "in the new folder of the old name\n";
    QVERIFY(E2EWorld::write(world->sync("under-rename/p/a/x.txt"), made));
    world->noteVersions();
    // Once the rename is in the account, while the new folder is still held back as a fresh change.
    QVERIFY(E2EWorld::waitFor([&] { return world->remoteSyncTree().contains("under-rename/p/a-r0/x.txt"); }, 30000));
    QVERIFY(world->moveRemote("under-rename/p", "under-rename/p-m0"));
    QVERIFY(settled());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QCOMPARE(remote.value("under-rename/p-m0/a/x.txt").md5,
             QString::fromLatin1(QCryptographicHash::hash(made, QCryptographicHash::Md5).toHex()));
    QVERIFY(remote.contains("under-rename/p-m0/a-r0/x.txt"));
    endRow();
  }

  // A file moved into a new folder, and the folder deleted a moment later, before the watcher
  // has handed over the folder's own arrival: the delete reaches the account too. The folder's
  // name was deleted before, so that the account takes the move and makes the folder again.
  void fileMovedIntoANewFolderThenTheFolderDeleted() {
    QVERIFY(E2EWorld::write(world->sync("moved-in/a/y.txt"), "moved into a new folder\n"));
    QVERIFY(E2EWorld::write(world->sync("moved-in/a/c/old.txt"), "deleted before\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(QDir(world->sync("moved-in/a/c")).removeRecursively());
    QVERIFY(settled());
    QVERIFY(QDir().mkpath(world->sync("moved-in/a/c")));
    QTest::qWait(50);  // the watcher looks into the new folder, and sees the move as a move
    QVERIFY(::rename(QFile::encodeName(world->sync("moved-in/a/y.txt")).constData(),
                     QFile::encodeName(world->sync("moved-in/a/c/x.txt")).constData()) == 0);
    QVERIFY(E2EWorld::waitFor([&] { return world->remoteSyncTree().contains("moved-in/a/c/x.txt"); }, 30000));
    QVERIFY(QDir(world->sync("moved-in/a/c")).removeRecursively());
    QVERIFY(settled());
    QVERIFY(!world->remoteSyncTree().contains("moved-in/a/c/x.txt"));
    QVERIFY(!QFileInfo::exists(world->sync("moved-in/a/c")));
    endRow();
  }

  // A folder renamed here as the account deletes a file in it: the account's delete comes for
  // the old path before the watcher reports the rename. It follows the file to the renamed
  // folder, unless the file was edited here: then the edit is kept, and goes up again.
  void folderRenamedHereAsTheAccountDeletesAFileInIt_data() {
    QTest::addColumn<bool>("edited");
    QTest::newRow("as synced") << false;
    QTest::newRow("edited here") << true;
  }
  void folderRenamedHereAsTheAccountDeletesAFileInIt() {
    QFETCH(bool, edited);
    static int round = 0;
    const QString dir = QStringLiteral("renamed-as-deleted-%1/").arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "f/y.txt"), "deleted in the account\n"));
    QVERIFY(E2EWorld::write(world->sync(dir + "f/kept.txt"), "stays\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + "f")).constData(), QFile::encodeName(world->sync(dir + "g")).constData()) == 0);
    const QByteArray edit = "edited here as it was deleted there, a little longer\n";
    if (edited) QVERIFY(E2EWorld::write(world->sync(dir + "g/y.txt"), edit));
    world->noteVersions();
    QVERIFY(world->deleteRemote(dir + "f/y.txt"));
    QVERIFY(settled());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QVERIFY(remote.contains(dir + "g/kept.txt"));
    if (edited)
      QCOMPARE(remote.value(dir + "g/y.txt").md5, QString::fromLatin1(QCryptographicHash::hash(edit, QCryptographicHash::Md5).toHex()));
    else
      QVERIFY(!remote.contains(dir + "g/y.txt") && !QFileInfo::exists(world->sync(dir + "g/y.txt")));
    endRow();
  }

  // A folder renamed here as another computer deletes a folder inside it: the delete comes for
  // the old path before the watcher reports the rename. It follows the folder to its new
  // place, as a file's delete does; a file changed here since is kept, and goes up again.
  void folderRenamedHereAsAFolderInItIsDeleted_data() {
    QTest::addColumn<bool>("edited");
    QTest::newRow("as synced") << false;
    QTest::newRow("a file in it edited here") << true;
  }
  void folderRenamedHereAsAFolderInItIsDeleted() {
    QFETCH(bool, edited);
    static int round = 0;
    const QString dir = QStringLiteral("renamed-as-folder-deleted-%1/").arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "P/E/b.txt"), "in the folder deleted elsewhere\n"));
    QVERIFY(E2EWorld::write(world->sync(dir + "P/E/F/c.txt"), "deeper in it\n"));
    QVERIFY(E2EWorld::write(world->sync(dir + "P/kept.txt"), "stays\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + "P")).constData(), QFile::encodeName(world->sync(dir + "Q")).constData()) == 0);
    const QByteArray edit = "edited here as its folder was deleted elsewhere, a little longer\n";
    if (edited) QVERIFY(E2EWorld::write(world->sync(dir + "Q/E/b.txt"), edit));
    world->noteVersions();
    const QString gone = E2EWorld::accountSync(dir + "P/E");
    QVERIFY(world->emulator().call([&](emu::Emulator& e) {
      if (!e.account().remove(gone)) return false;
      emu::announceChange(e, QStringLiteral("DELETE_DIR"), gone, QStringLiteral("otherbox"));
      return true;
    }));
    QVERIFY(settled());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QVERIFY(remote.contains(dir + "Q/kept.txt"));
    QVERIFY(!remote.contains(dir + "Q/E/F/c.txt") && !QFileInfo::exists(world->sync(dir + "Q/E/F")));
    if (edited)
      QCOMPARE(remote.value(dir + "Q/E/b.txt").md5, QString::fromLatin1(QCryptographicHash::hash(edit, QCryptographicHash::Md5).toHex()));
    else
      QVERIFY(!QFileInfo::exists(world->sync(dir + "Q/E")));
    endRow();
  }

  // An item moved out of a folder here as the account moves that folder: the account's move is
  // carried out here before the watcher tells of the user's, so the item's row is found where
  // the account's move took it, and the user's move goes to the account from there. The account
  // must not keep the item in the moved folder as well.
  void movedOutAsTheAccountMovesItsFolder_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("a file") << false;
    QTest::newRow("a folder") << true;
  }
  void movedOutAsTheAccountMovesItsFolder() {
    QFETCH(bool, folder);
    static int round = 0;
    const QString dir = QStringLiteral("out-as-moved-%1/").arg(++round);
    const QString item = folder ? QStringLiteral("sub") : QStringLiteral("x.txt");
    QVERIFY(E2EWorld::write(world->sync(dir + "b/" + (folder ? item + "/in.txt" : item)), "moved out here\n"));
    QVERIFY(E2EWorld::write(world->sync(dir + "b/kept.txt"), "stays in the folder\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + "b/" + item)).constData(),
                     QFile::encodeName(world->sync(dir + "out-" + item)).constData()) == 0);
    QVERIFY(world->moveRemote(dir + "b", dir + "b-m0"));
    QVERIFY(settled());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    const QString moved = dir + "out-" + (folder ? item + "/in.txt" : item);
    QVERIFY2(remote.contains(moved), qPrintable(moved));
    QVERIFY(remote.contains(dir + "b-m0/kept.txt"));
    const QString stale = dir + "b-m0/" + (folder ? item + "/in.txt" : item);
    QVERIFY2(!remote.contains(stale), qPrintable(stale));
    endRow();
  }

  // A new file taken in, and its folder's folder renamed while its upload is on its way: the
  // upload finds the file gone, and the rename, told a moment later, brings it back where it
  // is now. It must not stay only here.
  void newFileLeftItsUploadWithItsFolder() {
    const QString dir = QStringLiteral("upload-as-renamed/");
    QVERIFY(E2EWorld::write(world->sync(dir + "a/kept.txt"), "synced\n"));
    QVERIFY(settled());
    const FaultsCleared behave{world.get()};
    slowNextAllocation(1500);
    QVERIFY(E2EWorld::write(world->sync(dir + "a/c/new.txt"), "new, on its way up as its folder moves\n"));
    QVERIFY(E2EWorld::waitFor([&] { return allocations() > 0; }, 30000));
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + "a")).constData(), QFile::encodeName(world->sync(dir + "b")).constData()) == 0);
    world->noteVersions();
    QVERIFY(settled());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QVERIFY(remote.contains(dir + "b/c/new.txt"));
    QVERIFY(remote.contains(dir + "b/kept.txt"));
    endRow();
  }

  // The account puts a file into a folder new here; the client makes the folder and brings the
  // file down, and the user deletes the file a moment later, while the watcher still waits to
  // list the new folder (and then renames that folder): the delete reaches the account.
  void fileOfTheAccountDeletedHereBeforeItsNewFolderIsListed_data() {
    QTest::addColumn<bool>("renamed");
    QTest::newRow("deleted") << false;
    QTest::newRow("deleted, then its new folder renamed") << true;
  }
  void fileOfTheAccountDeletedHereBeforeItsNewFolderIsListed() {
    QFETCH(bool, renamed);
    static int round = 0;
    const QString dir = QStringLiteral("deleted-as-listed-%1/").arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "kept.txt"), "stays\n"));
    QVERIFY(settled());
    QVERIFY(world->putRemote(dir + "a/c/y.txt", "new in the account, deleted here\n"));
    world->noteVersions();
    QVERIFY(E2EWorld::waitFor([&] { return QFileInfo::exists(world->sync(dir + "a/c/y.txt")); }, 30000));
    QVERIFY(QFile::remove(world->sync(dir + "a/c/y.txt")));
    if (renamed)
      QVERIFY(::rename(QFile::encodeName(world->sync(dir + "a")).constData(), QFile::encodeName(world->sync(dir + "a-r0")).constData()) == 0);
    QVERIFY(settled());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QVERIFY(!remote.contains(dir + "a/c/y.txt") && !remote.contains(dir + "a-r0/c/y.txt"));
    QVERIFY(remote.contains(dir + "kept.txt"));
    endRow();
  }

  // The account puts a file into a folder new here; the client makes the folder and brings the
  // file down, and the user moves the file, or the folder it came in, a moment later, while the
  // watcher still waits to list the new folder: the move reaches the account as a move, the file
  // is once on each side, and nothing comes again at the old name.
  void movedHereBeforeItsNewFolderIsListed_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("its folder renamed") << "a/b/c" << "a/b/c-r0";
    QTest::newRow("its folder moved out") << "a/b/c" << "c-r0";
    QTest::newRow("the file renamed") << "a/b/c/y.txt" << "a/b/c/y-r0.txt";
    QTest::newRow("the file moved out") << "a/b/c/y.txt" << "y-r0.txt";
  }
  void movedHereBeforeItsNewFolderIsListed() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    static int round = 0;
    const QString dir = QStringLiteral("moved-as-listed-%1/").arg(++round);
    QVERIFY(E2EWorld::write(world->sync(dir + "kept.txt"), "stays\n"));
    QVERIFY(settled());
    const QByteArray content = "new in the account, moved here\n";
    QVERIFY(world->putRemote(dir + "a/b/c/y.txt", content));
    world->noteVersions();
    QVERIFY(E2EWorld::waitFor([&] { return QFileInfo::exists(world->sync(dir + "a/b/c/y.txt")); }, 30000));
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + from)).constData(), QFile::encodeName(world->sync(dir + to)).constData()) == 0);
    QVERIFY(settled());
    const QString moved = dir + (from.endsWith(QLatin1String(".txt")) ? to : to + "/y.txt");
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QCOMPARE(remote.value(moved).md5, md5);
    QStringList copies;
    for (auto it = remote.cbegin(); it != remote.cend(); ++it)
      if (it.key().startsWith(dir) && it.value().md5 == md5) copies << it.key();
    QCOMPARE(copies, QStringList{moved});
    QVERIFY(!QFileInfo::exists(world->sync(dir + "a/b/c/y.txt")));
    QVERIFY(remote.contains(dir + "kept.txt"));
    endRow();
  }

  // A folder renamed here as the account adds a file in a new folder inside it: the download
  // comes for the old path before the watcher reports the rename. The old folder is not made
  // again: the file ends in the renamed folder, once, on both sides.
  void folderRenamedHereAsTheAccountAddsANewFolderInIt() {
    const QString dir = QStringLiteral("renamed-as-added/");
    QVERIFY(E2EWorld::write(world->sync(dir + "a/x.txt"), "synced\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + "a")).constData(), QFile::encodeName(world->sync(dir + "a-r0")).constData()) == 0);
    const QByteArray added = "added in the account as the folder was renamed here\n";
    QVERIFY(world->putRemote(dir + "a/c/y.txt", added));
    world->noteVersions();
    QVERIFY(settled(90000));
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QCOMPARE(remote.value(dir + "a-r0/c/y.txt").md5, QString::fromLatin1(QCryptographicHash::hash(added, QCryptographicHash::Md5).toHex()));
    QVERIFY(remote.contains(dir + "a-r0/x.txt"));
    QVERIFY(!remote.contains(dir + "a/c/y.txt"));
    QVERIFY(!QFileInfo::exists(world->sync(dir + "a")));
    endRow();
  }

  // The same with an empty folder: it ends in the renamed folder, and the old one is not made
  // again.
  void folderRenamedHereAsTheAccountAddsAnEmptyFolderInIt() {
    const QString dir = QStringLiteral("renamed-as-added-empty/");
    QVERIFY(E2EWorld::write(world->sync(dir + "a/x.txt"), "synced\n"));
    QVERIFY(settled());
    world->noteVersions();
    QVERIFY(::rename(QFile::encodeName(world->sync(dir + "a")).constData(), QFile::encodeName(world->sync(dir + "a-r0")).constData()) == 0);
    QVERIFY(world->makeRemoteFolder(dir + "a/e"));
    QVERIFY(settled(90000));
    QVERIFY(QFileInfo(world->sync(dir + "a-r0/e")).isDir());
    QVERIFY(!QFileInfo::exists(world->sync(dir + "a")));
    QVERIFY(world->remoteSyncTree().contains(dir + "a-r0/x.txt"));
    const auto inAccount = [&](const QString& rel) {
      return world->emulator().call([&](emu::Emulator& e) {
        const emu::Folder* f = e.account().folder(E2EWorld::accountSync(rel));
        return f && !f->deleted;
      });
    };
    QVERIFY(inAccount(dir + "a-r0/e"));
    QVERIFY(!inAccount(dir + "a"));
    endRow();
  }

  // A folder deleted here while the account holds a newer file in it: only its synced files go
  // from the account, and the newer one comes down. Another computer then deletes the folder:
  // that delete is carried out here too, not taken for the echo of a delete never sent.
  void folderDeletedHereThenElsewhere() {
    QVERIFY(E2EWorld::write(world->sync("gone-twice/a.txt"), "synced\n"));
    QVERIFY(settled());
    QVERIFY(world->putRemoteQuietly("gone-twice/b.txt", "newer, in the account only\n"));
    world->noteVersions();
    QVERIFY(QDir(world->sync("gone-twice")).removeRecursively());
    QVERIFY(E2EWorld::waitFor([&] { return QFileInfo::exists(world->sync("gone-twice/b.txt")); }, 60000));
    QVERIFY(!world->remoteSyncTree().contains("gone-twice/a.txt"));
    QVERIFY(world->deleteRemote("gone-twice"));
    QVERIFY(settled());
    QVERIFY(!QFileInfo::exists(world->sync("gone-twice")));
    endRow();
  }

  // A new file on its way up as the account moves its folder: its upload is stopped, the client
  // moves the folder here and sends the file from there. The user then writes a file at the old
  // place again, in a folder made anew: it goes up there and stays in the account, and a delete
  // of it by another computer is carried out here.
  void fileWrittenAgainWhereTheAccountMovedItsFolderFrom() {
    const QString dir = QStringLiteral("written-at-old-place/");
    QVERIFY(E2EWorld::write(world->sync(dir + "a/kept.txt"), "synced\n"));
    QVERIFY(settled());
    world->noteVersions();
    const FaultsCleared behave{world.get()};
    slowNextAllocation(2000);
    const QByteArray first = "new, on its way up as its folder is moved in the account\n";
    QVERIFY(E2EWorld::write(world->sync(dir + "a/z.bin"), first));
    QVERIFY(E2EWorld::waitFor([&] { return allocations() > 0; }, 30000));
    QVERIFY(world->moveRemote(dir + "a", dir + "a-m2"));
    QVERIFY(E2EWorld::waitFor([&] { return QFileInfo::exists(world->sync(dir + "a-m2/kept.txt")); }, 30000));
    const QByteArray second = "written again where the folder was\n";
    QVERIFY(E2EWorld::write(world->sync(dir + "a/z.bin"), second));
    world->noteVersions();
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(second, QCryptographicHash::Md5).toHex());
    QVERIFY(E2EWorld::waitFor([&] { return world->remoteSyncTree().value(dir + "a/z.bin").md5 == md5; }, 30000));
    QTest::qWait(1500);  // what the client does on the upload's announcement is done by now
    QCOMPARE(world->remoteSyncTree().value(dir + "a/z.bin").md5, md5);
    QVERIFY(world->deleteRemote(dir + "a/z.bin"));
    QVERIFY(settled());
    QVERIFY(!QFileInfo::exists(world->sync(dir + "a/z.bin")));
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QVERIFY(!remote.contains(dir + "a/z.bin"));
    QCOMPARE(remote.value(dir + "a-m2/z.bin").md5,
             QString::fromLatin1(QCryptographicHash::hash(first, QCryptographicHash::Md5).toHex()));
    endRow();
  }

  // An edit whose upload fails once (the service refuses it), and another computer's edit of the
  // same file stored before the upload is tried again: the two are in conflict. The other
  // computer's comes down, and the edit made here is kept beside it, on both sides; neither is
  // left only among the account's older revisions.
  void editWhoseUploadFailedAsAnotherComputerEdits() {
    const QString dir = QStringLiteral("failed-edit/");
    QVERIFY(E2EWorld::write(world->sync(dir + "f.txt"), "synced\n"));
    QVERIFY(settled());
    world->noteVersions();
    const FaultsCleared behave{world.get()};
    world->emulator().call([](emu::Emulator& e) {
      e.clearRequests();
      e.failOn(emu::Role::Api, "POST", QStringLiteral("/files/v1/allocate"), emu::Fault::withStatus(500), 1, 1);
    });
    const QByteArray mine = "edited here, its upload refused once\n";
    QVERIFY(E2EWorld::write(world->sync(dir + "f.txt"), mine));
    QVERIFY(E2EWorld::waitFor([&] { return allocations() > 0; }, 30000));
    QVERIFY(world->waitForProblem(dir + "f.txt", 30000));
    const QByteArray theirs = "edited on another computer meanwhile\n";
    QVERIFY(world->putRemote(dir + "f.txt", theirs));
    world->noteVersions();
    QVERIFY(settled(90000));
    const auto md5 = [](const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex()); };
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QCOMPARE(remote.value(dir + "f.txt").md5, md5(theirs));
    const QStringList copies = conflictCopies(dir);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(remote.value(dir + copies.first()).md5, md5(mine));
    endRow();
  }

  void racesWithTheAccount_data() {
    QTest::addColumn<QString>("race");
    QTest::newRow("edited here while renamed in the account") << "edit-rename";
    QTest::newRow("renamed here while edited in the account") << "rename-edit";
    QTest::newRow("edited in the account, then its folder moved there") << "edit-foldermove";
    QTest::newRow("edited here while its folder is moved in the account") << "edit-under-foldermove";
    QTest::newRow("its folder renamed here while edited in the account") << "foldermove-under-edit";
  }
  void racesWithTheAccount() {
    QFETCH(QString, race);
    static int round = 0;
    const QString dir = QStringLiteral("race-%1-%2/").arg(race).arg(++round);
    const bool inFolder = race.contains(QLatin1String("folder"));
    const QString from = inFolder ? dir + "f/x.txt" : dir + "a.txt";
    const QString to = inFolder ? dir + "g/x.txt" : dir + "b.txt";
    QVERIFY(E2EWorld::write(world->sync(from), "version one\n"));
    QVERIFY(settled());
    world->noteVersions();
    const QByteArray edit = race.startsWith(QLatin1String("edit")) && race != "edit-foldermove"
                                ? QByteArray("version two, edited here\n")
                                : QByteArray("version two, edited in the account\n");
    const auto renameHere = [&] {
      const QString a = inFolder ? world->sync(dir + "f") : world->sync(from);
      const QString b = inFolder ? world->sync(dir + "g") : world->sync(to);
      return ::rename(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()) == 0;
    };
    // Each pair is made at once, so that the second change reaches the client before the
    // watcher has handed it the first.
    if (race == "edit-rename") {
      QVERIFY(E2EWorld::write(world->sync(from), edit));
      QVERIFY(world->moveRemote(from, to));
    } else if (race == "rename-edit") {
      QVERIFY(renameHere());
      QVERIFY(world->putRemote(from, edit));
    } else if (race == "edit-foldermove") {
      QVERIFY(world->putRemote(from, edit));
      QVERIFY(world->moveRemote(dir + "f", dir + "g"));
    } else if (race == "edit-under-foldermove") {
      QVERIFY(E2EWorld::write(world->sync(from), edit));
      QVERIFY(world->moveRemote(dir + "f", dir + "g"));
    } else {
      QVERIFY(renameHere());
      QVERIFY(world->putRemote(from, edit));
    }
    world->noteVersions();
    QVERIFY(settled(90000));
    const E2EWorld::Tree local = world->localSyncTree();
    const E2EWorld::Tree remote = world->remoteSyncTree();
    QCOMPARE(E2EWorld::read(world->sync(to)), edit);
    QVERIFY2(!local.contains(from) && !remote.contains(from), qPrintable(from));
    QVERIFY(conflictCopies(QFileInfo(to).path()).isEmpty());
    if (inFolder) QVERIFY(!QFileInfo::exists(world->sync(dir + "f")));
    endRow();
  }

  // A listing that never ends, each of its entries well formed: cut off once it takes what one
  // listing may hold (lowered for this run), the client stays within that, changes nothing and
  // says so on the problem list; once the account answers soundly again it goes on by itself.
  void endlessListing() {
    QVERIFY(E2EWorld::write(world->sync("endless/kept.txt"), "kept\n"));
    QVERIFY(settled());
    QVERIFY(stopClient());
    const QString listed = QStringLiteral("/mfs") + world->remoteSync(QString()).chopped(1);
    world->emulator().call(
        [&](emu::Emulator& e) { e.failOn(emu::Role::FileSystem, "GET", listed, emu::listing::endless("liststream"), 1, -1); });
    world->quarantineNextLaunch(4);
    QVERIFY(startClient());
    const qint64 before = E2ERow::peakResidentKiB(world->pid());
    const bool told = world->waitForProblem(QStringLiteral("The list of your files is too large"), 180000);
    const qint64 after = E2ERow::peakResidentKiB(world->pid());
    world->emulator().call([](emu::Emulator& e) { e.clearFaults(); });
    QVERIFY2(told, qPrintable(QString::fromUtf8(world->output().right(3000))));
    qInfo("peak resident %lld KiB at the start, %lld KiB once the listing was cut off (bound %lld MiB)", before,
          after, kListingMemoryMiB);
    QVERIFY(before > 0 && after > 0);
    // The listing's bound, as much again for what the sanitizer adds to each allocation, and the
    // reply's window and read buffer: an answer taken in faster than it is read (1.1 GiB here
    // within seconds) or a bound far above this machine's means would pass it.
    QVERIFY(after - before < (3 * kListingMemoryMiB + 32) * 1024);
    QVERIFY(world->remoteSyncTree().contains("endless/kept.txt"));
    QVERIFY(QFile::exists(world->sync("endless/kept.txt")));
    // The next check after the failed one reads a sound listing.
    QVERIFY2(world->waitForOutput("UP TO DATE as per", 90000), qPrintable(QString::fromUtf8(world->output().right(3000))));
    endRow();
  }


  // A folder renamed here while files of the account are still coming down into it (each
  // download slowed): the rename reaches the account, every file ends in the renamed folder on
  // both sides, and the old folder is not made again beside it. The folder is new from the
  // account (its files come down in a check) or synced already (its new files are pushed).
  void folderRenamedWhileItsFilesComeDown_data() {
    QTest::addColumn<bool>("synced");
    QTest::newRow("a new folder of the account") << false;
    QTest::newRow("new files of a synced folder") << true;
  }
  void folderRenamedWhileItsFilesComeDown() {
    QFETCH(bool, synced);
    const QString coming = synced ? QStringLiteral("coming-synced") : QStringLiteral("coming");
    const QString renamedName = coming + QStringLiteral("-renamed");
    QStringList renamed;
    if (synced) {
      QVERIFY(E2EWorld::write(world->sync(coming + "/here.txt"), "here before\n"));
      QVERIFY(settled());
      renamed << renamedName + QStringLiteral("/here.txt");
    }
    QHash<QString, QByteArray> files;
    for (int i = 0; i < 60; ++i) {
      const QString rel = QStringLiteral("/%1f%2.txt").arg(i % 3 ? "sub/" : "").arg(i, 3, 10, QLatin1Char('0'));
      // Bytes of the row's own: content the client holds already would be copied here, not
      // fetched at the pace of the slowed downloads.
      files.insert(coming + rel, coming.toUtf8() + " file " + QByteArray::number(i) + '\n');
      renamed << renamedName + rel;
    }
    renamed.sort();
    const FaultsCleared behave{world.get()};
    world->emulator().call([](emu::Emulator& e) {
      emu::FaultRule slow;
      slow.role = emu::Role::Download;
      slow.fault = emu::Fault::slow(300);
      e.addFault(slow);
    });
    world->putRemoteMany(files);
    world->noteVersions();
    QVERIFY(E2EWorld::waitFor([&] { return QDir(world->sync(coming)).entryList(QDir::Files).size() >= 4; }, 60000));
    QVERIFY(::rename(QFile::encodeName(world->sync(coming)).constData(), QFile::encodeName(world->sync(renamedName)).constData()) == 0);
    QVERIFY(QDir(world->sync(renamedName)).entryList(QDir::Files).size() < 20);
    world->emulator().call([](emu::Emulator& e) { e.clearFaults(); });
    QVERIFY(settled(120000));
    const auto under = [](const E2EWorld::Tree& tree, const QString& folder) {
      QStringList out;
      for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        if (it.key().startsWith(folder)) out << it.key();
      out.sort();
      return out;
    };
    QCOMPARE(under(world->remoteSyncTree(), renamedName + "/"), renamed);
    QCOMPARE(under(world->localSyncTree(), renamedName + "/"), renamed);
    QVERIFY(under(world->remoteSyncTree(), coming + "/").isEmpty());
    QVERIFY(!QFileInfo::exists(world->sync(coming)));
    endRow();
    QVERIFY(!QFileInfo::exists(world->sync(coming)));
    QDirIterator left(world->sync(renamedName), {QStringLiteral("*.molvoclouddownload")}, QDir::Files | QDir::Hidden,
                      QDirIterator::Subdirectories);
    QVERIFY2(!left.hasNext(), qPrintable(left.hasNext() ? left.next() : QString()));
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
