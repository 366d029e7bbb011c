// Held deletes and moves of shared folders, on the manager's test clock.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "backup/watcher/event.h"
#include "sharesfixture.h"

using MSync::SharedFolder;
using MSync::SharedFolderManager;
using SharesTest::Fixture;

namespace {
std::shared_ptr<Event> deleted(const QString& path, bool dir = true) { return Event::create(Event::Deleted, path, dir); }

// Paths of the released events in the order the signal was emitted, so tests can check the order
// as well as the content.
QStringList released(const QSignalSpy& spy) {
  QStringList out;
  for (const QList<QVariant>& args : spy) out << args.first().value<std::shared_ptr<Event>>()->path;
  return out;
}
}  // namespace

class TestSharedFolderHolds : public QObject {
  Q_OBJECT

 private slots:
  // The spies store signal arguments as QVariants, which needs the pointer type known to Qt's
  // meta-type system before the first spy is made.
  void initTestCase() { qRegisterMetaType<std::shared_ptr<Event>>("std::shared_ptr<Event>"); }

  void deleteOfASharedFolderIsHeldTwoToThreeSeconds() {
    Fixture fx;
    QVERIFY(fx.manager->AddShare(fx.share("s1", "Team")));
    QVERIFY(fx.manager->AddShare(fx.share("s2", "Docs")));
    QSignalSpy out(fx.manager.get(), &SharedFolderManager::DelayedEvent);
    // Made after the shares are added, so the count below covers only what the releases emit.
    QSignalSpy updated(fx.manager.get(), &SharedFolderManager::SharesUpdated);
    QVERIFY(QDir(fx.local("Team")).removeRecursively());
    QVERIFY(QDir(fx.local("Docs")).removeRecursively());
    fx.manager->QueueDeleteEvent(deleted(fx.local("Team")));
    fx.now += 500;
    fx.manager->QueueDeleteEvent(deleted(fx.local("Docs")));
    fx.tick(500);   // 1.0 s after the first hold
    fx.tick();      // 2.0 s: not yet more than two seconds
    QCOMPARE(out.count(), 0);
    // While its delete is held, a share stays in the index; only the release takes it out.
    QVERIFY(fx.manager->IsSharedFolder(fx.local("Team")));
    fx.tick();      // 3.0 s and 2.5 s: both come out, in the order they were held
    QCOMPARE(released(out), (QStringList{fx.local("Team"), fx.local("Docs")}));
    QCOMPARE(fx.manager->ToSet().size(), 0);
    QVERIFY(fx.db()->getShares().isEmpty());
    // One update per released share, even though both leave in the same tick.
    QCOMPARE(updated.count(), 2);
    QVERIFY(!fx.manager->HasPendingDeleteEvents());
  }

  void sharedFolderMovedWithinTwoSecondsKeepsItsShare() {
    Fixture fx;
    QVERIFY(fx.manager->AddShare(fx.share("s1", "Team")));
    QSignalSpy out(fx.manager.get(), &SharedFolderManager::DelayedEvent);
    QVERIFY(QDir().mkpath(fx.local("Projects")));
    // The rename carries the marker file along. It still names s1 and the old place, which is how
    // the manager can tell below that this folder is the moved share.
    QVERIFY(QDir().rename(fx.local("Team"), fx.local("Projects/Team 2")));
    fx.manager->QueueDeleteEvent(deleted(fx.local("Team")));
    fx.tick();
    QString old;
    QVERIFY(fx.manager->MoveSharedFolderGetOld(fx.local("Projects/Team 2"), &old));
    QCOMPARE(old, fx.local("Team"));
    const SharedFolder moved = fx.manager->GetSharedFolder(fx.local("Projects/Team 2"));
    QCOMPARE(moved.id(), QString("s1"));
    QCOMPARE(moved.remotepath(), fx.remote("Projects/Team 2"));
    // The index answers to local and remote paths alike, so both old keys have to be gone.
    QVERIFY(!fx.manager->IsSharedFolder(fx.local("Team")) && !fx.manager->IsSharedFolder(fx.remote("Team")));
    QCOMPARE(fx.db()->getShare(fx.remote("Projects/Team 2")).localpath(), fx.local("Projects/Team 2"));
    QCOMPARE(MolvoTest::readFile(fx.local("Projects/Team 2/.molvocloud")), moved.toFile());
    fx.tick();
    fx.tick();
    // Three seconds have passed since the hold, enough to release it, so the silence shows that
    // the move dropped it.
    QCOMPARE(out.count(), 0);
    QVERIFY(fx.manager->IsSharedFolder(fx.local("Projects/Team 2")));

    // A new place is mapped onto the remote tree through the checked mapping only: one outside
    // the sync folder, or with "..", moves nothing.
    for (const QString& bad : {fx.folder.base + "/outside", fx.local("Projects/../../outside"), fx.folder.local()}) {
      // The last of the three places is the sync folder itself, which is refused as well. The
      // share is then looked up by its unchanged remote path.
      fx.manager->MoveSharedFolder(fx.local("Projects/Team 2"), bad);
      QCOMPARE(fx.manager->GetSharedFolder(fx.remote("Projects/Team 2")).localpath(), fx.local("Projects/Team 2"));
    }
    QCOMPARE(fx.db()->getShare(fx.remote("Projects/Team 2")).localpath(), fx.local("Projects/Team 2"));
  }

  // A marker file is only a file: copied, planted or stale, it moves no share unless it names
  // an indexed share, by its id and remote path, whose recorded place is gone.
  void markerMovesOnlyTheShareItNames_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("recorded");  // local path relative to the sync folder
    QTest::addColumn<QString>("remote");
    QTest::addColumn<bool>("originalStays");
    // A marker with s1, Team and Team whose original is gone would name the share properly. Each
    // row departs from that in one point, so each condition is tested alone.
    QTest::newRow("empty id") << "" << "Team" << "Team" << false;
    QTest::newRow("unknown id") << "s9" << "Team" << "Team" << false;
    QTest::newRow("recorded place still there") << "s1" << "Team" << "Team" << true;
    QTest::newRow("recorded place outside the sync folder") << "s1" << "../Team" << "Team" << false;
    QTest::newRow("remote path of another folder") << "s1" << "Team" << "Other" << false;
  }
  void markerMovesOnlyTheShareItNames() {
    QFETCH(QString, id);
    QFETCH(QString, recorded);
    QFETCH(QString, remote);
    QFETCH(bool, originalStays);
    Fixture fx;
    const SharedFolder team = fx.share("s1", "Team");
    QVERIFY(fx.manager->AddShare(team));
    if (!originalStays) QVERIFY(QDir(fx.local("Team")).removeRecursively());
    const SharedFolder marker(id, fx.local(recorded), fx.remote(remote), "alice", {});
    QVERIFY(MolvoTest::writeFile(fx.local("Found/.molvocloud"), marker.toFile()));
    QString old;
    // No delete was queued here, so the marker in Found is the only hint of a move.
    QVERIFY(!fx.manager->MoveSharedFolderGetOld(fx.local("Found"), &old));
    QCOMPARE(fx.manager->GetSharedFolder(fx.remote("Team")).localpath(), team.localpath());
    QCOMPARE(fx.db()->getShare(fx.remote("Team")).localpath(), team.localpath());
  }

  void parentDeletesHoldEveryShareBelow() {
    Fixture fx;
    QVERIFY(fx.manager->AddShare(fx.share("s1", "P/A")));
    QVERIFY(fx.manager->AddShare(fx.share("s2", "P/B")));
    QSignalSpy out(fx.manager.get(), &SharedFolderManager::DelayedEvent);
    QStringList below;
    // Fills in the shares below P while they are still on disk; the hold is then given this list.
    QVERIFY(fx.manager->IsParentOfSharedFolder(fx.local("P"), &below));
    QVERIFY(QDir(fx.local("P")).removeRecursively());
    fx.manager->QueueDeleteEventForParentOfSharedFolders(deleted(fx.local("P")), below);
    QString held;
    // The held folder does not count as its own parent: P gives false, while P/A gives true and
    // reports P.
    QVERIFY(!fx.manager->ParentWasDeleted(fx.local("P"), &held));
    QVERIFY(fx.manager->ParentWasDeleted(fx.local("P/A"), &held));
    QCOMPARE(held, fx.local("P"));
    // Paths below the held folder match at any depth, whether or not they are shares or ever
    // existed.
    QVERIFY(fx.manager->ParentQueuedForMove(fx.local("P/x/y")) && fx.manager->ChildrenQueuedForMove(fx.local("P/x")));
    // On Linux another letter case is another folder.
    QVERIFY(!fx.manager->ParentQueuedForMove(fx.local("p/x")));
    MSync::ParentOfSharedFolderMove record;
    // Asked about one share, this overload returns the record of the whole hold, so P/B is listed
    // along with P/A.
    QVERIFY(fx.manager->IsParentOfSharedFolder(fx.local("P/A"), &record));
    QCOMPARE(record.sharedFolders.size(), 2);
    fx.tick();
    fx.tick();
    QCOMPARE(out.count(), 0);
    fx.tick();
    // One event comes out for the parent, none for the shares below it, though both leave the
    // index.
    QCOMPARE(released(out), QStringList{fx.local("P")});
    QCOMPARE(fx.manager->ToSet().size(), 0);
  }

  void nestedParentHolds() {
    Fixture fx;
    QSignalSpy out(fx.manager.get(), &SharedFolderManager::DelayedEvent);
    // A hold of a folder above drops the hold below it; one below keeps both.
    fx.manager->QueueDeleteEventForParentOfSharedFolders(deleted(fx.local("a/b")), {});
    // This replaces the hold of a/b, so only a is released at the end.
    fx.manager->QueueDeleteEventForParentOfSharedFolders(deleted(fx.local("a")), {});
    fx.manager->QueueDeleteEventForParentOfSharedFolders(deleted(fx.local("c")), {});
    fx.manager->QueueDeleteEventForParentOfSharedFolders(deleted(fx.local("c/d")), {});
    // Forgetting a hold releases nothing; a move of the held path forgets it too.
    fx.manager->ClearPendingMove(fx.local("c/d"));
    // Succeeds although c holds no shares: a held path is enough for a move to match.
    QVERIFY(fx.manager->MoveSharedFolder(fx.local("c"), fx.local("e")));
    for (int i = 0; i < 3; ++i) fx.tick();
    QCOMPARE(released(out), QStringList{fx.local("a")});
  }

  void otherEventsWaitForTwoQuietSeconds() {
    Fixture fx;
    QSignalSpy out(fx.manager.get(), &SharedFolderManager::DelayedEvent);
    // tick() does not run this slot, so it is fired by hand after the clock is set.
    auto fire = [&] { QMetaObject::invokeMethod(fx.manager.get(), "timeout_delayed_events", Qt::DirectConnection); };
    fx.manager->QueueFileSystemEvent(Event::create(Event::Added, fx.local("file.txt"), false));
    fx.manager->QueueFileSystemEvent(Event::create(Event::Updated, fx.local("file.txt"), false));
    fx.manager->QueueFileSystemEvent(Event::create(Event::Added, fx.local("dir1"), true));
    fx.now += 1500;
    fx.manager->QueueFileSystemEvent(deleted(fx.local("gone.txt"), false));
    fx.now += 1500;
    fx.manager->QueueFileSystemEvent(Event::create(Event::Moved, fx.local("dir2"), true, fx.local("dir3")));
    fx.now += 1999;
    fire();
    // The first events are 4999 ms old by now, but the last was queued 1999 ms ago: each new event
    // restarts the wait for all of them.
    QCOMPARE(out.count(), 0);
    fx.now += 1;
    fire();
    // Exactly 2000 ms is enough here, while a held share delete needs more than that. The Added
    // and Updated events of file.txt do not come out; the added folder, the deleted file and the
    // moved folder do, in queue order.
    QCOMPARE(released(out), (QStringList{fx.local("dir1"), fx.local("gone.txt"), fx.local("dir2")}));
  }
};

MOLVO_TEST_MAIN(TestSharedFolderHolds)
#include "tst_sharedfolderholds.moc"
