#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "emulator/transferlog.h"
#include "emulator/uploadservice.h"
#include "sync/transforms/index.h"
#include "sync/transforms/remotetransformer.h"
#include "sync/transforms/transformmodel.h"
#include "synce2e.h"
#include "testenv.h"
#include "machine.h"

using MolvoTest::SyncE2E;

// Two-way sync of a real sync folder with the emulator's account, changes on either side
// announced as they happen (the watcher locally, pushes remotely). Each scenario ends when
// the engine has settled, and the oracle must find nothing wrong.
class TestSyncE2E : public QObject {
  Q_OBJECT

  std::unique_ptr<SyncE2E> s;

 private slots:
  // The engine watches the sync folder.
  void initTestCase() { MOLVO_REQUIRE_FILE_EVENTS(); }
  void init() { MolvoTest::startHarness(s); }
  // Every scenario ends with the rows agreeing with the disk and the account.
  void cleanup() { MolvoTest::endHarness(s); }

  // New files on either side reach the other.
  void newFilesTravel() {
    QVERIFY(SyncE2E::write(s->local("mine/local.txt"), "made here"));
    s->putRemote("theirs/remote.txt", "made there");
    QVERIFY(s->settle());
    s->noteLatest();
    QCOMPARE(SyncE2E::read(s->local("theirs/remote.txt")), QByteArray("made there"));
    QVERIFY(s->remoteTree().contains("mine/local.txt"));
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // An edit not yet uploaded when a pushed download arrives stays, as a conflicted copy.
  void unsyncedEditMeetsAPushedDownload() {
    s->putRemote("doc.txt", "first");
    QVERIFY(s->settle());
    QVERIFY(SyncE2E::write(s->local("doc.txt"), "my unsynced edit"));
    s->putRemote("doc.txt", "their newer version");
    s->noteLatest();
    QVERIFY(s->settle());
    QCOMPARE(s->conflictedCopies().size(), 1);
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // A file edited while its bytes are on the way ends with its final bytes in the account.
  void editDuringUpload() {
    emu::UploadService& service = s->emulator().state<emu::UploadService>();
    service.holdData = true;
    QVERIFY(SyncE2E::write(s->local("busy.bin"), QByteArray(64 * 1024, 'a')));
    QVERIFY(emu::Emulator::waitFor([&] { return !service.heldAnswers.isEmpty(); }, 20000));
    QTest::qWait(1100);  // a new modification second, the same size
    QVERIFY(SyncE2E::write(s->local("busy.bin"), QByteArray(64 * 1024, 'b')));
    service.holdData = false;
    service.release();
    QVERIFY(emu::Emulator::waitFor(
        [&] { return s->remoteTree().value("busy.bin") == s->localTree().value("busy.bin"); }, 60000));
    QVERIFY(s->settle());
    s->noteLatest();
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // A local edit and a remote delete of the same file: the edit is uploaded, nothing is lost.
  void editMeetsARemoteDelete() {
    s->putRemote("kept.txt", "original");
    QVERIFY(s->settle());
    QTest::qWait(1100);
    QVERIFY(SyncE2E::write(s->local("kept.txt"), "edited locally"));
    s->deleteRemote("kept.txt");
    s->noteLatest();
    QVERIFY(s->settle());
    QCOMPARE(s->remoteTree().value("kept.txt"), s->localTree().value("kept.txt"));
    QCOMPARE(SyncE2E::read(s->local("kept.txt")), QByteArray("edited locally"));
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // A folder deleted here while another device adds a file to it: the file lands after the
  // folder was listed for the delete and before the delete is sent, which takes it unseen. The
  // file goes back to the account from here, and is in both places.
  void folderDeletedHereWhileAFileLandsInIt() {
    s->putRemote("gone/old.txt", "synced before");
    QVERIFY(s->settle());
    const QString listed = QStringLiteral("/mfs") + s->remote("gone");
    // The listing is made at once and answered late: the other device's file lands meanwhile.
    s->emulator().failOn(emu::Role::FileSystem, "GET", listed, emu::Fault::slow(1500));
    s->emulator().clearRequests();
    QVERIFY(QDir(s->local("gone")).removeRecursively());
    QVERIFY(emu::Emulator::waitFor([&] { return !s->emulator().requests(emu::Role::FileSystem, listed).isEmpty(); }, 20000));
    s->putRemote("gone/new.txt", "added on another computer");
    s->noteLatest();
    QVERIFY(s->settle());
    QCOMPARE(SyncE2E::read(s->local("gone/new.txt")), QByteArray("added on another computer"));
    QCOMPARE(s->remoteTree().value("gone/new.txt"), s->localTree().value("gone/new.txt"));
    QVERIFY(!s->remoteTree().contains("gone/old.txt"));
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // Different files edited on the two sides: no conflicted copy, both edits arrive.
  void editsOfDifferentFiles() {
    s->putRemote("a.txt", "a0");
    s->putRemote("b.txt", "b0");
    QVERIFY(s->settle());
    QTest::qWait(1100);
    QVERIFY(SyncE2E::write(s->local("a.txt"), "a edited here"));
    s->putRemote("b.txt", "b edited there");
    s->noteLatest();
    QVERIFY(s->settle());
    QVERIFY(s->conflictedCopies().isEmpty());
    QCOMPARE(SyncE2E::read(s->local("b.txt")), QByteArray("b edited there"));
    QCOMPARE(s->remoteTree().value("a.txt"), s->localTree().value("a.txt"));
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // A file whose content is already in the sync folder is copied, not fetched again.
  void twinIsCopied() {
    QVERIFY(SyncE2E::write(s->local("orig.bin"), QByteArray(100000, 't')));
    QVERIFY(s->settle());
    s->emulator().clearRequests();
    s->putRemote("copy/twin.bin", QByteArray(100000, 't'));
    QVERIFY(s->settle());
    QCOMPARE(SyncE2E::read(s->local("copy/twin.bin")), QByteArray(100000, 't'));
    QVERIFY(emu::transferlog::downloadedBytes(s->emulator()).isEmpty());
    s->noteLatest();
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // Files of the account whose names hold a backslash or a double quote, which the sync's name
  // rules do not take, are renamed in the account and arrive under those names, pushed or found
  // by the full check at start; the name-fix list shows each rename.
  void quoteAndBackslashNamesArrive_data() {
    QTest::addColumn<bool>("offline");
    QTest::newRow("pushed") << false;
    QTest::newRow("full check") << true;
  }
  void quoteAndBackslashNamesArrive() {
    QFETCH(bool, offline);
    const QList<QPair<QString, QString>> names{{"r\\slash.txt", "r_slash.txt"},
                                               {"r\"quote.txt", "r_quote.txt"},
                                               {"d\\ir/in\"side.txt", "d_ir/in_side.txt"}};
    transformmodel fixes;
    fixes.setIndex(transforms::index::get());
    QAbstractItemModelTester tester(&fixes, QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (offline) s->stop();
    for (const auto& n : names) {
      if (offline)
        s->putRemoteQuietly(n.first, n.first.toUtf8());
      else
        s->putRemote(n.first, n.first.toUtf8());
    }
    s->noteLatest();
    if (offline) {
      QString why;
      QVERIFY2(s->restart(&why), qPrintable(why));
    }
    // The renames go out on the transformer's ticks, every 30 s; here more often.
    QTimer tick;
    connect(&tick, &QTimer::timeout, [] {
      QMetaObject::invokeMethod(transforms::remotetransformer::get().get(), "push", Qt::QueuedConnection);
    });
    tick.start(300);
    QVERIFY(emu::Emulator::waitFor(
        [&] {
          for (const auto& n : names)
            if (SyncE2E::read(s->local(n.second)) != n.first.toUtf8()) return false;
          return true;
        },
        60000));
    QVERIFY(s->settle());
    tick.stop();
    QStringList listed;
    for (int row = 0; row < fixes.rowCount(); ++row) {
      listed << fixes.data(fixes.index(row, PathColumn), Qt::DisplayRole).toString().section("/Sync/", 1);
    }
    for (const auto& n : names) {
      bool shown = false;
      for (const QString& l : listed) shown = shown || n.first == l || n.first.startsWith(l + '/');
      QVERIFY2(shown, qPrintable(n.first + " not in " + listed.join(',')));
    }
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // Changes on both sides while the client is off are reconciled by the full check at start.
  void changesWhileStoppedMeetAtTheCheck() {
    s->putRemote("both.txt", "synced");
    QVERIFY(s->settle());
    s->stop();
    QVERIFY(SyncE2E::write(s->local("offline-local.txt"), "written while off"));
    s->putRemoteQuietly("offline-remote.txt", "added while off");
    s->noteLatest();
    QString why;
    QVERIFY2(s->restart(&why), qPrintable(why));
    QVERIFY(s->settle());
    QCOMPARE(SyncE2E::read(s->local("offline-remote.txt")), QByteArray("added while off"));
    QVERIFY(s->remoteTree().contains("offline-local.txt"));
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // A folder linked into the sync folder is not followed.
  void symlinkedFolderNotFollowed() {
    QVERIFY(QFile::link(s->local().section('/', 0, -2) + "/sibling", s->local("linked")));
    QVERIFY(SyncE2E::write(s->local("plain.txt"), "plain"));
    QVERIFY(s->settle());
    const QHash<QString, QString> remote = s->remoteTree();
    QVERIFY(remote.contains("plain.txt"));
    for (const QString& p : remote.keys()) QVERIFY2(!p.startsWith("linked"), qPrintable(p));
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }

  // A file the account announces below a folder linked into the sync folder is not written
  // through the link: it is held as a blocked download, and the problem list says why.
  void downloadBelowALinkIsListedWithItsReason() {
    static transformmodel problems;  // the engine's mirror writes to it until the process ends
    QAbstractItemModelTester tester(&problems, QAbstractItemModelTester::FailureReportingMode::QtTest);
    s->setProblemList(&problems);
    QVERIFY(s->stop());
    QString why;
    QVERIFY2(s->restart(&why), qPrintable(why));
    const QString sibling = s->local().section('/', 0, -2) + "/sibling";
    QVERIFY(QDir().mkpath(sibling));
    QVERIFY(QFile::link(sibling, s->local("linked")));
    s->putRemote("linked/new.txt", "from the account");
    QVERIFY(emu::Emulator::waitFor([&] { return problems.rowCount() == 1; }, 30000));
    auto* row = static_cast<transformmodeliteminterface*>(problems.index(0, 0).internalPointer());
    QCOMPARE(row->kind(), 1);
    QCOMPARE(row->data(DescriptionColumn, Qt::DisplayRole).toString(),
             QStringLiteral("Failed to download file: a folder on the way is a link"));
    QVERIFY(!QFileInfo::exists(sibling + "/new.txt"));
    // Once the link is gone the row is retried and the file comes down to its own folder.
    QVERIFY(QFile::remove(s->local("linked")));
    QVERIFY(emu::Emulator::waitFor([&] { return SyncE2E::read(s->local("linked/new.txt")) == "from the account"; }, 60000));
    QVERIFY(!QFileInfo::exists(sibling + "/new.txt"));
    QVERIFY(s->settle());
  }
};

MOLVO_TEST_MAIN(TestSyncE2E)
#include "tst_synce2e.moc"
