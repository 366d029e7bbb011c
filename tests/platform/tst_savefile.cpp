#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "hostiletree.h"
#include "mountnamespace.h"
#include "platform/confined.h"
#include "platform/filestatus.h"
#include "platform/savefile.h"
#include "testenv.h"

using Platform::ConfinedReason;
using Platform::SaveFile;

namespace {

quint32 modeOf(const QString& path) {
  Platform::FileStatus st;
  return Platform::lstatPath(path, &st) == 0 ? (st.mode & 07777) : 0xFFFF;
}

// Every name in the folder, hidden ones too: a refused or failed save leaves no side file.
QStringList namesIn(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool save(SaveFile& file, const QByteArray& bytes, QString* why = nullptr) {
  const bool saved = file.open() && file.write(bytes) && Platform::commitSaveFile(file);
  if (why) *why = file.errorString();
  return saved;
}

}  // namespace

class TestSaveFile : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { Platform::setConfinedStepHook({}); }

  // The new content replaces the old whole, keeping its mode unless told otherwise; until the
  // commit, and after a cancel or a failed write, the old file is what is there.
  void replacesWholeOrKeepsTheOld() {
    const QString dir = MolvoTest::makeTempFolder("save");
    const QString path = dir + "/record";
    QVERIFY(MolvoTest::writeFile(path, "old"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    {
      SaveFile file(path);
      QVERIFY(file.open());
      QVERIFY(file.write("new "));
      QVERIFY(file.write("content"));
      QCOMPARE(MolvoTest::readFile(path), QByteArray("old"));
      QVERIFY(Platform::commitSaveFile(file));
    }
    QCOMPARE(MolvoTest::readFile(path), QByteArray("new content"));
    QCOMPARE(modeOf(path), quint32(0640));
    {
      SaveFile file(path);
      QVERIFY(file.open());
      QVERIFY(file.setPermissions(0600));
      QVERIFY(Platform::commitSaveFile(file));
    }
    QCOMPARE(MolvoTest::readFile(path), QByteArray());
    QCOMPARE(modeOf(path), quint32(0600));
    QVERIFY(MolvoTest::writeFile(path, "kept"));
    {
      SaveFile file(path);
      QVERIFY(file.open());
      QVERIFY(file.write("dropped"));
      file.cancelWriting();
      QVERIFY(!file.write("more"));
      QVERIFY(!Platform::commitSaveFile(file));
    }
    {
      SaveFile file(path);  // never committed: gone with the object
      QVERIFY(file.open());
      QVERIFY(file.write("dropped"));
    }
    QCOMPARE(MolvoTest::readFile(path), QByteArray("kept"));
    QCOMPARE(namesIn(dir), QStringList{"record"});
    SaveFile fresh(dir + "/fresh");
    QVERIFY(fresh.open(0640) && fresh.write("f") && Platform::commitSaveFile(fresh));
    QCOMPARE(modeOf(dir + "/fresh"), quint32(0640));
  }

  // On a full volume the new content cannot be written whole: the old file stays, nothing is
  // left beside it, and the reason says so.
  void fullVolumeKeepsTheOldFile() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    const QString dir = MolvoTest::makeTempFolder("savefull");
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4k", "tmpfs", dir}), 0);
    QVERIFY(MolvoTest::writeFile(dir + "/record", "the volume's one block"));
    SaveFile file(dir + "/record");
    QString why;
    QVERIFY(!save(file, QByteArray(64 * 1024, 'x'), &why));
    QVERIFY2(why.contains("space", Qt::CaseInsensitive), qPrintable(why));
    QCOMPARE(MolvoTest::readFile(dir + "/record"), QByteArray("the volume's one block"));
    QCOMPARE(namesIn(dir), QStringList{"record"});
  }

  // Whatever else stands at the name is never followed, replaced or removed.
  void nothingButAFileIsReplaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("reason");
    QTest::newRow("link to a file outside") << "link" << int(ConfinedReason::LinkAtName);
    QTest::newRow("dangling link") << "dangling" << int(ConfinedReason::LinkAtName);
    QTest::newRow("pipe") << "fifo" << int(ConfinedReason::NotRegular);
    QTest::newRow("socket") << "socket" << int(ConfinedReason::NotRegular);
    QTest::newRow("folder") << "folder" << int(ConfinedReason::NotRegular);
  }
  void nothingButAFileIsReplaced() {
    QFETCH(QString, kind);
    QFETCH(int, reason);
    const QString base = MolvoTest::makeTempFolder("savehostile");
    const QString dir = base + "/root", outside = base + "/outside";
    QVERIFY(MolvoTest::writeFile(outside + "/secret", "outside bytes"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + "/record";
    int socketFd = -1;
    if (kind == "link") QVERIFY(MolvoTest::makeLink(outside + "/secret", path));
    if (kind == "dangling") QVERIFY(MolvoTest::makeLink(outside + "/none", path));
    if (kind == "fifo") QVERIFY(MolvoTest::makeFifo(path));
    if (kind == "socket") QVERIFY(MolvoTest::makeSocket(path, &socketFd));
    if (kind == "folder") QVERIFY(QDir().mkpath(path + "/inside"));
    const QByteArray before = MolvoTest::treeSnapshot(base);
    for (bool rooted : {false, true}) {
      const Platform::ConfinedRoot root(base);
      SaveFile file = rooted ? SaveFile(root, path) : SaveFile(path);
      QString why;
      QVERIFY(!save(file, "new", &why));
      QCOMPARE(int(file.reason()), reason);
      QCOMPARE(why, Platform::reasonText(ConfinedReason(reason)));
    }
    QCOMPARE(MolvoTest::treeSnapshot(base), before);
    MolvoTest::closeSocket(socketFd);
  }

  // The folder is held from the start: a folder of the way swapped for a link before the save
  // opens refuses it, and one swapped after it opened still gets the file, not the link's target.
  void theFolderIsHeldFromTheStart() {
    const QString base = MolvoTest::makeTempFolder("saveheld");
    const QString outside = base + "/outside";
    QVERIFY(MolvoTest::writeFile(outside + "/record", "outside bytes"));
    QVERIFY(MolvoTest::writeFile(base + "/root/sub/record", "old"));
    const QString sub = base + "/root/sub";
    const Platform::ConfinedRoot root(base + "/root");
    auto swap = [&] {
      QVERIFY(QDir().rename(sub, sub + ".away"));
      QVERIFY(MolvoTest::makeLink(outside, sub));
    };
    {
      SaveFile file(root, sub + "/record");
      QVERIFY(file.open());
      QVERIFY(file.write("new"));
      swap();
      QVERIFY(Platform::commitSaveFile(file));
    }
    QCOMPARE(MolvoTest::readFile(sub + ".away/record"), QByteArray("new"));
    QCOMPARE(MolvoTest::readFile(outside + "/record"), QByteArray("outside bytes"));

    QVERIFY(QFile::remove(sub) && QDir().rename(sub + ".away", sub));
    Platform::setConfinedStepHook([&](const QString& name) {
      if (name == "sub" && !QFileInfo(sub).isSymLink()) swap();
    });
    SaveFile refused(root, sub + "/record");
    QVERIFY(!save(refused, "newer"));
    QCOMPARE(int(refused.reason()), int(ConfinedReason::LinkOnTheWay));
    QCOMPARE(MolvoTest::readFile(outside + "/record"), QByteArray("outside bytes"));
    QCOMPARE(MolvoTest::readFile(sub + ".away/record"), QByteArray("new"));
  }
};

MOLVO_TEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
