// Share requests against the emulator: refusals, the edit page, a new share, a folder the
// service has not got yet, and an answer that comes after sync stopped.
#include <QSignalSpy>

#include "../../protocol/taskemulator.h"
#include "protocol/core/stub.h"
#include "queueobserver.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/events/sharedfoldermanager.h"
#include "syncfixture.h"
#include "machine.h"

using namespace MSync;
using MolvoTest::QueueObserver;

// Each test gets a reset account and a newly started engine, calls SharePathsRequest with a local
// path, and reads the outcome from two signals: openUrl when a web page should open, sync_error
// when the request is refused.
class TestShareRequests : public QObject {
  Q_OBJECT

  TaskEmulator service;
  std::unique_ptr<SyncTest::SyncFolder> m_folder;
  // Started on m_folder's data, so cleanup destroys it before the next init replaces the folder.
  std::unique_ptr<MSyncManager> m_manager;
  QueueObserver m_obs;

  // Goes through the engine's context without a null check, so call it only while the engine is
  // running.
  std::shared_ptr<SharedFolderManager> shares() { return m_manager->context()->mSharedFolders; }

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }

  void init() {
    service.reset("tester");
    service.emu.account().addDevice("Molvo");
    // Device and mountpoint must exist before the engine starts. With the user they form the
    // remote root /tester/Molvo/Sync that the share requests name.
    service.emu.account().addMountpoint("Molvo", "Sync");
    m_folder = std::make_unique<SyncTest::SyncFolder>("tester");
    QVERIFY(m_folder->setUp());
    ConfigData config{service.base(emu::Role::FileSystem), service.base(emu::Role::FileSystem), "web.example"};
    m_manager = std::make_unique<MSyncManager>(config);
    QCOMPARE(m_manager->start(m_folder->data).type(), Error::NoError);
  }

  void cleanup() {
    // A test may have stopped the engine itself, so stop is called only while a context is still
    // there.
    if (m_manager->context() && context_instance::mInstance) m_manager->stop([] {});
    m_manager.reset();
  }

  void nestedSharesAreRefused_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("message");
    QTest::newRow("inside a share") << "a" << "a/b" << "The folder you attempted to share is inside the shared folder '%1'.";
    QTest::newRow("holding a share") << "x/y" << "x" << "The folder you attempted to share already contains the shared folder '%1'.";
  }
  void nestedSharesAreRefused() {
    QFETCH(QString, existing);
    QFETCH(QString, asked);
    QFETCH(QString, message);
    // Registers the share directly with the manager, so the nesting check has something to find
    // without asking the service.
    QVERIFY(shares()->AddShare(SharedFolder("s1", m_folder->local(existing), m_folder->remote(existing), "tester", {})));
    QSignalSpy errors(m_manager.get(), &MSyncManager::sync_error);
    // Drops what the engine's start sent, so that the count at the end covers this request alone.
    service.emu.clearRequests();
    m_manager->SharePathsRequest(m_folder->local(asked));
    // Read with no wait in between: the refusal has to be emitted inside the call itself.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors[0][0].toString(), QString("Unable to share folder"));
    // The message names the existing share, not the folder asked for: asking for a/b under the
    // share a reports a.
    QCOMPARE(errors[0][1].toString(), message.arg(m_folder->local(existing)) + "\n\nNested sharing is not possible");
    // Gives a request sent by mistake time to reach the emulator before the zero is checked.
    QTest::qWait(50);
    QCOMPARE(service.emu.requests(emu::Role::FileSystem).size(), 0);
  }

  void aShareRootOpensItsEditPage() {
    QVERIFY(shares()->AddShare(SharedFolder("s 7", m_folder->local("a"), m_folder->remote("a"), "tester", {})));
    QSignalSpy urls(m_manager.get(), &MSyncManager::openUrl);
    m_manager->SharePathsRequest(m_folder->local("a"));
    QCOMPARE(urls.count(), 1);
    // The space in the id "s 7" must arrive as %20. FullyEncoded keeps it visible, where
    // toString's default form would decode it.
    QCOMPARE(urls[0][0].toUrl().toString(QUrl::FullyEncoded), QString("https://web.example/share/edit?uuid=s%207"));
  }

  void aNewShareOpensTheInvitationPage() {
    QVERIFY(service.emu.account().makeFolders("/Molvo/Sync/new dir+?"));
    QSignalSpy urls(m_manager.get(), &MSyncManager::openUrl);
    QSignalSpy errors(m_manager.get(), &MSyncManager::sync_error);
    m_manager->SharePathsRequest(m_folder->local("new dir+?"));
    // Waits for either signal, so a refusal ends the wait early and the next line prints its text.
    QVERIFY(QueueObserver::waitFor([&] { return urls.count() + errors.count() > 0; }));
    QVERIFY2(errors.isEmpty(), qPrintable(errors.value(0).value(1).toString()));
    QCOMPARE(urls[0][0].toUrl().host(), QString("web.example"));
    QCOMPARE(urls[0][0].toUrl().path(), QString("/share/newFolderShare"));
    const SharedFolder made = shares()->GetSharedFolder(m_folder->local("new dir+?"));
    QVERIFY(made.isValid());
    QCOMPARE(made.owner(), QString("tester"));
    QVERIFY(urls[0][0].toUrl().query().contains(made.id()));
    const auto sent = service.emu.requests(emu::Role::FileSystem, "/rest/webrest/{rest*}");
    QCOMPARE(sent.size(), 1);
    // The path is percent-encoded but keeps its slashes: in "new dir+?" the space becomes %20, the
    // plus %2B and the question mark %3F. A bare plus could be read as a space in a form body.
    QCOMPARE(sent[0].body, QByteArray("path=/tester/Molvo/Sync/new%20dir%2B%3F"));
    QVERIFY(sent[0].header("Authorization").startsWith("Bearer "));
  }

  void aFolderTheServiceLacksIsNotYetSynchronised() {
    QSignalSpy errors(m_manager.get(), &MSyncManager::sync_error);
    m_manager->SharePathsRequest(m_folder->local("not there"));
    // The folder was never made on the emulator. wait() sees only signals emitted after it begins,
    // so this refusal has to come later than the call, unlike the nested ones.
    QVERIFY(errors.wait(10000));
    QVERIFY2(errors[0][1].toString().startsWith("The folder could not be shared. It has not yet been synchronized"), qPrintable(errors[0][1].toString()));
    QVERIFY(!shares()->IsSharedFolder(m_folder->local("not there")));
  }

  void anAnswerAfterStopDoesNothing() {
    QVERIFY(service.emu.account().makeFolders("/Molvo/Sync/late"));
    QSignalSpy urls(m_manager.get(), &MSyncManager::openUrl);
    QSignalSpy errors(m_manager.get(), &MSyncManager::sync_error);
    m_manager->SharePathsRequest(m_folder->local("late"));
    // The test runs no event loop between request and stop, so the answer is still due when the
    // engine stops.
    m_manager->stop([] {});
    // Long enough for a late answer to arrive. The folder exists, so a handled answer would show
    // up as an openUrl.
    QTest::qWait(1500);
    QCOMPARE(urls.count(), 0);
    QCOMPARE(errors.count(), 0);
  }
};

MOLVO_TEST_MAIN(TestShareRequests)
#include "tst_sharerequests.moc"
