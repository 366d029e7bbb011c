/*
 * Checks the two lookups that need no sign-in and the GET task of the older MFTP family. The
 * lookups come from factories and are run by TaskEmulator::finishes(), after which the tests look
 * both at the parsed value and at the request that was sent. The older tasks are built directly,
 * depend on a configuration set beforehand through MFTP::InitializeWithConfig(), and report their
 * end through the completed signal.
 */
#include "emulator/publiclookups.h"
#include "protocol/core/factories.h"
#include "protocol/tasks/getkeytask.h"
#include "protocol/tasks/getmftptask.h"
#include "protocol/tasks/lookupphonenumbertask.h"
#include "taskemulator.h"
#include "testenv.h"

using emu::Role;

// The lookups made without signing in (public key, phone number) and the older family's GET.
class TestLookupTasks : public QObject {
  Q_OBJECT

  TaskEmulator service;

 private slots:
  void initTestCase() { QVERIFY(service.start()); }
  void init() { service.reset(); }

  // With the token source set to fail, a task that asked for a token would end in an error.
  // Success and the absent Authorization header together show that the lookup goes out
  // anonymously.
  void publicKeyWithoutToken() {
    TokenFixture::get().mode = TokenFixture::Fail;  // no token is asked for
    std::unique_ptr<Mftp::GetKeyTask> task(Mftp::GetKey(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    QCOMPARE(task->result(), emu::PublicLookups::of(service.emu).publicKey);
    const auto sent = service.emu.requests(Role::FileSystem);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().target, QByteArray("/mfs/PublicKey?encoding=pem"));
    QVERIFY(!sent.first().hasHeader("Authorization"));
  }

  // A body that arrives with status 200 becomes the result as it is, so callers cannot take a
  // result for a valid key. Only the failed status leads to an error, and then the result stays
  // empty.
  void publicKeyIsNotChecked() {
    service.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/PublicKey"),
                       emu::Fault::withStatus(200, "not a key"));
    std::unique_ptr<Mftp::GetKeyTask> task(Mftp::GetKey(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->result(), QByteArray("not a key"));

    service.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/PublicKey"), emu::mfs::statusFault(404));
    std::unique_ptr<Mftp::GetKeyTask> failed(Mftp::GetKey(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(failed.get()));
    QCOMPARE(failed->error().type(), Error::DoesNotExist);
    QVERIFY(failed->result().isEmpty());
  }

  // A username must be a JSON string of at least four characters: "abcd" passes, "abc" is refused,
  // and the number 1234 counts as no username at all.
  void phoneLookup_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("answer");  // empty: the emulator's own
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    // The number is registered as 004712345678 in phoneLookup(), so this row succeeds only if the
    // leading plus is turned into 00.
    QTest::newRow("found") << "+4712345678" << QByteArray() << "olanordmann" << int(Error::NoError) << "";
    QTest::newRow("four characters") << "+47" << QByteArray(R"({"username":"abcd"})") << "abcd"
                                     << int(Error::NoError) << "";
    // The refused name is still returned by username(), so callers have to look at the error
    // first.
    QTest::newRow("three characters") << "+47" << QByteArray(R"({"username":"abc"})") << "abc"
                                      << int(Error::UnkownError) << "Invalid username in response : abc";
    QTest::newRow("number") << "+47" << QByteArray(R"({"username":1234})") << "" << int(Error::UnkownError)
                            << "No username in response";
    QTest::newRow("not json") << "+47" << QByteArray("<xml/>") << "" << int(Error::UnkownError)
                              << "No username in response";
    QTest::newRow("unknown number") << "0047999" << QByteArray() << "" << int(Error::DoesNotExist) << "";
  }
  void phoneLookup() {
    QFETCH(QString, number);
    QFETCH(QByteArray, answer);
    QFETCH(QString, user);
    QFETCH(int, type);
    QFETCH(QString, message);
    // Registered for each row, but it matters only where the row has no answer of its own and the
    // emulator does the lookup.
    emu::PublicLookups::of(service.emu)
        .addPhone(QStringLiteral("CUST"), QStringLiteral("004712345678"), QStringLiteral("olanordmann"));
    if (!answer.isEmpty())
      service.emu.failOn(Role::Api, "GET", QStringLiteral("/opin/public/phone/find/{n}"),
                         emu::Fault::withStatus(200, answer, "application/json"));
    std::unique_ptr<Mftp::LookupPhonenumberTask> task(
        Mftp::LookupPhonenumber(number, QStringLiteral("CUST"), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(int(task->error().type()), type);
    if (!message.isEmpty()) QCOMPARE(task->error().errorString(), message);
    QCOMPARE(task->username(), user);
    const auto sent = service.emu.requests(Role::Api);
    QCOMPARE(sent.size(), 1);
    QVERIFY(!sent.first().hasHeader("Authorization"));
    QCOMPARE(sent.first().header("Accept"), QByteArray("application/json"));
    QCOMPARE(sent.first().queryItem(QStringLiteral("brand")), QStringLiteral("CUST"));
  }

  void phoneNumberStaysOneSegment() {
    std::unique_ptr<Mftp::LookupPhonenumberTask> task(
        Mftp::LookupPhonenumber(QStringLiteral("47+1/2"), QStringLiteral("CUST"), service.manager.get()));
    // A plus is replaced wherever it stands, not just in front: 47+1/2 becomes 47001/2. The slash
    // stays in the stored number and is encoded as %2F only in the URL, so it cannot start a new
    // segment.
    QCOMPARE(task->phoneNumber(), QStringLiteral("47001/2"));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(service.emu.requests().first().target,
             QByteArray("/opin/public/phone/find/47001%2F2?brand=CUST"));

    // Cleared so that the count of 0 below speaks for the second task alone. Dots are not changed
    // by percent-encoding, so ".." could still act as a step up; the task is refused before
    // anything is sent.
    service.emu.clearRequests();
    std::unique_ptr<Mftp::LookupPhonenumberTask> climbing(
        Mftp::LookupPhonenumber(QStringLiteral(".."), QStringLiteral("CUST"), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(climbing.get()));
    QCOMPARE(climbing->error().type(), Error::InvalidRequest);
    QCOMPARE(service.emu.requestCount(), 0);
  }

  // The order matters, because the configuration outlives each task: the first task needs it to be
  // invalid, the later ones need a base URL. Both a bad configuration and a null manager make
  // start() return false at once with a reason.
  void olderFamilyGet() {
    MFTP::Config config;
    QVERIFY(!MFTP::InitializeWithConfig(config));
    MFTP::GetMFTPTask refused(QStringLiteral("/pub/info"), service.manager.get(), nullptr);
    QVERIFY(!refused.start());
    QCOMPARE(refused.errorString(), QStringLiteral("Invalid config"));

    config.baseUrl = service.base(Role::FileSystem);
    QVERIFY(MFTP::InitializeWithConfig(config));
    MFTP::GetMFTPTask noManager(QStringLiteral("/pub/info"), nullptr, nullptr);
    QVERIFY(!noManager.start());
    QCOMPARE(noManager.errorString(), QStringLiteral("Invalid networkmanager state"));

    // The base URL already leads to /mfs, so the task is given only /pub/info, which is also what
    // toString() shows.
    service.emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/pub/info"),
                      [](const emu::Request&, emu::Response& res) { res.setBody("payload"); });
    MFTP::GetMFTPTask get(QStringLiteral("/pub/info"), service.manager.get(), nullptr);
    // The spy is connected before start(), so that the signal cannot be lost.
    QSignalSpy completed(&get, &MFTP::MftpTask::completed);
    QVERIFY(get.start());
    QVERIFY(completed.wait(10000));
    QVERIFY(get.success());
    QCOMPARE(get.data().toByteArray(), QByteArray("payload"));
    QCOMPARE(get.toString(), QStringLiteral("GET /pub/info"));

    MFTP::GetMFTPTask missing(QStringLiteral("/pub/none"), service.manager.get(), nullptr);
    QSignalSpy missed(&missing, &MFTP::MftpTask::completed);
    // No route exists for this path. A server error does not make start() fail; it shows after
    // completed, in success() and error().
    QVERIFY(missing.start());
    QVERIFY(missed.wait(10000));
    QVERIFY(!missing.success());
    QCOMPARE(missing.error().type(), Error::DoesNotExist);
  }
};

MOLVO_TEST_MAIN(TestLookupTasks)
#include "tst_lookuptasks.moc"
