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
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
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
#include "gui/widgets/mwfolderview.h"
#include "gui/widgets/mlabelbutton.h"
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
    QTRY_VERIFY_WITH_TIMEOUT(w->remoteModel(), 20000);
    w->ui()->stackedWidget->setCurrentIndex(1);
    QTRY_VERIFY(rowNamed(w, QStringLiteral("devbox")).isValid());
    click(w, rowNamed(w, QStringLiteral("devbox")), true);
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
    bool pictured = false;
    FooterTrail trail = follow(
        ui->uploadbar, ui->totalProgressbar_up, ui->totalProgressValueLabel_up,
        [&] {
          if (!pictured && ui->uploadbar->isVisible() && ui->totalProgressbar_up->value() > 0 &&
              ui->totalProgressValueLabel_up->text().contains(QStringLiteral(" of 4 files")))
            pictured = !MolvoTest::saveScreenshot(w, QStringLiteral("footer-upload-slowed")).isEmpty();
          return uploaded() && ui->uploadbar->isHidden();
        },
        90000);
    QVERIFY(uploaded());
    QVERIFY(trail.shown);
    QVERIFY(pictured);
    for (int i = 1; i < trail.values.size(); ++i) QVERIFY(trail.values.at(i) >= trail.values.at(i - 1));
    QVERIFY2(trail.texts.filter(QRegularExpression(QStringLiteral("^Uploaded [0-3] of 4 files"))).size() >= 2,
             qPrintable(trail.texts.join('\n')));
    QVERIFY(ui->uploadbar->isHidden());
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
