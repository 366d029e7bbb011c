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
  }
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
};

MOLVO_TEST_MAIN(TestScanMount)
#include "tst_scanmount.moc"
