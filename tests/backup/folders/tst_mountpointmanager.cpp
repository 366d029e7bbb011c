#include <atomic>
#include <QSignalSpy>
#include <QtTest>

#include "backup/folders/mountpointdatabase.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/folders/mountpointworker.h"
#include "managers/exceptionmanagermessage.h"
#include "upload/errors/uploaderrormanagermessage.h"
#include "../../common/logcapture.h"
#include "standinmanagers.h"
#include "machine.h"
#include "testenv.h"

using MolvoTest::StandInManager;

namespace {

// Publishes what the exception manager would.
class Publisher : public PublishSubscribe {
 public:
  void processMessages() override {
    // Drains the queue and drops what it finds, as this class is there to send, not to react.
    while (sub()->nextMessage()) {
    }
  }
};

// A folder to be stored before the manager exists, as if left by an earlier run.
struct Seed {
  QString name;
  Mountpoint::StatusName status;
  Mountpoint::Type type = Mountpoint::Backup;
};

// A manager over a real database and worker, wired to stand-ins of the scanner, the
// server-action manager and the download manager.
class Rig {
 public:
  // The order counts: rows are written and the database closed before the manager gets the path,
  // and the subscriptions are in place before a test calls start, as the first messages go out
  // from there.
  explicit Rig(const QList<Seed>& seeds = {}) {
    root = MolvoTest::makeTempFolder(QStringLiteral("rig"));
    dbPath = root + QStringLiteral("/data/Org/App/db/mm.db");
    QDir().mkpath(QFileInfo(dbPath).path());
    MountpointDatabase db(dbPath);
    db.open();
    for (const Seed& s : seeds) {
      // The folder is really made on disk, because the manager looks at whether a folder is
      // present.
      QString path = folder(s.name);
      Mountpoint mp(s.name, path, s.type);
      mp.status = s.status;
      mp.device = QStringLiteral("laptop");
      db.add(&mp);
      // The id exists only after the row has been added, so it is noted here for the tests to use.
      ids.insert(s.name, mp.id);
    }
    db.close();
    // The rig does not delete the worker itself; its destructor deletes the manager alone.
    worker = new MountpointWorker();
    manager = new MountpointManager(dbPath, QStringLiteral("laptop"), QStringLiteral("user"), worker);
    // Takes the place of the request to the service for the device's folders, and notes each path
    // asked for.
    manager->setDeviceLister([this](const QString& path, std::function<void(QByteArray, Error)> answer) {
      listed.append(path);
      if (holdListing) {
        // Keeps the answer back for the test to give. The listing and its error are read when held
        // is called, not when the request came in.
        held = [this, answer] { answer(listing, listingError); };
        return;
      }
      // Answers from the event loop rather than inside the call, as a network reply would, so code
      // relying on an immediate answer fails here.
      QTimer::singleShot(0, [this, answer] { answer(listing, listingError); });
    });
    // The casts give the list a single element type; the four objects are of two different
    // classes.
    for (PublishSubscribe* other : {static_cast<PublishSubscribe*>(&scanner), static_cast<PublishSubscribe*>(&network),
                                    static_cast<PublishSubscribe*>(&downloader), static_cast<PublishSubscribe*>(&exceptions)}) {
      // Subscribed both ways: one direction carries the manager's messages, the other the
      // acknowledgements it waits for.
      manager->subscribe(other);
      other->subscribe(manager);
    }
  }
  ~Rig() {
    manager->stop(true);
    delete manager;
  }
  QString folder(const QString& name) {
    QString path = root + QStringLiteral("/folders/") + name;
    QDir().mkpath(path);
    return path;
  }
  // Returns a copy, which does not follow later changes, so tests fetch it anew for each check.
  // For an unknown name it is a default record with id -1 and an empty path, which some tests use
  // to show that a folder is gone.
  Mountpoint record(const QString& name) const {
    for (const Mountpoint& mp : manager->mountpoints()) {
      if (mp.name == name) return mp;
    }
    return Mountpoint();
  }
  int count(const StandInManager& s, MountpointMessage::Type t) const { return s.received.count(t); }

  QString root;
  QString dbPath;
  // Ids by folder name, for the seeded folders; one added during a test has to be looked up with
  // record.
  QHash<QString, int> ids;
  MountpointWorker* worker;
  MountpointManager* manager;
  StandInManager scanner{StandInManager::Scanner};
  StandInManager network{StandInManager::Network};
  StandInManager downloader{StandInManager::Downloader};
  Publisher exceptions;
  QByteArray listing = "<device><name>laptop</name><mountPoints></mountPoints></device>";
  Error listingError;
  QStringList listed;
  bool holdListing = false;  // the service answers the device's listing when the test says
  // Stays empty until a listing is requested while holdListing is set, so a test can wait on it to
  // know that the request has arrived.
  std::function<void()> held;
};

// Two statuses on purpose: both AllGood and Ready folders have to be queued for a scan on start.
const QList<Seed> kThree = {{QStringLiteral("a"), Mountpoint::AllGood},
                            {QStringLiteral("b"), Mountpoint::AllGood},
                            {QStringLiteral("c"), Mountpoint::Ready}};

}  // namespace

class TestMountpointManager : public QObject {
  Q_OBJECT

 private slots:
  void emptyStart();
  void batchOfThreeStarts();
  void missingNetworkAcknowledgement();
  void stopDeferredBehindStart();
  void stopWhileStopped();
  void stopDeferredBehindAFolderStop();
  void finderCommands();
  void stopDuringCreationKeepsTheFolder();
  void addAnsweredAfterAStopIsRefused_data();
  void addAnsweredAfterAStopIsRefused();
  void deletingAStartedFolder();
  void emergencyStop();
  void delayedDeleteAfterStopDoesNothing();
  void addRequests_data();
  void addRequests();
  void nameClashAsksAndRetries();
  void symlinkedFolderIsStoredCanonical();
  void sharedMatcherKeepsPatternOfOtherKey();
  void excludesNeedTheDatabase();
  void pauseAndResume();
  void scheduleOpensAndCloses();
  void scheduleHoldsUntilItsPeriod();
  void scanRequests();
  void scanRenewsTheMountIdentity();
  void uploadProgressAndFinishedBackup();
  void uploadErrorCountsFollowTheErrorList();
};

void TestMountpointManager::emptyStart() {
  Rig rig;
  // The spies come before start because it emits these signals before it returns; nothing in this
  // test waits.
  QSignalSpy inited(rig.manager, &MountpointManager::inited);
  QSignalSpy schedules(rig.manager, &MountpointManager::schedules);
  QSignalSpy list(rig.manager, &MountpointManager::list);
  rig.manager->start();
  QCOMPARE(inited.size(), 1);
  QCOMPARE(inited.first().first().value<Error>().type(), Error::NoError);
  QCOMPARE(schedules.size(), 2);
  QCOMPARE(list.size(), 1);
  // With no folder there is no acknowledgement to wait for, so the go-ahead goes out within start
  // itself.
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::StartEverything), 1);
  // The stored exclude list holds only the data folder's parent, which is announced.
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::Mountpoints), 0);
}

void TestMountpointManager::batchOfThreeStarts() {
  Rig rig(kThree);
  QSignalSpy startedManagers(rig.manager, &MountpointManager::startedManagers);
  rig.manager->start();
  // Three folders travel in one batch message, not in three single ones.
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::Mountpoints), 1);
  for (const QString& n : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
    QCOMPARE(rig.record(n).status, Mountpoint::QueuedForScan);
  // The go-ahead is held back until the folders have been acknowledged, which needs the event loop
  // and so cannot have happened yet.
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::StartEverything), 0);
  QTRY_COMPARE(startedManagers.size(), 1);
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::StartEverything), 1);
  for (int id : rig.ids) QVERIFY(rig.manager->startStopper().isStarted(id));
}

void TestMountpointManager::missingNetworkAcknowledgement() {
  Rig rig(kThree);
  rig.network.silent = true;
  LogCapture log;
  QSignalSpy startedManagers(rig.manager, &MountpointManager::startedManagers);
  rig.manager->start();
  // Gives the acknowledgements that do come time to arrive; checked at once, the zero below would
  // prove nothing.
  QTest::qWait(100);
  QCOMPARE(startedManagers.size(), 0);
  for (int id : rig.ids) {
    QVERIFY(rig.manager->startStopper().isStarting(id));
    // Acknowledgements are kept per manager for each starting folder. One missing answer holds the
    // folder in the starting state, however many others have come.
    QCOMPARE(rig.manager->startStopper().starting.value(id)->acks.value(Message::NetworkManager), false);
    QCOMPARE(rig.manager->startStopper().starting.value(id)->acks.value(Message::ScanManager), true);
  }
  // A single start arms the watchdog, which names the manager that has not answered, again
  // and again.
  Rig one({{QStringLiteral("solo"), Mountpoint::AllGood}});
  one.network.silent = true;
  // A short interval lets the watchdog fire several times within the time QTRY_VERIFY allows.
  one.manager->setWatchdogInterval(20);
  one.manager->start();
  // Two lines or more show that it keeps repeating, while the scanner, which did answer, must not
  // be named.
  QTRY_VERIFY(log.matching(QStringLiteral("Not started owner: Message::NetworkManager -- 0")).size() >= 2);
  QVERIFY(log.matching(QStringLiteral("Not started owner: Message::ScanManager")).isEmpty());
}

void TestMountpointManager::stopDeferredBehindStart() {
  Rig rig(kThree);
  QSignalSpy startedManagers(rig.manager, &MountpointManager::startedManagers);
  QSignalSpy stoppedManagers(rig.manager, &MountpointManager::stoppedManagers);
  rig.manager->start();
  rig.manager->stopManagers();  // the acknowledgements of the start are still to come
  // The stop is remembered, not carried out: stopping a folder whose start is half acknowledged
  // would mix the answers of the two rounds.
  QCOMPARE(stoppedManagers.size(), 0);
  QTRY_COMPARE(stoppedManagers.size(), 1);
  // The start was completed first and announced, and the stop followed from it without a second
  // call.
  QCOMPARE(startedManagers.size(), 1);
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::UnavaliableMountpoint), 3);
  // Each folder also got its own message that it is unavailable, and Paused tells it from one that
  // ran to its end.
  for (const QString& n : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
    QCOMPARE(rig.record(n).status, Mountpoint::Paused);
  QVERIFY(rig.manager->startStopper().started.isEmpty());
}

void TestMountpointManager::stopWhileStopped() {
  Rig rig(kThree);
  QSignalSpy stoppedManagers(rig.manager, &MountpointManager::stoppedManagers);
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  rig.manager->stopManagers();
  QTRY_COMPARE(stoppedManagers.size(), 1);
  // Taken after the first stop, so that the second request can be shown to add nothing.
  const int stopEverything = rig.count(rig.scanner, MountpointMessage::StopEverything);
  // Whoever asks again gets an answer at once, and no second stop goes out.
  rig.manager->stopManagers();
  // Checked without waiting: the signal comes from within the call, so a caller that waits for it
  // cannot hang.
  QCOMPARE(stoppedManagers.size(), 2);
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::StopEverything), stopEverything);
}

void TestMountpointManager::stopDeferredBehindAFolderStop() {
  Rig rig(kThree);
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  QSignalSpy stopped(rig.manager, &MountpointManager::stoppedManagers);
  // Folder a's volume goes: its stop is under way when everything is asked to stop.
  QVERIFY(QMetaObject::invokeMethod(rig.manager, "disappeared", Q_ARG(int, rig.ids.value(QStringLiteral("a")))));
  // The acknowledgements of this stop are still outstanding, which makes the next call meet a stop
  // already in progress.
  QVERIFY(rig.manager->startStopper().isStopping(rig.ids.value(QStringLiteral("a"))));
  rig.manager->stopManagers();
  // Exactly one signal, although folder a was stopped on its own and the others with the general
  // stop.
  QTRY_COMPARE(stopped.size(), 1);
  // The general stop must not be lost behind the one for folder a: the remaining folders have to
  // be stopped as well.
  QCOMPARE(rig.record(QStringLiteral("b")).status, Mountpoint::Paused);
  QCOMPARE(rig.record(QStringLiteral("c")).status, Mountpoint::Paused);
  QVERIFY(rig.manager->startStopper().started.isEmpty());
}

void TestMountpointManager::finderCommands() {
  Rig rig({{QStringLiteral("a"), Mountpoint::AllGood}});
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  // A copy from before the commands, whose path and status serve as the reference below.
  const Mountpoint a = rig.record(QStringLiteral("a"));
  QSignalSpy addedEx(rig.manager, &MountpointManager::addedExcludes);
  // Below the root, not the root: no folder is deleted.
  rig.manager->finderCommand(MountpointManager::FinderDelete, a.path + QStringLiteral("/sub"));
  QCOMPARE(rig.record(QStringLiteral("a")).status, a.status);
  // Outside every root: no exclude.
  rig.manager->finderCommand(MountpointManager::FinderExclude, rig.root + QStringLiteral("/elsewhere/x"));
  QCOMPARE(addedEx.size(), 0);
  // A sibling sharing the root's prefix is outside it too.
  rig.manager->finderCommand(MountpointManager::FinderExclude, a.path + QStringLiteral("x/file"));
  QCOMPARE(addedEx.size(), 0);
  // The path is tidied before it is compared and stored: /./sub//file becomes /sub/file. Kept as
  // given, the entry would not match the path a scan reports.
  rig.manager->finderCommand(MountpointManager::FinderExclude, a.path + QStringLiteral("/./sub//file"));
  QCOMPARE(addedEx.size(), 1);
  QCOMPARE(addedEx.first().at(1).toStringList(), QStringList{a.path + QStringLiteral("/sub/file")});
  // The root itself, given untidily, is the stored root.
  rig.manager->finderCommand(MountpointManager::FinderDelete, a.path + QStringLiteral("/"));
  // The same command that did nothing for a subfolder now queues the folder for deletion, since
  // the path, once tidied, equals its root.
  QCOMPARE(rig.record(QStringLiteral("a")).status, Mountpoint::DeleteQueue);
}

void TestMountpointManager::stopDuringCreationKeepsTheFolder() {
  Rig rig;
  rig.network.silent = true;  // the service has not answered the creation yet
  rig.manager->start();
  QString path = rig.folder(QStringLiteral("new"));
  QSignalSpy added(rig.manager, &MountpointManager::added);
  QSignalSpy deleted(rig.manager, &MountpointManager::deleted);
  // With an empty name the folder's own name, new, is used.
  rig.manager->add(path, QString());
  QTRY_COMPARE(added.size(), 1);
  QCOMPARE(added.first().at(1).value<Error>().type(), Error::NoError);
  // The folder is stored already while its creation on the service is still open; this is the
  // state the stop has to meet.
  QTRY_COMPARE(rig.record(QStringLiteral("new")).status, Mountpoint::AddingRemotely);
  QSignalSpy stopped(rig.manager, &MountpointManager::stoppedManagers);
  rig.manager->stopManagers();
  QTRY_COMPARE(stopped.size(), 1);
  // A stop is no refusal by the service, so the folder must not be removed as if its creation had
  // failed.
  QCOMPARE(deleted.size(), 0);
  // Put back to Added, the folder is taken up again from the beginning by the next start.
  QCOMPARE(rig.record(QStringLiteral("new")).status, Mountpoint::Added);
  rig.manager->stop(true);
  // The next start creates it on the service.
  rig.network.silent = false;
  QSignalSpy updated(rig.manager, &MountpointManager::updated);
  rig.manager->start();
  // Exactly one creation reaches the service, even though the first attempt was never answered.
  QTRY_COMPARE(rig.network.created.size(), 1);
  QTRY_VERIFY(rig.manager->startStopper().isStarted(rig.record(QStringLiteral("new")).id));
  // Looks at the file through another instance, so the check does not depend on what the manager
  // holds in memory.
  MountpointDatabase check(rig.dbPath);
  check.open();
  QVERIFY(check.contains(path));
}

// A folder is added just as the backup stops (the account was locked, the user signs out): the
// service's answer to the listing that names it comes while the stop is under way or once the
// manager is stopped. The user is told the folder was not added (and may add it again once the
// backup runs), and nothing is stored: no half-added folder waits for the next start.
void TestMountpointManager::addAnsweredAfterAStopIsRefused_data() {
  QTest::addColumn<bool>("stoppedFully");  // the manager's database closed, as a stop of the backup does
  QTest::newRow("answered once the folders stopped") << false;
  QTest::newRow("answered once the manager stopped") << true;
}
void TestMountpointManager::addAnsweredAfterAStopIsRefused() {
  QFETCH(bool, stoppedFully);
  Rig rig;
  // Without this the listing would be answered on the next turn of the event loop, and the folder
  // added before the stop.
  rig.holdListing = true;
  rig.manager->start();
  const QString path = rig.folder(QStringLiteral("late"));
  QSignalSpy added(rig.manager, &MountpointManager::added);
  rig.manager->add(path, QString());
  // The request has gone out and its answer is in the test's hands, so the stop below surely comes
  // in between.
  QTRY_VERIFY(rig.held);
  QSignalSpy stopped(rig.manager, &MountpointManager::stoppedManagers);
  rig.manager->stopManagers();
  QTRY_COMPARE(stopped.size(), 1);
  if (stoppedFully) rig.manager->stop(true);
  // The late answer reaches a manager that no longer accepts it. It still has to lead to one added
  // signal, or whoever asked would wait forever.
  rig.held();
  QTRY_COMPARE(added.size(), 1);
  QCOMPARE(added.first().at(1).value<Error>().type(), Error::NotAvailiable);
  // The default record has an empty path, so this says that the manager holds no such folder.
  QCOMPARE(rig.record(QStringLiteral("late")).path, QString());
  MountpointDatabase check(rig.dbPath);
  check.open();
  QVERIFY(!check.contains(path));
}

void TestMountpointManager::deletingAStartedFolder() {
  Rig rig(kThree);
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  QSignalSpy deleted(rig.manager, &MountpointManager::deleted);
  Mountpoint b = rig.record(QStringLiteral("b"));
  // The folder is running, so deletion has to wait until the other managers have let go of it;
  // hence the wait for the signal.
  rig.manager->del(b);
  QTRY_COMPARE(deleted.size(), 1);
  QCOMPARE(deleted.first().at(1).value<Error>().type(), Error::NoError);
  // Stopped across the managers first, then deleted on the service.
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::UnavaliableMountpoint), 1);
  QCOMPARE(rig.network.deletedOnService, QList<int>{b.id});
  // Removed from memory as well as from the file, while the row of a neighbour stays.
  QCOMPARE(rig.record(QStringLiteral("b")).id, -1);
  MountpointDatabase check(rig.dbPath);
  check.open();
  QVERIFY(!check.contains(b.path));
  QVERIFY(check.contains(rig.record(QStringLiteral("a")).path));
}

void TestMountpointManager::delayedDeleteAfterStopDoesNothing() {
  Rig rig({{QStringLiteral("a"), Mountpoint::DeleteQueue}});
  rig.network.silent = true;
  rig.manager->start();  // the first tick takes the folder into deletion; it was never started
  // Read straight after start, so the first tick runs within it. The actual request to the service
  // is a later, delayed step.
  QCOMPARE(rig.record(QStringLiteral("a")).status, Mountpoint::Deleting);
  rig.manager->stop(true);  // the records are freed before the delayed step runs
  // Long enough for the delayed step to come due. If it still ran, it would use records that no
  // longer exist.
  QTest::qWait(1200);
  QCOMPARE(rig.count(rig.network, MountpointMessage::DeleteMountpoint), 0);
  // Started again, the folder goes on with its deletion.
  rig.network.silent = false;
  rig.manager->start();
  // The interrupted deletion was kept in the database, so the new start takes it up by itself.
  QTRY_COMPARE(rig.count(rig.network, MountpointMessage::DeleteMountpoint), 1);
}

void TestMountpointManager::emergencyStop() {
  Rig rig(kThree);
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  QSignalSpy stopped(rig.manager, &MountpointManager::stoppedManagers);
  // The request arrives as a message from the exception manager's side, not as a call, so this
  // covers the route through the subscription. It must end in the same stop as stopManagers, with
  // the folders paused.
  rig.exceptions.publish(new Message(Message::ExceptionManager,
                                     new ExceptionManagerMessage(ExceptionManagerMessage::StopEverything)));
  QTRY_COMPARE(stopped.size(), 1);
  QCOMPARE(rig.record(QStringLiteral("a")).status, Mountpoint::Paused);
}

void TestMountpointManager::addRequests_data() {
  QTest::addColumn<QString>("folder");  // made below the rig's folders; empty: none is made
  QTest::addColumn<QString>("suffix");  // appended to the path given
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("stored");  // the name stored, when accepted
  // Names either side of the limit: 63 characters are accepted, 64 are not.
  const QString n63(63, QLatin1Char('n')), n64(64, QLatin1Char('n'));
  QTest::newRow("63 characters") << "f63" << "" << n63 << int(Error::NoError) << n63;
  QTest::newRow("64 characters") << "f64" << "" << n64 << int(Error::UnkownError) << "";
  QTest::newRow("control first") << "c1" << "" << QStringLiteral("\x01x") << int(Error::InvalidRequest) << "";
  QTest::newRow("control later") << "c2" << "" << QStringLiteral("x\x02") << int(Error::InvalidRequest) << "";
  QTest::newRow("dot dot") << "dd" << "" << ".." << int(Error::InvalidRequest) << "";
  QTest::newRow("dot") << "d" << "" << "." << int(Error::InvalidRequest) << "";
  QTest::newRow("slash inside") << "sl" << "" << "a/b" << int(Error::InvalidRequest) << "";
  QTest::newRow("blank") << "bl" << "" << "   " << int(Error::InvalidRequest) << "";
  // No name is given, so it is taken from the path. The slashes have to go first, or the last part
  // would be empty.
  QTest::newRow("trailing slashes, own name") << "Docs" << "//" << "" << int(Error::NoError) << "Docs";
  QTest::newRow("trailing spaces") << "sp" << "" << "Name  " << int(Error::NoError) << "Name";
  // The name comes in with a plain e followed by a combining accent and is stored with the single
  // composed letter, so that both spellings are one name.
  QTest::newRow("decomposed") << "nfd" << "" << QString::fromUtf8("Re\xCC\x81sume\xCC\x81") << int(Error::NoError)
                              << QString::fromUtf8("R\xC3\xA9sum\xC3\xA9");
  // The service already lists documents for this device. The folder takes over that spelling
  // instead of creating a second one that differs in case.
  QTest::newRow("adopted service spelling") << "docs2" << "" << "Documents" << int(Error::NoError) << "documents";
  QTest::newRow("missing path") << "" << "/nothing/here" << "x" << int(Error::DoesNotExist) << "";
  QTest::newRow("root") << "" << "/" << "" << int(Error::DoesNotExist) << "";
  QTest::newRow("inside a backup folder") << "a/inner" << "" << "inner" << int(Error::ConflictError) << "";
  // @folders is a marker that addRequests turns into the parent of the seeded folders, whose path
  // is not known here.
  QTest::newRow("around a backup folder") << "" << "@folders" << "all" << int(Error::ConflictError) << "";
  QTest::newRow("inside the sync folder") << "sync/in" << "" << "in" << int(Error::ConflictError) << "";
  // The name is a switch too: addRequests makes the listing fail when it sees it.
  QTest::newRow("listing fails") << "lf" << "" << "listfail" << int(Error::UnkownError) << "";
}

void TestMountpointManager::addRequests() {
  QFETCH(QString, folder);
  QFETCH(QString, suffix);
  QFETCH(QString, name);
  QFETCH(int, error);
  QFETCH(QString, stored);
  // One backup and one sync folder, since a new folder may not overlap with either kind.
  Rig rig({{QStringLiteral("a"), Mountpoint::AllGood}, {QStringLiteral("sync"), Mountpoint::AllGood, Mountpoint::Sync}});
  rig.listing = "<device><name>laptop</name><mountPoints><mountPoint><name>documents</name></mountPoint>"
                "</mountPoints></device>";
  if (name == QLatin1String("listfail")) rig.listingError = Error(Error::UnkownError, QStringLiteral("HTTP 500"));
  rig.manager->start();
  // Made on disk only when a folder is named; the rows about missing paths depend on nothing being
  // there.
  QString path = folder.isEmpty() ? QString() : rig.folder(folder);
  if (suffix == QLatin1String("@folders"))
    path = rig.root + QStringLiteral("/folders");
  else
    path += suffix;
  QSignalSpy added(rig.manager, &MountpointManager::added);
  rig.manager->add(path, name);
  QTRY_COMPARE(added.size(), 1);
  Error err = added.first().at(1).value<Error>();
  QCOMPARE(int(err.type()), error);
  if (name == QLatin1String("listfail")) {
    // The user sees a general text and not the service's own "HTTP 500".
    QCOMPARE(err.errorString(),
             QStringLiteral("Unable to check server state prior to adding folder to backup. Please try again later"));
  }
  if (error == int(Error::NoError)) {
    Mountpoint mp = added.first().at(0).value<Mountpoint>();
    QCOMPARE(mp.name, stored);
    // The stored root has no trailing slash, whatever was passed in.
    QVERIFY(!mp.path.endsWith(QLatin1Char('/')));
    MountpointDatabase check(rig.dbPath);
    check.open();
    QCOMPARE(check.get(mp.path).name, stored);
  } else {
    // The two seeded folders and no third: a refused request leaves nothing behind.
    QCOMPARE(rig.manager->mountpoints().size(), 2);  // nothing stored
  }
}

void TestMountpointManager::nameClashAsksAndRetries() {
  Rig rig({{QStringLiteral("Photos"), Mountpoint::AllGood}});
  rig.manager->start();
  // Another folder whose name differs from the stored one only in case, which still counts as
  // taken.
  QString path = rig.folder(QStringLiteral("other/photos"));
  QSignalSpy ask(rig.manager, &MountpointManager::new_name_please);
  QSignalSpy added(rig.manager, &MountpointManager::added);
  rig.manager->add(path, QString());
  QTRY_COMPARE(ask.size(), 1);
  // The request is neither accepted nor refused while the question is open.
  QCOMPARE(added.size(), 0);
  QCOMPARE(ask.first().at(2).toString(), QStringLiteral("The name we attempted to use was 'photos', but this name was already taken"));
  // The signal carries a callback as its fourth argument; calling it with a path and a name
  // resumes the request.
  auto retry = ask.first().at(3).value<std::function<void(QString, QString)>>();
  retry(path, QStringLiteral(".."));  // the new name goes through every check again
  QTRY_COMPARE(added.size(), 1);
  QCOMPARE(added.last().at(1).value<Error>().type(), Error::InvalidRequest);
  // The callback can be used again after a refused name, so the user may try until one fits.
  retry(path, QStringLiteral("Photos 2"));
  QTRY_COMPARE(added.size(), 2);
  QCOMPARE(added.last().at(1).value<Error>().type(), Error::NoError);
  QCOMPARE(added.last().at(0).value<Mountpoint>().name, QStringLiteral("Photos 2"));
}

void TestMountpointManager::symlinkedFolderIsStoredCanonical() {
  Rig rig({{QStringLiteral("a"), Mountpoint::AllGood}});
  rig.manager->start();
  QString real = rig.folder(QStringLiteral("a/deep"));
  QString link = rig.root + QStringLiteral("/link");
  // The link itself lies outside folder a while its target lies inside, so comparing the path as
  // given would miss the overlap.
  QVERIFY(QFile::link(real, link));
  QSignalSpy added(rig.manager, &MountpointManager::added);
  rig.manager->add(link, QStringLiteral("deep"));
  QTRY_COMPARE(added.size(), 1);
  // Through the link it lies inside folder a: refused like the real path.
  QCOMPARE(added.first().at(1).value<Error>().type(), Error::ConflictError);
  QString other = rig.folder(QStringLiteral("elsewhere"));
  QString link2 = rig.root + QStringLiteral("/link2");
  QVERIFY(QFile::link(other, link2));
  rig.manager->add(link2, QString());
  QTRY_COMPARE(added.size(), 2);
  // The real path is stored, not the link, so that later overlap checks compare like with like.
  QCOMPARE(added.last().at(0).value<Mountpoint>().path, QFileInfo(other).canonicalFilePath());
}

void TestMountpointManager::sharedMatcherKeepsPatternOfOtherKey() {
  Rig rig({{QStringLiteral("a"), Mountpoint::AllGood}, {QStringLiteral("b"), Mountpoint::AllGood}});
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  const QString rootB = rig.record(QStringLiteral("b")).path;
  // The same pattern is entered under two keys, folder a and -1, while the matcher behind them is
  // shared.
  rig.manager->addExcludes(rig.ids.value(QStringLiteral("a")), {rootB}, true);
  rig.manager->addExcludes(-1, {rootB}, true);
  // The entry names b's root itself, so the whole folder is excluded and gets a status that says
  // so.
  QCOMPARE(rig.record(QStringLiteral("b")).status, Mountpoint::ExcludedAboveRoot);
  rig.manager->removeExcludes(rig.ids.value(QStringLiteral("a")), {rootB});
  // Key -1 still holds it: b stays excluded.
  QCOMPARE(rig.record(QStringLiteral("b")).status, Mountpoint::ExcludedAboveRoot);
  rig.manager->removeExcludes(-1, {rootB});
  // Once the last key has let go of the pattern, the folder becomes usable again without a
  // restart.
  QCOMPARE(rig.record(QStringLiteral("b")).status, Mountpoint::Ready);
}

void TestMountpointManager::excludesNeedTheDatabase() {
  Rig rig;
  QSignalSpy excludes(rig.manager, &MountpointManager::excludes);
  // Called before start, when the database is not open yet. The entry is dropped, and the scanner
  // must not hear of an exclude that was not stored.
  rig.manager->addExcludes(-1, {QStringLiteral("*.tmp")}, false);
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::AddExcludes), 0);
  rig.manager->start();
  rig.manager->listExcludes(5);
  // Listed after the start, to show that the entry was not kept back and added later either.
  QVERIFY(!excludes.last().first().value<MExcluder::MExcludes>().values().contains(QStringLiteral("*.tmp")));
}

void TestMountpointManager::pauseAndResume() {
  Rig rig(kThree);
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  Mountpoint a = rig.record(QStringLiteral("a"));
  rig.manager->suspend(a);  // a copy that is not suspended pauses
  // Pausing takes the folder through a normal stop, with acknowledgements, so the end of it has to
  // be waited for.
  QTRY_VERIFY(!rig.manager->startStopper().isStarted(a.id));
  QVERIFY(rig.record(QStringLiteral("a")).suspended);
  {
    MountpointDatabase check(rig.dbPath);
    check.open();
    // Stored as well, so a folder paused by the user stays paused over a restart.
    QVERIFY(check.get(a.path).suspended);
  }
  // A stale copy decides the direction: not suspended, so it pauses again and starts nothing.
  rig.manager->suspend(a);
  // A wrongly triggered start would show up in this time.
  QTest::qWait(20);
  QVERIFY(!rig.manager->startStopper().isStarted(a.id));
  // A fresh copy, which does say suspended; this is what makes the next call resume the folder.
  Mountpoint paused = rig.record(QStringLiteral("a"));
  rig.manager->suspend(paused);  // resumes
  QTRY_VERIFY(rig.manager->startStopper().isStarted(a.id));
  QVERIFY(!rig.record(QStringLiteral("a")).suspended);
}

void TestMountpointManager::scheduleOpensAndCloses() {
  Rig rig(kThree);
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  QSignalSpy schedules(rig.manager, &MountpointManager::schedules);
  // Monday from 08:00 to 09:00. The last argument is the folder the period is stored under.
  const QList<MScheduler::MSchedulerPeriod> week = {MScheduler::MSchedulerPeriod({1, 8, 0}, {1, 9, 0}, 4)};
  rig.manager->setSchedules(week);
  QCOMPARE(schedules.size(), 1);
  QCOMPARE(schedules.first().at(1).value<Error>().type(), Error::NoError);
  QVERIFY(rig.manager->is_scheduled());
  // The period names 4, yet each of the three folders comes out as scheduled.
  for (const Mountpoint& mp : rig.manager->mountpoints()) QVERIFY(!mp.unscheduled);
  {
    MountpointDatabase check(rig.dbPath);
    check.open();
    QCOMPARE(check.getSchedules().size(), 1);
  }
  // Running folders are stopped only when the period ends.
  QCOMPARE(rig.manager->startStopper().started.size(), 3);
  // The two ends of a period are triggered by name here, so the test need not wait for the clock
  // to reach them.
  QVERIFY(QMetaObject::invokeMethod(rig.manager, "scheduleStop"));
  // The new status shows at once, while the stops themselves finish later when the
  // acknowledgements are in.
  QCOMPARE(rig.record(QStringLiteral("a")).status, Mountpoint::ScheduleWaiting);
  QTRY_VERIFY(rig.manager->startStopper().started.isEmpty());
  QVERIFY(QMetaObject::invokeMethod(rig.manager, "scheduleStart"));
  QTRY_COMPARE(rig.manager->startStopper().started.size(), 3);
  // An empty schedule lets every folder run at once.
  rig.manager->setSchedules({});
  QVERIFY(!rig.manager->is_scheduled());
  for (const Mountpoint& mp : rig.manager->mountpoints()) QVERIFY(mp.unscheduled);
  rig.manager->listSchedules();
  QVERIFY(schedules.last().at(0).value<QList<MScheduler::MSchedulerPeriod>>().isEmpty());
}

// A schedule whose first period lies ahead holds the folders back from the moment it is set:
// nothing of theirs runs (and so nothing goes up) until the period opens by the worker's clock.
void TestMountpointManager::scheduleHoldsUntilItsPeriod() {
  // Saturday 19 December 2026, noon; the period is Monday 00:00 to 01:00.
  std::atomic<qint64> now{QDateTime(QDate(2026, 12, 19), QTime(12, 0)).toMSecsSinceEpoch()};
  Rig rig(kThree);
  // Set before start, so that the worker never works by the real time.
  rig.worker->setClock([&now] { return now.load(); });
  rig.manager->start();
  // With no schedule yet the folders run; the next call has to stop them rather than let them
  // finish.
  QTRY_COMPARE(rig.manager->startStopper().started.size(), 3);
  rig.manager->setSchedules({MScheduler::MSchedulerPeriod({1, 0, 0}, {1, 1, 0}, -1)});
  QTRY_VERIFY_WITH_TIMEOUT(rig.manager->startStopper().started.isEmpty(), 20000);
  for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
    const Mountpoint mp = rig.record(name);
    QCOMPARE(mp.status, Mountpoint::ScheduleWaiting);
    // The next opening counted from Saturday noon: Monday the 21st at 00:00.
    QCOMPARE(mp.schedule_start, QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    QVERIFY(!mp.schedule_active);
  }
  // Still held a day later; running once Monday's period has begun.
  now += 24 * 3600 * 1000LL;
  QTest::qWait(300);
  QVERIFY(rig.manager->startStopper().started.isEmpty());
  // Thirty seconds past the start, inside the period that ends at 01:00. The worker has to notice
  // the jump by itself, hence the generous limit below.
  now = QDateTime(QDate(2026, 12, 21), QTime(0, 0, 30)).toMSecsSinceEpoch();
  QTRY_COMPARE_WITH_TIMEOUT(rig.manager->startStopper().started.size(), 3, 20000);
}

void TestMountpointManager::scanRequests() {
  Rig rig({{QStringLiteral("a"), Mountpoint::AllGood}, {QStringLiteral("b"), Mountpoint::AllGood}});
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  // The user's request is passed to the scanner within the call, so the count can be compared
  // right away.
  rig.manager->scan(rig.record(QStringLiteral("a")));
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::StartScanning), 1);
  Mountpoint b = rig.record(QStringLiteral("b"));
  rig.manager->suspend(b);
  QTRY_VERIFY(rig.record(QStringLiteral("b")).suspended);
  // Fetched anew so that the copy says suspended; the scanner's count must stay at 1.
  rig.manager->scan(rig.record(QStringLiteral("b")));  // ignored for a paused folder
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::StartScanning), 1);
  // A worker's rescan request for a folder on a local disk does nothing.
  QVERIFY(QMetaObject::invokeMethod(rig.manager, "scanRequested", Q_ARG(int, rig.ids.value(QStringLiteral("a")))));
  QCOMPARE(rig.count(rig.scanner, MountpointMessage::StartScanning), 1);
}

void TestMountpointManager::scanRenewsTheMountIdentity() {
  Rig rig({{QStringLiteral("moved"), Mountpoint::AllGood}});
  const QString path = rig.folder(QStringLiteral("moved"));
  MOLVO_REQUIRE_MOUNT_OF(path);  // the identity is taken from that mount
  QVERIFY(MolvoTest::writeFile(path + QStringLiteral("/f"), "x"));
  {
    // Stored while the folder lay on another file system.
    MountpointDatabase db(rig.dbPath);
    db.open();
    Mountpoint mp = db.get(path);
    // An identity that cannot belong to the present mount, as if the folder had been moved from
    // another disk since.
    mp.identity = QStringLiteral("/media/old|ext4|1111");
    QCOMPARE(db.update(&mp).type(), Error::NoError);
  }
  rig.manager->start();
  const int id = rig.ids.value(QStringLiteral("moved"));
  // The folder does exist on disk. It counts as absent because another volume could be mounted in
  // its place, and a backup of that would take the missing files for deleted ones.
  QVERIFY(!rig.record(QStringLiteral("moved")).present);  // its volume is not the stored one
  QVERIFY(!rig.manager->startStopper().isStarted(id));
  // The user says this is the folder to back up.
  rig.manager->scan(rig.record(QStringLiteral("moved")));
  // A scan asked for by the user accepts the volume found now and replaces the stored identity
  // before the folder starts.
  QVERIFY(rig.record(QStringLiteral("moved")).identity != QStringLiteral("/media/old|ext4|1111"));
  QTRY_VERIFY_WITH_TIMEOUT(rig.manager->startStopper().isStarted(id), 5000);
  MountpointDatabase check(rig.dbPath);
  check.open();
  // The new identity must reach the file too, or the next start would find the folder absent
  // again.
  QCOMPARE(check.get(path).identity, rig.record(QStringLiteral("moved")).identity);
}

void TestMountpointManager::uploadProgressAndFinishedBackup() {
  Rig rig({{QStringLiteral("a"), Mountpoint::AllGood}});
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  const int id = rig.ids.value(QStringLiteral("a"));
  QSignalSpy finished(rig.manager, &MountpointManager::backup_finished);
  // 1 file of 3 is completed, which leaves 2 uploading and switches the folder to Uploading.
  rig.manager->uploadCounts(id, Count(1, 10), Count(3, 30));
  QCOMPARE(rig.record(QStringLiteral("a")).status, Mountpoint::Uploading);
  QCOMPARE(rig.record(QStringLiteral("a")).uploading().files, 2);
  // Completed uploads are collected while the folder is still busy, so the user is not told of a
  // finished backup too early.
  rig.manager->uploadsCompleted(id, Count(1, 10));
  QCOMPARE(finished.size(), 0);  // still uploading
  // Zero on both sides means nothing is left to upload, and the status goes back to AllGood.
  rig.manager->uploadCounts(id, Count(0, 0), Count(0, 0));
  QCOMPARE(rig.record(QStringLiteral("a")).status, Mountpoint::AllGood);
  rig.manager->uploadsCompleted(id, Count(2, 20));
  QCOMPARE(finished.size(), 1);
  QCOMPARE(finished.first().at(0).toString(), QStringLiteral("all"));
  // Both reports are added up: 1 + 2 files and 10 + 20 bytes.
  QCOMPARE(finished.first().at(1).value<Count>().files, 3);
  QCOMPARE(finished.first().at(1).value<Count>().bytes, qint64(30));
  // Counts may arrive for a folder that is gone; an unknown id has to be passed over without harm.
  rig.manager->uploadCounts(999, Count(1, 1), Count(2, 2));  // not a folder of ours
}

// The upload-error manager's counts reach the folders the user sees; a folder it no longer
// names has none, and a request to rescan changes no count.
void TestMountpointManager::uploadErrorCountsFollowTheErrorList() {
  Rig rig(kThree);
  rig.manager->start();
  QTRY_VERIFY(!rig.manager->startStopper().pending());
  const int a = rig.ids.value(QStringLiteral("a")), b = rig.ids.value(QStringLiteral("b"));
  // Fetches the record on every call, because an earlier copy would go on showing the old count.
  auto errorsOf = [&rig](const char* name) {
    return rig.record(QString::fromLatin1(name)).count.get(MountpointCount::UploadError).files;
  };
  QSignalSpy updated(rig.manager, &MountpointManager::updated);
  Publisher uploadErrors;
  uploadErrors.subscribe(rig.manager);
  // 999 is no folder here and has to be skipped without disturbing the counts of a and b.
  uploadErrors.publish(new Message(Message::UploadError, new UploadErrorManagerMessage(QHash<int, int>{{a, 2}, {b, 1}, {999, 5}})));
  QTRY_COMPARE(errorsOf("a"), 2);
  QCOMPARE(errorsOf("b"), 1);
  QCOMPARE(errorsOf("c"), 0);
  QTRY_VERIFY(updated.size() >= 2);
  // Gathers the ids announced, as the updated signals may come in any order and more than once per
  // folder.
  QSet<int> told;
  for (const QList<QVariant>& u : updated) told << u.at(0).value<Mountpoint>().id;
  QVERIFY(told.contains(a) && told.contains(b));

  // This form, an id with a set, asks for a rescan. It is sent ahead of the next list to show that
  // it is not read as one.
  uploadErrors.publish(new Message(Message::UploadError, new UploadErrorManagerMessage(a, QSet<int>{1})));
  // Names a with zero and leaves b out; the two must come to the same result.
  uploadErrors.publish(new Message(Message::UploadError, new UploadErrorManagerMessage(QHash<int, int>{{a, 0}})));
  QTRY_COMPARE(errorsOf("a"), 0);
  QCOMPARE(errorsOf("b"), 0);  // not named any more
}

MOLVO_TEST_MAIN(TestMountpointManager)
#include "tst_mountpointmanager.moc"
