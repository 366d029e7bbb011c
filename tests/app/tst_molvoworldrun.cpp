#define MOLVO_TEST_APPLICATION QApplication
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTimer>
#include <functional>

#include "app/appwiring.h"
#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "clientworld.h"
#include "emulator/emulatorthread.h"
#include "emulator/push.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/windowmanager.h"
#include "gui/prompt.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/windowmanager.h"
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

  // Sync switched off and on in the settings, again and again, while downloads and uploads are
  // in flight and a remote edit lands at the moment of the switch: after the last switch sync
  // still takes local and remote changes.
  void syncSwitchedOffAndOnKeepsSyncing() {
    MWSettings* s = MWSettings::instance();
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/Sync");
    QVERIFY(QDir().mkpath(folder));
    s->setSyncFolderLocation(folder);
    s->set_sync_database_path(s->appDirLocation() + QStringLiteral("/db/switched.db"));
    s->set_sync_is_setup(true);
    s->set_sync_is_started(true);
    world->setSyncStart(nullptr);
    // Set up and started as after a start of the client: a pause and a resume.
    invoke(world, "pause_toggled");
    QTRY_VERIFY_WITH_TIMEOUT(s->paused(), 10000);
    log->clear();
    invoke(world, "pause_toggled");
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("sync started")), 30000);
    const QString user = s->uname();
    auto putRemote = [&](const QString& rel, const QByteArray& body) {
      emulator.call([&](emu::Emulator& e) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const emu::File* f = e.account().putFile(QStringLiteral("/Molvo/Sync/") + rel, body, now);
        QVERIFY(f);
        const QString at =
            QDateTime::fromSecsSinceEpoch(now, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
        emu::Push::of(e).sendEvent(
            QStringLiteral("PATH"), QStringLiteral("NEW_UPLOAD"),
            QStringLiteral("/%1/Molvo/Sync/%2").arg(user, rel), QString(),
            {{QStringLiteral("md5"),
              QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex())},
             {QStringLiteral("size"), QString::number(body.size())},
             {QStringLiteral("revision"), QString::number(f->current()->number)},
             {QStringLiteral("modified"), at},
             {QStringLiteral("created"), at}});
      });
    };
    auto remoteHas = [&](const QString& rel, const QByteArray& body) {
      return emulator.call([&](emu::Emulator& e) {
        const emu::File* f = e.account().file(QStringLiteral("/Molvo/Sync/") + rel);
        return f && !f->deleted && f->current() && f->current()->size() == body.size();
      });
    };
    auto localHas = [&](const QString& rel, const QByteArray& body) {
      return MolvoTest::readFile(folder + QLatin1Char('/') + rel) == body;
    };

    world->windowManager()->showMainWindow();
    mwGui* w = world->windowManager()->mainWindow();
    QVERIFY(w);
    QCheckBox* box = w->ui()->syncToggleCheckbox;
    // As the user clicks it: once it is offered again after the last switch.
    auto toggle = [&](bool on) {
      QTRY_VERIFY_WITH_TIMEOUT(box->isEnabled(), 60000);
      QCOMPARE(box->isChecked(), !on);
      box->click();
      QTRY_VERIFY_WITH_TIMEOUT(box->isEnabled(), 60000);
      QCOMPARE(s->sync_is_started(), on);
    };
    QHash<QString, QByteArray> remote, local;
    for (int round = 0; round < 10; ++round) {
      // Downloads held in flight by a slow service, uploads on their way.
      emulator.call([](emu::Emulator& e) {
        e.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 8192, 40), 1,
                 -1);
      });
      for (int i = 0; i < 3; ++i) {
        const QString r = QStringLiteral("down-%1-%2.bin").arg(round).arg(i);
        remote.insert(r, QByteArray(96 * 1024, char('a' + i)) + r.toUtf8());
        putRemote(r, remote.value(r));
        const QString l = QStringLiteral("up-%1-%2.txt").arg(round).arg(i);
        local.insert(l, QByteArray(20 * 1024, char('k' + i)) + l.toUtf8());
        QVERIFY(MolvoTest::writeFile(folder + QLatin1Char('/') + l, local.value(l)));
      }
      QTest::qWait(100 * (round % 5));
      // The remote edit at the moment of the switch.
      remote.insert(QStringLiteral("edited.txt"), QByteArray("edited in round ") + QByteArray::number(round));
      putRemote(QStringLiteral("edited.txt"), remote.value(QStringLiteral("edited.txt")));
      toggle(false);
      toggle(true);
      emulator.call([](emu::Emulator& e) { e.clearFaults(); });
    }
    // Changes after the last switch, both ways, in far less than the minute a stuck transfer
    // takes to time out.
    remote.insert(QStringLiteral("after-remote.txt"), "pushed after the last switch");
    putRemote(QStringLiteral("after-remote.txt"), remote.value(QStringLiteral("after-remote.txt")));
    local.insert(QStringLiteral("after-local.txt"), "written after the last switch");
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/after-local.txt"),
                                 local.value(QStringLiteral("after-local.txt"))));
    auto missing = [&] {
      QStringList out;
      for (auto it = remote.cbegin(); it != remote.cend(); ++it)
        if (!localHas(it.key(), it.value())) out << QStringLiteral("not here: ") + it.key();
      for (auto it = local.cbegin(); it != local.cend(); ++it)
        if (!remoteHas(it.key(), it.value())) out << QStringLiteral("not in the account: ") + it.key();
      return out;
    };
    // What the service was asked for downloads, for a stall to be told apart from a refusal.
    auto downloadsAsked = [&] {
      return emulator.call([](emu::Emulator& e) {
        QStringList out;
        for (const emu::Request& r : e.requests(emu::Role::Download))
          out << QStringLiteral("%1 %2 %3").arg(r.number).arg(QString::fromLatin1(r.method), r.path);
        return out.mid(qMax(0, out.size() - 15));
      });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(
        missing().isEmpty(),
        qPrintable(missing().join('\n') + QStringLiteral("\nlast asked:\n") + downloadsAsked().join('\n')),
        30000);
    toggle(false);
    world->windowManager()->mainWindow()->close();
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
