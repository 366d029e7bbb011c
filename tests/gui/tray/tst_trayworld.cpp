#define MOLVO_TEST_APPLICATION QApplication
#include <sys/mount.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <functional>

#include "../../platform/privatebus.h"
#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "backup/coordinator/backupmanager.h"
#include "backup/coordinator/backupwrapper.h"
#include "clientworld.h"
#include "emulator/emulatorthread.h"
#include "emulator/uploadservice.h"
#include "gui/models/downloadmodel.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/models/uploadmodel.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/windowmanager.h"
#include "profile.h"
#include "server/applicationstate.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "testenv.h"

using Fatal = QAbstractItemModelTester::FailureReportingMode;

// The real client in this process, on the emulator, with the desktop's notification service
// stood in for on the session bus: what the user is told reaches the notifier, and every model
// the windows show stays sound while the engines fill it (a model tester watches each one from
// the start).
class TestTrayWorld : public QObject {
  Q_OBJECT

  emu::EmulatorThread emulator;
  std::unique_ptr<MolvoTest::FakeDesktop> desktop;
  MolvoWorld* world = nullptr;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
  QString folder;  // the backup folder added here

  bool posted(const QString& title) const {
    for (const auto& n : desktop->notifications->posted())
      if (n.title == title) return true;
    return false;
  }

  int rowOfFolder(const QString& path) const {
    MountpointModel* m = world->mountpointModel();
    for (int r = 0; r < m->rowCount(); ++r) {
      const Mountpoint* mp = m->itemForIndex(m->index(r));
      if (mp && mp->path == path) return r;
    }
    return -1;
  }

  // The remote paths of every upload the service holds, for the failure messages.
  QStringList uploaded() {
    return emulator.call([](emu::Emulator& e) { return e.state<emu::UploadService>().complete.keys(); });
  }

 private slots:
  void initTestCase() {
    const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (bus.isEmpty()) QSKIP("needs a D-Bus session bus (run under dbus-run-session)");
    desktop = std::make_unique<MolvoTest::FakeDesktop>(bus);
    MolvoTest::useClientNames();
    QVERIFY(emulator.start());
    QString why;
    const bool loaded = emulator.call([&](emu::Emulator& e) { return e.account().load(MolvoTest::devSeed(), &why); });
    QVERIFY2(loaded, qPrintable(why));
    emulator.call([](emu::Emulator& e) { MolvoTest::pointClientAt(e); });
    QVERIFY2(MolvoTest::prepareFinishedSetup(MolvoTest::devAccount(),
                                             [](const QString& k, const QByteArray& v) { AuthRecordStore::storeRecord(k, v); },
                                             &why),
             qPrintable(why));
    MWSettings::instance()->set_sync_is_started(false);
    Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
    world = new MolvoWorld;
    world->run();
    MolvoTest::endWithoutTeardown();
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             world->mountpointModel(), world->uploadModel(), world->uploadErrorModel(), world->downloadModel(),
             world->downloadQueueModel()}) {
      QVERIFY(m);
      testers.push_back(std::make_unique<QAbstractItemModelTester>(m, Fatal::Fatal));
    }
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->startupMode() == StartupMode::Done, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(Molvo::ApplicationState::isConnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator()->isBuilt(), 20000);
  }

  // A backup folder through the real managers: added from the model, its files uploaded by the
  // engine (the first upload answered 500, which lands in the error list), an exclusion made in
  // an exclusions window recorded, a rescan asked for, then the folder removed. Every by-name
  // connection of the coordinator resolved.
  void backupFolderThroughTheEngines() {
    QCOMPARE(BackupManager::wiringFaults(), QStringList());
    folder = MolvoTest::makeTempFolder(QStringLiteral("backup"));
    for (int i = 0; i < 4; ++i)
      QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/f%1.txt").arg(i), QByteArray(2000 + i, 'a' + char(i))));
    emulator.call([](emu::Emulator& e) {
      emu::FaultRule fail;
      fail.role = emu::Role::Upload;
      fail.times = 1;
      fail.fault = emu::Fault::withStatus(500);
      e.addFault(fail);
    });
    UploadModel* uploads = world->uploadModel();
    QSignalSpy uploadRows(uploads, &QAbstractItemModel::rowsInserted);
    QSignalSpy progress(uploads, &UploadModel::uploadProgress);
    MountpointModel* mounts = world->mountpointModel();
    mounts->drop(folder);
    QTRY_VERIFY_WITH_TIMEOUT(rowOfFolder(folder) >= 0, 20000);

    // The engine's rows came and went; the one refused is listed as a failed upload.
    UploadErrorModel* errors = world->uploadErrorModel();
    QTRY_VERIFY_WITH_TIMEOUT(errors->rowCount() >= 1, 60000);
    QVERIFY(!uploadRows.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(uploads->rowCount(), 0, 60000);
    QVERIFY(!progress.isEmpty());
    QVERIFY(errors->errors().first().path.startsWith(folder));

    const Mountpoint mp = *mounts->itemForIndex(mounts->index(rowOfFolder(folder)));
    const QString remote = QStringLiteral("/mfs/%1/%2/").arg(MolvoTest::devAccount().device, mp.name);
    auto remoteHas = [&](const QString& rel) {
      return emulator.call([&](emu::Emulator& e) { return e.state<emu::UploadService>().held(remote + rel).has_value(); });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(remoteHas(QStringLiteral("f3.txt")), qPrintable(uploaded().join(' ')), 30000);

    // An exclusion made in an exclusions window reaches the folder manager: a rescan uploads a
    // new file beside the excluded folder, and nothing of it.
    MExcluder::MExcludes added;
    added.insert(-1, folder + QStringLiteral("/skip"));
    mounts->updateExcludes(added, {});
    QVERIFY(mounts->excludes(-1).contains(folder + QStringLiteral("/skip")));
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/skip/me.txt"), "excluded"));
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/f9.txt"), "after the exclusion"));
    mounts->scanRequested(mounts->index(rowOfFolder(folder)));
    QTRY_VERIFY_WITH_TIMEOUT(remoteHas(QStringLiteral("f9.txt")), 30000);
    QVERIFY(!remoteHas(QStringLiteral("skip/me.txt")));

    const int before = int(mounts->mountpoints().size());
    mounts->deleteClicked(mounts->index(rowOfFolder(folder)));
    QTRY_VERIFY_WITH_TIMEOUT(rowOfFolder(folder) < 0, 20000);
    QCOMPARE(int(mounts->mountpoints().size()), before - 1);
    QCOMPARE(BackupManager::wiringFaults(), QStringList());
  }

  // A download job started as the download wizard starts it: its queue row in the job model,
  // then "Download completed!" at the desktop's notifier. The completed row stays for 600
  // seconds on the model's clock and then goes by itself. With root the target is a drive of
  // its own, which can be ejected as soon as the notice is there.
  void downloadCompletedReachesTheNotifier() {
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("dl"));
    const QByteArray drive = QFile::encodeName(target);
    bool mounted = ::geteuid() == 0 && ::mount("tmpfs", drive.constData(), "tmpfs", 0, "size=16m") == 0;
    const auto detach = qScopeGuard([&] {
      if (mounted) ::umount2(drive.constData(), MNT_DETACH);
    });
    DownloadQueueModel* queues = world->downloadQueueModel();
    qint64 now = 1'000'000;
    queues->setClock([&now] { return now; });
    queues->setExpiryCheckInterval(20);
    const DownloadJobDescription job = MolvoTest::wizardDownloadJob(QStringLiteral("Documents"), target);
    QVERIFY(!job.uri.isEmpty());
    QSignalSpy queued(queues, &QAbstractItemModel::rowsInserted);
    QSignalSpy completed(queues, &DownloadQueueModel::rows_updated);
    emit world->windowManager()->download_job_started(job);
    QTRY_VERIFY_WITH_TIMEOUT(!queued.isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(posted(QStringLiteral("Download completed!")), 60000);
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/Documents/readme.txt")) ||
            QFileInfo::exists(target + QStringLiteral("/readme.txt")));
    if (mounted) {
      // Ejected, not detached: refused while the client holds anything on it open.
      QVERIFY2(::umount2(drive.constData(), 0) == 0, strerror(errno));
      mounted = false;
    }

    QTRY_VERIFY_WITH_TIMEOUT(!completed.isEmpty(), 20000);
    QCOMPARE(queues->rowCount(), 1);
    QVERIFY(queues->rows().first().completed);
    now += DownloadQueueModel::kKeepCompletedSecs;
    QTest::qWait(100);  // several checks of the expiry timer: 600 s are not yet more than 600
    QCOMPARE(queues->rowCount(), 1);
    QSignalSpy removed(queues, &QAbstractItemModel::rowsRemoved);
    now += 1;
    QTRY_COMPARE(queues->rowCount(), 0);
    QCOMPARE(removed.count(), 1);
    queues->setClock([] { return QDateTime::currentSecsSinceEpoch(); });
    queues->setExpiryCheckInterval(10000);
  }

  // The extension's share request for a file of the account: the link on the clipboard and
  // "File shared!" at the notifier.
  void fileSharedReachesTheNotifier() {
    MWSettings* s = MWSettings::instance();
    const QString path = QStringLiteral("/%1/%2/Documents/readme.txt").arg(s->uname(), MolvoTest::devAccount().device);
    emit world->backupWrapper()->share_file_path(path);
    QTRY_VERIFY_WITH_TIMEOUT(posted(QStringLiteral("File shared!")), 20000);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("https://")));
  }

  // A running download job and the client paused as the tray's Pause does it: the job's abort
  // is refused while paused (the queue window offers none then) and the job stays; running
  // again, the abort reaches the job manager, which ends the job, and its row goes. The
  // service holds every file download unanswered, so the job cannot finish on its own.
  void downloadJobAbortedWhilePaused() {
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("held"));
    const DownloadJobDescription job = MolvoTest::wizardDownloadJob(QStringLiteral("Pictures"), target);
    QVERIFY(!job.uri.isEmpty());
    const int hold = emulator.call([](emu::Emulator& e) {
      emu::FaultRule rule;
      rule.role = emu::Role::Download;
      rule.fault = emu::Fault::stall();
      return e.addFault(rule);
    });
    auto heldDownloads = [&] {
      return emulator.call([](emu::Emulator& e) { return int(e.requests(emu::Role::Download).size()); });
    };
    const int downloadsBefore = heldDownloads();
    DownloadQueueModel* queues = world->downloadQueueModel();
    QSignalSpy aborts(queues, &DownloadQueueModel::abort_please);
    QSignalSpy removed(queues, &QAbstractItemModel::rowsRemoved);
    emit world->windowManager()->download_job_started(job);
    QTRY_VERIFY_WITH_TIMEOUT(heldDownloads() > downloadsBefore, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(queues->rowCount(), 1, 20000);
    const int id = queues->rows().first().id;
    QVERIFY(!queues->rows().first().completed);

    MWSystemTray* tray = Tray::ComponentPointer();
    QVERIFY(tray);
    emit tray->paused();
    QTRY_VERIFY_WITH_TIMEOUT(queues->isPaused(), 30000);
    queues->abortDownloadQueue(id);
    QCOMPARE(aborts.count(), 0);
    QCOMPARE(queues->rowCount(), 1);
    QVERIFY(!queues->rows().first().aborting);

    emit tray->paused();
    QTRY_VERIFY_WITH_TIMEOUT(!queues->isPaused(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator()->isBuilt(), 30000);
    QCOMPARE(queues->rowCount(), 1);  // the stored job came back with the restart
    queues->abortDownloadQueue(id);
    QCOMPARE(aborts.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(queues->rowCount(), 0, 30000);
    QCOMPARE(removed.count(), 1);
    emulator.call([hold](emu::Emulator& e) { e.removeFault(hold); });
    QVERIFY(!QFileInfo::exists(target + QStringLiteral("/Pictures/holiday/beach.txt")));
  }
};

MOLVO_TEST_MAIN(TestTrayWorld)
#include "tst_trayworld.moc"
