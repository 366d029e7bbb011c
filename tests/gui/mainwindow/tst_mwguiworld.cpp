#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

#include "app/molvoworld.h"
#include "backup/coordinator/backupmanager.h"
#include "backup/coordinator/backupwrapper.h"
#include "clientworld.h"
#include "emulator/mfsconventions.h"
#include "emulator/push.h"
#include "emulator/servicelinks.h"
#include "emulator/userrecord.h"
#include "gui/dialogs/mdialog.h"
#include "gui/dialogs/mwdownloadwizardcontinue.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/tray/requesthandler.h"
#include "gui/widgets/mlabelbutton.h"
#include "gui/widgets/mwfolderview.h"
#include "gui/widgets/mwmainwbutton.h"
#include "gui/windowmanager.h"
#include "screenshot.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "testenv.h"

using emu::Role;

namespace {

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

const QString kUpgrade = QStringLiteral("https://upgrade.example.com/plans");

// What a footer showed while it was watched: every bar value and text it went through.
struct FooterTrail {
  QList<int> values;
  QStringList texts;
  bool shown = false;
  bool mid = false;  // seen between its first and last state, with the bar visible
};

}  // namespace

// The main window of the running client on the emulator: what the real engine and the real
// account state make it show.
class TestMainWindowWorld : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  MolvoWorld* world = nullptr;
  UrlCatcher catcher;

  QString user() const { return MWSettings::instance()->uname(); }

  mwGui* openWindow() {
    world->windowManager()->showMainWindow();
    mwGui* w = world->windowManager()->mainWindow();
    if (w && !QTest::qWaitForWindowExposed(w, 20000)) qWarning("the main window was not exposed");
    return w;
  }
  void closeWindow() {
    if (mwGui* w = world->windowManager()->mainWindow()) {
      QPointer<mwGui> gone(w);
      w->close();
      QTRY_VERIFY(!gone);
    }
  }

  static QMessageBox* shownBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* b = qobject_cast<QMessageBox*>(top); b && b->isVisible()) return b;
    return nullptr;
  }
  static MDialog* shownDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<MDialog*>(top); d && d->isVisible()) return d;
    return nullptr;
  }
  static QString labelTexts(QWidget* w) {
    QString texts;
    for (QLabel* l : w->findChildren<QLabel*>()) texts += l->text() + QLatin1Char('|');
    return texts;
  }
  static QPushButton* button(QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }

  static QModelIndex rowNamed(mwGui* w, const QString& name) {
    QTableView* view = w->ui()->tableView;
    if (!view->model()) return {};
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
      const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
      if (i.data().toString() == name) return i;
    }
    return {};
  }
  static void click(mwGui* w, const QModelIndex& index, bool twice) {
    QTableView* view = w->ui()->tableView;
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }

  // The browser page, opened at the development device's folder as the user opens it.
  static bool browseDevbox(mwGui* w) {
    if (!emu::Emulator::waitFor([w] { return w->remoteModel() != nullptr; }, 20000)) return false;
    w->ui()->stackedWidget->setCurrentIndex(1);
    if (!emu::Emulator::waitFor([w] { return rowNamed(w, QStringLiteral("devbox")).isValid(); }, 20000))
      return false;
    click(w, rowNamed(w, QStringLiteral("devbox")), true);
    return true;
  }

  // The account as the service has it now, told to the client by the push channel as the
  // service tells it.
  void setLock(bool read, bool write, const QString& cause, const char* event) {
    client.emulator().call([&](emu::Emulator& e) {
      emu::UserRecord& r = emu::UserRecord::of(e);
      r.readLocked = read;
      r.writeLocked = write;
      r.lockedCause = cause;
      emu::Push::of(e).sendEvent(QStringLiteral("META"), QString::fromLatin1(event), QString());
    });
  }

  // Watches a footer on every turn of the event loop until `done`.
  static FooterTrail follow(QWidget* bar, QProgressBar* progress, QLabel* text, const std::function<bool()>& done,
                            int timeoutMs) {
    FooterTrail trail;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      if (!bar->isVisible()) return;
      trail.shown = true;
      if (trail.values.isEmpty() || trail.values.last() != progress->value()) trail.values << progress->value();
      if (trail.texts.isEmpty() || trail.texts.last() != text->text()) trail.texts << text->text();
    });
    tick.start();
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) QTest::qWait(5);
    return trail;
  }

  // Adds a backup folder as a drop on the window does. The backup engine refuses a folder while
  // it is stopped (it is stopped and started again after a lock), as it tells the user: then
  // the folder is dropped again once the engine runs.
  bool addBackupFolder(const QString& path) {
    MountpointModel* m = world->mountpointModel();
    for (int attempt = 0; attempt < 5; ++attempt) {
      QSignalSpy refused(m, &MountpointModel::add_error);
      m->drop(path);
      QElapsedTimer t;
      t.start();
      while (!folderAt(path) && refused.isEmpty() && t.elapsed() < 20000) QTest::qWait(20);
      if (folderAt(path)) return true;
      t.restart();
      while (!world->backupWrapper()->isStarted() && t.elapsed() < 20000) QTest::qWait(20);
    }
    return false;
  }
  int uploadPosts() {
    return client.emulator().call([](emu::Emulator& e) {
      int n = 0;
      for (const emu::Request& r : e.requests(Role::Upload))
        if (r.method == "POST") ++n;
      return n;
    });
  }
  const Mountpoint* folderAt(const QString& path) const {
    MountpointModel* m = world->mountpointModel();
    for (int r = 0; r < m->rowCount(); ++r)
      if (const Mountpoint* mp = m->itemForIndex(m->index(r)); mp && mp->path == path) return mp;
    return nullptr;
  }
  // Opens the folder menu on the folder's row as a right click does, and reads its entries
  // ("" a separator, "(text)" a disabled entry); the entry starting with `trigger` is chosen.
  QStringList folderMenu(mwGui* w, const QString& path, const QString& trigger = QString()) {
    MountpointModel* m = world->mountpointModel();
    QModelIndex row;
    for (int r = 0; r < m->rowCount(); ++r)
      if (const Mountpoint* mp = m->itemForIndex(m->index(r)); mp && mp->path == path) row = m->index(r);
    if (!row.isValid()) return {QStringLiteral("no row")};
    mwFolderView* view = w->ui()->folderView;
    view->scrollTo(row);
    QStringList shown;
    QTimer::singleShot(100, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      QAction* chosen = nullptr;
      for (QAction* a : menu->actions()) {
        shown << (a->isSeparator() ? QString() : a->isEnabled() ? a->text() : QLatin1Char('(') + a->text() + QLatin1Char(')'));
        if (!trigger.isEmpty() && a->isEnabled() && a->text().startsWith(trigger)) chosen = a;
      }
      menu->close();
      if (chosen) chosen->trigger();
    });
    QMetaObject::invokeMethod(w, "on_folderView_customContextMenuRequested", Q_ARG(QPoint, view->visualRect(row).center()));
    QTest::qWait(150);
    return shown;
  }

 private slots:
  void initTestCase() {
    QString why;
    QVERIFY2(client.start(&why,
                          [this] {
                            Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
                            // A lost push channel is retried soon, so that going offline and back
                            // takes seconds here.
                            QSettings().setValue(QStringLiteral("timing/pushRetryMs"), 300);
                            QSettings().sync();
                            client.emulator().call([](emu::Emulator& e) {
                              emu::ServiceLinks::of(e).byUser[QStringLiteral("devuser")].insert(
                                  QStringLiteral("upgradeLink"), kUpgrade);
                            });
                          }),
             qPrintable(why));
    world = client.world();
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator() && world->backupCoordinator()->isBuilt(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(client.emulator().call([](emu::Emulator& e) { return emu::Push::of(e).subscribedCount(); }) > 0,
                             20000);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
  }
  void cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    closeWindow();
  }
  void cleanup() {
    client.emulator().call([](emu::Emulator& e) { e.clearFaults(); });
  }

  // A folder downloaded by the user through the browser and the download wizard, its files
  // slowed by the service: the download footer shows, its bar climbs by the bytes of the files
  // done, and its text counts them.
  void downloadFooterFollowsSlowedDownload() {
    constexpr int kFiles = 5;
    // Of different sizes, so that they end one after the other though fetched together; paced so
    // that they end more than half a second apart, which a loaded machine still tells apart.
    auto sizeOf = [](int i) { return qint64(32 * 1024) * (i + 1); };
    client.emulator().call([&](emu::Emulator& e) {
      e.account().addMountpoint(QStringLiteral("devbox"), QStringLiteral("Slow"));
      for (int i = 0; i < kFiles; ++i)
        e.account().putFile(QStringLiteral("/devbox/Slow/part%1.bin").arg(i), QByteArray(sizeOf(i), char('a' + i)));
      e.failOn(Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 4096, 80), 1, -1);
    });
    mwGui* w = openWindow();
    QVERIFY(w);
    QVERIFY(browseDevbox(w));
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("Slow")).isValid(), 20000);
    click(w, rowNamed(w, QStringLiteral("Slow")), false);
    QTRY_VERIFY(w->ui()->startDownloadButton->isEnabled());
    QTest::mouseClick(w->ui()->startDownloadButton, Qt::LeftButton);
    mwDownloadWizardContinue* wizard = nullptr;
    QTRY_VERIFY((wizard = w->findChild<mwDownloadWizardContinue*>()));
    mwDownloadWizardContinue::setFreeSpaceProbe([](const QString&) { return qint64(1) << 36; });
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("downloads"));
    wizard->form()->choseLocationUri->setText(target);
    QMetaObject::invokeMethod(wizard, "on_choseLocationUri_editingFinished");
    QTRY_VERIFY_WITH_TIMEOUT(wizard->isPrepared() && wizard->form()->startDownloadButton->isEnabled(), 20000);
    QTest::mouseClick(wizard->form()->startDownloadButton, Qt::LeftButton);

    Ui_mwGui* ui = w->ui();
    bool pictured = false;
    // Files whole, as the service holds them.
    auto files = [&] {
      QStringList found;
      for (QDirIterator it(target, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const int i = QFileInfo(path).completeBaseName().mid(4).toInt();
        if (QFileInfo(path).size() == sizeOf(i)) found << path;
      }
      return found;
    };
    auto arrived = [&] { return files().size() == kFiles; };
    FooterTrail trail = follow(
        ui->downloadBar, ui->totalProgressbar, ui->totalProgressValueLabel,
        [&] {
          if (!pictured && ui->downloadBar->isVisible() && ui->totalProgressbar->value() > 0 &&
              ui->totalProgressbar->value() < 100)
            pictured = !MolvoTest::saveScreenshot(w, QStringLiteral("footer-download-slowed")).isEmpty();
          return arrived() && ui->downloadBar->isHidden();
        },
        60000);
    mwDownloadWizardContinue::setFreeSpaceProbe(nullptr);
    QVERIFY2(arrived(), qPrintable(files().join(',')));
    QVERIFY(trail.shown);
    QVERIFY(pictured);
    // The bar went up in steps, never back, and stopped below 100 only while files were left.
    const QString seen = trail.texts.join('\n');
    QVERIFY2(trail.values.size() >= 3, qPrintable(seen));
    for (int i = 1; i < trail.values.size(); ++i) QVERIFY(trail.values.at(i) >= trail.values.at(i - 1));
    QVERIFY(trail.texts.first().startsWith(QStringLiteral("Downloaded ")));
    QVERIFY2(trail.texts.filter(QRegularExpression(QStringLiteral("^Downloaded [1-4] of 5 files"))).size() >= 2,
             qPrintable(seen));
    // Once everything is in, the bar goes.
    QVERIFY(ui->downloadBar->isHidden());
    QVERIFY(ui->totalProgressValueLabel->text().isEmpty());
    closeWindow();
  }

  // A backup folder of the running client, its uploads slowed by the service: the upload footer
  // shows, counts the files as they go, and its bar only climbs.
  void uploadFooterFollowsSlowedUploads() {
    constexpr int kFiles = 4;
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("slowup")) + QStringLiteral("/Letters");
    QVERIFY(QDir().mkpath(dir));
    for (int i = 0; i < kFiles; ++i)
      QVERIFY(MolvoTest::writeFile(dir + QStringLiteral("/letter%1.txt").arg(i), QByteArray(32 * 1024 * (i + 1), 'l')));
    client.emulator().call([](emu::Emulator& e) {
      e.failOn(Role::Upload, "POST", QString(), emu::Fault::slow(400), 1, -1);
    });
    mwGui* w = openWindow();
    QVERIFY(w);
    Ui_mwGui* ui = w->ui();
    ui->stackedWidget->setCurrentIndex(0);
    world->mountpointModel()->drop(dir);
    auto uploaded = [&] {
      return client.emulator().call([&](emu::Emulator& e) {
        int n = 0;
        for (const emu::Request& r : e.requests(Role::Upload))
          if (r.method == "POST") ++n;
        return n;
      }) >= kFiles;
    };
    bool pictured = false, rowPictured = false;
    FooterTrail trail = follow(
        ui->uploadbar, ui->totalProgressbar_up, ui->totalProgressValueLabel_up,
        [&] {
          if (!pictured && ui->uploadbar->isVisible() && ui->totalProgressbar_up->value() > 0 &&
              ui->totalProgressValueLabel_up->text().contains(QStringLiteral(" of 4 files")))
            pictured = !MolvoTest::saveScreenshot(w, QStringLiteral("footer-upload-slowed")).isEmpty();
          // The folder's own row while some of its files are in and some are not.
          const Mountpoint* mp = folderAt(dir);
          const auto underWay =
              mp ? world->mountpointModel()->uploadsUnderWay(mp->id) : QPair<Count, Count>();
          if (!rowPictured && underWay.first.files >= 1 && underWay.first.files < underWay.second.files)
            rowPictured =
                !MolvoTest::saveScreenshot(ui->folderView, QStringLiteral("backup-folder-uploading"))
                     .isEmpty();
          return uploaded() && ui->uploadbar->isHidden();
        },
        90000);
    QVERIFY(uploaded());
    QVERIFY(trail.shown);
    QVERIFY(pictured);
    QVERIFY(rowPictured);
    for (int i = 1; i < trail.values.size(); ++i) QVERIFY(trail.values.at(i) >= trail.values.at(i - 1));
    QVERIFY2(trail.texts.filter(QRegularExpression(QStringLiteral("^Uploaded [0-3] of 4 files"))).size() >= 2,
             qPrintable(trail.texts.join('\n')));
    QVERIFY(ui->uploadbar->isHidden());
    closeWindow();
  }

  // A folder whose listing fails says why in a box of the window, as the user sees it: the
  // service out of reach, the folder gone from the account, an answer that cannot be read.
  void listingFailuresAreSaid_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("fault");  // 0: the connection ends at once; otherwise the status
    QTest::addColumn<QString>("text");
    QTest::newRow("listing-unreachable") << "Gone1" << 0 << "The service cannot be reached";
    QTest::newRow("listing-missing") << "Gone2" << 404 << "This folder is no longer in your account";
    QTest::newRow("listing-unreadable") << "Gone3" << 500 << "The folder could not be listed";
  }
  void listingFailuresAreSaid() {
    QFETCH(QString, folder);
    QFETCH(int, fault);
    QFETCH(QString, text);
    client.emulator().call([&](emu::Emulator& e) {
      e.account().addMountpoint(QStringLiteral("devbox"), folder);
      e.account().putFile(QStringLiteral("/devbox/%1/inside.txt").arg(folder), "inside");
    });
    mwGui* w = openWindow();
    QVERIFY(w);
    QVERIFY(browseDevbox(w));
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, folder).isValid(), 20000);
    // The box on the screen, not answered for the user.
    Prompt::setAnswerer(nullptr);
    client.emulator().call([&](emu::Emulator& e) {
      e.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"),
               fault == 0 ? emu::Fault::dropAfter(0) : emu::mfs::statusFault(fault), 1, -1);
    });
    click(w, rowNamed(w, folder), true);
    QMessageBox* box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = shownBox()), 20000);
    QVERIFY(QTest::qWaitForWindowExposed(box, 20000));
    client.emulator().call([](emu::Emulator& e) { e.clearFaults(); });
    MolvoTest::saveScreenshot(box, QString::fromLatin1(QTest::currentDataTag()));
    const QString said = box->text() + QLatin1Char('\n') + box->informativeText();
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
      ok->click();
    else
      box->close();
    Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
    QVERIFY2(said.startsWith(text), qPrintable(said));
    // The folder as the user knows it, and no address of the service.
    QVERIFY2(fault == 0 || said.contains(QStringLiteral("\"devbox/%1\"").arg(folder)), qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("https://")) && !said.contains(user() + QLatin1Char('/')),
             qPrintable(said));
    // Once the listing works again, the folder opens.
    QTRY_VERIFY(!shownBox());
    click(w, rowNamed(w, folder), true);
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("inside.txt")).isValid(), 20000);
    closeWindow();
  }

  // The window while the client is paused and while it is offline, as the user finds it: the
  // backup folders, and the settings with the button that pauses and resumes.
  void pausedAndOfflinePictured() {
    mwGui* w = openWindow();
    QVERIFY(w);
    Ui_mwGui* ui = w->ui();
    // A page as its navigation button opens it.
    auto page = [&](const QString& name) {
      for (MWMainWButton* b : w->findChildren<MWMainWButton*>())
        if (b->name() == name) b->clickedEvent();
      QTest::qWait(200);
    };
    auto picture = [&](const QString& name) {
      page(QStringLiteral("General"));
      QVERIFY(!MolvoTest::saveScreenshot(w, name + QStringLiteral("-folders")).isEmpty());
      page(QStringLiteral("Settings"));
      QVERIFY(!MolvoTest::saveScreenshot(w, name + QStringLiteral("-settings")).isEmpty());
      page(QStringLiteral("General"));
    };
    QVERIFY(QMetaObject::invokeMethod(world, "pause_toggled", Qt::DirectConnection));
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->paused(), 20000);
    QTRY_VERIFY(ui->pauseButton->isEnabled());
    QVERIFY2(ui->pauseButton->text().startsWith(QStringLiteral("Resume")),
             qPrintable(ui->pauseButton->text()));
    QTRY_VERIFY(ui->AccountInfoLabel->text().contains(QStringLiteral("| Paused")));
    picture(QStringLiteral("main-paused"));
    QVERIFY(QMetaObject::invokeMethod(world, "pause_toggled", Qt::DirectConnection));
    QTRY_VERIFY_WITH_TIMEOUT(!MWSettings::instance()->paused(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(Molvo::ApplicationState::isConnected(), 30000);

    // The push channel lost and refused for a while: the client is offline.
    client.emulator().call([](emu::Emulator& e) {
      emu::FaultRule refuse;
      refuse.role = emu::Role::Push;
      refuse.path = QStringLiteral("/ws/{rest*}");
      refuse.times = -1;
      refuse.fault = emu::Fault::withStatus(503);
      e.addFault(refuse);
      emu::Push::of(e).dropAll();
    });
    QTRY_VERIFY_WITH_TIMEOUT(Tray::ComponentPointer()->isOffline(), 60000);
    QVERIFY(!Molvo::ApplicationState::isConnected());
    // Said where the account is and in the folders' rows.
    QTRY_VERIFY(ui->AccountInfoLabel->text().contains(QStringLiteral("| Offline")));
    QVERIFY(world->mountpointModel()->isOffline());
    picture(QStringLiteral("main-offline"));
    client.emulator().call([](emu::Emulator& e) { e.clearFaults(); });
    QTRY_VERIFY_WITH_TIMEOUT(Molvo::ApplicationState::isConnected(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!ui->AccountInfoLabel->text().contains(QStringLiteral("Offline")), 20000);
    QVERIFY(!world->mountpointModel()->isOffline());
    closeWindow();
  }

  // The folder menu follows the folder's state as the backup engine has it: suspended by its
  // menu, the folder is suspended by the folder manager and its menu offers only deleting and
  // resuming; resumed, the whole menu is back and a scan asked from it reaches the engine.
  void folderMenuFollowsTheEngine() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("menu")) + QStringLiteral("/Plans");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(MolvoTest::writeFile(dir + QStringLiteral("/plan.txt"), "first plan"));
    mwGui* w = openWindow();
    QVERIFY(w);
    w->ui()->stackedWidget->setCurrentIndex(0);
    QVERIFY(addBackupFolder(dir));
    QTRY_VERIFY_WITH_TIMEOUT(folderAt(dir) && folderAt(dir)->status == Mountpoint::AllGood, 60000);
    const QString name = folderAt(dir)->name;
    const QStringList whole{QStringLiteral("Scan '%1'").arg(name), QStringLiteral("Exclude subfolders in '%1'").arg(name),
                            QStringLiteral("Delete '%1'").arg(name), QStringLiteral("Suspend backup of '%1'").arg(name)};
    QSignalSpy asked(world->mountpointModel(), &MountpointModel::suspend);
    QCOMPARE(folderMenu(w, dir, QStringLiteral("Suspend")), whole);
    QCOMPARE(asked.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(folderAt(dir) && folderAt(dir)->suspended, 20000);
    QCOMPARE(folderMenu(w, dir, QStringLiteral("Resume")),
             QStringList({QStringLiteral("Delete '%1'").arg(name), QStringLiteral("Resume backup of '%1'").arg(name)}));
    QTRY_VERIFY_WITH_TIMEOUT(folderAt(dir) && !folderAt(dir)->suspended, 20000);

    // Scanned from its menu, the folder's new file goes up.
    QVERIFY(MolvoTest::writeFile(dir + QStringLiteral("/later.txt"), "second plan"));
    const int posts = uploadPosts();
    QCOMPARE(folderMenu(w, dir, QStringLiteral("Scan")), whole);
    QTRY_VERIFY_WITH_TIMEOUT(uploadPosts() > posts, 30000);
    closeWindow();
  }

  // A write lock of the account, as the service announces it: the window shows the lock
  // message with its two ways out and the locked account line; the link button opens the
  // service's page and the window stays; when the service lifts the lock, the message goes by
  // itself.
  void lockMessageFromWriteLockedAccount() {
    setLock(false, true, QStringLiteral("PAYMENT_LOCK"), "ACCOUNT_WRITE_LOCKED");
    QTRY_COMPARE_WITH_TIMEOUT(Molvo::ApplicationState::lockError().type(), Error::WritePaymentLock, 20000);
    mwGui* w = openWindow();
    QVERIFY(w);
    MDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = shownDialog()));
    const QString texts = labelTexts(dialog);
    QVERIFY2(texts.contains(QStringLiteral("Your account is locked")), qPrintable(texts));
    QVERIFY2(texts.contains(QStringLiteral("problem with your payment card")), qPrintable(texts));
    QPushButton* change = button(dialog, QStringLiteral("Change payment card"));
    QVERIFY(change && button(dialog, QStringLiteral("Not now")));
    QVERIFY(change->hasFocus() || dialog->focusWidget() == change);
    QTRY_VERIFY(w->ui()->AccountInfoLabel->text().contains(QStringLiteral("account locked")));
    QTest::qWait(100);  // the account line laid out again for its new text
    QVERIFY(!MolvoTest::saveScreenshot(dialog, QStringLiteral("dialog-write-locked")).isEmpty());
    QVERIFY(!MolvoTest::saveScreenshot(w, QStringLiteral("window-write-locked")).isEmpty());

    catcher.urls.clear();
    QPointer<MDialog> gone(dialog);
    QTest::mouseClick(change, Qt::LeftButton);
    QTRY_VERIFY(!gone);
    QTRY_VERIFY(!catcher.urls.isEmpty());
    QCOMPARE(catcher.urls.first().host(), QStringLiteral("upgrade.example.com"));
    QVERIFY(world->windowManager()->mainWindow() == w && w->isVisible());  // a write lock leaves it open

    // Shown again at the next showing while the lock holds; gone once the lock is lifted.
    closeWindow();
    w = openWindow();
    QTRY_VERIFY((dialog = shownDialog()));
    gone = dialog;
    setLock(false, false, QString(), "ACCOUNT_UNLOCKED");
    QTRY_COMPARE_WITH_TIMEOUT(Molvo::ApplicationState::lockError().type(), Error::NoError, 20000);
    QTRY_VERIFY(!gone);
    QTRY_VERIFY(!w->ui()->AccountInfoLabel->text().contains(QStringLiteral("account locked")));
    QVERIFY(w->isVisible());
    closeWindow();
  }

  // A read lock: the message says the files cannot be reached, and leaving it closes the window.
  void lockMessageFromReadLockedAccount() {
    setLock(true, true, QStringLiteral("PAYMENT_LOCK"), "ACCOUNT_READ_LOCKED");
    QTRY_COMPARE_WITH_TIMEOUT(Molvo::ApplicationState::lockError().type(), Error::ReadPaymentLock, 20000);
    QPointer<mwGui> w = openWindow();
    QVERIFY(w);
    MDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = shownDialog()));
    const QString texts = labelTexts(dialog);
    QVERIFY2(texts.contains(QStringLiteral("your account has been locked")), qPrintable(texts));
    QVERIFY(!MolvoTest::saveScreenshot(dialog, QStringLiteral("dialog-read-locked")).isEmpty());
    QPushButton* notNow = button(dialog, QStringLiteral("Not now"));
    QVERIFY(notNow);
    QVERIFY(!notNow->hasFocus());
    QTest::mouseClick(notNow, Qt::LeftButton);
    QTRY_VERIFY(!w);
    QVERIFY(!world->windowManager()->mainWindow());
    setLock(false, false, QString(), "ACCOUNT_UNLOCKED");
    QTRY_COMPARE_WITH_TIMEOUT(Molvo::ApplicationState::lockError().type(), Error::NoError, 20000);
  }

  // A folder dropped on the window just as the account is locked: the backup stops under it
  // and starts again once the lock is lifted. The engine either adds the folder or tells the
  // user it could not add it now (a drop once the backup runs adds it); either way no half-added
  // folder is left, the client does not fall over the stop, and the folder's files are backed up.
  void folderAddedAsTheBackupStops_data() {
    QTest::addColumn<int>("delayMs");  // between the lock and the drop
    QTest::newRow("at once") << 0;
    QTest::newRow("20 ms later") << 20;
    QTest::newRow("40 ms later") << 40;
  }
  void folderAddedAsTheBackupStops() {
    QFETCH(int, delayMs);
    // A name of its own: a second "Notes" would ask the user for another name.
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("stopadd")) + QStringLiteral("/Notes%1").arg(delayMs);
    QVERIFY(QDir().mkpath(dir));
    for (int i = 0; i < 3; ++i)
      QVERIFY(MolvoTest::writeFile(dir + QStringLiteral("/note%1.txt").arg(i), QByteArray(1000 + i, 'n')));
    const int before = uploadPosts();
    setLock(true, true, QStringLiteral("PAYMENT_LOCK"), "ACCOUNT_READ_LOCKED");
    QTest::qWait(delayMs);
    QSignalSpy refused(world->mountpointModel(), &MountpointModel::add_error);
    world->mountpointModel()->drop(dir);
    QTRY_COMPARE_WITH_TIMEOUT(Molvo::ApplicationState::lockError().type(), Error::ReadPaymentLock, 20000);
    setLock(false, false, QString(), "ACCOUNT_UNLOCKED");
    QTRY_COMPARE_WITH_TIMEOUT(Molvo::ApplicationState::lockError().type(), Error::NoError, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(world->backupWrapper()->isStarted(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(folderAt(dir) || !refused.isEmpty(), 20000);
    if (!folderAt(dir)) QVERIFY(addBackupFolder(dir));
    QTRY_VERIFY_WITH_TIMEOUT(uploadPosts() >= before + 3, 30000);
  }

  // A full account: the service refuses a backup folder's uploads for want of space, the
  // engine lists them as failed uploads, and the window opened then says how many files could
  // not be uploaded; "Upgrade account" opens the account's upgrade page and closes the message.
  // Last, since capacity errors are never retried and the message would stay for later rows.
  void accountFullFromRefusedUploads() {
    constexpr int kFiles = 3;
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("full")) + QStringLiteral("/Reports");
    QVERIFY(QDir().mkpath(dir));
    for (int i = 0; i < kFiles; ++i)
      QVERIFY(MolvoTest::writeFile(dir + QStringLiteral("/report%1.txt").arg(i), QByteArray(1000 + i, 'r')));
    client.emulator().call([](emu::Emulator& e) {
      e.failOn(Role::Upload, "POST", QString(), emu::mfs::statusFault(460), 1, -1);
    });
    UploadErrorModel* errors = world->uploadErrorModel();
    QVERIFY(addBackupFolder(dir));
    QTRY_COMPARE_WITH_TIMEOUT(errors->errorCountByType(Error::CapacityError), kFiles, 60000);

    mwGui* w = openWindow();
    QVERIFY(w);
    MDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = shownDialog()));
    const QString texts = labelTexts(dialog);
    QVERIFY2(texts.contains(QStringLiteral("Your account is full")), qPrintable(texts));
    QVERIFY2(texts.contains(QStringLiteral("3 files could not be uploaded.")), qPrintable(texts));
    QVERIFY(!MolvoTest::saveScreenshot(dialog, QStringLiteral("dialog-account-full-engine")).isEmpty());
    QPushButton* upgrade = button(dialog, QStringLiteral("Upgrade account"));
    QVERIFY(upgrade && button(dialog, QStringLiteral("Close")));
    catcher.urls.clear();
    QPointer<MDialog> gone(dialog);
    QTest::mouseClick(upgrade, Qt::LeftButton);
    QTRY_VERIFY(!gone || !gone->isVisible());
    QTRY_VERIFY(!catcher.urls.isEmpty());
    QCOMPARE(catcher.urls.first().host(), QStringLiteral("upgrade.example.com"));
    QVERIFY(w->isVisible());
    closeWindow();
  }
};

MOLVO_TEST_MAIN(TestMainWindowWorld)
#include "tst_mwguiworld.moc"
