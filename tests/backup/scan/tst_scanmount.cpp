// A backup folder on a volume of its own (a bind mount in a private mount namespace) that is
// unmounted while the scanner runs, and across a restart: no removal leaves while only the
// empty mount folder is there, and once it is mounted again nothing is uploaded again.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "backup/folders/mountidentity.h"
#include "backup/scan/scanmanagerworker.h"
#include "recordinguploader.h"
#include "mountnamespace.h"
#include "testenv.h"

using A = ScanManagerMessage;

namespace {

struct Scanner {
  explicit Scanner(const QString& db) : worker(false, db) {
    worker.setUploader(&uploader);
    worker.setEmptyVolumeWait(1, 1);
    // What the watcher reports waits until the test moves this clock past its delay.
    worker.setEventDelay([this] { return now; }, 10000);
  }
  // Looks at every change the watcher holds.
  void runChanges() {
    now += 10001;
    run();
  }
  qint64 now = 0;
  void run() {
    for (int i = 0; i < 3; ++i) {
      worker.runPending();
      QCoreApplication::processEvents();
    }
  }
  QStringList removals() const {
    QStringList out;
    for (const auto& args : found)
      for (const auto& f : *args.at(1).value<ScanMessageFindingList>())
        if (f->action == A::Removed) out.append(f->path);
    return out;
  }
  RecordingUploader uploader;
  ScanManagerWorker worker;
  QSignalSpy found{&worker, &ScanManagerWorker::found};
  QSignalSpy ignored{&worker, &ScanManagerWorker::requestIgnored};
};

bool bind(const QString& from, const QString& to) {
  return ::mount(QFile::encodeName(from).constData(), QFile::encodeName(to).constData(), nullptr, MS_BIND, nullptr) == 0;
}
bool unbind(const QString& at) { return ::umount(QFile::encodeName(at).constData()) == 0; }

}  // namespace

class TestScanMount : public QObject {
  Q_OBJECT

 private slots:
  void unmountedVolumeRemovesNothing_data() {
    QTest::addColumn<bool>("restart");
    QTest::newRow("running") << false;
    QTest::newRow("across a restart") << true;
  }
  void unmountedVolumeRemovesNothing() {
    QFETCH(bool, restart);
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("mnt"));
    const QString volume = dir + "/volume";
    const QString root = dir + "/root";
    QVERIFY(MolvoTest::writeFile(volume + "/a.txt", "a"));
    QVERIFY(MolvoTest::writeFile(volume + "/sub/b.txt", "b"));
    QVERIFY(QDir().mkpath(root));
    QVERIFY2(bind(volume, root), strerror(errno));
    Mountpoint mp(QStringLiteral("docs"), root, Mountpoint::Backup);
    mp.id = 1;
    mp.device = QStringLiteral("laptop");
    mp.identity = MountIdentity::of(root, Platform::VolumeTable::current());
    const QString db = dir + "/sm.db";
    auto scanner = std::make_unique<Scanner>(db);
    scanner->worker.availableMountpoint(mp);
    scanner->run();
    QCOMPARE(scanner->uploader.openPaths(), QStringList({root + "/a.txt", root + "/sub/b.txt"}));
    scanner->uploader.finishAll();
    scanner->run();

    QVERIFY(unbind(root));
    QVERIFY(QDir(root).isEmpty());
    if (restart) {
      scanner = std::make_unique<Scanner>(db);
      scanner->worker.availableMountpoint(mp);
    } else {
      scanner->worker.startScan(1, true);
    }
    scanner->run();
    QTest::qWait(50);  // the watcher's word of the unmount, if any
    scanner->run();
    QVERIFY2(scanner->removals().isEmpty(), qPrintable(scanner->removals().join(',')));
    QVERIFY(scanner->ignored.count() >= 1);

    QVERIFY(bind(volume, root));
    scanner->uploader.clear();
    scanner->worker.startScan(1, false);
    scanner->run();
    QVERIFY(scanner->removals().isEmpty());
    QVERIFY2(scanner->uploader.started().isEmpty(), qPrintable(scanner->uploader.startedPaths().join(',')));
    scanner.reset();
    unbind(root);
  }

  // A volume of its own inside the backup folder (a tmpfs, seen through a bind mount so that it
  // keeps its files while it is away): unmounted while the scanner runs, then across a restart,
  // then mounted again. Its empty mount folder on the outer file system is not taken for an
  // emptied folder: nothing of it is removed, and after the remount nothing is uploaded again.
  void nestedVolumeUnmountedRemovesNothing() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("nested"));
    const QString store = dir + "/store";
    const QString root = dir + "/Pictures";
    const QString usb = root + "/usb";
    QVERIFY(QDir().mkpath(store));
    QVERIFY2(::mount("tmpfs", QFile::encodeName(store).constData(), "tmpfs", 0, "size=4m") == 0, strerror(errno));
    QVERIFY(MolvoTest::writeFile(store + "/a.jpg", "a"));
    QVERIFY(MolvoTest::writeFile(store + "/deep/b.jpg", "b"));
    QVERIFY(MolvoTest::writeFile(root + "/top.jpg", "t"));
    QVERIFY(QDir().mkpath(usb));
    QVERIFY2(bind(store, usb), strerror(errno));
    Mountpoint mp(QStringLiteral("pictures"), root, Mountpoint::Backup);
    mp.id = 1;
    mp.device = QStringLiteral("laptop");
    mp.identity = MountIdentity::of(root, Platform::VolumeTable::current());
    const QString db = dir + "/sm.db";
    auto scanner = std::make_unique<Scanner>(db);
    scanner->worker.availableMountpoint(mp);
    scanner->run();
    QCOMPARE(scanner->uploader.openPaths(), QStringList({root + "/top.jpg", usb + "/a.jpg", usb + "/deep/b.jpg"}));
    scanner->uploader.finishAll();
    scanner->run();

    QVERIFY(unbind(usb));
    QVERIFY(QDir(usb).isEmpty());
    // While running: a whole-folder scan and a scan of the mount folder itself.
    scanner->worker.startScan(1, true);
    scanner->worker.startFolderScan(1, usb, true);
    scanner->run();
    QTest::qWait(50);  // the watcher's word of the unmount, if any
    scanner->run();
    QVERIFY2(scanner->removals().isEmpty(), qPrintable(scanner->removals().join(',')));
    QVERIFY(scanner->ignored.count() >= 1);
    // Across a restart, whose start scans the whole folder, forced.
    scanner = std::make_unique<Scanner>(db);
    scanner->worker.availableMountpoint(mp);
    scanner->run();
    QVERIFY2(scanner->removals().isEmpty(), qPrintable(scanner->removals().join(',')));
    QVERIFY(scanner->uploader.started().isEmpty());
    QVERIFY(scanner->ignored.count() >= 1);

    QVERIFY2(bind(store, usb), strerror(errno));
    scanner->worker.startScan(1, false);
    scanner->worker.startScan(1, true);
    scanner->run();
    QVERIFY(scanner->removals().isEmpty());
    QVERIFY2(scanner->uploader.started().isEmpty(), qPrintable(scanner->uploader.startedPaths().join(',')));
    // Once the user removes the mount folder, its files go from the backup.
    QVERIFY(unbind(usb));
    QVERIFY(QDir().rmdir(usb));
    scanner->worker.startScan(1, true);
    scanner->run();
    scanner->runChanges();
    QCOMPARE(scanner->removals(), QStringList({usb}));
    scanner.reset();
    ::umount(QFile::encodeName(store).constData());
  }
};

MOLVO_TEST_MAIN(TestScanMount)
#include "tst_scanmount.moc"
