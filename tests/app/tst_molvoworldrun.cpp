#define MOLVO_TEST_APPLICATION QApplication
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

#include "app/appwiring.h"
#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "clientworld.h"
#include "emulator/emulatorthread.h"
#include "emulator/push.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/windowmanager.h"
#include "gui/prompt.h"
#include "gui/models/uploaderrormodel.h"
#include "logcapture.h"
#include "profile.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "sync/core/sync.h"
#include "testenv.h"

// The application object in this process on the emulator: pause and resume, and the
// components' start and stop that follow the connection.
class TestMolvoWorldRun : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  emu::EmulatorThread& emulator = client.emulator();
  MolvoWorld* world = nullptr;
  std::unique_ptr<LogCapture> log;
  qint64 now = 1700000000;  // the test clock, in seconds
  QStringList prompts;      // the names of the boxes shown, answered with their first button

  static void invoke(MolvoWorld* w, const char* slot) { QVERIFY(QMetaObject::invokeMethod(w, slot, Qt::DirectConnection)); }

 private slots:
  void initTestCase() {
    QString why;
    QVERIFY2(client.start(&why,
                          [this] {
                            Prompt::setAnswerer([this](const Prompt::Box& box) {
                              prompts << box.name;
                              return 0;
                            });
                            // Reconnects after a drop come at once here, so the loss test needs no long waits.
                            QSettings().setValue(QStringLiteral("timing/pushRetryMs"), 200);
                            QSettings().sync();
                          }),
             qPrintable(why));
    world = client.world();
    log = std::make_unique<LogCapture>();
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    QTRY_VERIFY_WITH_TIMEOUT(Molvo::ApplicationState::isConnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("app connected")), 20000);
  }

  void pauseThenResume() {
    log->clear();
    invoke(world, "pause_toggled");
    QVERIFY(log->contains(QStringLiteral("Pausing application")));
    // The paused setting is stored only once both components have stopped.
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->paused(), 10000);
    QVERIFY(log->contains(QStringLiteral("backup stopped")));
    QVERIFY(!Molvo::ApplicationState::isConnected());

    log->clear();
    invoke(world, "pause_toggled");
    QVERIFY(MWSettings::instance()->startupMode() == StartupMode::Done);
    QTRY_VERIFY_WITH_TIMEOUT(!MWSettings::instance()->paused(), 10000);
    QVERIFY(log->contains(QStringLiteral("backup started")));
    QCOMPARE(Tray::ComponentPointer()->trayState(), int(MWSystemTray::Started));
  }

  void connectionFollowsThePushChannel() {
    log->clear();
    // Losing the channel stops the components; its next subscription starts them again. The
    // channel passes over two failed reconnects silently and announces the third loss.
    emulator.call([](emu::Emulator& e) {
      emu::FaultRule refuse;
      refuse.role = emu::Role::Push;
      refuse.path = QStringLiteral("/ws/{rest*}");
      refuse.nth = 1;
      refuse.times = 2;
      refuse.fault = emu::Fault::withStatus(503);
      e.addFault(refuse);
      emu::Push::of(e).dropAll();
    });
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("mnote disconnected")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("backup stopped")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log->count(QStringLiteral("app connected")) >= 1, 30000);
    QVERIFY(Molvo::ApplicationState::isConnected());
  }

  // The "account is full" warning follows the failed uploads, at most once a day, on a test
  // clock; the daily check is the timer's slot, called here where the timer would.
  void capacityWarningOnATestClock() {
    AppWiring::setClock([this] { return now; });
    UploadErrorModel* errors = world->uploadErrorModel();
    QVERIFY(errors);
    int nextId = 1000;
    QList<int> ids;
    auto add = [&](Error::ErrorType type) {
      UploadErrorManager::UploadError e;
      e.id = nextId++;
      e.error = Error(type, QStringLiteral("upload failed"));
      e.path = QStringLiteral("/home/alice/f%1").arg(e.id);
      ids << e.id;
      errors->addErrorUpload(e);
    };
    enum Action { AddFull, AddOther, ClearAll, DailyCheck };
    const struct {
      const char* what;
      qint64 advance;
      Action action;
      int warnsWith;  // the count in the warning; 0: no warning
    } steps[] = {
        {"errors of other types only", 0, AddOther, 0},
        {"the first account-full error", 0, AddFull, 1},
        {"another, a minute later", 60, AddFull, 0},
        {"the daily check a minute short of the margin", 86340 - 60, DailyCheck, 0},
        {"the daily check", 60, DailyCheck, 2},
        {"more errors two days later, while the timer runs", 172800, AddFull, 0},
        {"the errors are cleared", 0, ClearAll, 0},
        {"the daily check finds none and resets", 60, DailyCheck, 0},
        {"a new account-full error warns at once", 60, AddFull, 1},
    };
    const QString warning = QStringLiteral("Your account is full - ");
    for (const auto& step : steps) {
      log->clear();
      now += step.advance;
      switch (step.action) {
        case AddFull: add(Error::CapacityError); break;
        case AddOther: add(Error::ConnectionError); break;
        case ClearAll:
          for (int id : qAsConst(ids)) errors->removeErrorUpload(id);
          ids.clear();
          break;
        case DailyCheck: invoke(world, "show_capacity_error_dialog"); break;
      }
      const QStringList posted = log->lines().filter(warning);
      if (step.warnsWith == 0) {
        QVERIFY2(posted.isEmpty(), step.what);
      } else {
        QCOMPARE(posted.size(), 1);
        // In the English catalog's plural: "1 file", "2 files".
        const QString files = step.warnsWith == 1 ? QStringLiteral("file") : QStringLiteral("files");
        QVERIFY2(
            posted.first().contains(QStringLiteral("%1 %2 could not be uploaded.\n\nUpgrade your account")
                                        .arg(step.warnsWith)
                                        .arg(files)),
            step.what);
      }
    }
    for (int id : qAsConst(ids)) errors->removeErrorUpload(id);
    invoke(world, "show_capacity_error_dialog");
    AppWiring::setClock(nullptr);
  }

  // A failed sync start resets the sync database only for an error of the database itself,
  // and at most once per process; otherwise sync stays stopped, said once, its files kept.
  void syncStartErrors() {
    MWSettings* s = MWSettings::instance();
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/Sync");
    // A sync folder holding the user's files: an empty one without its state file where a
    // database is would be a volume not mounted, which is not synced.
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/notes.txt"), "the user's\n"));
    s->setSyncFolderLocation(folder);
    s->set_sync_is_setup(true);
    s->set_sync_is_started(true);
    const QString db = s->sync_database_path();
    QVERIFY(db.startsWith(s->appDirLocation() + QLatin1Char('/')));
    QVERIFY(MolvoTest::writeFile(db, "sync state"));
    QList<Error::ErrorType> failures;
    world->setSyncStart([&failures](MSync::Sync&, std::function<void(Error)> done) {
      const Error answer = failures.isEmpty() ? Error() : Error(failures.takeFirst(), QStringLiteral("refused"));
      QTimer::singleShot(0, [done, answer] { done(answer); });
    });
    const struct {
      const char* what;
      QList<Error::ErrorType> failures;
      bool resets;
      bool starts;
    } rows[] = {
        {"network", {Error::ConnectionError}, false, false},
        {"authentication", {Error::AuthenticationError}, false, false},
        {"lock", {Error::ReadPaymentLock}, false, false},
        {"cancelled", {Error::Cancelled}, false, false},
        {"invalid state", {Error::InvalidState}, false, false},
        // The reset sets the engine up again and starts once more; failing again, it stops.
        {"database failing twice", {Error::DatabaseError, Error::DatabaseError}, true, false},
        {"database failing once more, later", {Error::DatabaseError}, false, false},
        {"a later start", {}, false, true},
    };
    int stoppedReports = 0;
    for (const auto& row : rows) {
      // Resuming starts the components again.
      invoke(world, "pause_toggled");
      QTRY_VERIFY_WITH_TIMEOUT(s->paused(), 10000);
      failures = row.failures;
      prompts.clear();
      const QByteArray before = MolvoTest::readFile(db);
      log->clear();
      invoke(world, "pause_toggled");
      const int errors = row.failures.size();
      if (row.starts)
        QTRY_VERIFY2_WITH_TIMEOUT(log->contains(QStringLiteral("sync started")), row.what, 10000);
      else
        QTRY_VERIFY2_WITH_TIMEOUT(log->count(QStringLiteral("sync start error")) == errors, row.what, 10000);
      QTRY_VERIFY2_WITH_TIMEOUT(log->contains(QStringLiteral("backup started")), row.what, 10000);
      QVERIFY2(failures.isEmpty(), row.what);
      QCOMPARE(prompts.count(QStringLiteral("application-error")), row.resets ? 1 : 0);
      QCOMPARE(log->count(QStringLiteral("resetup sync after critical error")), row.resets ? 1 : 0);
      if (row.resets)
        QVERIFY2(MolvoTest::readFile(db) != before, row.what);
      else
        QVERIFY2(MolvoTest::readFile(db) == before, row.what);
      QVERIFY(QFile::exists(folder + QStringLiteral("/.molvocloudsyncstate")));
      stoppedReports += log->count(QStringLiteral("Notification Sync has stopped"));
    }
    QCOMPARE(stoppedReports, 1);
    world->setSyncStart(nullptr);
    s->set_sync_is_started(false);
  }

  // Sync switched on while its folder is empty and without its state file where it has synced
  // before (a volume not mounted): nothing is written into the folder, the problem list says
  // sync waits, and sync starts by itself once the files are back.
  void switchedOnWhileTheFolderIsNotThere() {
    MWSettings* s = MWSettings::instance();
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/Sync");
    const QString state = folder + QStringLiteral("/.molvocloudsyncstate");
    QVERIFY(QDir().mkpath(folder));
    s->setSyncFolderLocation(folder);
    s->set_sync_is_setup(true);
    s->set_sync_is_started(false);
    QVERIFY(MolvoTest::writeFile(s->sync_database_path(), "sync state"));
    int starts = 0;
    world->setSyncStart([&starts](MSync::Sync&, std::function<void(Error)> done) {
      ++starts;
      QTimer::singleShot(0, [done] { done(Error()); });
    });
    log->clear();
    emit world->windowManager()->sync_toggled(true);
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("Problem list: ")) && log->contains(folder), 10000);
    QVERIFY(s->sync_is_started());
    QVERIFY(!QFile::exists(state));
    QCOMPARE(starts, 0);
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/notes.txt"), "back\n"));
    QTRY_COMPARE_WITH_TIMEOUT(starts, 1, 20000);
    QVERIFY(QFile::exists(state));
    world->setSyncStart(nullptr);
    s->set_sync_is_started(false);
  }

  void aStartedClientIsNotStartedTwice() {
    log->clear();
    world->set_is_connected(true);
    QVERIFY(log->contains(QStringLiteral("app already connected")));
    QVERIFY(!log->contains(QStringLiteral("starting backup")));
  }

  // After a first start every folder of the data folder is the user's alone (0700), and so is
  // every file in it (0600): the databases, their logs and shared-memory files, the upload
  // queue, the log files.
  void dataFolderIsPrivate() {
    const QString dir = MWSettings::instance()->appDirLocation();
    QStringList wrong;
    int files = 0;
    std::function<void(const QString&)> walk = [&](const QString& folder) {
      struct stat st;
      if (::lstat(QFile::encodeName(folder).constData(), &st) == 0 && (st.st_mode & 0777) != 0700)
        wrong << QStringLiteral("%1 %2").arg(folder).arg(st.st_mode & 0777, 0, 8);
      for (const QFileInfo& e : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                           QDir::NoDotAndDotDot)) {
        if (e.isDir() && !e.isSymLink()) {
          walk(e.filePath());
          continue;
        }
        ++files;
        if (::lstat(QFile::encodeName(e.filePath()).constData(), &st) == 0 && (st.st_mode & 0777) != 0600)
          wrong << QStringLiteral("%1 %2").arg(e.filePath()).arg(st.st_mode & 0777, 0, 8);
      }
    };
    walk(dir);
    QVERIFY2(QFile::exists(dir + QStringLiteral("/db/sm.db")), qPrintable(dir));
    QVERIFY(files > 3);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
  }
};

MOLVO_TEST_MAIN(TestMolvoWorldRun)
#include "tst_molvoworldrun.moc"
