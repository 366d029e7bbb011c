#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QAbstractItemModelTester>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>

#include "app/molvoworld.h"
#include "backup/coordinator/backupmanager.h"
#include "clientworld.h"
#include "emulator/emulator.h"
#include "emulator/uploadservice.h"
#include "gui/dialogs/downloadqueuewidget.h"
#include "gui/dialogs/mexcludewidget.h"
#include "gui/dialogs/transformerrordetailswidget.h"
#include "gui/dialogs/transformerrorwidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/mfilesystemmodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "gui/widgets/mwfolderview.h"
#include "gui/windowmanager.h"
#include "profile.h"
#include "screenshot.h"
#include "server/applicationstate.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "sync/filters/blockindex.h"
#include "sync/transforms/index.h"
#include "sync/transforms/transformmodel.h"
#include "testenv.h"

namespace {

// The link buttons (or row buttons) of one column of a list window's table, row by row.
QList<QPushButton*> rowButtons(QTableView* table, int column) {
  QList<QPushButton*> out;
  for (int r = 0; r < table->model()->rowCount(); ++r) {
    QWidget* editor = table->indexWidget(table->model()->index(r, column));
    out << (editor ? editor->findChild<QPushButton*>() : nullptr);
  }
  return out;
}

transformerrordetailswidget* openDetails() {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<transformerrordetailswidget*>(t))
      if (d->isVisible()) return d;
  return nullptr;
}

// The immutable flag is the one lock on a folder that holds for root too; where the file
// system has none, the row that needs it skips.
bool setImmutable(const QString& path, bool on) {
  return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

}  // namespace

// The list windows of the running client, opened as the user opens them (the tray's entries,
// the main window's requests) over the models the real engines fill on the emulator.
class TestTrayWindows : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  MolvoWorld* world = nullptr;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
  QString syncFolder;
  QString lockedFolder;  // in the sync folder, holding a name the service refuses
  bool locked = false;
  QString backupFolder;

  MWSystemTray* tray() const { return Tray::ComponentPointer(); }

  int rowOfFolder(const QString& path) const {
    MountpointModel* m = world->mountpointModel();
    for (int r = 0; r < m->rowCount(); ++r) {
      const Mountpoint* mp = m->itemForIndex(m->index(r));
      if (mp && mp->path == path) return r;
    }
    return -1;
  }

  QString remoteOf(const QString& folder, const QString& rel) const {
    MountpointModel* m = world->mountpointModel();
    const Mountpoint* mp = m->itemForIndex(m->index(rowOfFolder(folder)));
    return mp ? QStringLiteral("/mfs/%1/%2/%3").arg(MolvoTest::devAccount().device, mp->name, rel) : QString();
  }

  bool remoteHas(const QString& remote) {
    return client.emulator().call(
        [&](emu::Emulator& e) { return e.state<emu::UploadService>().held(remote).has_value(); });
  }

  QStringList uploaded() {
    return client.emulator().call([](emu::Emulator& e) { return e.state<emu::UploadService>().complete.keys(); });
  }

  // The main window as the user opens it: the tray menu's "Open".
  mwGui* openMainWindow() {
    for (QAction* a : tray()->menu()->actions())
      if (a->text() == QStringLiteral("Open")) a->trigger();
    mwGui* w = world->windowManager()->mainWindow();
    if (w && !QTest::qWaitForWindowExposed(w, 20000)) qWarning("the main window was not exposed");
    return w;
  }

  // Opens the main window's menu of a backup folder and chooses the entry that starts with
  // `entry`; the texts of the menu's entries, whether one was chosen or not.
  QStringList chooseFolderMenuEntry(mwGui* w, const QString& folder, const QString& entry) {
    w->ui()->stackedWidget->setCurrentIndex(0);
    mwFolderView* view = w->ui()->folderView;
    QRect row;
    for (int i = 0; i < 100 && (row = view->visualRect(view->model()->index(rowOfFolder(folder), 0))).isEmpty(); ++i)
      QTest::qWait(50);
    QStringList shown;
    QTimer::singleShot(100, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
          shown << a->text();
          if (!entry.isEmpty() && a->text().startsWith(entry)) chosen = a;
        }
        menu->close();
        if (chosen) chosen->trigger();
      }
    });
    QMetaObject::invokeMethod(w, "on_folderView_customContextMenuRequested", Q_ARG(QPoint, row.center()));
    QTest::qWait(200);
    return shown;
  }

  template <class T>
  static T* shownWindow() {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<T*>(t); d && d->isVisible()) return d;
    return nullptr;
  }

  bool uploadedEndingWith(const QString& tail) {
    for (const QString& p : uploaded())
      if (p.endsWith(tail)) return true;
    return false;
  }


 private slots:
  void initTestCase() {
    QString why;
    const bool started = client.start(&why, [this] {
      Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
      // The account's side of the sync folder.
      client.emulator().call([](emu::Emulator& e) {
        e.account().addDevice(QStringLiteral("Molvo"));
        e.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
      });
      // Only the user's Retry fixes names here, not the index's own timer.
      transforms::index::get()->setInterval(24 * 3600 * 1000);
      // Blocked operations are tried again soon, not after the usual half minute.
      MSync::BlockIndex::setRetryInterval(1000);
      // A sync folder whose first check meets a name the service refuses, in a folder where it
      // cannot be renamed.
      syncFolder = MolvoTest::makeTempFolder(QStringLiteral("sync")) + QStringLiteral("/Molvo Cloud");
      lockedFolder = syncFolder + QStringLiteral("/Locked");
      MolvoTest::writeFile(syncFolder + QStringLiteral("/plain.txt"), "plain");
      MolvoTest::writeFile(lockedFolder + QStringLiteral("/report.txt "), "trailing blank");
      locked = setImmutable(lockedFolder, true);
      MWSettings* s = MWSettings::instance();
      s->setSyncFolderLocation(syncFolder);
      s->set_sync_is_setup(true);
      s->set_sync_is_started(true);
    });
    QVERIFY2(started, qPrintable(why));
    world = client.world();
    QVERIFY(tray());
    for (QAbstractItemModel* m : std::initializer_list<QAbstractItemModel*>{
             world->uploadErrorModel(), world->downloadQueueModel(), tray()->transformModel()})
      testers.push_back(std::make_unique<QAbstractItemModelTester>(
          m, QAbstractItemModelTester::FailureReportingMode::Fatal));
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    QTRY_VERIFY_WITH_TIMEOUT(Molvo::ApplicationState::isConnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator() && world->backupCoordinator()->isBuilt(), 20000);
    QVERIFY(tray());
  }

  void cleanupTestCase() {
    if (locked) setImmutable(lockedFolder, false);
  }

  // The sync engine's first check meets a name it cannot fix: the tray offers the problem list,
  // which the tray built at that first report. The row's link opens its details; once the
  // folder can be written again, Retry there has the name fixed, and the row, its details
  // window and the tray's entry go.
  void syncProblemReachesTheTraysList() {
    if (!locked) QSKIP("the file system here takes no immutable flag, so every name can be fixed");
    QAction* entry = tray()->syncProblemAction();
    QVERIFY(entry);
    QTRY_VERIFY_WITH_TIMEOUT(entry->isVisible(), 60000);
    QPointer<transformerrorwidget> list = tray()->syncProblemWindow();
    QVERIFY(list);
    entry->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(list.data(), 20000));
    auto* table = list->findChild<QTableView*>(QStringLiteral("tableView"));
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 1).data().toString(), lockedFolder + QStringLiteral("/report.txt "));
    QTRY_VERIFY(rowButtons(table, 0).value(0));
    MolvoTest::saveScreenshot(list.data(), QStringLiteral("client-sync-problems"));

    QTest::mouseClick(rowButtons(table, 0).at(0), Qt::LeftButton);
    QTRY_VERIFY(openDetails());
    QPointer<transformerrordetailswidget> details(openDetails());
    QVERIFY(QTest::qWaitForWindowExposed(details.data(), 20000));
    MolvoTest::saveScreenshot(details.data(), QStringLiteral("client-sync-problem-details"));
    auto* retry = details->findChild<QPushButton*>(QStringLiteral("pushButton"));
    QVERIFY(retry && retry->isVisible());

    QVERIFY(setImmutable(lockedFolder, false));
    locked = false;
    QVERIFY(QFile::exists(lockedFolder + QStringLiteral("/report.txt ")));
    QTest::mouseClick(retry, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockedFolder + QStringLiteral("/report.txt")), 20000);
    QVERIFY(!QFile::exists(lockedFolder + QStringLiteral("/report.txt ")));
    QTRY_VERIFY(details.isNull());
    QTRY_COMPARE(table->model()->rowCount(), 0);
    QVERIFY(!entry->isVisible());
    // The fixed name is synchronised.
    QTRY_VERIFY2_WITH_TIMEOUT(uploadedEndingWith(QStringLiteral("/Sync/Locked/report.txt")),
                              qPrintable(uploaded().join(' ')), 30000);
    // Closed, the list is only hidden: the tray keeps it for the next problem.
    list->close();
    QVERIFY(list && !list->isVisible());
    QCOMPARE(tray()->syncProblemWindow(), list.data());
  }

  // Uploads of a backup folder answered 500 land in the upload errors, which the tray's entry
  // shows for every folder; Retry there asks once per click, and the upload the service
  // refused then reaches it (the automatic retry waits far longer than this test).
  void refusedUploadsAreRetriedFromTheTraysList() {
    // The sync folder's own uploads are done, so the refusal below meets the backup's.
    QTRY_VERIFY2_WITH_TIMEOUT(uploadedEndingWith(QStringLiteral("/Sync/plain.txt")) &&
                                  uploadedEndingWith(QStringLiteral("/Sync/Locked/report.txt")),
                              qPrintable(uploaded().join(' ')), 30000);
    backupFolder = MolvoTest::makeTempFolder(QStringLiteral("backup"));
    for (int i = 0; i < 3; ++i)
      QVERIFY(MolvoTest::writeFile(backupFolder + QStringLiteral("/f%1.txt").arg(i), QByteArray(1500 + i, 'a' + char(i))));
    client.emulator().call([](emu::Emulator& e) {
      emu::FaultRule fail;
      fail.role = emu::Role::Upload;
      fail.times = 1;
      fail.fault = emu::Fault::withStatus(500);
      e.addFault(fail);
    });
    UploadErrorModel* errors = world->uploadErrorModel();
    world->mountpointModel()->drop(backupFolder);  // as a drop on the backup list adds it
    QTRY_VERIFY_WITH_TIMEOUT(rowOfFolder(backupFolder) >= 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(errors->rowCount() >= 1, 60000);
    const QString failed = errors->errors().first().path;
    QVERIFY2(failed.startsWith(backupFolder + QLatin1Char('/')), qPrintable(failed));
    const QString failedRemote = remoteOf(backupFolder, QFileInfo(failed).fileName());
    // The others arrive; the refused one waits.
    for (int i = 0; i < 3; ++i) {
      const QString f = backupFolder + QStringLiteral("/f%1.txt").arg(i);
      if (f != failed)
        QTRY_VERIFY2_WITH_TIMEOUT(remoteHas(remoteOf(backupFolder, QFileInfo(f).fileName())),
                                  qPrintable(uploaded().join(' ')), 30000);
    }
    QVERIFY(!remoteHas(failedRemote));

    // The main window's menu of the folder offers its errors, in a window of their own that
    // goes when it is closed.
    mwGui* main = openMainWindow();
    QVERIFY(main);
    const int folderId = world->mountpointModel()->itemForIndex(world->mountpointModel()->index(rowOfFolder(backupFolder)))->id;
    // Until the folder counts its errors the entry is missing; once there it is chosen.
    QStringList entries;
    QTRY_VERIFY2_WITH_TIMEOUT(
        (entries = chooseFolderMenuEntry(main, backupFolder, QStringLiteral("Show errors"))).contains(QStringLiteral("Show errors")),
        qPrintable(entries.join('|')), 30000);
    MolvoTest::saveScreenshot(main, QStringLiteral("client-folder-with-errors"));
    QPointer<UploadErrorWidget> folderErrors;
    QTRY_VERIFY((folderErrors = shownWindow<UploadErrorWidget>()));
    QCOMPARE(folderErrors->mountpointId(), folderId);
    QVERIFY(folderErrors->findChild<QTableView*>(QStringLiteral("tableView"))->model()->rowCount() >= 1);
    MolvoTest::saveScreenshot(folderErrors.data(), QStringLiteral("client-folder-upload-errors"));
    folderErrors->close();
    QTRY_VERIFY(folderErrors.isNull());

    QAction* entry = tray()->uploadProblemAction();
    QVERIFY(entry->isVisible());
    entry->trigger();
    QPointer<UploadErrorWidget> window = tray()->uploadErrorWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window.data(), 20000));
    QCOMPARE(window->mountpointId(), -1);
    auto* table = window->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(table->model()->rowCount() >= 1);
    MolvoTest::saveScreenshot(window.data(), QStringLiteral("client-upload-errors"));
    QSignalSpy asked(errors, &UploadErrorModel::retryPlease);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("retry")), Qt::LeftButton);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), -1);
    QTRY_VERIFY2_WITH_TIMEOUT(remoteHas(failedRemote), qPrintable(uploaded().join(' ')), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(errors->rowCount(), 0, 30000);
    QTRY_VERIFY(!entry->isVisible());
    window->close();
    QVERIFY(window);  // kept by the tray
  }

  // An exclusion chosen in the exclusions window of the running client: Apply hands it to the
  // backup folders, and a file put into the excluded folder afterwards is never uploaded,
  // while one beside it is.
  void excludedFolderIsNeverUploaded() {
    if (backupFolder.isEmpty() || rowOfFolder(backupFolder) < 0) QSKIP("needs the backup folder of the row before");
    const QString skip = backupFolder + QStringLiteral("/skip");
    QVERIFY(QDir().mkpath(skip));
    MountpointModel* mounts = world->mountpointModel();
    QSignalSpy added(mounts, &MountpointModel::excludesAdded);
    // Opened from the folder's menu in the main window; it deletes itself when closed.
    mwGui* main = openMainWindow();
    QVERIFY(main);
    const QString name = mounts->itemForIndex(mounts->index(rowOfFolder(backupFolder)))->name;
    const QString exclude = QStringLiteral("Exclude subfolders in '%1'").arg(name);
    QStringList entries;
    QTRY_VERIFY2_WITH_TIMEOUT((entries = chooseFolderMenuEntry(main, backupFolder, exclude)).contains(exclude),
                              qPrintable(entries.join('|')), 20000);
    QPointer<MExcludeWidget> window;
    QTRY_VERIFY((window = shownWindow<MExcludeWidget>()));
    QVERIFY(QTest::qWaitForWindowExposed(window.data(), 20000));
    MFileSystemModel* files = window->fileSystemModel();
    auto* tree = window->findChild<QTreeView*>(QStringLiteral("treeView"));
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(tree->model());
    QTRY_VERIFY_WITH_TIMEOUT(files->index(skip, 0).isValid(), 10000);
    const QModelIndex at = proxy->mapFromSource(files->index(skip, 0));
    QVERIFY(tree->model()->setData(at, Qt::Unchecked, Qt::CheckStateRole));  // left out
    MolvoTest::saveScreenshot(window.data(), QStringLiteral("client-exclusions"));
    // What leaves the backup leaves the account too: the question is answered yes.
    QStringList asked;
    Prompt::setAnswerer([&asked](const Prompt::Box& box) {
      asked << box.name;
      return 0;
    });
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
    QTRY_COMPARE(added.count(), 1);
    Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
    QCOMPARE(asked, QStringList{QStringLiteral("exclude-from-backup")});
    QCOMPARE(added.at(0).at(1).toStringList(), QStringList{skip});
    window->close();
    QTRY_VERIFY(window.isNull());

    QVERIFY(MolvoTest::writeFile(skip + QStringLiteral("/me.txt"), "excluded"));
    QVERIFY(MolvoTest::writeFile(backupFolder + QStringLiteral("/after.txt"), "after the exclusion"));
    mounts->scanRequested(mounts->index(rowOfFolder(backupFolder)));
    QTRY_VERIFY2_WITH_TIMEOUT(remoteHas(remoteOf(backupFolder, QStringLiteral("after.txt"))),
                              qPrintable(uploaded().join(' ')), 30000);
    QVERIFY(!remoteHas(remoteOf(backupFolder, QStringLiteral("skip/me.txt"))));
  }

  // A download job started from the main window's wizard reaches the job manager: the queue
  // list shows it with Abort while it runs, its files arrive from the emulator, and Clear then
  // takes its finished row away.
  void wizardDownloadInTheQueueList() {
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("dl"));
    const DownloadJobDescription job = MolvoTest::wizardDownloadJob(QStringLiteral("Documents"), target);
    QVERIFY(!job.path.isEmpty());

    DownloadQueueModel* queues = world->downloadQueueModel();
    // The transfers page opens the list; it deletes itself when closed.
    mwGui* main = openMainWindow();
    QVERIFY(main);
    main->ui()->stackedWidget->setCurrentIndex(2);
    QTest::mouseClick(main->ui()->clearDownloadsButton, Qt::LeftButton);
    QPointer<DownloadQueueWidget> window;
    QTRY_VERIFY((window = shownWindow<DownloadQueueWidget>()));
    QVERIFY(QTest::qWaitForWindowExposed(window.data(), 20000));
    auto* table = window->findChild<QTableView*>(QStringLiteral("tableView"));
    const int before = queues->rowCount();
    // Slowed, so that the running queue is seen with its Abort.
    client.emulator().call([](emu::Emulator& e) {
      emu::FaultRule slow;
      slow.role = emu::Role::Download;
      slow.times = 1;
      slow.fault = emu::Fault::slow(1500);
      e.addFault(slow);
    });
    // As the window hands on the job its wizard made; the window manager relays it.
    emit main->download_job_started(job);
    QTRY_COMPARE_WITH_TIMEOUT(queues->rowCount(), before + 1, 20000);
    const int row = queues->rowCount() - 1;
    QTRY_VERIFY(rowButtons(table, 5).value(row));
    const QString first = rowButtons(table, 5).at(row)->text();
    QVERIFY2(first == QStringLiteral("Abort") || first == QStringLiteral("Clear"), qPrintable(first));
    QTRY_COMPARE_WITH_TIMEOUT(rowButtons(table, 5).value(row) ? rowButtons(table, 5).at(row)->text() : QString(),
                              QStringLiteral("Clear"), 60000);
    QVERIFY(QFileInfo::exists(target + QStringLiteral("/Documents/readme.txt")) ||
            QFileInfo::exists(target + QStringLiteral("/readme.txt")));
    MolvoTest::saveScreenshot(window.data(), QStringLiteral("client-download-queues"));
    QTest::mouseClick(rowButtons(table, 5).at(row), Qt::LeftButton);
    QCOMPARE(queues->rowCount(), before);
    window->close();
    QTRY_VERIFY(window.isNull());
  }

  // An upload of the sync engine the service keeps refusing is held back as a blocked item: it
  // is a row of the tray's problem list whose details offer no Retry. Once the service takes
  // it again, the engine's own retry clears the block, and the row and its details go.
  void blockedSyncUploadIsARowUntilItClears() {
    const int refuse = client.emulator().call([](emu::Emulator& e) {
      emu::FaultRule fail;
      fail.role = emu::Role::Upload;
      fail.fault = emu::Fault::withStatus(500);
      return e.addFault(fail);
    });
    const QString path = syncFolder + QStringLiteral("/held.txt");
    QVERIFY(MolvoTest::writeFile(path, "refused for now"));
    QAction* entry = tray()->syncProblemAction();
    QTRY_VERIFY_WITH_TIMEOUT(entry->isVisible(), 60000);
    entry->trigger();
    QPointer<transformerrorwidget> list = tray()->syncProblemWindow();
    QVERIFY(QTest::qWaitForWindowExposed(list.data(), 20000));
    auto* table = list->findChild<QTableView*>(QStringLiteral("tableView"));
    QCOMPARE(table->model()->rowCount(), 1);
    const QModelIndex row = table->model()->index(0, 0);
    QCOMPARE(static_cast<transformmodeliteminterface*>(row.internalPointer())->kind(), 1);
    QCOMPARE(table->model()->index(0, 1).data().toString(), path);
    QTRY_VERIFY(rowButtons(table, 0).value(0));
    QCOMPARE(rowButtons(table, 0).at(0)->text(), QStringLiteral("Failed to upload file."));
    MolvoTest::saveScreenshot(list.data(), QStringLiteral("client-blocked-upload"));
    QTest::mouseClick(rowButtons(table, 0).at(0), Qt::LeftButton);
    QTRY_VERIFY(openDetails());
    QPointer<transformerrordetailswidget> details(openDetails());
    QVERIFY(!details->findChild<QPushButton*>(QStringLiteral("pushButton"))->isVisibleTo(details));
    // The explanation reads as text with at most a working link: no markup, no empty link.
    auto* explanation = details->findChild<QLabel*>(QStringLiteral("suggestion_value"));
    QCOMPARE(explanation->textFormat(), Qt::RichText);
    const QString shown = QTextDocumentFragment::fromHtml(explanation->text()).toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("contact support")) && !shown.contains(QLatin1Char('<')), qPrintable(shown));
    QVERIFY2(!explanation->text().contains(QStringLiteral("href=\"\"")), qPrintable(explanation->text()));
    QVERIFY(QTest::qWaitForWindowExposed(details.data(), 20000));
    MolvoTest::saveScreenshot(details.data(), QStringLiteral("client-blocked-upload-details"));

    client.emulator().call([refuse](emu::Emulator& e) { e.removeFault(refuse); });
    QTRY_VERIFY2_WITH_TIMEOUT(uploadedEndingWith(QStringLiteral("/Sync/held.txt")), qPrintable(uploaded().join(' ')),
                              60000);
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 0, 30000);
    QTRY_VERIFY(details.isNull());
    QVERIFY(!entry->isVisible());
    list->close();
  }
};

MOLVO_TEST_MAIN(TestTrayWindows)
#include "tst_traywindows.moc"
