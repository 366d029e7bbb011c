// A file changed on both sides: the checksum decides, and both versions always survive.
#include <QCryptographicHash>

#include "../check/checkfixture.h"
#include "sync/check/confirmfile.h"
#include "sync/events/mconflictedfileevent.h"

using namespace MSync;

namespace {
QString md5(const QByteArray& b) { return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex()); }
}  // namespace

class TestConflictedFile : public QObject {
  Q_OBJECT
  TaskEmulator service;

  // The remote version's record as the comparison hands it over.
  static MConfirmFileNoModified remoteRecord(const SyncTest::CheckScene& s, const QByteArray& content, int revision) {
    SyncManagerMessage::SyncFile f;
    f.remotepath = s.remote("a.txt");
    f.localpath = s.local("a.txt");
    f.size = content.size();
    f.checksum = md5(content).toUpper();  // the service's letter case is not the client's
    f.modified = SyncTest::kTime;
    f.created = SyncTest::kTime;
    f.revision = revision;
    return MConfirmFileNoModified(f);
  }

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }

  void settlesByChecksum_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("events");  // what the conflict ran
    QTest::newRow("same content, other time") << "same" << true << QStringList();
    QTest::newRow("same content, no row") << "same, no row" << true << QStringList();
    QTest::newRow("download under way") << "downloading" << true << QStringList{"MDownloadEvent a.txt"};
    QTest::newRow("download blocked") << "blocked" << true << QStringList{"MDownloadEvent a.txt"};
    // Both changed: the remote version comes down, and the download keeps the local one aside.
    QTest::newRow("both changed") << "normal" << true << QStringList{"MDownloadEvent a.txt"};
    QTest::newRow("nothing to compare with") << "no expectation" << false << QStringList();
  }
  void settlesByChecksum() {
    QFETCH(QString, scene);
    QFETCH(bool, success);
    QFETCH(QStringList, events);
    SyncTest::CheckScene s(service);
    QVERIFY(s.start());
    const QByteArray mine = scene.startsWith("same") ? "theirs" : "mine";
    QVERIFY(s.writeLocal("a.txt", mine, SyncTest::kTime + 50));
    if (scene != "same, no row" && scene != "no expectation") {
      const LocalFileState state = scene == "downloading" ? DownloadingFileState
                                   : scene == "blocked"   ? BlockedFileState
                                                          : UpdatedFileState;
      QVERIFY(s.addRow("a.txt", "old", state));
    }
    MConflictedFileEvent e(s.remote("a.txt"));
    QCOMPARE(e.toString(), "CONFFE " + s.remote("a.txt") + " - ");
    const MConfirmFileNoModified rec = remoteRecord(s, "theirs", 7);
    if (scene != "no expectation") {
      const MConfirmFileNoModified older = remoteRecord(s, "older", 6);
      e.setInfo(&older);
      e.setInfo(&rec);  // the last record wins
    }
    QVERIFY(s.run(&e));
    QCOMPARE(e.wasSuccess(), success);
    QStringList ran;
    for (const auto& r : s.obs.records()) ran << r.typeName + ' ' + QFileInfo(r.paths.value(0)).fileName();
    QCOMPARE(ran, events);

    const MSyncFile row = s.ctx()->mDatabase->getFileByLocalPath(s.local("a.txt"));
    if (scene.startsWith("same")) {
      QVERIFY(row.isValid());
      QCOMPARE(row.mLocalState, int(UpdatedFileState));
      QCOMPARE(row.mModified, SyncTest::kTime + 50);
      QCOMPARE(row.mRevision, 7);
      QCOMPARE(row.mLocalSize, qint64(mine.size()));
      if (scene == "same, no row") QCOMPARE(row.mRemoteSize, row.mLocalSize);
    }
    if (scene == "downloading" || scene == "blocked") {
      // The local version went to a conflict name beside it before the download.
      QVERIFY2(!QFile::exists(s.local("a.txt")), "the download writes the remote version afresh");
      QStringList names = QDir(s.local()).entryList(QDir::Files);
      QCOMPARE(names.size(), 1);
      QCOMPARE(MolvoTest::readFile(s.local(names.first())), mine);
    } else {
      QCOMPARE(MolvoTest::readFile(s.local("a.txt")), mine);  // nothing written over it
    }
  }

  void abortWhileChecksumming() {
    SyncTest::CheckScene s(service);
    QVERIFY(s.start());
    QVERIFY(s.writeLocal("a.txt", QByteArray(16 * 1024 * 1024, 'x')));
    QVERIFY(s.addRow("a.txt", "old"));
    auto* e = new MConflictedFileEvent(s.remote("a.txt"));
    s.native = e;
    QSignalSpy done(e, &MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(e->abortEvent());
    delete e;
    QTest::qWait(300);  // the checksum's late end reaches nothing
    QCOMPARE(s.obs.records().size(), 0);
    s.native = nullptr;
  }
};

MOLVO_TEST_MAIN(TestConflictedFile)
#include "tst_mconflictedfileevent.moc"
