/*
 * Runs the download wizard against an emulated file server and reads its labels, start button and
 * signals. The first step puts a file into the emulated account and mirrors its folders as tree
 * items; open() then builds a wizard on chosen items. Apart from the Escape test, each test waits
 * for the job to be prepared, sets a target and looks at the outcome. The tree, the account and
 * the static free-space probe are shared between tests, so what one test changes there stays until
 * it is undone.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <ctime>

#include "../download/downloadsfixture.h"
#include "gui/dialogs/mwdownloadwizardcontinue.h"
#include "gui/models/treemodel.h"
#include "settings/mwsettings.h"

namespace {
// The wizard with its parser pointed at the emulator.
class Wizard : public mwDownloadWizardContinue {
 public:
  Wizard(DownloadsFixture& fx, treeModel* model, const QList<QModelIndex>& indexes)
      : mwDownloadWizardContinue(model, indexes, QSize(800, 600), nullptr), fx(fx) {}
  // Keeps the fixture's user and application folder but takes the base address from the emulator,
  // so the wizard's requests end there.
  MDownload::MDownloadParser* createParser() override {
    return new MDownload::MDownloadParser(fx.user(), fx.base(emu::Role::FileSystem) + QStringLiteral("/mfs"), fx.appdir);
  }
  // Held by reference, so the fixture has to outlive every wizard; as a member of the test class
  // it does.
  DownloadsFixture& fx;
};

// The 64-bit type matters in the products: 10 * GiB is 10737418240, beyond a 32-bit int.
constexpr qint64 GiB = qint64(1) << 30;
}  // namespace

class TestDownloadWizard : public QObject {
  Q_OBJECT

  DownloadsFixture fx;
  treeModel model;
  // Points at a node inside the model, set in initTestCase and used by the tests as the folder to
  // download.
  treeItem* docs = nullptr;
  QString target;

  // With mountpoints false the wizard is never told the backup folders and keeps waiting for them;
  // an empty list means they are known and there are none. A QPointer is returned because the
  // wizard deletes itself when it is finished.
  QPointer<Wizard> open(const QList<treeItem*>& items, bool mountpoints = true) {
    QList<QModelIndex> indexes;
    for (treeItem* i : items) indexes << model.indexOf(i);
    auto* w = new Wizard(fx, &model, indexes);
    if (mountpoints) w->setMountpointPaths({});
    w->init();
    w->show();
    return w;
  }
  // setText() does not emit editingFinished, so the slot is invoked by name to make the wizard
  // check the new path.
  static void setTarget(Wizard* w, const QString& path) {
    w->form()->choseLocationUri->setText(path);
    QMetaObject::invokeMethod(w, "on_choseLocationUri_editingFinished");
  }
  static bool waitPrepared(Wizard* w) { return emu::Emulator::waitFor([w] { return w->isPrepared(); }, 15000); }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUpAll());
    fx.appdir = MolvoTest::makeTempFolder(QStringLiteral("app"));
    fx.emu.account().putFile(QStringLiteral("/laptop/Docs/w/a.txt"), "wizard", 1451649600);
    auto* user = model.root()->appendChild(new treeItem(treeItem::Folder, fx.user()));
    // The tree stops at Docs. The file w/a.txt exists only in the emulated account, so the wizard
    // has to learn of it from the server.
    auto* laptop = user->appendChild(new treeItem(treeItem::Folder, QStringLiteral("laptop")));
    docs = laptop->appendChild(new treeItem(treeItem::Folder, QStringLiteral("Docs")));
    target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    // The two sync folder rows of targetChecks depend on this setting.
    MWSettings::instance()->setSyncFolderLocation(MolvoTest::homePath() + QStringLiteral("/Sync"));
    QDir().mkpath(MolvoTest::homePath() + QStringLiteral("/Sync/below"));
  }
  // The probe is static and would otherwise carry over into the next test or data row.
  void cleanup() { mwDownloadWizardContinue::setFreeSpaceProbe(nullptr); }

  void targetChecks_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("startable");
    const QString sync = MolvoTest::homePath() + "/Sync";
    // The whole path is put in upper case and the home part is then restored, so only the last
    // part differs, as "/SYNC". It must still be recognised as the sync folder.
    QTest::newRow("sync folder in another case") << sync.toUpper().replace(MolvoTest::homePath().toUpper(), MolvoTest::homePath())
                                                 << 10 * GiB << "Cannot download into sync folder" << false;
    QTest::newRow("below the sync folder") << sync + "/below" << 10 * GiB << "Cannot download into sync folder" << false;
    QTest::newRow("missing folder") << "/nonexistent/folder" << 10 * GiB
                                    << "The location does not exist. Cannot calculate available space..." << false;
    // 3 * GiB / 2 is 1610612736 bytes. Only whole units count, so the label says 1.00 and not
    // 1.50.
    QTest::newRow("1.5 GiB free counts as 1") << "target" << (3 * GiB / 2) << "Space available at the chosen location: 1.00 GB" << true;
    // 0.8 of a unit rounds down to 0, which gives the same error as the unknown size of -1 in the
    // next row.
    QTest::newRow("0.8 GiB free") << "target" << (8 * GiB / 10) << "Error getting disk space from system" << false;
    QTest::newRow("free space unknown") << "target" << qint64(-1) << "Error getting disk space from system" << false;
  }
  void targetChecks() {
    QFETCH(QString, where);
    QFETCH(qint64, free);
    QFETCH(QString, text);
    QFETCH(bool, startable);
    mwDownloadWizardContinue::setFreeSpaceProbe([free](const QString&) { return free; });
    QPointer<Wizard> w = open({docs});
    QVERIFY(waitPrepared(w));
    // The word "target" in a row stands for the temporary folder made in initTestCase.
    setTarget(w, where == "target" ? target : where);
    QCOMPARE(w->form()->spaceAvaliableValue->text(), text);
    QCOMPARE(w->form()->startDownloadButton->isEnabled(), startable);
    QMetaObject::invokeMethod(w, "on_cancelButton_clicked");
    QTRY_VERIFY(w.isNull());
  }

  void waitsForTheBackupFolders() {
    mwDownloadWizardContinue::setFreeSpaceProbe([](const QString&) { return 10 * GiB; });
    QPointer<Wizard> w = open({docs}, false);
    QVERIFY(waitPrepared(w));
    setTarget(w, target);
    QCOMPARE(w->form()->spaceAvaliableValue->text(), QStringLiteral("Waiting for database..."));
    QVERIFY(!w->form()->startDownloadButton->isEnabled());
    // The target is not set again after this: the arrival of the list alone must repeat the check
    // and enable the button.
    w->setMountpointPaths({});
    QTRY_VERIFY(w->form()->startDownloadButton->isEnabled());
    QMetaObject::invokeMethod(w, "on_cancelButton_clicked");
    QTRY_VERIFY(w.isNull());
  }

  void escapeCancels() {
    // Neither waits for the preparation nor sets a target, so Escape has to work while the job may
    // still be in the making.
    QPointer<Wizard> w = open({docs});
    QSignalSpy closed(w.data(), &mwDownloadWizardContinue::closedByUser);
    QSignalSpy started(w.data(), &mwDownloadWizardContinue::download_job_started);
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w, 20000));
    QTest::keyClick(w->form()->choseLocationUri, Qt::Key_Escape);
    QTRY_VERIFY(w.isNull());
    QCOMPARE(closed.count(), 1);
    // The argument tells the two endings apart: false after a cancel, true after a start.
    QCOMPARE(closed.at(0).at(0).toBool(), false);
    QCOMPARE(started.count(), 0);
  }

  // A folder whose change log could not be read: the job is shown as partial and cannot start.
  void partialJobCannotStart() {
    // With ample space and a valid target, the failed read is the only reason left for the button
    // to stay disabled.
    mwDownloadWizardContinue::setFreeSpaceProbe([](const QString&) { return 10 * GiB; });
    // Has to be in place before open(), whose init() sets off the preparation that reads from the
    // server.
    fx.emu.failOn(emu::Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"), emu::mfs::statusFault(500), 1, -1);
    QPointer<Wizard> w = open({docs});
    QVERIFY(waitPrepared(w));
    setTarget(w, target);
    QCOMPARE(w->form()->statusLabelValueHeader->text(), QStringLiteral("Some folders could not be read"));
    QVERIFY(!w->form()->startDownloadButton->isEnabled());
    // The emulator is shared, so the fault is lifted before the next test reads from it.
    fx.emu.clearFaults();
    QMetaObject::invokeMethod(w, "on_cancelButton_clicked");
    QTRY_VERIFY(w.isNull());
  }

  // Start hands on the job its database holds, to the chosen folder without trailing slashes;
  // a single file's time is its UTC time again, whatever the zone the tree showed it in.
  void startHandsOnTheCommittedJob() {
    const QByteArray oldTz = qgetenv("TZ");
    // POSIX zone strings count westward, so "EET-2" means two hours east of UTC. tzset() makes the
    // C library take up the change.
    qputenv("TZ", "EET-2");
    tzset();
    const emu::File* f = fx.emu.account().putFile(QStringLiteral("/laptop/Docs/single.txt"), "one file", 1451649600);
    auto* file = docs->appendChild(new treeItem(treeItem::File, QStringLiteral("single.txt")));
    file->size = 8;
    file->revision = f->current()->number;
    file->checksum = QString::fromLatin1(f->current()->md5);
    file->modified = 1451649600 + 7200;  // as the tree shows it two hours east of UTC
    mwDownloadWizardContinue::setFreeSpaceProbe([](const QString&) { return 10 * GiB; });
    // The parent of docs is the laptop folder, so single.txt is reached both through that folder
    // and as an item of its own.
    QPointer<Wizard> w = open({docs->parent(), file});
    QSignalSpy closed(w.data(), &mwDownloadWizardContinue::closedByUser);
    QSignalSpy started(w.data(), &mwDownloadWizardContinue::download_job_started);
    QVERIFY(waitPrepared(w));
    // Adds two slashes and a backslash; the job's path is expected to be the bare target again.
    setTarget(w, target + "//\\");
    QTRY_VERIFY(w->form()->startDownloadButton->isEnabled());
    QTest::mouseClick(w->form()->startDownloadButton, Qt::LeftButton);
    QVERIFY(emu::Emulator::waitFor([&] { return started.count() == 1; }, 15000));
    QTRY_VERIFY(w.isNull());
    // Restored ahead of the comparisons, because a failing QCOMPARE returns from the function at
    // once.
    qputenv("TZ", oldTz);
    tzset();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), true);
    const auto job = started.at(0).at(0).value<DownloadJobDescription>();
    QCOMPARE(job.path, target);
    // w/a.txt, and single.txt once: chosen alone and again inside the chosen folder.
    QCOMPARE(job.files, 2);
    // Reads the rows back from the job's own database file, so the check covers what was stored
    // and not just the numbers in the signal.
    DownloadJobDatabase db(QStringLiteral("peek"), job.databasepath);
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    const auto rows = db.get(10, 1);
    db.close(false);
    QCOMPARE(rows.count, 2);
    // The tree gave single.txt the time 1451656800; less the 7200 seconds of zone offset that is
    // 1451649600, the same as for w/a.txt.
    for (const auto& r : rows.files) QCOMPARE(r.modified, 1451649600u);
  }
};

MOLVO_TEST_MAIN(TestDownloadWizard)
#include "tst_mwdownloadwizardcontinue.moc"
