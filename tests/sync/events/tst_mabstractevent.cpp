// The event base: the live-event registry, start marks, grouped results and the path mappings
// between the two roots.
#include <QtTest>

#include "eventfixture.h"
#include "sync/events/syncevents.h"

using namespace MSync;

// Drives single events by hand against one emulator. The service starts once for the class, while
// each function gets a new bench, and so a new context, account content and folder, which
// cleanup() tears down again. Events are made only while the bench lives, because they look up the
// current context.
class TestAbstractEvent : public QObject {
  Q_OBJECT
  TaskEmulator service;
  // Keeps a reference to service, so it is declared after it and destroyed before it.
  std::unique_ptr<SyncTest::EventBench> bench;

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }
  void init() {
    bench = std::make_unique<SyncTest::EventBench>(service);
    QVERIFY(bench->start());
  }
  void cleanup() { bench.reset(); }

  // An event's number is the count of live events when it is made, not a unique id. With base 0,
  // a, b and c get 0, 1 and 2; deleting b drops the count to 2, so d gets 2 as well, the number c
  // still holds.
  void numbersAreTheCountOfLiveEvents() {
    const int base = MAbstractEvent::current_events;
    auto* a = new MEmptyEvent(MolvoCommon::MUuid());
    auto* b = new MLocalDeleteEvent(bench->local("x"));
    auto* c = new MMoveEvent(bench->remote("a"), bench->remote("b"));
    QCOMPARE(QList<int>({a->eventNumber(), b->eventNumber(), c->eventNumber()}), QList<int>({base, base + 1, base + 2}));
    QCOMPARE(MAbstractEvent::current_event_names.value(base + 1), QString("MLocalDeleteEvent"));
    delete b;
    auto* d = new MRemoteFolderAdded(bench->remote("n"), MolvoCommon::MUuid());
    QCOMPARE(d->eventNumber(), base + 2);
    QCOMPARE(MAbstractEvent::current_events, base + 3);
    delete a;
    delete c;
    delete d;
    QCOMPARE(MAbstractEvent::current_events, base);
  }

  // run() returns after the first completion, so the second start meets an event that has already
  // finished. The 200 ms wait gives a stray second request time to arrive before the count is
  // taken.
  void aSecondStartDoesNothing() {
    MLocalFolderAdded e(bench->local("new"));
    QDir().mkpath(bench->local("new"));
    QVERIFY(SyncTest::EventBench::run(&e));
    QVERIFY(e.isStarted());
    e.startEvent();
    QTest::qWait(200);
    QCOMPARE(bench->service.emu.requests(emu::Role::FileSystem).size(), 1);
  }

  // One owner with two kinds flattens to two entries. MovedFile comes first although it was
  // inserted second, so results[1] is the deletion with its 2 files. Having results does not make
  // an empty event worth announcing.
  void groupedResultsAreAppendedAsTheyAre() {
    MEmptyEvent e{MolvoCommon::MUuid()};
    EventResult grouped;
    grouped[MolvoCommon::Owner()][DeletedFile] = EventResultAction(DeletedFile, 2, 0);
    grouped[MolvoCommon::Owner()][MovedFile] = EventResultAction(MovedFile, 3, 0);
    e.addResult(grouped);
    const auto results = e.countResults();
    QCOMPARE(results.size(), 2);
    QCOMPARE(int(results[0].kind), int(MovedFile));  // the map's order
    QCOMPARE(results[1].files, 2);
    QVERIFY(!e.shouldAnnounce());
    QVERIFY(MLocalDeleteEvent(bench->local("a")).shouldAnnounce());
  }

  // The local column is relative to the sync folder: "/" stands for the root itself and an empty
  // string for a refused path. The relative column is the parent folder with a slash at both ends,
  // so "a/b/c.txt" gives "/a/b/".
  void mappings_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("relative");
    QTest::newRow("nested file") << "/tester/Molvo/Sync/a/b/c.txt" << "a/b/c.txt" << "/a/b/";
    QTest::newRow("in the root") << "/tester/Molvo/Sync/c.txt" << "c.txt" << "/";
    QTest::newRow("trailing slash kept") << "/tester/Molvo/Sync/a/" << "a/" << "/a/";
    QTest::newRow("the root") << "/tester/Molvo/Sync" << "/" << "/";
    QTest::newRow("sibling refused") << "/tester/Molvo/Sync2/c.txt" << "" << "";
    QTest::newRow("dot dot refused") << "/tester/Molvo/Sync/a/../../x" << "" << "";
    QTest::newRow("empty segment refused") << "/tester/Molvo/Sync//x" << "" << "";
  }
  void mappings() {
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QFETCH(QString, relative);
    MEmptyEvent e{MolvoCommon::MUuid()};
    // The root maps to the local folder with a slash added, though the remote path had none; hence
    // the separate case here and no round trip for it below.
    const QString expected = local.isEmpty() ? QString() : local == "/" ? bench->local() + "/" : bench->local(local);
    QCOMPARE(e.locpath_from_remote(remote), expected);
    QCOMPARE(e.relpath_from_remote(remote), relative);
    if (!local.isEmpty() && local != "/") QCOMPARE(e.rempath_from_local(bench->local(local)), remote);
  }

  void bothMovesAreTypeEleven() {
    QCOMPARE(MLocalMoveEvent("/a", "/b", false).eventType(), 11);
    QCOMPARE(MMoveEvent(bench->remote("a"), bench->remote("b")).eventType(), 11);
  }
};

MOLVO_TEST_MAIN(TestAbstractEvent)
#include "tst_mabstractevent.moc"
