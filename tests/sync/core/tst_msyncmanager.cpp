// The engine's start and stop, the first state check per subscription, and what follows each
// finished event.
#include <QFile>
#include <QSignalSpy>
#include <sys/stat.h>

#include "queueobserver.h"
#include "server/push/mnotification.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/msyncmanager.h"
#include "sync/events/syncevents.h"
#include "sync/filters/msyncfoldercache.h"
#include "backup/watcher/event.h"
#include "syncfixture.h"
#include "machine.h"

using namespace MSync;
using MolvoTest::QueueObserver;
using SyncTest::SyncFolder;

namespace {
std::shared_ptr<MNote::subscription> sub(const MolvoCommon::MUuid& u) {
  auto s = std::make_shared<MNote::subscription>();
  s->path = "ALL";
  s->last = u.uuid();
  return s;
}
}  // namespace

class TestSyncManager : public QObject {
  Q_OBJECT

 private slots:
  // The engine watches the sync folder.
  void initTestCase() { MOLVO_REQUIRE_FILE_EVENTS(); }
  void startErrors_data() {
    QTest::addColumn<QString>("broken");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("no data folder") << "appdata" << int(Error::DoesNotExist)
                                    << "The application data directory does not exist. Sync cannot start";
    QTest::newRow("no sync folder") << "local" << int(Error::DoesNotExist) << "The sync root does not exist. Sync cannot start";
    QTest::newRow("database without root row") << "database" << int(Error::DatabaseError)
                                               << "Missing root folder in cache. Cannot start";
  }
  // A failed start is undone, so the next start with good settings works.
  void startErrors() {
    QFETCH(QString, broken);
    QFETCH(int, type);
    QFETCH(QString, message);
    SyncFolder f;
    QVERIFY(f.setUp());
    auto data = std::make_shared<syncdata>(*f.data);
    if (broken == "appdata") data->appdata = f.base + "/missing";
    if (broken == "local") data->local = f.base + "/missing";
    if (broken == "database") data->databasepath = f.base + "/app/other.db";
    MSyncManager bad(ConfigData{});
    const Error err = bad.start(data);
    QCOMPARE(int(err.type()), type);
    QCOMPARE(err.errorString(), message);
    QVERIFY(!context_instance::mInstance);
    QVERIFY(!bad.context());
    MSyncManager good(ConfigData{});
    QCOMPARE(good.start(f.data).type(), Error::NoError);
    QCOMPARE(good.start(f.data).type(), Error::AlreadyStarted);
    bool stopped = false;
    good.stop([&] { stopped = true; });
    QVERIFY(stopped);
  }

  void subscriptionChoosesTheCheck() {
    QueueObserver obs;
    SyncFolder f;
    QVERIFY(f.setUp());
    QVERIFY(::chmod(QFile::encodeName(f.local()).constData(), 0755) == 0);
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.subscribed_ok(sub(SyncTest::kUuid1));  // nothing confirmed yet: full check
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 1; }));
    QCOMPARE(obs.records()[0].type, int(MAbstractEvent::ConfirmState));
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(f.local()).constData(), &st) == 0);
    QCOMPARE(int(st.st_mode & 0777), 0700);
    QVERIFY(QueueObserver::waitFor([&] { return f.data->confirmed == SyncTest::kUuid1; }));
    m.subscribed_ok(sub(SyncTest::kUuid1));  // nothing new: local check only
    m.subscribed_ok(sub(SyncTest::kUuid2));  // a reconnect with news: full check
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 3; }));
    QCOMPARE(obs.records()[1].type, int(MAbstractEvent::ConfirmLocalState));
    QCOMPARE(obs.records()[2].type, int(MAbstractEvent::ConfirmState));
    m.subscribed_ok(sub(MolvoCommon::MUuid()));
    QTest::qWait(50);
    QCOMPARE(obs.records().size(), 3);
    m.stop([] {});
  }

  // A stop that meets an event which cannot abort at once answers at once and calls back when
  // that event ends; the state file is saved then.
  void stopWaitsForTheRunningEvent() {
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
    obs.setAbortsAtOnce(false);
    SyncFolder f;
    QVERIFY(f.setUp());
    QFile::remove(f.data->syncstatefilepath());
    // A folder with a file of the user's: the sync folder, whose state is saved.
    QVERIFY(MolvoTest::writeFile(f.local("kept.txt"), "kept"));
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.subscribed_ok(sub(SyncTest::kUuid1));
    QVERIFY(QueueObserver::waitFor([&] { return obs.held() != nullptr; }));
    int calls = 0;
    QCOMPARE(m.stop([&] { ++calls; }).type(), Error::NoError);
    QCOMPARE(calls, 0);
    QCOMPARE(m.stop([&] { ++calls; }).errorString(), QString("Already stopped/stopping"));
    obs.completeHeld();
    QVERIFY(QueueObserver::waitFor([&] { return calls == 1; }));
    QVERIFY(QFile::exists(f.data->syncstatefilepath()));
    QVERIFY(!context_instance::mInstance);
  }

  // The empty folder a volume that went away leaves at the sync folder's place, without the
  // state file, gets none at the stop: with one it would pass for the sync folder with every
  // file deleted. A folder still holding something is the sync folder and keeps its state.
  void stopWritesNoStateIntoAnEmptiedFolder_data() {
    QTest::addColumn<bool>("holdsAFile");
    QTest::newRow("empty, its state file gone") << false;
    QTest::newRow("a file left, its state file gone") << true;
  }
  void stopWritesNoStateIntoAnEmptiedFolder() {
    QFETCH(bool, holdsAFile);
    SyncFolder f;
    QVERIFY(f.setUp());
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    QVERIFY(QFile::remove(f.data->syncstatefilepath()));
    if (holdsAFile) QVERIFY(MolvoTest::writeFile(f.local("left.txt"), "left"));
    bool stopped = false;
    QCOMPARE(m.stop([&] { stopped = true; }).type(), Error::NoError);
    QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
    QCOMPARE(QFile::exists(f.data->syncstatefilepath()), holdsAFile);
  }

  void failedFullCheckRestartsAfterTheInterval() {
    QueueObserver obs;
    obs.setPolicy([&obs](MAbstractEvent*) { return obs.records().size() == 1 ? QueueObserver::Fail : QueueObserver::Complete; });
    SyncFolder f;
    QVERIFY(f.setUp());
    MSyncManager m(ConfigData{});
    m.setRestartInterval(100);
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.subscribed_ok(sub(SyncTest::kUuid1));
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 2; }, 3000));
    QCOMPARE(obs.records()[1].type, int(MAbstractEvent::ConfirmState));
    QVERIFY(f.data->confirmed.isNull() || f.data->confirmed == SyncTest::kUuid1);
    m.stop([] {});
  }

  // A full check started while a failed one waits for its retry does the retry's work: no
  // second check is queued behind it.
  void aRetryIsNotQueuedBehindARunningCheck() {
    QueueObserver obs;
    obs.setPolicy([&obs](MAbstractEvent*) {
      return obs.records().size() == 1 ? QueueObserver::Fail : QueueObserver::Hold;
    });
    SyncFolder f;
    QVERIFY(f.setUp());
    MSyncManager m(ConfigData{});
    m.setRestartInterval(300);
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.subscribed_ok(sub(SyncTest::kUuid1));
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 1 && !m.queue()->isProcessing(); }));
    m.subscribed_ok(sub(SyncTest::kUuid2));
    QVERIFY(QueueObserver::waitFor([&] { return obs.held() != nullptr; }));
    // Past the retry interval, with the second check still running.
    QTest::qWait(900);
    QCOMPARE(obs.records().size(), 2);
    QVERIFY(!m.queue()->hasEvents());
    obs.completeHeld();
    QVERIFY(QueueObserver::waitFor([&] { return !m.queue()->isProcessing(); }));
    m.stop([] {});
  }

  void failedLocalCheckIsFollowedByAFullOne() {
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::ConfirmLocalState ? QueueObserver::Fail : QueueObserver::Complete;
    });
    SyncFolder f;
    QVERIFY(f.setUp());
    f.data->confirmed = SyncTest::kUuid2;
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.subscribed_ok(sub(SyncTest::kUuid2));
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 2; }));
    QCOMPARE(obs.records()[1].type, int(MAbstractEvent::ConfirmState));
    QCOMPARE(obs.records()[1].uuid, SyncTest::kUuid2.toString());
    m.stop([] {});
  }

  // A look at the account again for a file gone here waits for the watcher to say what became
  // of it (here a delete of the folder above it), then for a quiet moment; then one full check.
  void lookAgainWaitsForTheWatchersWord() {
    MSyncManager::setEventTickInterval(100);
    MSyncManager::setEventHoldInterval(100);
    QueueObserver obs;
    SyncFolder f;
    QVERIFY(f.setUp());
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.lookAgainSoon(f.local("d/a.txt"));
    m.lookAgainSoon();
    QTest::qWait(1500);
    QCOMPARE(obs.count(MAbstractEvent::ConfirmState), 0);
    m.local_filesystem_event(Event::create(Event::Deleted, f.local("d"), true));
    QVERIFY(QueueObserver::waitFor([&] { return obs.count(MAbstractEvent::ConfirmState) == 1; }, 5000));
    QTest::qWait(1000);
    QCOMPARE(obs.count(MAbstractEvent::ConfirmState), 1);
    bool stopped = false;
    m.stop([&] { stopped = true; });
    QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
    MSyncManager::setEventTickInterval(1000);
    MSyncManager::setEventHoldInterval(1000);
  }

  // The sync folder itself gone (its volume unmounted) or made again is no change of anything
  // in it: never a delete, a full check each time.
  void theSyncFolderItselfIsCheckedWhole() {
    QueueObserver obs;
    SyncFolder f;
    QVERIFY(f.setUp());
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.local_filesystem_event(Event::create(Event::Deleted, f.local(), true));
    QVERIFY(QueueObserver::waitFor([&] { return obs.count(MAbstractEvent::ConfirmState) == 1; }, 5000));
    QVERIFY(QueueObserver::waitFor([&] { return !m.queue()->isProcessing(); }, 5000));
    m.local_filesystem_event(Event::create(Event::Added, f.local(), true));
    QVERIFY(QueueObserver::waitFor([&] { return obs.count(MAbstractEvent::ConfirmState) == 2; }, 5000));
    QCOMPARE(obs.count(MAbstractEvent::LocalDelete), 0);
    QCOMPARE(obs.count(MAbstractEvent::LocalFolderAdded), 0);
    bool stopped = false;
    m.stop([&] { stopped = true; });
    QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
  }

  // A folder the engine makes for a download, moved by the user before the watcher has told of
  // its making (the watcher tells of a new folder once what is copied into it has settled):
  // the move is the user's, and goes on as one; the late word of the making stays the engine's.
  void folderTheEngineMadeMovedBeforeItsMakingIsTold() {
    // The watcher's own word of both comes seconds later; only the move handed in here counts.
    MSyncManager::setEventHoldInterval(4000);
    QueueObserver obs;
    SyncFolder f;
    QVERIFY(f.setUp());
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    QVERIFY(m.context() && m.context()->mFolderCache);
    m.context()->mFolderCache->AddPathsForFile(f.local("made/f.txt"));
    QVERIFY(QFileInfo(f.local("made")).isDir());
    QVERIFY(QDir().rename(f.local("made"), f.local("renamed")));
    m.local_filesystem_event(std::make_shared<Event>(true, -1, Event::Moved, f.local("made"), f.local("renamed")));
    QVERIFY(QueueObserver::waitFor([&] { return obs.count(MAbstractEvent::Move) == 1; }, 1000));
    m.local_filesystem_event(Event::create(Event::Added, f.local("made"), true));
    QTest::qWait(200);
    QCOMPARE(obs.count(MAbstractEvent::LocalFolderAdded), 0);
    bool stopped = false;
    m.stop([&] { stopped = true; });
    QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
    MSyncManager::setEventHoldInterval(1000);
  }

  // Only successful remote events move the confirmed change, and only forwards.
  void confirmedUuidMovesForwardOnRemoteSuccessOnly() {
    QueueObserver obs;
    SyncFolder f;
    QVERIFY(f.setUp());
    f.data->confirmed = SyncTest::kUuid2;
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    m.queue()->addEvent(new MEmptyEvent(SyncTest::kUuid1));
    QVERIFY(QueueObserver::waitFor([&] { return !m.queue()->isProcessing(); }));
    QTest::qWait(20);
    QCOMPARE(f.data->confirmed, SyncTest::kUuid2);
    m.queue()->addEvent(new MEmptyEvent(SyncTest::kUuid3));
    QVERIFY(QueueObserver::waitFor([&] { return f.data->confirmed == SyncTest::kUuid3; }));
    m.stop([] {});
  }

  void authenticationFailureSilencesChanges() {
    QueueObserver obs;
    SyncFolder f;
    QVERIFY(f.setUp());
    MSyncManager m(ConfigData{});
    QCOMPARE(m.start(f.data).type(), Error::NoError);
    auto* e = new MUploadEvent(f.local("x"), false);
    obs.setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
    m.queue()->addEvent(e);
    QVERIFY(QueueObserver::waitFor([&] { return obs.held() != nullptr; }));
    obs.held()->finish(Error(Error::UnkownError, "401"), true);
    QVERIFY(QueueObserver::waitFor([&] { return m.authFailed; }));
    MolvoTest::writeFile(f.local("new.txt"), "x");
    m.local_filesystem_event(Event::create(Event::Added, f.local("new.txt"), false));
    MNote::MNotification note(MNote::Upload, "alice", "bob", f.remote("y"), QString());
    m.add_remote_event(note);
    QTest::qWait(20);
    QCOMPARE(obs.records().size(), 1);
    m.stop([] {});
  }
};

MOLVO_TEST_MAIN(TestSyncManager)
#include "tst_msyncmanager.moc"
