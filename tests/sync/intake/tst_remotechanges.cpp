// Pushed changes over the emulator's TLS WebSocket, as they arrive at the event queue.
#include <memory>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
#include "queueobserver.h"
#include "server/push/mnote.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"
#include "sync/intake/mignorelist.h"
#include "testenv.h"
#include "machine.h"

using namespace MSync;
using MolvoTest::QueueObserver;

// Runs a real engine against an emulated push server and checks which events a pushed frame puts
// in the queue. The emulator and the push client are set up once and shared by the whole class,
// while init gives each test and each data row its own temporary folder, data, engine and
// observer. A test sends a frame, waits on the observer's records and compares their summaries,
// and where it matters the confirmed uuid too. The start-up check has to be over and its record
// cleared before a test sends anything, because the tests count records from zero.
class TestRemoteChanges : public QObject {
  Q_OBJECT

  std::unique_ptr<TLSConfig> m_tls;
  std::unique_ptr<emu::Emulator> m_emu;
  // The engine works on this same object, so a test can watch confirmed change while events run.
  std::shared_ptr<syncdata> m_data;
  std::unique_ptr<MSyncManager> m_manager;
  std::unique_ptr<QueueObserver> m_obs;

  emu::Push& push() { return emu::Push::of(*m_emu); }
  // The temporary root differs from run to run, so it is cut out wherever it occurs: a move of
  // <root>/a to <root>/b reads "MMoveEvent a >> b".
  QStringList seen() const {
    QStringList out = m_obs->summary();
    for (QString& s : out) s.replace(m_data->local + '/', QString());
    return out;
  }

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    m_tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(m_tls->isValid());
    m_emu = std::make_unique<emu::Emulator>();
    QVERIFY2(m_emu->start(), qPrintable(m_emu->errorString()));
    QUrl ws = m_emu->url(emu::Role::Push);
    ws.setScheme("wss");
    // The push host accepts only tokens its sign-in provider issued to the user.
    const QString token = emu::OidcProvider::of(*m_emu).issueLegacyToken("alice");
    // The token is captured by value because the callback can be asked for credentials after this
    // function has returned.
    MNote::mnote::configure(ws, "MolvoWorld-test", [token](MNote::CredentialsReply reply) { reply("alice", token, true); }, 100);
  }

  void cleanupTestCase() {
    // The client goes before the emulator, so it is not left connected to a server that is being
    // destroyed.
    MNote::mnote::shutdown();
    m_emu.reset();
  }

  void init() {
    // The observer has to exist before the engine starts, or the start-up check awaited below
    // could go unrecorded.
    m_obs = std::make_unique<QueueObserver>();
    const QString base = MolvoTest::makeTempFolder("remote");
    QDir().mkpath(base + "/app");
    m_data = std::make_shared<syncdata>("/alice/Molvo/Sync", base + "/Sync", "alice", base + "/app", base + "/app/sync.db");
    QCOMPARE(SyncSetup().start(m_data).type(), Error::NoError);
    m_manager = std::make_unique<MSyncManager>(ConfigData{});
    QCOMPARE(m_manager->start(m_data).type(), Error::NoError);
    // The subscription reply starts the first check; the uuid it confirms is the last change.
    QVERIFY(QueueObserver::waitFor([&] { return m_obs->count(MAbstractEvent::ConfirmState) == 1; }));
    QVERIFY(QueueObserver::waitFor([&] { return !m_data->confirmed.isNull(); }));
    // Drops the start-up record, so that a wait for exactly one record means the test's own event.
    m_obs->clear();
  }

  void cleanup() {
    m_manager->stop([] {});
    m_manager.reset();
    m_obs.reset();
  }

  // An expected "MEmptyEvent" is an event that changes no file but still confirms the frame's
  // uuid; an empty string means that no event is queued at all.
  void frames_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("path2");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upload in the root") << "PATH" << "NEW_UPLOAD" << "/alice/Molvo/Sync/a.txt" << "" << "MDownloadEvent a.txt";
    // "/alice/Molvo/Sync2/a.txt" begins with the text of the sync root "/alice/Molvo/Sync" but is
    // not below that folder, so a plain prefix comparison would wrongly download it.
    QTest::newRow("upload in a sibling") << "PATH" << "NEW_UPLOAD" << "/alice/Molvo/Sync2/a.txt" << "" << "MEmptyEvent";
    QTest::newRow("upload on another device") << "PATH" << "NEW_UPLOAD" << "/alice/laptop/Docs/a.txt" << "" << "";
    // The path begins with the sync root, yet its two ".." steps lead to "/alice/etc/x", outside
    // of it.
    QTest::newRow("dot dot refused") << "PATH" << "NEW_UPLOAD" << "/alice/Molvo/Sync/../../etc/x" << "" << "MEmptyEvent";
    QTest::newRow("empty segment refused") << "PATH" << "CREATE_DIR" << "/alice/Molvo/Sync//x" << "" << "MEmptyEvent";
    QTest::newRow("copy in") << "PATH" << "INTERN_COPY" << "/alice/Molvo/Other/f" << "/alice/Molvo/Sync/f" << "MDownloadEvent f";
    QTest::newRow("folder copied in") << "PATH" << "COPY_DIR" << "/alice/Molvo/Other/d" << "/alice/Molvo/Sync/d" << "MRestoreEvent d";
    QTest::newRow("file moved in") << "PATH" << "MOVE_FILE" << "/alice/Molvo/Other/f" << "/alice/Molvo/Sync/f" << "MDownloadEvent f";
    // A move across the border of the sync folder is one-sided: leaving it is a delete here, and
    // coming in is a download for a file.
    QTest::newRow("folder moved out") << "PATH" << "MOVE_DIR" << "/alice/Molvo/Sync/d" << "/alice/Molvo/Other/d" << "MDeletePathEvent d";
    QTest::newRow("moved within") << "PATH" << "MOVE_FILE" << "/alice/Molvo/Sync/a" << "/alice/Molvo/Sync/b" << "MMoveEvent a >> b";
    // A bad target voids the whole move; it must not be taken for a move out, which would delete
    // "a" locally.
    QTest::newRow("moved to a dot dot") << "PATH" << "MOVE_FILE" << "/alice/Molvo/Sync/a" << "/alice/Molvo/Sync/../b" << "MEmptyEvent";
    QTest::newRow("delete") << "PATH" << "DELETE" << "/alice/Molvo/Sync/gone" << "" << "MDeletePathEvent gone";
    QTest::newRow("folder created") << "PATH" << "CREATE_DIR" << "/alice/Molvo/Sync/new" << "" << "MRemoteFolderAdded new";
    QTest::newRow("restore") << "PATH" << "RESTORE_DIR" << "/alice/Molvo/Sync/old" << "" << "MRestoreEvent old";
    QTest::newRow("share marker never comes down") << "PATH" << "NEW_UPLOAD" << "/alice/Molvo/Sync/T/.molvocloud" << "" << "MEmptyEvent";
    QTest::newRow("share marker moved in") << "PATH" << "MOVE_FILE" << "/alice/Molvo/Other/.molvocloud" << "/alice/Molvo/Sync/T/.molvocloud" << "MEmptyEvent";
  }
  void frames() {
    QFETCH(QString, type);
    QFETCH(QString, sub);
    QFETCH(QString, path);
    QFETCH(QString, path2);
    QFETCH(QString, expected);
    push().sendEvent(type, sub, path, path2);
    // Absence cannot be waited for, so a fixed time passes instead. The row ends here because
    // without an event nothing confirms the uuid.
    if (expected.isEmpty()) {
      QTest::qWait(300);
      QCOMPARE(m_obs->records().size(), 0);
      return;
    }
    QVERIFY(QueueObserver::waitFor([&] { return m_obs->records().size() == 1; }));
    QCOMPARE(seen(), QStringList{expected});
    // Whatever happened, the change is confirmed once its event has run.
    QVERIFY(QueueObserver::waitFor([&] { return m_data->confirmed == push().lastUuid; }));
  }

  // "known" says whether the share is in the index before the frame, "knownAfter" whether it is
  // afterwards; notification 0 stands for none.
  void shareChanges_data() {
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("deleteOnUnshare");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("expectedEvent");
    QTest::addColumn<int>("notification");
    QTest::addColumn<bool>("knownAfter");
    QTest::newRow("member copy unshared") << "UNSHARE_SHARED_FOLDER" << "bob" << "bob" << "" << true << "MDeletePathEvent shared" << 7 << false;
    // Only the "false" differs from the row above: the share still leaves the index and is still
    // notified, but the local folder stays.
    QTest::newRow("member copy kept") << "UNSHARE_SHARED_FOLDER" << "bob" << "bob" << "false" << true << "" << 7 << false;
    // When the user's own share ends, the folder is still theirs, so no delete is queued.
    QTest::newRow("own share unshared") << "UNSHARE_SHARED_FOLDER" << "alice" << "alice" << "" << true << "" << 4 << false;
    QTest::newRow("unknown unshare") << "UNSHARE_SHARED_FOLDER" << "bob" << "bob" << "" << false << "" << 0 << false;
    QTest::newRow("init from another device") << "INIT_SHARE_FOLDER" << "alice" << "alice" << "" << false << "" << 0 << true;
    QTest::newRow("shared with me") << "ACCEPT_SHARE_FOLDER_INVITE" << "alice" << "bob" << "" << false << "MRestoreEvent shared" << 6 << true;
    QTest::newRow("someone joined") << "ACCEPT_SHARE_FOLDER_INVITE" << "carol" << "alice" << "" << true << "" << 2 << true;
    // The actor decides: alice leaving bob's share removes her copy, while carol leaving alice's
    // share, in the next row, keeps both folder and share.
    QTest::newRow("I left") << "LEAVE_SHARE_FOLDER" << "alice" << "bob" << "" << true << "MDeletePathEvent shared" << 7 << false;
    QTest::newRow("member left my share") << "LEAVE_SHARE_FOLDER" << "carol" << "alice" << "" << true << "" << 3 << true;
    // The actor in this row is the removed member, not the owner.
    QTest::newRow("owner removed me") << "OWNER_REMOVED_MEMBER" << "alice" << "bob" << "" << true << "MDeletePathEvent shared" << 7 << false;
    QTest::newRow("invited") << "FOLDER_SHARE_INVITE_SENT" << "bob" << "bob" << "" << false << "" << 5 << false;
  }
  void shareChanges() {
    QFETCH(QString, sub);
    QFETCH(QString, actor);
    QFETCH(QString, owner);
    QFETCH(QString, deleteOnUnshare);
    QFETCH(bool, known);
    QFETCH(QString, expectedEvent);
    QFETCH(int, notification);
    QFETCH(bool, knownAfter);
    const QString remote = "/alice/Molvo/Sync/shared";
    auto shares = m_manager->context()->mSharedFolders;
    // Before an accept carol is not yet a member, so she can join; in the other rows she is there
    // already and can leave.
    const QStringList members = sub.startsWith("ACCEPT") ? QStringList{"alice", "bob"} : QStringList{"alice", "bob", "carol"};
    if (known) QVERIFY(shares->AddShare(SharedFolder("s1", m_data->local + "/shared", remote, owner, members)));
    QList<int> notes;
    connect(m_manager.get(), &MSyncManager::share_notification, this, [&](int type, QString, QString folder) {
      notes << type;
      QCOMPARE(folder, QString("shared"));
    });
    // The empty entry in "alice,,bob" must be dropped: the accepted share is expected to have
    // exactly alice and bob.
    QHash<QString, QString> meta{{"owner", owner}, {"shareId", "s1"}, {"members", "alice,,bob"}};
    // An empty column leaves the key out of the frame, which tests the default: the member's copy
    // is deleted.
    if (!deleteOnUnshare.isEmpty()) meta.insert("deleteOnUnshare", deleteOnUnshare);
    push().sendEvent("META", sub, remote, QString(), meta, actor);
    if (notification) QVERIFY(QueueObserver::waitFor([&] { return !notes.isEmpty(); }));
    // Gives a surplus notification or event time to show up; for rows that expect neither, it is
    // the only time the frame has to take effect.
    QTest::qWait(200);
    QCOMPARE(notes, notification ? QList<int>{notification} : QList<int>{});
    QCOMPARE(seen(), expectedEvent.isEmpty() ? QStringList{} : QStringList{expectedEvent});
    QCOMPARE(shares->IsSharedFolder(remote), knownAfter);
    if (sub == "ACCEPT_SHARE_FOLDER_INVITE" && actor == "alice")
      QCOMPARE(shares->GetSharedFolder(remote).members(), (QStringList{"alice", "bob"}));
    if (knownAfter) QVERIFY(shares->RemoveShareByRemotePath(remote));
  }

  void ownDeleteEchoOnlyCarriesTheUuid() {
    // Registered by remote path and type, as the engine's own delete would be. Without this entry
    // the same frame gives an MDeletePathEvent, as in the "delete" row.
    m_manager->context()->mIgnoreList->addBusyPath("/alice/Molvo/Sync/mine", RemoteDelete);
    push().sendEvent("PATH", "DELETE", "/alice/Molvo/Sync/mine");
    QVERIFY(QueueObserver::waitFor([&] { return m_obs->records().size() == 1; }));
    QCOMPARE(seen(), QStringList{"MEmptyEvent"});
  }

  void repeatedFrameMakesOneEvent() {
    push().sendEvent("PATH", "DELETE", "/alice/Molvo/Sync/twice");
    // The same frame goes out again unchanged, uuid included, so it must count as already seen.
    push().sendFrame(push().lastFrame);
    QVERIFY(QueueObserver::waitFor([&] { return m_obs->records().size() == 1; }));
    QTest::qWait(200);
    QCOMPARE(m_obs->records().size(), 1);
  }

  void nothingAfterAnAuthenticationFailure() {
    // The flag ends with this engine, since init makes a new one for the next test.
    m_manager->authFailed = true;
    push().sendEvent("PATH", "DELETE", "/alice/Molvo/Sync/x");
    QTest::qWait(300);
    QCOMPARE(m_obs->records().size(), 0);
  }

  // Every reconnect checks again; when the server's last change is the confirmed one, the
  // local folder alone is checked.
  void reconnectStartsANewCheck() {
    // The observer is not cleared between rounds, so the round number is also the expected total
    // of records: one check for each reconnect.
    for (int round = 1; round <= 2; ++round) {
      // Read before the drop, so that even an immediate reconnect counts as a new connection.
      const int before = push().connections;
      push().dropAll();
      QVERIFY(QueueObserver::waitFor([&] { return push().connections > before && m_obs->records().size() == round; }));
      QCOMPARE(m_obs->records().last().uuid, MolvoCommon::MUuid(push().lastUuid).toString());
      // The next round may start only once this uuid is confirmed, because the kind of check
      // depends on comparing it with the server's last change.
      QVERIFY(QueueObserver::waitFor([&] { return m_data->confirmed == push().lastUuid; }));
    }
    QCOMPARE(m_obs->records().last().type, int(MAbstractEvent::ConfirmLocalState));
  }
};

MOLVO_TEST_MAIN(TestRemoteChanges)
#include "tst_remotechanges.moc"
