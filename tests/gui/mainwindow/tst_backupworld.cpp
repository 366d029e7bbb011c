#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>

#include "app/molvoworld.h"
#include "backup/coordinator/backupmanager.h"
#include "backup/scan/scanmanagermessage.h"
#include "clientworld.h"
#include "emulator/account.h"
#include "emulator/emulator.h"
#include "emulator/uploadservice.h"
#include "gui/dialogs/mexcludewidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/mfilesystemmodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "gui/windowmanager.h"
#include "profile.h"
#include "screenshot.h"
#include "server/applicationstate.h"
#include "testenv.h"

// A backup folder of the running client on the emulator, as its user handles it: folders left
// out from the exclusions window with their copies in the account kept or sent to the Trash,
// and a file the service keeps refusing, which holds the folder's removals back: its row, the
// problem list and the tray say so until the file is up.
class TestBackupWorld : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  MolvoWorld* world = nullptr;
  QString folder;  // the backup folder added here
  QString name;    // its name in the account

  MWSystemTray* tray() const { return Tray::ComponentPointer(); }
  MountpointModel* mounts() const { return world->mountpointModel(); }

  int row() const {
    for (int r = 0; r < mounts()->rowCount(); ++r) {
      const Mountpoint* mp = mounts()->itemForIndex(mounts()->index(r));
      if (mp && mp->path == folder) return r;
    }
    return -1;
  }
  const Mountpoint* record() const { return mounts()->itemForIndex(mounts()->index(row())); }
  // The account's path of a file or folder of the backup folder.
  QString account(const QString& rel) const {
    return QStringLiteral("/%1/%2/%3").arg(MolvoTest::devAccount().device, name, rel);
  }
  // Current in the account: there, not deleted (a folder's file: the file itself).
  bool current(const QString& rel) {
    return client.emulator().call([&](emu::Emulator& e) {
      const emu::File* f = e.account().file(account(rel));
      return f && !f->deleted && f->current();
    });
  }
  bool folderDeleted(const QString& rel) {
    return client.emulator().call([&](emu::Emulator& e) {
      const emu::Folder* f = e.account().folder(account(rel));
      return f && f->deleted;
    });
  }

  mwGui* openMainWindow() {
    mwGui* w = MolvoTest::openMainWindow(world);
    if (w) w->ui()->stackedWidget->setCurrentIndex(0);  // the backup page
    return w;
  }
  // Has the whole folder looked at, as its menu's "Scan" does, and waits until a file written
  // now is up: whatever the scan was to offer has been offered by then.
  void scanned(const QString& marker) {
    QVERIFY(MolvoTest::writeFile(folder + QLatin1Char('/') + marker, marker.toUtf8()));
    mounts()->scanRequested(mounts()->index(row()));
    QTRY_VERIFY_WITH_TIMEOUT(current(marker), 60000);
  }

 private slots:
  void initTestCase() {
    // A retry of a refused upload, and so the warning of removals waiting behind it, within
    // seconds; a change is looked at half a second after it.
    qputenv("MOLVO_UPLOAD_RETRY_QUIET_S", "2");
    qputenv("MOLVO_BACKUP_EVENT_DELAY_MS", "500");
    QString why;
    // Boxes of the start-up are answered as a user's first choice would; the exclusions' box
    // below is shown and clicked.
    QVERIFY2(client.start(&why, [] { Prompt::setAnswerer([](const Prompt::Box&) { return 0; }); }),
             qPrintable(why));
    world = client.world();
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    QTRY_VERIFY_WITH_TIMEOUT(Molvo::ApplicationState::isConnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator() && world->backupCoordinator()->isBuilt(), 20000);
    QVERIFY(tray());
    folder = MolvoTest::makeTempFolder(QStringLiteral("backup")) + QStringLiteral("/Papers");
    for (const char* rel : {"kept/a.txt", "kept/deeper/b.txt", "trashed/c.txt", "top.txt"})
      QVERIFY(MolvoTest::writeFile(folder + QLatin1Char('/') + QLatin1String(rel),
                                   QByteArray("content of ") + rel));
    mounts()->drop(folder);  // as a drop on the backup list adds it
    QTRY_VERIFY_WITH_TIMEOUT(row() >= 0 && !record()->name.isEmpty(), 20000);
    name = record()->name;
    for (const char* rel : {"kept/a.txt", "kept/deeper/b.txt", "trashed/c.txt", "top.txt"})
      QTRY_VERIFY2_WITH_TIMEOUT(current(QLatin1String(rel)), rel, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(tray()->statusText(), QStringLiteral("Up to date"), 30000);
  }

  void cleanup() {
    Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
    client.emulator().call([](emu::Emulator& e) { e.clearFaults(); });
  }

  // A folder unticked in the exclusions window, opened from the folder's menu: Apply asks what
  // becomes of its copy in the account, the user clicks an answer in the box. Kept: it stays
  // current in the account, and what is written into it later is never uploaded. Sent to the
  // Trash: the account's folder is deleted, as a folder gone from the disk is.
  void exclusionKeepsOrTrashesTheCopy_data() {
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QString>("button");
    QTest::newRow("copy kept") << "kept"
                               << "Keep Copy in Account";
    QTest::newRow("copy trashed") << "trashed"
                                  << "Move Copy to Trash";
  }
  void exclusionKeepsOrTrashesTheCopy() {
    QFETCH(QString, excluded);
    QFETCH(QString, button);
    const bool keep = excluded == QLatin1String("kept");
    Prompt::setAnswerer(nullptr);
    mwGui* main = openMainWindow();
    QVERIFY(main);
    const QString entry = QStringLiteral("Exclude subfolders in '%1'").arg(name);
    QStringList entries;
    QTRY_VERIFY2_WITH_TIMEOUT((entries = MolvoTest::chooseFolderMenuEntry(main, row(), entry)).contains(entry),
                              qPrintable(entries.join('|')), 20000);
    QPointer<MExcludeWidget> window;
    QTRY_VERIFY((window = MolvoTest::shownWindow<MExcludeWidget>()));
    QVERIFY(QTest::qWaitForWindowExposed(window.data(), 20000));
    MFileSystemModel* files = window->fileSystemModel();
    auto* tree = window->findChild<QTreeView*>(QStringLiteral("treeView"));
    const auto* proxy = static_cast<const QSortFilterProxyModel*>(tree->model());
    const QString path = folder + QLatin1Char('/') + excluded;
    QTRY_VERIFY_WITH_TIMEOUT(files->index(path, 0).isValid(), 10000);
    QVERIFY(tree->model()->setData(proxy->mapFromSource(files->index(path, 0)), Qt::Unchecked,
                                   Qt::CheckStateRole));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("applyButton")), Qt::LeftButton);
    // The box as the user sees it, answered by a click.
    QMessageBox* box = nullptr;
    QTRY_VERIFY((box = MolvoTest::shownWindow<QMessageBox>()));
    QVERIFY(QTest::qWaitForWindowExposed(box, 20000));
    QVERIFY(box->text().contains(excluded));
    if (keep) MolvoTest::saveScreenshot(box, QStringLiteral("client-exclude-question"));
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : box->buttons())
      if (b->text() == button) chosen = b;
    QVERIFY2(chosen, qPrintable(button));
    chosen->click();
    QTRY_VERIFY(!window->fileSystemModel()->hasChanges());
    window->close();
    QTRY_VERIFY(window.isNull());
    QTRY_VERIFY(mounts()->excludes(-1).contains(path));

    if (keep) {
      QVERIFY(MolvoTest::writeFile(path + QStringLiteral("/later.txt"), "written after the exclusion"));
      scanned(QStringLiteral("after-kept.txt"));
      // A removal made now leaves the account only after any that waited before it.
      QVERIFY(QFile::remove(folder + QStringLiteral("/after-kept.txt")));
      mounts()->scanRequested(mounts()->index(row()));
      QTRY_VERIFY_WITH_TIMEOUT(!current(QStringLiteral("after-kept.txt")), 60000);
      QVERIFY(current(QStringLiteral("kept/a.txt")));
      QVERIFY(current(QStringLiteral("kept/deeper/b.txt")));
      QVERIFY(!folderDeleted(QStringLiteral("kept")));
      QVERIFY(!current(QStringLiteral("kept/later.txt")));
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(folderDeleted(QStringLiteral("trashed")), 60000);
      QVERIFY(QFileInfo::exists(path + QStringLiteral("/c.txt")));  // the disk keeps it
    }
    // Nothing of it is a trouble of the folder.
    QVERIFY(mounts()->folderWarning(record()->id).type() == Error::NoError);
  }

  // The service refuses a new file at every try while a file beside it is deleted: once the
  // removal has waited the quiet period, the folder's row, the problem list and the tray name
  // what holds it back; the deleted file stays in the account. When the service takes the
  // file, the removal follows and all three go back.
  void removalsWaitingBehindARefusedUploadAreShown() {
    const int refusing = client.emulator().call([](emu::Emulator& e) {
      return e.failOn(emu::Role::Api, "POST", QStringLiteral("/files/v1/allocate"),
                      emu::Fault::withStatus(500), 1, -1);
    });
    const QString refused = folder + QStringLiteral("/report.pdf");
    QVERIFY(MolvoTest::writeFile(refused, QByteArray(20000, 'p')));
    QVERIFY(QFile::remove(folder + QStringLiteral("/top.txt")));
    const int id = record()->id;
    QTRY_VERIFY2_WITH_TIMEOUT(
        mounts()->folderWarning(id).message().startsWith("Removals wait until report.pdf is uploaded."),
        qPrintable(mounts()->folderWarning(id).message()), 60000);
    QCOMPARE(tray()->statusText(), QStringLiteral("Backup folder \"%1\" needs attention").arg(name));
    QCOMPARE(tray()->shownState(), int(MWSystemTray::Exception));
    QVERIFY(current(QStringLiteral("top.txt")));
    UploadErrorModel* problems = world->uploadErrorModel();
    const int warningId = UploadErrorManager::folderWarningId(id, ScanManagerMessage::RemovalsWaiting);
    auto listed = [&] {
      for (const UploadErrorManager::UploadError& e : problems->errors())
        if (e.id == warningId) return true;
      return false;
    };
    QVERIFY(listed());
    // The tray's menu, as the user opens it. Without a window manager a popup is now and then
    // never mapped; it is shown again then.
    QMenu* menu = tray()->menu();
    QCOMPARE(menu->actions().first()->text(), tray()->statusText());
    bool exposed = false;
    for (int attempt = 0; attempt < 3 && !exposed; ++attempt) {
      menu->popup(QPoint(40, 40));
      exposed = QTest::qWaitForWindowExposed(menu, 7000);
      if (!exposed) menu->hide();
    }
    QVERIFY(exposed);
    MolvoTest::saveScreenshot(menu, QStringLiteral("client-tray-folder-attention"));
    menu->hide();

    mwGui* main = openMainWindow();
    QVERIFY(main);
    MolvoTest::saveScreenshot(main, QStringLiteral("client-removals-waiting"));
    tray()->uploadProblemAction()->trigger();
    QPointer<UploadErrorWidget> list = tray()->uploadErrorWindow();
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list.data(), 20000));
    MolvoTest::saveScreenshot(list.data(), QStringLiteral("client-removals-waiting-list"));
    list->close();

    client.emulator().call([refusing](emu::Emulator& e) { e.removeFault(refusing); });
    QTRY_VERIFY_WITH_TIMEOUT(current(QStringLiteral("report.pdf")) && !current(QStringLiteral("top.txt")),
                             60000);
    QTRY_VERIFY_WITH_TIMEOUT(!listed(), 30000);
    QTRY_VERIFY(mounts()->folderWarning(id).type() == Error::NoError);
    QTRY_COMPARE_WITH_TIMEOUT(tray()->statusText(), QStringLiteral("Up to date"), 30000);
  }
};

MOLVO_TEST_MAIN(TestBackupWorld)
#include "tst_backupworld.moc"
