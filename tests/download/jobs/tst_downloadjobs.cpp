#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTimer>

#include "../downloadsfixture.h"
#include "common/filesystem.h"
#include "common/partialfile.h"

using Tree = QMap<QString, QPair<QString, qint64>>;

// Whole jobs end to end: the change log over HTTPS, the parser, the job and queue databases,
// the download manager and the job manager, against the emulator's account.
class TestDownloadJobs : public QObject {
  Q_OBJECT

  DownloadsFixture fx;
  int serial = 0;
  QString mp;  // this test's mountpoint, fresh per row

  const emu::File* put(const QString& rel, const QByteArray& content, qint64 modified = 1500000000) {
    return fx.emu.account().putFile(QStringLiteral("/laptop/") + mp + QLatin1Char('/') + rel, content, modified, modified - 100);
  }
  static QString md5(const QByteArray& b) { return TransferFixture::md5(b); }

  // The rows' account contents; each returns the expected tree below the target.
  Tree seedNested() {
    put("top.txt", "top");
    put("a/b/c.txt", "deep file");
    put("a/e.txt", "");
    fx.emu.account().makeFolders(QStringLiteral("/laptop/") + mp + QStringLiteral("/empty/folder"));
    return {{mp + "/top.txt", {md5("top"), 1500000000}},
            {mp + "/a/b/c.txt", {md5("deep file"), 1500000000}},
            {mp + "/a/e.txt", {md5(""), 1500000000}}};
  }
  Tree seedDeleted(bool included) {
    put("keep.txt", "keep");
    put("gone.txt", "gone");
    fx.emu.account().remove(QStringLiteral("/laptop/") + mp + QStringLiteral("/gone.txt"));
    Tree t{{mp + "/keep.txt", {md5("keep"), 1500000000}}};
    if (included) t.insert(mp + "/gone.txt", {md5("gone"), 1500000000});
    return t;
  }
  Tree seedStatesAndRevisions() {
    put("half.bin", "partial");
    fx.emu.account().file(QStringLiteral("/laptop/") + mp + QStringLiteral("/half.bin"))->attributes["incomplete"] = true;
    put("r.txt", "first", 1500000000);
    put("r.txt", "second and newest", 1600000000);
    return {{mp + "/r.txt", {md5("second and newest"), 1600000000}}};
  }
  Tree seedHostile() {
    put("ok.txt", "fine");
    const QString p = fx.remoteFolder(QStringLiteral("/laptop/") + mp);
    const auto el = [](const QString& name, const QString& path, const QString& size, const QString& md5) {
      return QStringLiteral("<file name=\"%1\"><path>%2</path><modified>2016-01-01-T12:00:00Z</modified>"
                            "<size>%3</size><number>1</number><state>COMPLETED</state><md5>%4</md5></file>")
          .arg(name, path, size, md5)
          .toUtf8();
    };
    const QString sum = md5("fine");
    emu::changelog::addRawEntries(fx.emu, {el("..", p, "4", sum), el("a/b", p, "4", sum),
                                           el("x.txt", p + "/../../../outside", "4", sum),
                                           el("y.txt", "/tester/laptop/Elsewhere", "4", sum),
                                           el("big.txt", p, "99999999999999999999999", sum),
                                           el("neg.txt", p, "-5", sum), el("sum.txt", p, "4", "nothex"),
                                           el("ok.txt", p.toUpper().replace("/LAPTOP/" + mp.toUpper(), "/laptop/" + mp), "4", sum)});
    return {{mp + "/ok.txt", {md5("fine"), 1500000000}}};
  }

 private slots:
  void initTestCase() {
    ::umask(022);  // the usual one: what a restored file's mode is checked against
    QVERIFY(fx.setUpAll());
    fx.startManagers();
  }
  void cleanupTestCase() { fx.stopManagers(); }
  void init() {
    mp = QStringLiteral("Mp%1").arg(++serial);
    fx.emu.account().addMountpoint(QStringLiteral("laptop"), mp);
    emu::changelog::clear(fx.emu);
    fx.emu.clearFaults();
  }

  // Each row ends with the target holding exactly the expected files (content and time), nothing
  // changed beside the target, and the job's database and row gone.
  void scenarios_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("nested folders, empty file, empty folder") << "nested";
    QTest::newRow("deleted files left out") << "deleted";
    QTest::newRow("deleted files included") << "deleted-included";
    QTest::newRow("non-completed state skipped, newest revision taken") << "states";
    QTest::newRow("hostile entries refused") << "hostile";
    QTest::newRow("two chosen folders of one name") << "samename";
    QTest::newRow("single files only, from different folders") << "singles";
    QTest::newRow("symbolic link inside the target pointing out") << "symlink";
    QTest::newRow("link pointing out, the same bytes behind it") << "symlink-same";
    QTest::newRow("link pointing out, an empty file below it") << "symlink-empty";
  }
  void scenarios() {
    QFETCH(QString, kind);
    const QString parent = MolvoTest::makeTempFolder(QStringLiteral("parent"));
    const QString target = parent + QStringLiteral("/target");
    QVERIFY(QDir().mkpath(target));
    const QString outside = parent + QStringLiteral("/outside");
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/c.txt"), "not yours"));
    const QString folder = fx.remoteFolder(QStringLiteral("/laptop/") + mp);
    QStringList folders{folder};
    QStringList includes;
    QList<SyncManagerMessage::SyncFile> singles;
    Tree expected;
    int expectedErrors = 0;
    if (kind == "nested") {
      expected = seedNested();
    } else if (kind == "deleted") {
      expected = seedDeleted(false);
    } else if (kind == "deleted-included") {
      expected = seedDeleted(true);
      includes << fx.remoteFolder(QStringLiteral("/laptop"));
    } else if (kind == "states") {
      expected = seedStatesAndRevisions();
    } else if (kind == "hostile") {
      expected = seedHostile();
    } else if (kind == "samename") {
      put("Photos/x.jpg", "one");
      put("Other/Photos/x.jpg", "two");
      folders = QStringList{folder + "/Photos", folder + "/Other/Photos"};
      expected = {{"Photos/x.jpg", {md5("one"), 1500000000}},
                  {FileSystem::next_conflicted_path("Photos/x.jpg"), {md5("two"), 1500000000}}};
    } else if (kind == "singles") {
      for (const QString& rel : {QStringLiteral("a/n.txt"), QStringLiteral("b/n.txt")}) {
        const emu::File* f = put(rel, rel.toUtf8());
        SyncManagerMessage::SyncFile s;
        s.size = f->current()->size();
        s.revision = f->current()->number;
        s.checksum = QString::fromLatin1(f->current()->md5);
        s.modified = 1500000000;
        s.name = "n.txt";
        s.remotepath = folder + "/" + rel;
        s.state = SyncManagerMessage::SyncFile::Completed;
        singles << s;
      }
      folders.clear();
      expected = {{"n.txt", {md5("a/n.txt"), 1500000000}},
                  {FileSystem::next_conflicted_path("n.txt"), {md5("b/n.txt"), 1500000000}}};
    } else if (kind.startsWith("symlink")) {
      // Neither written through the link nor taken as already there because the bytes behind
      // it match.
      if (kind == "symlink") put("a/c.txt", "would land outside");
      if (kind == "symlink-same") put("a/c.txt", "not yours");
      if (kind == "symlink-empty") put("a/e.txt", "");
      put("d.txt", "inside");
      QVERIFY(QDir().mkpath(target + "/" + mp));
      QVERIFY(QFile::link(outside, target + "/" + mp + "/a"));
      expected = {{mp + "/d.txt", {md5("inside"), 1500000000}}};
      expectedErrors = 1;
    }
    Tree outsideBefore = DownloadsFixture::tree(outside);

    const DownloadsFixture::Built built = fx.build(folders, singles, includes);
    QVERIFY2(built.kept, qPrintable(built.warnings.failedfolders.join(",") + built.warnings.message));
    QCOMPARE(built.job.files, expected.size() + expectedErrors);
    const QPair<Count, Count> result = fx.run(built.job, target);
    QCOMPARE(result.first.files, expected.size());
    QCOMPARE(result.second.files, expectedErrors);

    const Tree got = DownloadsFixture::tree(target);
    if (kind == "samename") {
      // The two folders are read side by side, so either may take the plain name; what counts
      // is that both files arrive, one under the conflict name, neither replacing the other.
      QCOMPARE(got.keys(), expected.keys());
      QList<QPair<QString, qint64>> gotFiles = got.values(), expectedFiles = expected.values();
      std::sort(gotFiles.begin(), gotFiles.end());
      std::sort(expectedFiles.begin(), expectedFiles.end());
      QCOMPARE(gotFiles, expectedFiles);
    } else {
      QCOMPARE(got, expected);
    }
    QCOMPARE(DownloadsFixture::tree(outside), outsideBefore);
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"outside", "target"}));
    QTRY_VERIFY(fx.jobGone(built.job));
  }

  // What the user already has at a job file's place.
  // A name with no room for the partial suffix (its partial name is shortened) is treated as
  // any other: the user's file is replaced only by the placement, never written into.
  void existingLocalFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("local");
    QTest::addColumn<qint64>("localTime");
    QTest::addColumn<QByteArray>("remote");
    QTest::addColumn<bool>("conflict");  // the user's file stays, the download takes a new name
    const QString f = QStringLiteral("f.txt");
    QTest::newRow("none") << f << "" << qint64(0) << QByteArray("remote") << false;
    QTest::newRow("identical") << f << "remote" << qint64(1500000000) << QByteArray("remote") << false;
    QTest::newRow("older different: replaced")
        << f << "old" << qint64(1400000000) << QByteArray("remote") << false;
    QTest::newRow("newer different: conflict name")
        << f << "mine" << qint64(1600000000) << QByteArray("remote") << true;
    QTest::newRow("remote empty, local older: emptied")
        << f << "mine" << qint64(1400000000) << QByteArray() << false;
    QTest::newRow("remote empty, local newer: kept")
        << f << "mine" << qint64(1600000000) << QByteArray() << true;
    // Room for the conflict tag, not for the suffix; the user's file is shorter than the
    // revision, so taken for the partial file it would have been resumed into.
    const QString l = QString(236, QLatin1Char('l')) + QStringLiteral(".txt");
    const QByteArray longer("the remote revision, longer than the user's file");
    QTest::newRow("long name, identical") << l << QString(longer) << qint64(1500000000) << longer << false;
    QTest::newRow("long name, older different: replaced")
        << l << "old" << qint64(1400000000) << longer << false;
    QTest::newRow("long name, newer different: conflict name")
        << l << "mine" << qint64(1600000000) << longer << true;
  }
  void existingLocalFiles() {
    QFETCH(QString, name);
    QFETCH(QString, local);
    QFETCH(qint64, localTime);
    QFETCH(QByteArray, remote);
    QFETCH(bool, conflict);
    put(name, remote);
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    const QString file = target + "/" + mp + "/" + name;
    if (!local.isEmpty()) {
      QVERIFY(MolvoTest::writeFile(file, local.toUtf8()));
      QVERIFY(FileSystem::setModifiedDate(file, uint(localTime)));
    }
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    fx.emu.clearRequests();
    const auto result = fx.run(built.job, target);
    QCOMPARE(result.first.files, 1);
    // A file that already holds the revision is not fetched again.
    if (!local.isEmpty() && local.toUtf8() == remote) QCOMPARE(fx.emu.requests(emu::Role::Download).size(), 0);
    Tree expected{{mp + "/" + name, {md5(remote), 1500000000}}};
    if (conflict) {
      expected[mp + "/" + name] = {md5(local.toUtf8()), localTime};
      expected[FileSystem::next_conflicted_path(mp + "/" + name)] = {md5(remote), 1500000000};
    }
    QCOMPARE(DownloadsFixture::tree(target), expected);
    // The job says how many went beside a file of their name, for the user to be told.
    QCOMPARE(fx.lastDone.savedBeside, conflict ? 1 : 0);
    QCOMPARE(fx.lastDone.savedBesideFirst,
             conflict ? QStringList{FileSystem::next_conflicted_path(mp + "/" + name)} : QStringList());
    // What arrived is the user's document, as the umask has it (022 in tests): not the
    // partial file's owner-only mode.
    const QString arrived = target + "/" + (conflict ? FileSystem::next_conflicted_path(mp + "/" + name) : mp + "/" + name);
    QCOMPARE(QFile::permissions(arrived) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::ReadGroup | QFileDevice::ReadOther);
  }

  // A restore onto a drive that goes away halfway (its file system stays whole elsewhere, as a
  // pulled drive's does). Either way nothing is made on the computer's own disk below the
  // drive's mount point, and every file the job counts as restored is whole on the drive. A
  // drive that stays away leaves the rest as errors; one back before the job's next tries gets
  // them all.
  void targetVolumeGoesAway_data() {
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("stays away") << false;
    QTest::newRow("comes back before the next tries") << true;
  }
  void targetVolumeGoesAway() {
    QFETCH(bool, comesBack);
    if (::geteuid() != 0) QSKIP("mounting a volume needs root");
    const QString parent = MolvoTest::makeTempFolder(QStringLiteral("vol"));
    const QByteArray drive = QFile::encodeName(parent + QStringLiteral("/drive"));
    const QByteArray mountPoint = QFile::encodeName(parent + QStringLiteral("/media"));
    QVERIFY(QDir().mkpath(QFile::decodeName(drive)) && QDir().mkpath(QFile::decodeName(mountPoint)));
    if (::mount("tmpfs", drive.constData(), "tmpfs", 0, "size=64m") != 0) QSKIP("a tmpfs cannot be mounted here");
    bool mounted = false;
    const auto detach = qScopeGuard([&] {
      if (mounted) ::umount2(mountPoint.constData(), MNT_DETACH);
      ::umount2(drive.constData(), MNT_DETACH);
      fx.jm->jobWorker()->setRetryDelayMs(0);
    });
    QVERIFY(QDir().mkpath(QFile::decodeName(drive) + QStringLiteral("/Restore")));
    const auto attach = [&] { return ::mount(drive.constData(), mountPoint.constData(), nullptr, MS_BIND, nullptr) == 0; };
    mounted = attach();
    QVERIFY2(mounted, strerror(errno));
    const QString target = QFile::decodeName(mountPoint) + QStringLiteral("/Restore");
    Tree expected;
    for (int i = 0; i < 1200; ++i) {
      const QString rel = QStringLiteral("d%1/f%2.bin").arg(i % 10).arg(i);
      const QByteArray content(2048, char('a' + i % 20));
      put(rel, content);
      expected.insert(mp + QLatin1Char('/') + rel, {md5(content), 1500000000});
    }
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    // The drive goes once a tenth of the files are there; one that comes back does so before the
    // job tries its failed files again.
    if (comesBack) fx.jm->jobWorker()->setRetryDelayMs(1000);
    // What the computer's own disk holds below the mount point while the drive is away.
    const auto belowMountPoint = [&] {
      QStringList below;
      for (QDirIterator it(QFile::decodeName(mountPoint), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
           it.hasNext();)
        below << it.next();
      return below;
    };
    QStringList belowWhileAway;
    QTimer back;
    back.setSingleShot(true);
    connect(&back, &QTimer::timeout, this, [&] {
      belowWhileAway = belowMountPoint();
      mounted = attach();
    });
    bool wentAway = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      if (wentAway) return;
      int files = 0;
      for (QDirIterator it(target, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++files;
      if (files < 120 || ::umount2(mountPoint.constData(), MNT_DETACH) != 0) return;
      wentAway = true;
      mounted = false;
      if (comesBack) back.start(300);
    });
    poll.start(2);
    const auto result = fx.run(built.job, target, 120000);
    poll.stop();
    QVERIFY(wentAway);
    QCOMPARE(mounted, comesBack);
    QCOMPARE(result.first.files + result.second.files, expected.size());
    if (comesBack) QCOMPARE(result.second.files, 0);
    else QVERIFY(result.second.files > 0);
    if (!comesBack) belowWhileAway = belowMountPoint();
    QCOMPARE(belowWhileAway, QStringList());
    int whole = 0;
    const Tree onDrive = DownloadsFixture::tree(QFile::decodeName(drive) + QStringLiteral("/Restore"));
    for (auto f = onDrive.cbegin(); f != onDrive.cend(); ++f)
      if (expected.value(f.key()) == f.value()) ++whole;
    QCOMPARE(whole, result.first.files);
  }

  // A drive restored onto can be ejected as soon as the user is told the restore is done: no
  // folder on it is still held open by the threads that wrote and placed its files.
  void driveEjectedAsSoonAsTheRestoreIsDone() {
    if (::geteuid() != 0) QSKIP("mounting a volume needs root");
    const QString parent = MolvoTest::makeTempFolder(QStringLiteral("eject"));
    const QByteArray mountPoint = QFile::encodeName(parent + QStringLiteral("/media"));
    QVERIFY(QDir().mkpath(QFile::decodeName(mountPoint)));
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=16m") != 0) QSKIP("a tmpfs cannot be mounted here");
    bool mounted = true;
    const auto detach = qScopeGuard([&] {
      if (mounted) ::umount2(mountPoint.constData(), MNT_DETACH);
    });
    QVERIFY(QDir().mkpath(QFile::decodeName(mountPoint) + QStringLiteral("/Restore")));
    for (int i = 0; i < 60; ++i) put(QStringLiteral("d%1/f%2.bin").arg(i % 3).arg(i), QByteArray(2048, char('a' + i % 20)));
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, QFile::decodeName(mountPoint) + QStringLiteral("/Restore"));
    QCOMPARE(result.first.files, 60);
    // Ejected at once, not detached: refused while anything below it is open.
    QVERIFY2(::umount2(mountPoint.constData(), 0) == 0, strerror(errno));
    mounted = false;
  }

  // Files of the account whose paths differ only in letter case (a folder's name too), restored
  // onto a drive that finds names in any case (exFAT, as many USB drives are) and onto a plain
  // folder. The drive keeps every one of them: the later of each pair goes in beside its name,
  // and the user is told. The plain folder keeps every name as it is. Restored again onto the
  // same drive, nothing is fetched or added: each file is found where the first restore put it,
  // and the drive can be ejected at once.
  void namesThatDifferOnlyInCase_data() {
    QTest::addColumn<bool>("drive");
    QTest::newRow("exFAT drive") << true;
    QTest::newRow("plain folder") << false;
  }
  void namesThatDifferOnlyInCase() {
    QFETCH(bool, drive);
    const QMap<QString, QByteArray> files{{"Readme.txt", "first"},           {"README.txt", "second"},
                                          {"Photos/a.jpg", "third"},         {"photos/a.jpg", "fourth"},
                                          {"photos/b.jpg", "only one"},      {"notes/x.txt", ""},
                                          {"Notes/X.txt", "not empty"}};
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) put(it.key(), it.value());
    QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    QString device;
    QByteArray mountPoint;
    const auto detach = qScopeGuard([&] {
      if (!mountPoint.isEmpty()) ::umount2(mountPoint.constData(), MNT_DETACH);
      if (!device.isEmpty()) QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("-d"), device});
    });
    if (drive) {
      if (::geteuid() != 0) QSKIP("mounting a drive needs root");
      if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) QSKIP("no FUSE device here (/dev/fuse)");
      if (QStandardPaths::findExecutable(QStringLiteral("mkfs.exfat"), {"/usr/sbin", "/sbin"}).isEmpty() ||
          QStandardPaths::findExecutable(QStringLiteral("mount.exfat-fuse"), {"/usr/sbin", "/sbin"}).isEmpty())
        QSKIP("exfatprogs and exfat-fuse are not installed");
      const QString image = target + QStringLiteral("/drive.img");
      QFile img(image);
      QVERIFY(img.open(QIODevice::WriteOnly) && img.resize(32 << 20));
      img.close();
      QVERIFY(QProcess::execute(QStringLiteral("mkfs.exfat"), {image}) == 0);
      QProcess losetup;
      losetup.start(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image});
      if (!losetup.waitForFinished() || losetup.exitCode() != 0) QSKIP("no loop device here");
      device = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
      const QString media = target + QStringLiteral("/media");
      QVERIFY(QDir().mkpath(media));
      if (QProcess::execute(QStringLiteral("mount.exfat-fuse"), {device, media}) != 0) QSKIP("the exFAT drive cannot be mounted here");
      mountPoint = QFile::encodeName(media);
      target = media;
    }
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, target);
    QCOMPARE(result.first.files, qint64(files.size()));
    QCOMPARE(result.second.files, 0);
    const Tree restored = DownloadsFixture::tree(target);
    if (!drive) {
      Tree expected;
      for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        expected.insert(mp + "/" + it.key(), {md5(it.value()), 1500000000});
      QCOMPARE(restored, expected);
      QCOMPARE(fx.lastDone.savedBeside, 0);
      return;
    }
    // Every content, once each, in a file of its own.
    QStringList sums;
    for (const auto& entry : restored) sums << entry.first;
    QStringList expectedSums;
    for (const QByteArray& content : files) expectedSums << md5(content);
    sums.sort();
    expectedSums.sort();
    QCOMPARE(sums, expectedSums);
    QCOMPARE(fx.lastDone.savedBeside, 3);
    QVERIFY2(restored.contains(mp + "/photos/b.jpg") || restored.contains(mp + "/Photos/b.jpg"), qPrintable(restored.keys().join(", ")));
    // The same restore again: everything is found in place.
    fx.emu.clearRequests();
    const auto again = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(again.kept);
    QCOMPARE(fx.run(again.job, target).first.files, qint64(files.size()));
    QCOMPARE(DownloadsFixture::tree(target), restored);
    QCOMPARE(fx.emu.requests(emu::Role::Download).size(), 0);
    // Ejected at once, as the user may as soon as told.
    QVERIFY2(::umount2(mountPoint.constData(), 0) == 0, strerror(errno));
    mountPoint.clear();
  }

  // A name that leaves no room for the partial suffix is downloaded under a shortened partial
  // name, and takes its own name once verified.
  void nameTooLongForThePartialSuffix() {
    const QString name = QString(240, QLatin1Char('n')) + QStringLiteral(".txt");
    put(name, "long");
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, target);
    QCOMPARE(result.first.files, 1);
    QCOMPARE(DownloadsFixture::tree(target), (Tree{{mp + "/" + name, {md5("long"), 1500000000}}}));
  }

  // What an interrupted download left under the shortened partial name of a long name is found
  // again and resumed after its bytes.
  void resumesTheShortenedPartialOfALongName() {
    const QString name = QString(246, QLatin1Char('r')) + QStringLiteral(".bin");
    const QByteArray content = TransferFixture::randomBytes(60000);
    put(name, content);
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    const QString file = target + "/" + mp + "/" + name;
    QVERIFY(MolvoTest::writeFile(PartialFile::pathFor(file), content.left(25000)));
    fx.emu.clearRequests();
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, target);
    QCOMPARE(result.first.files, 1);
    QCOMPARE(DownloadsFixture::tree(target), (Tree{{mp + "/" + name, {md5(content), 1500000000}}}));
    const QList<emu::Request> gets = fx.emu.requests(emu::Role::Download);
    QCOMPARE(gets.size(), 1);
    QCOMPARE(gets.first().header("Range"), QByteArray("bytes=25000-59999"));
  }

  // A folder of the job swapped for a link to outside while the job runs, after a first file
  // was placed in it: the file still to come is refused, nothing lands outside, and what was
  // placed before stays in the folder, now under its new name.
  // The user copies files into a folder the job is making while it makes it: one the same as
  // the account's, one of their own that is newer. The job looked for none there (the folder
  // was missing), so each meets the user's file where it is placed: the same one is kept as it
  // is, the newer one keeps its bytes and the download goes beside it.
  void userFilesInAFolderTheJobMakes() {
    Tree expected;
    QList<int> same, newer;
    for (int i = 0; i < 100; ++i) {
      const QString rel = QStringLiteral("a/f%1.txt").arg(i);
      const QByteArray content = "remote " + QByteArray::number(i);
      put(rel, content);
      expected.insert(mp + "/" + rel, {md5(content), 1500000000});
      if (i % 10 != 7) continue;
      (i % 20 == 7 ? same : newer) << i;
      // Their answers come late, so that the user's copies are there first.
      fx.emu.addFault({emu::Role::Download, "GET", QStringLiteral("/mfs") + fx.remoteFolder("/laptop/" + mp + "/" + rel),
                       1, -1, emu::Fault::slow(1500)});
    }
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    const QString folder = target + "/" + mp + "/a";
    bool copied = false;
    QTimer copy;
    QObject::connect(&copy, &QTimer::timeout, [&] {
      if (copied || !QFileInfo::exists(folder)) return;
      copied = true;
      for (int i : qAsConst(same)) {
        const QString path = folder + QStringLiteral("/f%1.txt").arg(i);
        copied = copied && MolvoTest::writeFile(path, "remote " + QByteArray::number(i)) &&
                 FileSystem::setModifiedDate(path, 1500000000);
      }
      for (int i : qAsConst(newer)) {
        const QString path = folder + QStringLiteral("/f%1.txt").arg(i);
        copied = copied && MolvoTest::writeFile(path, "mine") && FileSystem::setModifiedDate(path, 1600000000);
      }
    });
    copy.start(1);
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, target);
    copy.stop();
    QVERIFY(copied);
    QCOMPARE(result.first.files, 100);
    QCOMPARE(result.second.files, 0);
    for (int i : qAsConst(newer)) {
      const QString rel = mp + QStringLiteral("/a/f%1.txt").arg(i);
      expected.insert(FileSystem::next_conflicted_path(rel), expected.value(rel));
      expected.insert(rel, {md5("mine"), 1600000000});
    }
    QCOMPARE(DownloadsFixture::tree(target), expected);
    QCOMPARE(fx.lastDone.savedBeside, newer.size());
  }

  void folderSwappedForALinkDuringTheJob() {
    put("a/one.txt", "first");
    put("a/two.txt", "second");
    const QString parent = MolvoTest::makeTempFolder(QStringLiteral("parent"));
    const QString target = parent + QStringLiteral("/target");
    const QString outside = parent + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/keep.txt"), "not yours"));
    const Tree outsideBefore = DownloadsFixture::tree(outside);
    // The second file's answer comes late, so that the swap falls between the two.
    fx.emu.addFault({emu::Role::Download, "GET", QStringLiteral("/mfs") + fx.remoteFolder("/laptop/" + mp + "/a/two.txt"),
                     1, -1, emu::Fault::slow(1500)});
    const QString folder = target + "/" + mp + "/a";
    bool swapped = false;
    QTimer swap;
    QObject::connect(&swap, &QTimer::timeout, [&] {
      if (swapped || !QFileInfo::exists(folder + "/one.txt")) return;
      swapped = QDir().rename(folder, folder + ".away") && QFile::link(outside, folder);
    });
    swap.start(5);
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, target);
    swap.stop();
    QVERIFY(swapped);
    QCOMPARE(result.first.files, 1);
    QCOMPARE(result.second.files, 1);
    QCOMPARE(DownloadsFixture::tree(outside), outsideBefore);
    QVERIFY(QFileInfo(folder).isSymLink());
    QCOMPARE(fx.read(folder + ".away/one.txt"), QByteArray("first"));
  }
};

MOLVO_TEST_MAIN(TestDownloadJobs)
#include "tst_downloadjobs.moc"
