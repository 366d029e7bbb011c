// The shared-folder stage of local change handling: local changes that touch shared folders,
// handed to a running engine, as they arrive at the event queue.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "../shares/sharesfixture.h"
#include "queueobserver.h"
#include "sync/core/msyncmanager.h"
#include "sync/events/syncevents.h"
#include "sync/intake/fsevents.h"
#include "machine.h"

using namespace MSync;
using MolvoTest::QueueObserver;

class TestShareChanges : public QObject {
  Q_OBJECT

  SyncTest::SyncFolder* m_folder = nullptr;
  std::unique_ptr<MSyncManager> m_manager;
  std::unique_ptr<QueueObserver> m_obs;
  std::shared_ptr<SharedFolderManager> m_shares;
  qint64 m_now = 100000;
  QString m_tool;

  QString local(const QString& rel) const { return m_folder->local(rel); }
  SharedFolder share(const QString& id, const QString& rel) const {
    return SharedFolder(id, local(rel), m_folder->remote(rel), "alice", {"bob"});
  }
  QStringList seen() const {
    QStringList out = m_obs->summary();
    for (QString& s : out) s.replace(m_folder->local() + '/', QString());
    return out;
  }
  void send(Event::Type type, const QString& rel, bool dir = true) {
    m_manager->local_filesystem_event(Event::create(type, local(rel), dir));
  }
  // Lets the held deletes come due.
  void passHolds() {
    for (int i = 0; i < 3; ++i) {
      m_now += 1000;
      for (const char* slot : {"timeout_delayed_deletes", "timeout_delayed_parent_deletes"})
        QMetaObject::invokeMethod(m_shares.get(), slot, Qt::DirectConnection);
    }
  }
  bool settle(int count) {
    QueueObserver::waitFor([&] { return m_obs->records().size() >= count; }, 3000);
    QTest::qWait(100);
    return m_obs->records().size() == count;
  }

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    MSyncManager::setEventTickInterval(40);
    MSyncManager::setEventHoldInterval(150);
  }

  void init() {
    m_tool = MolvoTest::makeTempFolder("tool");
    Platform::setFolderIconTool(SharesTest::fakeIconTool(m_tool));
    m_obs = std::make_unique<QueueObserver>();
    m_folder = new SyncTest::SyncFolder();
    QVERIFY(m_folder->setUp());
    m_folder->data->confirmed = SyncTest::kUuid1;
    m_manager = std::make_unique<MSyncManager>(ConfigData{});
    QCOMPARE(m_manager->start(m_folder->data).type(), Error::NoError);
    // The test hands the changes over itself, one by one, except where the watcher is the point.
    if (QByteArray(QTest::currentTestFunction()) != "watchedDeleteOfASharedFolder") m_manager->fileSystemEvents()->stop();
    m_shares = m_manager->context()->mSharedFolders;
    m_shares->setClock([this] { return m_now; });
  }

  void cleanup() {
    m_shares.reset();
    m_manager->stop([] {});
    m_manager.reset();
    m_obs.reset();
    delete m_folder;
    Platform::setFolderIconTool(QString());
  }

  void shareInPlaceGivesNoEvent() {
    QSignalSpy updated(m_manager.get(), &MSyncManager::SharesUpdated);
    QVERIFY(m_shares->AddShare(share("s1", "Team")));
    QCOMPARE(updated.count(), 1);
    send(Event::Added, "Team");
    send(Event::FolderChanged, "Team");
    // Its marker file is the client's own and never travels.
    send(Event::Added, "Team/.molvocloud", false);
    send(Event::Deleted, "Team/.molvocloud", false);
    // Nor does the folder icon, written through a temporary file.
    m_manager->local_filesystem_event(Event::create(Event::Moved, local("Team/Icon\r.a1B2c3"), false, local("Team/Icon\r")));
    send(Event::Updated, "Team/Icon\r", false);
    QVERIFY2(settle(0), qPrintable(seen().join('|')));
  }

  // Removed for real, with its files: the deletes inside it end with the share, and the share's
  // own delete comes back after its hold as one local delete.
  void watchedDeleteOfASharedFolder() {
    QVERIFY(m_shares->AddShare(share("s1", "Team")));
    QVERIFY(MolvoTest::writeFile(local("Team/a.txt"), "a"));
    QVERIFY(MolvoTest::writeFile(local("Team/sub/b.txt"), "b"));
    QueueObserver::waitFor([&] { return m_obs->records().size() >= 2; }, 3000);
    QTest::qWait(300);
    m_obs->clear();
    QVERIFY(QDir(local("Team")).removeRecursively());
    QTest::qWait(800);
    QCOMPARE(seen(), QStringList{});
    // However late the watcher delivers, the hold ends once the clock has moved past it.
    QVERIFY(QueueObserver::waitFor([&] {
      passHolds();
      return !m_obs->records().isEmpty();
    }, 5000));
    QVERIFY2(settle(1), qPrintable(seen().join('|')));
    QCOMPARE(seen(), QStringList{"MLocalDeleteEvent Team"});
    QVERIFY(!m_shares->IsSharedFolder(local("Team")));
  }

  void copyOfAShareLosesItsMarker() {
    QVERIFY(m_shares->AddShare(share("s1", "Team")));
    QVERIFY(MolvoTest::writeFile(local("Team/doc.txt"), "d"));
    QCOMPARE(QProcess::execute("cp", {"-a", local("Team"), local("Team copy")}), 0);
    send(Event::Added, "Team copy");
    QVERIFY2(settle(1), qPrintable(seen().join('|')));
    QCOMPARE(seen(), QStringList{"MLocalFolderAdded Team copy"});
    QVERIFY(!QFile::exists(local("Team copy/.molvocloud")));
    QVERIFY(QFile::exists(local("Team/.molvocloud")));
    QVERIFY(!m_shares->IsSharedFolder(local("Team copy")));
  }

  void deleteOfAFolderHoldingSharesWaitsForTheHold() {
    QVERIFY(m_shares->AddShare(share("s1", "P/A")));
    QVERIFY(m_shares->AddShare(share("s2", "P/B")));
    QVERIFY(QDir(local("P")).removeRecursively());
    send(Event::Deleted, "P");
    QVERIFY(settle(0));
    passHolds();
    QVERIFY2(settle(1), qPrintable(seen().join('|')));
    QCOMPARE(seen(), QStringList{"MLocalDeleteEvent P"});
    QCOMPARE(m_shares->ToSet().size(), 0);
  }

  void shareMovedAsDeleteAndAddBecomesOneMove() {
    QVERIFY(m_shares->AddShare(share("s1", "Team")));
    QVERIFY(QDir().rename(local("Team"), local("Renamed")));
    send(Event::Deleted, "Team");
    send(Event::Added, "Renamed");
    passHolds();
    QVERIFY2(settle(1), qPrintable(seen().join('|')));
    QCOMPARE(seen(), QStringList{"MMoveEvent Team >> Renamed"});
    QCOMPARE(m_shares->GetSharedFolder(local("Renamed")).id(), QString("s1"));
  }

  // On Linux a rename within the sync folder comes as one move: it goes on as a local move,
  // also right after the share's folder was made (its echo is used up by the stage), and a
  // delete inside a share whose folder is gone ends with the share's own held delete.
  void renameOfAShareAndDeletesInsideAVanishedShare() {
    QVERIFY(m_shares->AddShare(share("s1", "Team")));
    QVERIFY(m_shares->AddShare(share("s2", "Gone")));
    send(Event::Added, "Team");
    QVERIFY(QDir().rename(local("Team"), local("Renamed")));
    m_manager->local_filesystem_event(Event::create(Event::Moved, local("Team"), true, local("Renamed")));
    QVERIFY2(settle(1), qPrintable(seen().join('|')));
    QCOMPARE(seen(), QStringList{"MMoveEvent Team >> Renamed"});
    QVERIFY(QDir(local("Gone")).removeRecursively());
    send(Event::Deleted, "Gone/inner.txt", false);
    QVERIFY(settle(1));
  }

  void shareMovedWithItsParentMovesTheParent() {
    QVERIFY(m_shares->AddShare(share("s1", "P/sub/Team")));
    QVERIFY(QDir().rename(local("P"), local("Q")));
    send(Event::Deleted, "P");
    send(Event::Added, "Q/sub/Team");
    QVERIFY2(settle(1), qPrintable(seen().join('|')));
    QCOMPARE(seen(), QStringList{"MMoveEvent P >> Q"});
    // The held delete was turned into the move: nothing more comes of it.
    passHolds();
    QVERIFY(settle(1));
  }

  // A marker that names no share the index knows is stale or planted: the folder is a plain
  // new folder, and its content is not dropped.
  void strayMarkerMakesAPlainFolder() {
    QVERIFY(m_shares->AddShare(share("s1", "Team")));
    const SharedFolder stray("s9", local("Gone"), m_folder->remote("Gone"), "mallory", {});
    QVERIFY(MolvoTest::writeFile(local("Found/.molvocloud"), stray.toFile()));
    send(Event::Added, "Found");
    QVERIFY2(settle(1), qPrintable(seen().join('|')));
    QCOMPARE(seen(), QStringList{"MLocalFolderAdded Found"});
    QVERIFY(!QFile::exists(local("Found/.molvocloud")));
    QCOMPARE(m_shares->ToSet().size(), 1);
  }

  void shareMovedIntoAnotherShareIsLeft() {
    QVERIFY(m_shares->AddShare(share("s1", "Outer")));
    QVERIFY(m_shares->AddShare(share("s2", "Team")));
    QVERIFY(QDir().rename(local("Team"), local("Outer/Team")));
    send(Event::Deleted, "Team");
    send(Event::Added, "Outer/Team");
    QVERIFY2(settle(2), qPrintable(seen().join('|')));
    const QStringList s = seen();
    QVERIFY2(s.contains("MLocalFolderAdded Outer/Team"), qPrintable(s.join('|')));
    QCOMPARE(m_obs->count(MAbstractEvent::ClearShare), 1);
    QVERIFY(!m_shares->IsSharedFolder(local("Team")));
    QVERIFY(!QFile::exists(local("Outer/Team/.molvocloud")));
    passHolds();
    QVERIFY(settle(2));
  }
};

MOLVO_TEST_MAIN(TestShareChanges)
#include "tst_sharechanges.moc"
