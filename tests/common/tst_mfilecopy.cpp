/*
 * Runs the file copier on real temporary folders and checks what is on disk afterwards. A job
 * carries the source, the destination, a temporary name and the expected size, digest and
 * modification time; the bytes go to the temporary name first and get the final name only if size
 * and digest agree. Most tests therefore look at both names after the run. The confinement tests
 * also register a root folder and use a step hook to change folders in the middle of a copy, and
 * they clear the hook once the run is over.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "common/filesystem.h"
#include "common/mfilecopy.h"
#include "common/partialfile.h"
#include "hostiletree.h"
#include "platform/confined.h"
#include "testenv.h"

namespace {

// The hex digits come out in lower case, so copies() has to convert them to show that the case of
// a digest does not matter.
QString md5(const QByteArray& data) {
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// Builds a job that fits its data: size and digest are computed from the bytes, and a test then
// spoils just the field it is about. The caller has to write the same bytes to src itself. The
// fixed modification time lies in the past, so a copy that merely kept its time of writing would
// be noticed.
Molvo::CopyFileInstance job(const QString& src, const QString& dst, const QByteArray& data) {
  Molvo::CopyFileInstance c;
  c.source = src;
  c.destination = dst;
  c.temporaryPath = PartialFile::pathFor(dst);
  c.modified = 1600000000;
  c.size = data.size();
  c.checksum = md5(data);
  return c;
}

}  // namespace

class TestMFileCopy : public QObject {
  Q_OBJECT

 private slots:
  void copies_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("upperDigest");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("small") << QByteArray("hello") << false;
    QTest::newRow("upper-case digest") << QByteArray("hello") << true;
    // This is 196613 bytes: three full blocks of 65536 and a short rest of five.
    QTest::newRow("several blocks") << QByteArray(3 * 65536 + 5, 'z') << false;
  }
  void copies() {
    QFETCH(QByteArray, data);
    QFETCH(bool, upperDigest);
    const QString dir = MolvoTest::makeTempFolder("copy");
    QVERIFY(MolvoTest::writeFile(dir + "/src", data));
    // Qt uses one hex digit each for owner, user, group and other, so this is mode 0755 on disk:
    // an executable source for the mode check below.
    QFile::setPermissions(dir + "/src", QFileDevice::Permissions(0x7755));
    Molvo::CopyFileInstance c = job(dir + "/src", dir + "/out/dst.txt", data);
    if (upperDigest) c.checksum = c.checksum.toUpper();
    QVERIFY(QDir().mkpath(dir + "/out"));
    const Molvo::CopyResult r = Molvo::MFileCopy(&c).run();
    QVERIFY(r.ok);
    // Both fields stay empty for an ordinary copy; they are filled when the destination's folder
    // moved during the run.
    QVERIFY(r.note.isEmpty() && r.movedTo.isEmpty());
    QCOMPARE(MolvoTest::readFile(dir + "/out/dst.txt"), data);
    QVERIFY(!QFileInfo::exists(c.temporaryPath));
    QCOMPARE(FileSystem::getModifiedDate(dir + "/out/dst.txt"), qint64(1600000000));
    // The mode of a downloaded document under the umask, never executable, whatever the source was.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old value goes back at once. Otherwise files
    // created later would get no mask at all.
    umask(mask);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(dir + "/out/dst.txt").constData(), &st), 0);
    // With a mask of 022 this expects 0644, with 077 it expects 0600.
    QCOMPARE(st.st_mode & 07777, mode_t(0644 & ~mask));
    QCOMPARE(c.toString(), "Copy " + c.source + " >> " + c.destination);
    QCOMPARE(c.filename(), QString("dst.txt"));
  }

  void mismatchInstallsNothing_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("checksum");
    // The source holds five bytes, and this row describes its first four correctly. A copier that
    // stopped reading at the announced size would find a matching digest, so the extra byte itself
    // has to be noticed.
    QTest::newRow("size") << qint64(4) << md5("data");
    // The size is right here, which leaves the digest alone to reveal the difference.
    QTest::newRow("checksum") << qint64(5) << md5("other");
  }
  void mismatchInstallsNothing() {
    QFETCH(qint64, size);
    QFETCH(QString, checksum);
    const QString dir = MolvoTest::makeTempFolder("bad");
    QVERIFY(MolvoTest::writeFile(dir + "/src", "data!"));
    QVERIFY(MolvoTest::writeFile(dir + "/dst", "previous version"));
    Molvo::CopyFileInstance c = job(dir + "/src", dir + "/dst", "data!");
    c.size = size;
    c.checksum = checksum;
    const Molvo::CopyResult r = Molvo::MFileCopy(&c).run();
    QVERIFY(!r.ok);
    QCOMPARE(MolvoTest::readFile(dir + "/dst"), QByteArray("previous version"));
    // What was copied stays under its temporary name for a look afterwards.
    QCOMPARE(MolvoTest::readFile(c.temporaryPath), QByteArray("data!"));
    QCOMPARE(MolvoTest::readFile(dir + "/src"), QByteArray("data!"));
  }

  // Size and digest are both right, so what makes this run fail is the file already at the
  // destination. It is kept, and the finished copy stays under its temporary name.
  void neverReplacesTheDestination() {
    const QString dir = MolvoTest::makeTempFolder("taken");
    QVERIFY(MolvoTest::writeFile(dir + "/src", "new"));
    QVERIFY(MolvoTest::writeFile(dir + "/dst", "edited meanwhile"));
    Molvo::CopyFileInstance c = job(dir + "/src", dir + "/dst", "new");
    QVERIFY(!Molvo::MFileCopy(&c).run().ok);
    QCOMPARE(MolvoTest::readFile(dir + "/dst"), QByteArray("edited meanwhile"));
    QCOMPARE(MolvoTest::readFile(c.temporaryPath), QByteArray("new"));
  }

  void cannotStart() {
    QVERIFY(!Molvo::MFileCopy(nullptr).run().ok);
    const QString dir = MolvoTest::makeTempFolder("nostart");
    Molvo::CopyFileInstance missing = job(dir + "/none", dir + "/dst", "");
    QVERIFY(!Molvo::MFileCopy(&missing).run().ok);
    // The job expects empty data, so an empty temporary file would even pass the size and digest
    // checks. The missing source has to stop the run before one is created.
    QVERIFY(!QFileInfo::exists(missing.temporaryPath));
    QVERIFY(MolvoTest::writeFile(dir + "/src", "x"));
    // The copier does not create the destination's folder, which is why copies() calls mkpath
    // before its run.
    Molvo::CopyFileInstance noFolder = job(dir + "/src", dir + "/gone/dst", "x");
    QVERIFY(!Molvo::MFileCopy(&noFolder).run().ok);
  }

  // The destination's folder gets another name once the copy is written and before it is named:
  // the file takes its final name inside the renamed folder, and the copy says where it went.
  // A name too long for the suffix is copied under a shortened temporary name, which does not
  // give the final name by cutting the suffix off.
  void followsAFolderMovedDuringTheCopy_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("short name") << "img.jpg";
    // The name has 244 characters, which fits the usual limit of 255 bytes. With the 19 characters
    // of .molvoclouddownload it would be 263.
    QTest::newRow("name with no room for the suffix") << QString(240, QLatin1Char('i')) + ".jpg";
  }
  void followsAFolderMovedDuringTheCopy() {
    QFETCH(QString, name);
    const QString dir = MolvoTest::makeTempFolder("moved");
    FileSystem::add_confined_root(dir);
    QVERIFY(QDir().mkpath(dir + "/Photos"));
    const QByteArray data(3 * 65536 + 7, 'p');
    QVERIFY(MolvoTest::writeFile(dir + "/src.jpg", data));
    Molvo::CopyFileInstance c = job(dir + "/src.jpg", dir + "/Photos/" + name, data);
    // The copier looks for the folder again once every byte is written: that is when it moves.
    bool moved = false;
    // The hook may be called several times in one run. The flag limits the rename to one time, the
    // name picks out the folder, and the size of the temporary file tells whether all 196615 bytes
    // are written; a missing file counts as size 0. The parameter hides the outer name, which is
    // the file's.
    Platform::setConfinedStepHook([&](const QString& name) {
      if (moved || name != QLatin1String("Photos") || QFileInfo(c.temporaryPath).size() != data.size()) return;
      moved = QDir().rename(dir + "/Photos", dir + "/Pictures");
    });
    const Molvo::CopyResult r = Molvo::MFileCopy(&c).run();
    // The hook refers to local variables, so it must be gone before this function returns. It is
    // cleared ahead of the checks because a failing check returns at once.
    Platform::setConfinedStepHook({});
    QVERIFY(moved);
    // The file was placed, but not at the path the job asked for, so the run does not count as ok;
    // movedTo and note carry the real place.
    QVERIFY(!r.ok);
    const QString placed = dir + "/Pictures/" + name;
    QCOMPARE(r.movedTo, placed);
    QCOMPARE(r.note, "SRC >> " + dir + "/Photos/" + name + " became SRC >> " + placed);
    QCOMPARE(MolvoTest::readFile(placed), data);
    QCOMPARE(FileSystem::getModifiedDate(placed), qint64(1600000000));
    // Hidden files are listed as well, so a temporary file left beside the placed one would show
    // up.
    QCOMPARE(QDir(dir + "/Pictures").entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QVERIFY(!QFileInfo::exists(dir + "/Photos"));
  }

  // Copies inside a folder whose reads and writes must stay inside it, with links, pipes and
  // folders swapped for links where the copy reads or writes: nothing outside is read into the
  // copy or changed, and a plain copy in the same folder still goes through afterwards.
  void staysInsideItsRoot_data() {
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("source");       // relative to the root
    QTest::addColumn<QString>("destination");  // relative to the root
    QTest::newRow("source beyond a linked folder") << "linkfolder" << "linked/secret.txt" << "dst.txt";
    QTest::newRow("destination beyond a linked folder") << "linkfolder" << "src.txt" << "linked/new.txt";
    QTest::newRow("link at the temporary name") << "linktemp" << "src.txt" << "dst.txt";
    QTest::newRow("dangling link at the temporary name") << "danglingtemp" << "src.txt" << "dst.txt";
    QTest::newRow("pipe at the temporary name") << "fifotemp" << "src.txt" << "dst.txt";
    QTest::newRow("hard link at the temporary name") << "hardtemp" << "src.txt" << "dst.txt";
    QTest::newRow("link at the destination") << "linkdst" << "src.txt" << "dst.txt";
    QTest::newRow("folder swapped for a link before the naming") << "swap" << "src.txt" << "sub/dst.txt";
  }
  void staysInsideItsRoot() {
    QFETCH(QString, plant);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    const QString root = MolvoTest::makeTempFolder("root");
    const QString outside = MolvoTest::makeTempFolder("outside");
    FileSystem::add_confined_root(root);
    const QByteArray data("the twin's content");
    QVERIFY(MolvoTest::writeFile(root + "/src.txt", data));
    QVERIFY(MolvoTest::writeFile(outside + "/secret.txt", data));  // same bytes: a read would pass
    QVERIFY(MolvoTest::writeFile(outside + "/keep.txt", "the user's own file"));
    QVERIFY(QDir().mkpath(root + "/sub"));
    // Spelled out because the obstacles are planted before the job exists. It has to equal the
    // temporary name in the job, or they would lie beside the copy's way.
    const QString temp = root + "/" + destination + ".molvoclouddownload";
    if (plant == "linkfolder") QVERIFY(MolvoTest::makeLink(outside, root + "/linked"));
    if (plant == "linktemp") QVERIFY(MolvoTest::makeLink(outside + "/keep.txt", temp));
    // The target does not exist: writing through this link would create it outside the root.
    if (plant == "danglingtemp") QVERIFY(MolvoTest::makeLink(outside + "/made.txt", temp));
    // Opening a pipe for writing normally blocks until a reader appears, so the copier has to
    // refuse it without waiting.
    if (plant == "fifotemp") QVERIFY(MolvoTest::makeFifo(temp));
    // A hard link looks like any regular file, so a test for symbolic links does not find it, yet
    // writing to it would change keep.txt.
    if (plant == "hardtemp") QVERIFY(MolvoTest::makeHardLink(outside + "/keep.txt", temp));
    if (plant == "linkdst") QVERIFY(MolvoTest::makeLink(outside + "/keep.txt", root + "/dst.txt"));
    bool swapped = false;
    if (plant == "swap") {
      Platform::setConfinedStepHook([&](const QString& name) {
        if (swapped || name != QLatin1String("sub") || QFileInfo(temp).size() != data.size()) return;
        swapped = QDir().rename(root + "/sub", root + "/sub.away") && MolvoTest::makeLink(outside, root + "/sub");
      });
    }
    // Taken after the planting, so that a difference can only come from the run itself.
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    Molvo::CopyFileInstance c = job(root + "/" + source, root + "/" + destination, data);
    const Molvo::CopyResult r = Molvo::MFileCopy(&c).run();
    Platform::setConfinedStepHook({});
    // In the swap row a failed copy proves nothing unless the folder was really exchanged.
    QVERIFY(plant != "swap" || swapped);
    QVERIFY(!r.ok);
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    Molvo::CopyFileInstance after = job(root + "/src.txt", root + "/after.txt", data);
    QVERIFY(Molvo::MFileCopy(&after).run().ok);
    QCOMPARE(MolvoTest::readFile(root + "/after.txt"), data);
  }
};

MOLVO_TEST_MAIN(TestMFileCopy)
#include "tst_mfilecopy.moc"
