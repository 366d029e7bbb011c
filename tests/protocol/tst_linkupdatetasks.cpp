/*
 * Runs the link tasks and the update check against an emulated service and looks at both ends:
 * what the task reports and what request the service received. One emulator is shared by all the
 * tests; it is started once, and its link tables and update channel are rebuilt before each test.
 * Individual tests then change that state, inject a fault or set an environment variable before
 * the task runs.
 */
#include "emulator/servicelinks.h"
#include "emulator/updatechannel.h"
#include "protocol/core/factories.h"
#include "protocol/tasks/checkupdatetask.h"
#include "protocol/tasks/linktasks.h"
#include "settings/servicekeys.h"
#include "taskemulator.h"
#include "testenv.h"

using emu::Role;

// The service links by user name and by brand, and the update check.
class TestLinkUpdateTasks : public QObject {
  Q_OBJECT

  TaskEmulator service;
  // The accessors return references into the state behind the running emulator, so assigning to
  // them changes what the next request is answered with.
  emu::ServiceLinks& links() { return emu::ServiceLinks::of(service.emu); }
  emu::UpdateChannel& channel() { return emu::UpdateChannel::of(service.emu); }

 private slots:
  void initTestCase() {
    // The service has to be running before its base address is asked for. The address is set on
    // the CheckUpdateTask class and not on a task, so once is enough for all the tests.
    QVERIFY(service.start());
    Mftp::CheckUpdateTask::setBaseUrl(service.base(Role::Api));
  }
  void init() {
    // Qt Test calls init() before every test function and every data row. Renewing the links and
    // the channel as well keeps changes such as a forced update or an unlisted script from
    // reaching the next row.
    service.reset();
    links() = emu::ServiceLinks();
    channel() = emu::UpdateChannel();
    links().byUser[QStringLiteral("tester")] = {{"faqLink", "https://faq"},
                                                {"supportLink", "https://support"},
                                                {"upgradeLink", "https://upgrade"},
                                                {"host", "https://web"},
                                                {"supportEmail", "help@example.invalid"},
                                                {"forumLink", "https://forum"},
                                                {"country", "NO"}};
    links().byBrand[QStringLiteral("CUST")] = {{"faqLink", "https://brand-faq"}, {"supportEmail", "x@y"}};
  }

  void linksOfTheUser() {
    // The caller owns the task that the factory returns, hence the unique_ptr. It is waited for
    // without a call to start(), whereas the update check below is started explicitly.
    std::unique_ptr<Mftp::GetLinksByUsernameTask> task(
        Mftp::GetLinks(QStringLiteral("tester"), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    const MolvoLinks table = task->links();
    QVERIFY(table.Valid());
    QCOMPARE(table.Get(MolvoLinks::FaqLink), QStringLiteral("https://faq"));
    QCOMPARE(table.Get(MolvoLinks::Host), QStringLiteral("https://web"));
    QCOMPARE(table.Get(MolvoLinks::SupportEmail), QStringLiteral("help@example.invalid"));
    // Every kind the answer can give is present, even when it did not give it.
    QVERIFY(table.Supports(MolvoLinks::PhotosHost));
    QCOMPARE(table.Get(MolvoLinks::PhotosHost), QString());
    // The table for this user does contain a forumLink, but this kind of answer does not cover it,
    // so the link is dropped instead of being added to the result.
    QVERIFY(!table.Supports(MolvoLinks::ForumLink));
    const emu::Request sent = service.emu.requests(Role::FileSystem).last();
    QCOMPARE(sent.path, QStringLiteral("/rest/info/linksByUsername/tester"));
    QCOMPARE(sent.queryItem(QStringLiteral("APIKEY")), links().apiKey);
    // The lookup identifies itself by the key in the query alone and carries no login, so it has
    // to work without an Authorization header.
    QVERIFY(!sent.hasHeader("Authorization"));
    QCOMPARE(sent.header("Accept"), QByteArray("application/xml"));
  }

  void linksOfTheBrand() {
    std::unique_ptr<Mftp::GetLinksByCustomerGroupTask> task(
        Mftp::GetLinksByCustomerGroup(QStringLiteral("CUST"), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    const MolvoLinks table = task->links();
    QVERIFY(table.Valid());
    QCOMPARE(table.Get(MolvoLinks::FaqLink), QStringLiteral("https://brand-faq"));
    // What Supports() says depends on the kind of answer and not on its content. The brand entry
    // holds only faqLink and supportEmail, yet FacebookLink is supported although it was not sent,
    // and SupportEmail is not although it was.
    for (MolvoLinks::Key k :
         {MolvoLinks::FacebookLink, MolvoLinks::SupportLink, MolvoLinks::UpgradeLink, MolvoLinks::FaqLink,
          MolvoLinks::HomePageLink, MolvoLinks::ChangeCreditCardLink, MolvoLinks::Host})
      QVERIFY(table.Supports(k));
    for (MolvoLinks::Key k : {MolvoLinks::ForumLink, MolvoLinks::PhotosHost,
                              MolvoLinks::RenewSubscriptionLink, MolvoLinks::SupportEmail})
      QVERIFY(!table.Supports(k));
  }

  // After a failure the supported kinds are still listed and give empty strings, just like a link
  // that a good answer left out. Only Valid() tells the two cases apart, so callers have to ask it
  // first.
  void failedLinksAreNotValid() {
    std::unique_ptr<Mftp::GetLinksByUsernameTask> task(
        Mftp::GetLinks(QStringLiteral("nobody"), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::DoesNotExist);
    const MolvoLinks table = task->links();
    QVERIFY(!table.Valid());
    QVERIFY(table.Supports(MolvoLinks::UpgradeLink));
    QCOMPARE(table.Get(MolvoLinks::UpgradeLink), QString());
  }

  // A 200 answer cut short is no set of links.
  void damagedLinksAreAnXmlError() {
    // The user exists and the status is 200, so nothing fails at the HTTP level. The error can
    // come only from parsing the body, which lacks the closing links tag.
    service.emu.failOn(
        Role::FileSystem, "GET", QStringLiteral("/rest/info/linksByUsername/{name}"),
        emu::Fault::withStatus(200, "<links><faqLink>https://faq</faqLink>", "application/xml"));
    std::unique_ptr<Mftp::GetLinksByUsernameTask> task(
        Mftp::GetLinks(QStringLiteral("tester"), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::XmlError);
    QVERIFY(!task->links().Valid());
  }

  void theKeyComesFromTheConfiguration() {
    const QByteArray env =
        ServiceKeys::environmentName(QString::fromLatin1(ServiceKeys::ServiceLinksApiKey)).toLatin1();
    // The variable stays set until the task has finished, so the test holds whether the key is
    // read when the task is made or when the request is sent.
    qputenv(env.constData(), "OtherDeploymentKey");
    std::unique_ptr<Mftp::GetLinksByUsernameTask> task(
        Mftp::GetLinks(QStringLiteral("tester"), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    // Cleared before the comparisons, because a failing QCOMPARE leaves the function at once and
    // later tests would then send this key.
    qunsetenv(env.constData());
    QCOMPARE(service.emu.requests().last().queryItem(QStringLiteral("APIKEY")),
             QStringLiteral("OtherDeploymentKey"));
    QVERIFY(!task->links().Valid());  // the emulator knows only the built-in key
  }

  void updateCheck_data() {
    QTest::addColumn<QString>("force");
    QTest::addColumn<bool>("forced");
    // Only the word true forces an update, whatever its letter case; another affirmative word such
    // as yes counts as false.
    QTest::newRow("no header") << "" << false;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("yes") << "yes" << false;
  }
  void updateCheck() {
    QFETCH(QString, force);
    QFETCH(bool, forced);
    channel().forceUpdate = force;
    channel().macScript.listed = false;  // left out of the answer
    Mftp::CheckUpdateTask task(QStringLiteral("a/b"), "Molvo updater 1.0", service.manager.get());
    QCOMPARE(task.start().type(), Error::NoError);
    QVERIFY(TaskEmulator::finishes(&task));
    QCOMPARE(task.error().type(), Error::NoError);
    // The local variable hides the accessor of the same name, which is why the emulator's side is
    // reached through this-> from here on.
    const Mftp::Channel channel = task.channel();
    const QString base = service.base(Role::Api);
    QCOMPARE(channel.version, this->channel().version);
    QCOMPARE(channel.macBin.url, base + QStringLiteral("/update-files/client.pkg"));
    QCOMPARE(channel.pcScript.url, base + QStringLiteral("/update-files/client.bat"));
    QCOMPARE(channel.macBin.size, qint64(this->channel().macBin.content.size()));
    QCOMPARE(channel.macBin.md5, this->channel().macBin.announcedMd5());
    // The answer leaves this file out, so nothing is appended to the base address. A URL that is
    // not empty is therefore no proof that the file is on offer.
    QCOMPARE(channel.macScript.url, base);
    QCOMPARE(channel.linuxScript.url, base + QStringLiteral("/update-files/update.sh"));
    QCOMPARE(channel.linuxBin.name, QStringLiteral("client.tar.gz"));
    QCOMPARE(channel.forceUpdate, forced);
    const emu::Request sent = service.emu.requests().last();
    QCOMPARE(sent.path, QStringLiteral("/update/a/b"));
    QCOMPARE(sent.header("User-Agent"), QByteArray("Molvo updater 1.0"));
    QVERIFY(!sent.hasHeader("X-ID"));
    QVERIFY(!sent.hasHeader("x-mftp-version"));
    QVERIFY(!sent.hasHeader("Authorization"));
  }

  void failedUpdateCheckIsNotRepeated() {
    // The fault covers any path below /update/, so the id with its slash is matched as well.
    service.emu.failOn(Role::Api, "GET", QStringLiteral("/update/{rest*}"), emu::mfs::statusFault(404), 1,
                       -1);
    Mftp::CheckUpdateTask task(QStringLiteral("a/b"), "ua", service.manager.get());
    task.setTimeout(15);
    QCOMPARE(task.start().type(), Error::NoError);
    QVERIFY(TaskEmulator::finishes(&task));
    QCOMPARE(task.error().type(), Error::DoesNotExist);
    QVERIFY(task.channel().version.isEmpty());
    // The failure is final for the task: a single automatic retry would already make this count 2.
    // The version stays empty, so a failed check cannot be mistaken for an available update.
    QCOMPARE(service.emu.requestCount(), 1);
  }
};

MOLVO_TEST_MAIN(TestLinkUpdateTasks)
#include "tst_linkupdatetasks.moc"
