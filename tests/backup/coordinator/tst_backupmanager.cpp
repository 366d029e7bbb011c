#include <QSignalSpy>
#include <QtTest>

#include "backup/coordinator/backupmanager.h"
#include "backup/coordinator/backupwrapper.h"
#include "backup/coordinator/mautosetup.h"
#include "backup/folders/mountpointdatabase.h"
#include "backup/folders/mountpointmanager.h"
#include "standinmanagers.h"
#include "testenv.h"

using MolvoTest::StandInFactory;
using MolvoTest::StandInManager;

namespace {

struct Coordinator {
  explicit Coordinator(bool withFolder = true) {
    // Laid out like the real one: the folder that holds the data folder is kept out of backups.
    data = MolvoTest::makeTempFolder(QStringLiteral("data")) + QStringLiteral("/Org/App");
    QDir().mkpath(data + QStringLiteral("/db"));
    // The start-order and stop-sequence tests run with a stored folder; those that look only at
    // states or object counts pass false.
    if (withFolder) {
      QString folder = MolvoTest::makeTempFolder(QStringLiteral("docs"));
      // The folder is stored before prepare(), so the backup-folder manager finds it there as
      // AllGood. The scope also ends this access to the database before bm gets to it.
      MountpointDatabase db(data + QStringLiteral("/db/mm.db"));
      db.open();
      Mountpoint mp(QStringLiteral("docs"), folder, Mountpoint::Backup);
      mp.status = Mountpoint::AllGood;
      db.add(&mp);
    }
    auto f = std::make_unique<StandInFactory>(&journal);
    factory = f.get();
    bm.setFactory(std::move(f));
    // The closure holds its own copy of the path and does not depend on the fixture's address.
    const QString d = data;
    bm.setSettingsSource([d] {
      BackupManager::Settings s;
      s.dataFolder = d;
      s.userName = QStringLiteral("user");
      s.deviceName = QStringLiteral("laptop");
      return s;
    });
    bm.prepare();
  }
  ~Coordinator() {
    if (bm.mountpointManager()) bm.mountpointManager()->stop(true);
  }
  StandInManager* standIn(const QString& tag) const {
    for (StandInManager* m : factory->made) {
      if (m->tag == tag) return m;
    }
    return nullptr;
  }

  QString data;
  QStringList journal;
  StandInFactory* factory = nullptr;
  BackupManager bm{nullptr, nullptr, nullptr, nullptr, nullptr, QStringLiteral("en")};
};

// The journal of one complete start. The list is compared as a whole, so a missing, repeated or
// misplaced start fails as well.
const QStringList kStartOrder = {"start:sm",  "start:nm",  "start:tm",  "start:tmp",
                                 "start:uem", "start:shm", "start:dlm", "start:jm"};
// Not the start order reversed: sm goes first both times, while tm and shm, started third and
// sixth, are stopped last.
const QStringList kStopOrder = {"stop:sm", "stop:nm", "stop:tmp", "stop:uem",
                                "stop:dlm", "stop:jm", "stop:tm",  "stop:shm"};

}  // namespace

class TestBackupManager : public QObject {
  Q_OBJECT

 private slots:
  void startOrderAndMesh();
  void stopSequenceWaitsForAcknowledgements();
  void secondStartBuildsNothing();
  void stopBeforeStart();
  void capacityThresholds_data();
  void capacityThresholds();
  void downloadJobText();
  void wrapperStates();
  void defaultExcludes();
  void proposedFolders();
  void wiringByNameFailsLoudly_data();
  void wiringByNameFailsLoudly();
};

// The one helper that connects by names: an end that lacks the member is a fault, reported and
// kept, never a connection silently left out; an absent end (null) is a side not in the build.
void TestBackupManager::wiringByNameFailsLoudly_data() {
  QTest::addColumn<QByteArray>("signal");
  QTest::addColumn<QByteArray>("member");
  QTest::addColumn<bool>("nullReceiver");
  QTest::addColumn<bool>("made");
  QTest::addColumn<QString>("fault");
  // The member may itself be a signal: here stopped is passed on as started, which counts as a
  // proper connection.
  QTest::newRow("both ends exist") << QByteArray(SIGNAL(stopped(Error))) << QByteArray(SIGNAL(started(Error))) << false
                                   << true << QString();
  QTest::newRow("no such signal") << QByteArray(SIGNAL(gone(Error))) << QByteArray(SIGNAL(started(Error))) << false
                                  << false << QStringLiteral("BackupManager::gone(Error)");
  QTest::newRow("no such slot") << QByteArray(SIGNAL(stopped(Error))) << QByteArray(SLOT(missing(Error))) << false
                                << false << QStringLiteral("BackupManager::missing(Error)");
  // The signal sends an Error where the slot wants a QString. Connections by name reveal this only
  // at run time, and the fault names the receiving member, not the signal.
  QTest::newRow("arguments that do not fit") << QByteArray(SIGNAL(stopped(Error))) << QByteArray(SLOT(set_sync_root(QString)))
                                             << false << false << QStringLiteral("BackupManager::set_sync_root(QString)");
  // The same missing slot as two rows up, but with a null receiver: no connection is made and no
  // fault is recorded.
  QTest::newRow("receiver not in this build") << QByteArray(SIGNAL(stopped(Error))) << QByteArray(SLOT(missing(Error)))
                                              << true << false << QString();
}

void TestBackupManager::wiringByNameFailsLoudly() {
  QFETCH(QByteArray, signal);
  QFETCH(QByteArray, member);
  QFETCH(bool, nullReceiver);
  QFETCH(bool, made);
  QFETCH(QString, fault);
  // A debug build ends at a fault; here the fault is what is looked at.
  qputenv("MOLVO_WIRING_FAULTS_LOGGED_ONLY", "1");
  BackupManager a{nullptr, nullptr, nullptr, nullptr, nullptr, QStringLiteral("en")};
  BackupManager b{nullptr, nullptr, nullptr, nullptr, nullptr, QStringLiteral("en")};
  // The list of faults is static and outlives each row, so only the entries added after this point
  // belong to the call under test.
  const int before = BackupManager::wiringFaults().size();
  QCOMPARE(BackupManager::wire(&a, signal.constData(), nullReceiver ? nullptr : &b, member.constData()), made);
  const QStringList added = BackupManager::wiringFaults().mid(before);
  if (fault.isEmpty()) {
    QVERIFY2(added.isEmpty(), qPrintable(added.join(QLatin1Char(' '))));
  } else {
    // Only the beginning is compared, so the fault may carry further text after the member's name.
    QVERIFY2(!added.isEmpty() && added.first().startsWith(fault), qPrintable(added.join(QLatin1Char(' '))));
  }
  qunsetenv("MOLVO_WIRING_FAULTS_LOGGED_ONLY");
}

void TestBackupManager::startOrderAndMesh() {
  Coordinator c;
  QSignalSpy started(&c.bm, &BackupManager::started);
  c.bm.start();
  QCOMPARE(started.size(), 1);
  // A success also carries an Error, of type NoError.
  QCOMPARE(started.first().first().value<Error>().type(), Error::NoError);
  QCOMPARE(c.journal, kStartOrder);
  QCOMPARE(c.bm.registry().size(), 9);
  c.journal.clear();
  // Every manager hears each message of every other manager once.
  for (StandInManager* m : c.factory->made) m->from.clear();
  for (StandInManager* m : c.factory->made) {
    m->publish(new Message(Message::None, new MountpointMessage(MountpointMessage::PathEvent, 0)));
  }
  // Makes the exception manager publish a message of its own, which is the + 1 in the count below.
  c.bm.exceptionManager()->setLockState(ExceptionManager::Locked, Error());
  for (StandInManager* m : c.factory->made) {
    QCOMPARE(m->from.size(), c.factory->made.size() - 1 + 1);  // the other stand-ins and the exception manager
    QSet<PublishSubscribe*> sources;
    for (const auto& f : m->from) sources.insert(f.first);
    QCOMPARE(sources.size(), m->from.size());
    QVERIFY(!sources.contains(m));
    QVERIFY(sources.contains(c.bm.exceptionManager()));
  }
  // And the backup-folder manager's messages reach each of them once.
  for (StandInManager* m : c.factory->made) m->from.clear();
  c.bm.mountpointManager()->publishMountpointMessage(new MountpointMessage(MountpointMessage::PathEvent, 0));
  for (StandInManager* m : c.factory->made) QCOMPARE(m->from.size(), 1);
}

void TestBackupManager::stopSequenceWaitsForAcknowledgements() {
  Coordinator c;
  QSignalSpy stopped(&c.bm, &BackupManager::stopped);
  c.bm.start();
  // The stored folder is started through the event loop. Waiting for it means that the stop below
  // meets one running folder.
  QTRY_VERIFY(!c.bm.mountpointManager()->startStopper().pending());
  QCOMPARE(c.bm.mountpointManager()->startStopper().started.size(), 1);
  // Drops the start entries, so that the journal can be compared with kStopOrder alone.
  c.journal.clear();
  c.bm.stop();
  QCOMPARE(stopped.size(), 0);  // the scanner and the server-action manager still have to answer
  QTRY_COMPARE(stopped.size(), 1);
  QCOMPARE(stopped.first().first().value<Error>().type(), Error::NoError);
  QCOMPARE(c.journal, kStopOrder);
  StandInManager* sm = c.standIn(QStringLiteral("sm"));
  // One message for the single folder that was running and one for the stop as a whole; a second
  // copy of either would point to a double subscription or a repeated step.
  QCOMPARE(sm->received.count(MountpointMessage::UnavaliableMountpoint), 1);
  QCOMPARE(sm->received.count(MountpointMessage::StopEverything), 1);
}

void TestBackupManager::secondStartBuildsNothing() {
  Coordinator c(false);
  QSignalSpy started(&c.bm, &BackupManager::started);
  QSignalSpy stopped(&c.bm, &BackupManager::stopped);
  c.bm.start();
  c.bm.stop();
  QTRY_COMPARE(stopped.size(), 1);
  // Taken after a full round of start and stop. If the second start built anything anew, this
  // number or the manager's address would change.
  const int made = c.factory->made.size();
  MountpointManager* mm = c.bm.mountpointManager();
  c.journal.clear();
  c.bm.start();
  // The spy was not cleared, so this counts both starts.
  QCOMPARE(started.size(), 2);
  QCOMPARE(c.factory->made.size(), made);
  QCOMPARE(c.bm.mountpointManager(), mm);
  QCOMPARE(c.journal, kStartOrder);
  // No second subscription: still one copy of each message.
  StandInManager* sm = c.standIn(QStringLiteral("sm"));
  // Removes what was heard during the two starts and the stop, leaving only the one message
  // published next.
  sm->from.clear();
  c.standIn(QStringLiteral("nm"))->publish(
      new Message(Message::None, new MountpointMessage(MountpointMessage::PathEvent, 0)));
  QCOMPARE(sm->from.size(), 1);
}

void TestBackupManager::stopBeforeStart() {
  Coordinator c(false);
  QSignalSpy stopped(&c.bm, &BackupManager::stopped);
  c.bm.stop();
  QCOMPARE(stopped.size(), 1);
  QCOMPARE(stopped.first().first().value<Error>().type(), Error::InvalidState);
  QVERIFY(c.journal.isEmpty());
}

// Any space that comes back counts, however small: deleting files elsewhere frees less than a
// new plan adds.
void TestBackupManager::capacityThresholds_data() {
  QTest::addColumn<qint64>("before");
  QTest::addColumn<qint64>("after");
  QTest::addColumn<bool>("retry");
  // -1 stands for no limit. Losing the limit is a gain although -1 is the smaller number, so a
  // plain comparison of after and before would get this row wrong.
  QTest::newRow("no limit now") << qint64(5000000000LL) << qint64(-1) << true;
  // Without a limit before and after, nothing was gained and no retry is due.
  QTest::newRow("no limit still") << qint64(-1) << qint64(-1) << false;
  QTest::newRow("one byte freed") << qint64(0) << qint64(1) << true;
  QTest::newRow("a file deleted elsewhere") << qint64(1000) << qint64(5000000) << true;
  QTest::newRow("unchanged") << qint64(1000) << qint64(1000) << false;
  QTest::newRow("less") << qint64(5000000000LL) << qint64(1000) << false;
}

void TestBackupManager::capacityThresholds() {
  QFETCH(qint64, before);
  QFETCH(qint64, after);
  QFETCH(bool, retry);
  QCOMPARE(BackupManager::spaceRetryDue(before, after), retry);
  // Usage above capacity would give 1000 - 1200 = -200. The result is held at 0, which keeps it
  // apart from the -1 that means no limit.
  Mftp::User full;
  full.capacity = 1000;
  full.usage = 1200;
  QCOMPARE(BackupManager::freeSpace(full), qint64(0));
  full.capacity = -1;
  QCOMPARE(BackupManager::freeSpace(full), qint64(-1));
}

void TestBackupManager::downloadJobText() {
  // The first Count holds what was downloaded, the second what failed, each as files and bytes.
  // The number of files decides about the failure line: 0 files with 100 bytes adds none, 3 files
  // with 0 bytes adds one.
  QCOMPARE(BackupManager::downloadJobText(Count(2, 0), Count(0, 100), QStringLiteral("/home/u/Restored")),
           QStringLiteral("2 files (0 Bytes) were downloaded to /home/u/Restored"));
  QCOMPARE(BackupManager::downloadJobText(Count(1, 12), Count(), QStringLiteral("/d")),
           QStringLiteral("1 file (12 Bytes) was downloaded to /d"));
  QCOMPARE(BackupManager::downloadJobText(Count(2, 0), Count(3, 0), QStringLiteral("/d")),
           QStringLiteral("2 files (0 Bytes) were downloaded to /d\n3 files could not be downloaded."));
}

void TestBackupManager::wrapperStates() {
  Coordinator c(false);
  backupwrapper w(&c.bm);
  QList<QPair<QString, int>> calls;
  w.stop([&](Error e) { calls.append({QStringLiteral("early stop"), int(e.type())}); });
  // The refusal is delivered inside the call, so it can be read at once without turning the event
  // loop.
  QCOMPARE(calls.last(), qMakePair(QStringLiteral("early stop"), int(Error::InvalidState)));
  w.start([&](Error e) { calls.append({QStringLiteral("start"), int(e.type())}); });
  // Refused while the first start is still pending. Its answer overtakes that of the first one,
  // which is why the first start is found at calls[2].
  w.start([&](Error e) { calls.append({QStringLiteral("second start"), int(e.type())}); });
  QCOMPARE(calls.last(), qMakePair(QStringLiteral("second start"), int(Error::AlreadyStarted)));
  // A stop is accepted while the start is pending. The wrapper reports stopping at once, but the
  // start's callback still gets its result before the stop's.
  w.stop([&](Error e) { calls.append({QStringLiteral("stop"), int(e.type())}); });  // before the start's result
  QVERIFY(w.isStopping());
  QVERIFY(!w.isStarted());
  QTRY_COMPARE(calls.size(), 4);
  QCOMPARE(calls[2], qMakePair(QStringLiteral("start"), int(Error::NoError)));
  QCOMPARE(calls[3], qMakePair(QStringLiteral("stop"), int(Error::NoError)));
  QVERIFY(!w.isStarted());
  QVERIFY(!w.isStopping());
  // An emergency stop counts the backup as stopped without calling anybody.
  w.start([&](Error e) { calls.append({QStringLiteral("restart"), int(e.type())}); });
  QTRY_COMPARE(calls.size(), 5);
  QVERIFY(w.isStarted());
  c.bm.emergencyStop(ExceptionManager::ExceptionInfo(ExceptionManager::ExceptionInfo::ExceptionInfoNetworkDownError));
  QTRY_VERIFY(!w.isStarted());
  // Still five: the emergency stop produced neither a stop result nor another one for the restart.
  QCOMPARE(calls.size(), 5);
  QVERIFY(!c.bm.mountpointManager()->hasBeenStarted());
}

void TestBackupManager::defaultExcludes() {
  auto ex = MAutoSetup::GetExcludes();
  QCOMPARE(ex.size(), 16);
  // All patterns share the key -1, hence a single unique key. The number above has to follow the
  // list when a pattern is added or removed.
  QCOMPARE(ex.uniqueKeys(), QList<int>{-1});
  QCOMPARE(DefaultExclude(QStringLiteral("*.tmp")).pattern, QStringLiteral("*.tmp"));
  QCOMPARE(DefaultExclude(QStringLiteral("/abs")).pattern, QStringLiteral("/abs"));
  // A bare word gets a star in front, whereas the two patterns above, with a star or slash of
  // their own, are left as they are.
  QCOMPARE(DefaultExclude(QStringLiteral("cache")).pattern, QStringLiteral("*cache"));
  // An empty pattern must not become one that excludes every file.
  QCOMPARE(DefaultExclude(QString()).pattern, QString());
  // Blanks alone count as empty too.
  QCOMPARE(DefaultExclude(QStringLiteral("  ")).pattern, QString());
}

// The proposals are the desktop's own folders (xdg-user-dirs), those that exist: a German
// desktop's names, a folder switched off (the home folder itself) or missing is not offered.
void TestBackupManager::proposedFolders() {
  const QString home = QDir::homePath();
  QVERIFY(QDir().mkpath(home + "/.config"));
  QVERIFY(QDir().mkpath(home + "/Documents"));
  // True if the file was removed or did not exist, so the first call of GetLocations() finds no
  // user-dirs.dirs.
  QVERIFY(QFile::remove(home + "/.config/user-dirs.dirs") || !QFile::exists(home + "/.config/user-dirs.dirs"));
  QHash<QString, QString> proposed = MAutoSetup::GetLocations();
  // Without the file the usual English names are tried, and only Documents exists at this point.
  QCOMPARE(proposed.keys(), QStringList{"Documents"});  // no Desktop, no Pictures here
  QCOMPARE(proposed.value("Documents"), home + "/Documents");
  QVERIFY(QDir().mkpath(home + "/Schreibtisch"));
  QVERIFY(QDir().mkpath(home + "/Bilder"));
  // Three cases in one file: Desktop relative to $HOME, Documents set to the home folder itself,
  // and Pictures as an absolute path.
  QVERIFY(MolvoTest::writeFile(home + "/.config/user-dirs.dirs",
                               "# xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                               "XDG_DOCUMENTS_DIR=\"$HOME\"\nXDG_PICTURES_DIR=\"" + QFile::encodeName(home) + "/Bilder\"\n"));
  proposed = MAutoSetup::GetLocations();
  // Documents is absent although the folder made above still exists: the entry in the file wins
  // over the usual name.
  QCOMPARE(proposed.size(), 2);
  QCOMPARE(proposed.value("Desktop"), home + "/Schreibtisch");
  QCOMPARE(proposed.value("Pictures"), home + "/Bilder");
  // Leaves no file behind for a later run to read.
  QFile::remove(home + "/.config/user-dirs.dirs");
}

MOLVO_TEST_MAIN(TestBackupManager)
#include "tst_backupmanager.moc"
