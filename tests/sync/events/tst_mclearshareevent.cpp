// The clear-share event against the emulator over HTTPS: the owner unshares, a member leaves,
// the request as sent, replies that do not confirm, and an abort while the reply is pending.
#include <QtTest>

#include "emulator/shares.h"
#include "eventfixture.h"
#include "sync/events/mclearshareevent.h"

using namespace MSync;
using SyncTest::EventBench;

// Runs the event for both roles against a folder "s" that is synced and shared. The share exists
// twice, as the emulator's record and as the client's own, and a test sets up the sides it needs
// before starting the event. The account is "tester", so the owner's name alone decides between
// unsharing and leaving.
class TestClearShare : public QObject {
  Q_OBJECT
  TaskEmulator service;
  std::unique_ptr<EventBench> bench;

  // The id holds "+" and "&" on purpose, as both have a meaning in a form body and would break an
  // unencoded one.
  SharedFolder share(const QString& owner) {
    return SharedFolder("s+1&x", bench->local("s"), bench->remote("s"), owner, {"tester", "bob"});
  }
  // Replaces the emulator's whole share list with this one entry. Id, remote path, owner and
  // members match share(), so the request finds its counterpart.
  void serverShare(const QString& owner) {
    emu::Shares::of(service.emu).shares = {{"s+1&x", bench->remote("s"), owner, {"tester", "bob"}}};
  }

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }
  // The bench starts first because its start() empties the account; content made earlier would be
  // lost.
  void init() {
    bench = std::make_unique<EventBench>(service);
    QVERIFY(bench->start());
    QVERIFY(bench->syncedFolder("s"));
    QVERIFY(bench->syncedFile("s/f.txt", "shared"));
  }
  // Faults belong to the service, which outlives the bench, so one left behind would hit the next
  // function's requests.
  void cleanup() {
    service.emu.clearFaults();
    bench.reset();
  }

  // A remote delete is expected only where the local folder is already gone: the event then lists
  // the folder and deletes it. In the other rows the request to end the share is the only step.
  void clears_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("goneLocally");  // the folder's local deletion waited for the share to end
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("deleteSent");
    QTest::newRow("owner, folder still here") << "tester" << false << "unshareFolderShare" << QStringList{};
    QTest::newRow("owner, folder deleted") << "tester" << true << "unshareFolderShare"
                                           << QStringList{"mode=list /tester/Molvo/Sync/s", "dlDir=true /tester/Molvo/Sync/s"};
    QTest::newRow("member leaves") << "bob" << false << "leaveFolderShare" << QStringList{};
  }
  void clears() {
    QFETCH(QString, owner);
    QFETCH(bool, goneLocally);
    QFETCH(QString, action);
    QFETCH(QStringList, deleteSent);
    serverShare(owner);
    auto& shares = *bench->ctx->mSharedFolders;
    QVERIFY(shares.AddShare(share(owner)));
    QVERIFY(shares.DotFileExists(bench->local("s")));
    // Comes after AddShare(), which puts the marker file into the folder, and before the event,
    // which must find the folder missing.
    if (goneLocally) QVERIFY(QDir(bench->local("s")).removeRecursively());
    service.emu.clearRequests();
    MClearShareEvent e(owner == "tester" ? Unshare : LeaveShare, share(owner));
    QCOMPARE(e.toString(), QString(owner == "tester" ? "REMOVE SHARE " : "LEAVE SHARE ") + share(owner).toString());
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    const auto sent = service.emu.requests(emu::Role::FileSystem, "/rest/webrest/{rest*}");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].path, "/rest/webrest/tester/action/" + action);
    QVERIFY(sent[0].header("Authorization").startsWith("Bearer "));
    QCOMPARE(sent[0].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // A share id is form-encoded: "+" and "&" stay part of it.
    QCOMPARE(sent[0].body, QByteArray("uuid=s%2B1%26x&deleteMembersFolder=true"));
    QVERIFY(emu::Shares::of(service.emu).shares.isEmpty());
    // Tells something only while the folder is still there; in the deleted row the marker went
    // with it.
    QVERIFY(!QFileInfo::exists(bench->local("s/.molvocloud")));
    QCOMPARE(bench->actions(), deleteSent);
  }

  // The first row shows that status 200 is not enough: the reply names the share but does not say
  // it was deleted, so the event must fail.
  void unconfirmedEndsChangeNothing_data() {
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("owner, reply without the deletion") << "tester" << 200 << QByteArray("<sharedFolder uuid=\"s+1&amp;x\"/>");
    QTest::newRow("owner, server error") << "tester" << 500 << QByteArray();
    QTest::newRow("member, server error") << "bob" << 500 << QByteArray();
  }
  void unconfirmedEndsChangeNothing() {
    QFETCH(QString, owner);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    serverShare(owner);
    QVERIFY(bench->ctx->mSharedFolders->AddShare(share(owner)));
    service.emu.failOn(emu::Role::FileSystem, "POST", "/rest/webrest/{rest*}", emu::Fault::withStatus(status, body, "text/xml"));
    service.emu.clearRequests();
    MClearShareEvent e(owner == "tester" ? Unshare : LeaveShare, share(owner));
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    // The marker has to survive a failure, so the folder still counts as shared locally.
    QVERIFY(QFileInfo::exists(bench->local("s/.molvocloud")));
    QCOMPARE(service.emu.requests(emu::Role::FileSystem).size(), 1);  // no delete followed
  }

  // The stalled reply keeps the request open, and waiting for it to reach the emulator makes the
  // abort hit a request in flight. Here abortEvent() answers true and no completion follows, so
  // whoever aborts must not wait for the signal. The event is deleted right after, and the 300 ms
  // leave room for a late callback to show up.
  void anAbortCancelsThePendingRequest() {
    serverShare("tester");
    service.emu.failOn(emu::Role::FileSystem, "POST", "/rest/webrest/{rest*}", emu::Fault::stall());
    auto* e = new MClearShareEvent(Unshare, share("tester"));
    QSignalSpy done(e, &MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(service.emu.waitForRequests(1));
    QVERIFY(e->abortEvent());
    delete e;
    service.emu.clearFaults();
    QTest::qWait(300);
    QCOMPARE(done.size(), 0);
    QVERIFY(QFileInfo::exists(bench->local("s")));
  }
};

MOLVO_TEST_MAIN(TestClearShare)
#include "tst_mclearshareevent.moc"
