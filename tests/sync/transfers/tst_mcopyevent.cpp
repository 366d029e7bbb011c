#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <thread>

#include "common/filesystem.h"
#include "sync/transfers/mcopyevent.h"
#include "testenv.h"

using MSync::MCopyEvent;

namespace {
SyncManagerMessage::SyncFile record(const QString& path, const QByteArray& content) {
  SyncManagerMessage::SyncFile f;
  f.localpath = path;
  f.size = content.size();
  f.checksum = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
  f.modified = 1600000000;
  return f;
}
}  // namespace

// The copy event on real folders: it copies once, answers for its destination only, reports a
// copy that does not match as failed and waits for a running copy when aborted.
class TestCopyEvent : public QObject {
  Q_OBJECT

 private slots:
  void copiesOnceAndAnswersForItsDestination() {
    const QString dir = MolvoTest::makeTempFolder("copy");
    QVERIFY(MolvoTest::writeFile(dir + "/src.txt", "the content"));
    MCopyEvent e(record(dir + "/dst.txt", "the content"), dir + "/src.txt", dir + "/dst.txt");
    QVERIFY(e.validateEvent());
    QVERIFY(e.pathIsActive(dir + "/dst.txt"));
    QVERIFY(!e.pathIsActive(dir + "/DST.txt"));
    QVERIFY(!e.pathIsActive(dir + "/src.txt"));
    QSignalSpy done(&e, &MSync::MAbstractEvent::eventCompleted);
    e.startEvent();
    e.startEvent();
    QVERIFY(done.wait(5000));
    QTest::qWait(50);
    QCOMPARE(done.count(), 1);
    QVERIFY(e.wasSuccess());
    QCOMPARE(MolvoTest::readFile(dir + "/dst.txt"), QByteArray("the content"));
    QCOMPARE(FileSystem::getModifiedDate(dir + "/dst.txt"), qint64(1600000000));
    QVERIFY(QFile::remove(dir + "/src.txt"));
    QVERIFY(!e.validateEvent());
  }

  // The source changed since its checksum was recorded: nothing at the destination, the
  // temporary file stays, and the event completes as failed.
  void mismatchFails() {
    const QString dir = MolvoTest::makeTempFolder("mismatch");
    QVERIFY(MolvoTest::writeFile(dir + "/src.txt", "changed since"));
    MCopyEvent e(record(dir + "/dst.txt", "what was recorded"), dir + "/src.txt", dir + "/dst.txt");
    QSignalSpy done(&e, &MSync::MAbstractEvent::eventCompleted);
    e.startEvent();
    QVERIFY(done.wait(5000));
    QVERIFY(!e.wasSuccess());
    QVERIFY(!QFileInfo::exists(dir + "/dst.txt"));
    QVERIFY(QFileInfo::exists(dir + "/dst.txt.molvoclouddownload"));
  }

  // A copy is never cut short: abort returns once it has ended, and no completion follows.
  void abortWaitsForTheCopy() {
    const QString dir = MolvoTest::makeTempFolder("abort");
    const QByteArray data(32 * 1024 * 1024, 'q');
    QVERIFY(MolvoTest::writeFile(dir + "/src.bin", data));
    MCopyEvent e(record(dir + "/dst.bin", data), dir + "/src.bin", dir + "/dst.bin");
    QSignalSpy done(&e, &MSync::MAbstractEvent::eventCompleted);
    e.startEvent();
    QVERIFY(e.abortEvent());
    // Once abort has returned, the copy's task is over: nothing is written any more.
    const qint64 partial = QFileInfo(dir + "/dst.bin.molvoclouddownload").size();
    QTest::qWait(100);
    QCOMPARE(QFileInfo(dir + "/dst.bin.molvoclouddownload").size(), partial);
    QCOMPARE(done.count(), 0);
    QVERIFY(!e.wasSuccess());
  }

  // A named pipe in place of the local twin is never read: the copy fails at once instead of
  // holding a pool thread until a writer comes, and nothing is made at the destination.
  void pipeAsTwinIsRefusedAtOnce() {
    const QString dir = MolvoTest::makeTempFolder("pipe");
    const QString fifo = dir + "/pipe";
    if (QProcess::execute("mkfifo", {fifo}) != 0) QSKIP("no mkfifo here");
    MCopyEvent e(record(dir + "/dst.bin", "twin"), fifo, dir + "/dst.bin");
    QSignalSpy done(&e, &MSync::MAbstractEvent::eventCompleted);
    e.startEvent();
    QVERIFY(done.wait(5000));
    QVERIFY(!e.wasSuccess());
    QVERIFY(!QFileInfo::exists(dir + "/dst.bin"));
  }
};

MOLVO_TEST_MAIN(TestCopyEvent)
#include "tst_mcopyevent.moc"
