// The local state check walks the sync folder and compares it with the folder cache and the
// up-to-date rows; it changes nothing and only answers whether both agree.
#include "../check/checkfixture.h"
#include "sync/events/mconfirmlocalstateevent.h"
#include "sync/filters/mpathblacklist.h"
#include "machine.h"

using namespace MSync;

// Each data row makes one change to a small synced folder, two files with matching rows, and
// states whether the check must then agree. The scene is built first, the change comes next and
// the event runs last, so a disagreement can only come from that one change. Row count and
// observer records are compared after the run as well, which would catch a check that repairs what
// it finds.
class TestLocalStateCheck : public QObject {
  Q_OBJECT
  TaskEmulator service;

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }

  void comparesDiskWithDatabase_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("agrees");
    QTest::newRow("nothing changed") << "" << true;
    QTest::newRow("ignored temporary file") << "ignored file" << true;
    QTest::newRow("extra file") << "extra file" << false;
    QTest::newRow("time one second later") << "touch" << false;
    QTest::newRow("link to a folder") << "link" << true;
    QTest::newRow("empty folder unknown to the cache") << "empty folder" << false;
    QTest::newRow("cached folder missing on disk") << "missing folder" << false;
    QTest::newRow("row still uploading") << "uploading" << false;
  }
  void comparesDiskWithDatabase() {
    QFETCH(QString, change);
    QFETCH(bool, agrees);
    SyncTest::CheckScene s(service);
    QVERIFY(s.start());
    QVERIFY(s.writeLocal("a.txt", "alpha"));
    QVERIFY(s.addRow("a.txt", "alpha"));
    QVERIFY(s.writeLocal("d/b.txt", "beta"));
    QVERIFY(s.addRow("d/b.txt", "beta"));
    const QString outside = MolvoTest::makeTempFolder("outside");
    QVERIFY(MolvoTest::writeFile(outside + "/o.txt", "outside"));
    if (change == "ignored file") QVERIFY(s.writeLocal(".DS_Store", "x"));
    if (change == "extra file") QVERIFY(s.writeLocal("new.txt", "x"));
    // The content stays the same and only the time moves, by a single second, so the check may not
    // allow for a tolerance here.
    if (change == "touch") SyncTest::CheckScene::setTime(s.local("a.txt"), SyncTest::kTime + 1);
    // The link's target holds o.txt, which has no row. A walk that followed the link would meet it
    // as an extra file and disagree.
    if (change == "link") QVERIFY(QFile::link(outside, s.local("d/link")));
    if (change == "empty folder") QVERIFY(QDir().mkpath(s.local("e")));
    if (change == "missing folder") {
      QVERIFY(QDir().mkpath(s.local("gone")));
      // The folder must exist while it is added and go afterwards. That leaves an entry in the
      // cache with nothing on disk, the reverse of the empty folder case.
      s.ctx()->mFolderCache->AddPathsForFolder(s.local("gone"));
      QVERIFY(QDir().rmdir(s.local("gone")));
    }
    if (change == "uploading") {
      QVERIFY(s.writeLocal("u.txt", "up"));
      QVERIFY(s.addRow("u.txt", "up", UploadingFileState));
    }
    const int rowsBefore = s.ctx()->mDatabase->getAllFiles().size();
    MConfirmLocalStateEvent check(SyncTest::kUuid1);
    QCOMPARE(check.toString(), "LCE " + SyncTest::kUuid1.toString() + " - " + s.local());
    // The run itself has to complete in every case, also where both sides differ; the answer is
    // carried by wasSuccess alone.
    QVERIFY(s.run(&check));
    QCOMPARE(check.wasSuccess(), agrees);
    QCOMPARE(s.ctx()->mDatabase->getAllFiles().size(), rowsBefore);
    QCOMPARE(s.obs.records().size(), 0);
  }
};

MOLVO_TEST_MAIN(TestLocalStateCheck)
#include "tst_mconfirmlocalstateevent.moc"
