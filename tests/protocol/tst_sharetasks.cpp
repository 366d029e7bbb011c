/*
 * Runs the share tasks against an emulated service and checks both their outcome and the exact
 * requests they send. A change first fetches a web token from the Api role and then posts a form
 * to the FileSystem role with the token in its body. The emulator keeps its own list of shares,
 * which tests fill beforehand and inspect afterwards. initTestCase sets up the server and the
 * token store once, and init puts the emulator's state back before each test and data row.
 */
#include <QUrlQuery>

#include "emulator/shares.h"
#include "protocol/core/factories.h"
#include "protocol/core/tokenstore.h"
#include "protocol/tasks/sharetasks.h"
#include "taskemulator.h"
#include "testenv.h"

using emu::Role;

// Listing, starting, leaving and unsharing shared folders on the web interface.
class TestShareTasks : public QObject {
  Q_OBJECT

  TaskEmulator service;
  // The & and + are there because both need escaping: & becomes &amp; in the XML answer, and the
  // two become %26 and %2B in the form body.
  const QString webToken = QStringLiteral("WEB&TOK+1");

  // Returns a reference into the emulator's state, so assigning to it or appending to its lists
  // changes what the service answers.
  emu::Shares& shares() { return emu::Shares::of(service.emu); }
  // At least one FileSystem request must have been made, since last() may not be called on an
  // empty list.
  emu::Request lastShareRequest() { return service.emu.requests(Role::FileSystem).last(); }

 private slots:
  // The service has to be started before its address is written to MOLVO_HOST_API.
  void initTestCase() {
    QVERIFY(service.start());
    qputenv("MOLVO_HOST_API", service.base(Role::Api).toUtf8());
    service.emu.route(Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"),
                      [this](const emu::Request&, emu::Response& res) {
                        // Without the escaping, the & in the token would make this XML malformed
                        // and the token could not be read.
                        res.setXml("<token>\n<authToken>" + webToken.toHtmlEscaped().toUtf8() +
                                   "</authToken><username>tester</username></token>");
                      });
    TokenStore::setTimings(10, 5000);
    TokenStore::Create([] { return QStringLiteral("tester"); }, [](QNetworkRequest&) {});
  }
  void init() {
    service.reset();
    shares() = emu::Shares();
    // The assignment above replaced the whole state, known tokens included, so the token has to be
    // registered again after it.
    shares().webTokens.insert(webToken);
  }

  // When no token can be had, the task must still finish, with an error and no answer, and the
  // request that would create the share must not go out at all.
  void tokenFailureSendsNoChange() {
    service.emu.failOn(Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"),
                       emu::mfs::statusFault(500));
    auto data = std::make_shared<Mftp::CreateShareRequestData>();
    data->path = QStringLiteral("/tester/Molvo/Sync/A");
    std::unique_ptr<Mftp::CreateSharedFolderTask> task(Mftp::CreateShare(data, service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QVERIFY(task->error().type() != Error::NoError);
    QVERIFY(!data->answer);
    QCOMPARE(service.emu.requests(Role::FileSystem).size(), 0);
  }

  // The second half empties the list: having no shares is a success with an empty result, not an
  // error.
  void listShares() {
    shares().shares.append({QStringLiteral("u-1"),
                            QStringLiteral("/tester/Molvo/Sync/Team"),
                            QStringLiteral("tester"),
                            {QStringLiteral("bob")}});
    std::unique_ptr<Mftp::listFolderSharesTask> task(Mftp::GetShares(service.manager.get()));
    QCOMPARE(task->timeout(), 10);
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    QCOMPARE(task->result()->size(), 1);
    QCOMPARE(task->result()->first().uuid(), QStringLiteral("u-1"));
    QCOMPARE(task->result()->first().members(), QStringList{"bob"});
    QCOMPARE(lastShareRequest().target, QByteArray("/rest/webrest/tester/action/listFolderShares"));

    shares().shares.clear();
    std::unique_ptr<Mftp::listFolderSharesTask> none(Mftp::GetShares(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(none.get()));
    QCOMPARE(none->error().type(), Error::NoError);
    QVERIFY(none->result()->isEmpty());
  }

  void startAShare() {
    // The test and the task share this object. The task writes its answer and error into it, so
    // the test keeps its own pointer to read them afterwards.
    auto data = std::make_shared<Mftp::CreateShareRequestData>();
    data->path = QStringLiteral("/tester/Molvo/Sync/A & B+c");
    std::unique_ptr<Mftp::CreateSharedFolderTask> task(Mftp::CreateShare(data, service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QVERIFY2(data->error.type() == Error::NoError, qPrintable(data->error.errorString()));
    QVERIFY(data->answer);
    QCOMPARE(data->answer->uuid(), QStringLiteral("share-1"));
    const emu::Request sent = lastShareRequest();
    // The token is in the body only; every value is form-encoded with its slashes kept.
    QCOMPARE(sent.target, QByteArray("/rest/webrest/tester/action/initFolderShare"));
    // The name "A & B+c" becomes A%20%26%20B%2Bc. A bare & would end the path value, and a bare +
    // would be decoded as a space.
    QCOMPARE(sent.body, QByteArray("path=/tester/Molvo/Sync/A%20%26%20B%2Bc&authToken=WEB%26TOK%2B1"));
    // The emulator decoded the form back to the very path that was asked for.
    QCOMPARE(shares().shares.first().path, data->path);
  }

  // An empty error column means success. With an answer given, the emulator's own handling is
  // replaced by that fixed reply.
  void leaveAndUnshare_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("answer");  // empty: the service's own
    QTest::addColumn<QString>("error");
    QTest::newRow("leave") << Mftp::RemoveShareRequestData::Leave << QByteArray() << "";
    QTest::newRow("unshare") << Mftp::RemoveShareRequestData::Unshare << QByteArray() << "";
    // The HTTP status is 200 here, so the failure can only be recognised from the operation inside
    // the body.
    QTest::newRow("unshare not done")
        << Mftp::RemoveShareRequestData::Unshare
        << QByteArray(
               "<sharedFolder uuid=\"a&amp;b\"><operation type=\"delete\">FAILED</operation></sharedFolder>")
        << "Shared folder was not unshared as expected";
    // The reply has no operation element, so nothing confirms the change, yet leaving counts as
    // done.
    QTest::newRow("leave is not checked")
        << Mftp::RemoveShareRequestData::Leave << QByteArray("<sharedFolder uuid=\"a&amp;b\"/>") << "";
  }
  void leaveAndUnshare() {
    QFETCH(int, action);
    QFETCH(QByteArray, answer);
    QFETCH(QString, error);
    shares().shares.append(
        {QStringLiteral("a&b"), QStringLiteral("/tester/Molvo/Sync/T"), QStringLiteral("ann"), {}});
    // The pattern matches every action below /rest/webrest/, so one fault serves both leaving and
    // unsharing.
    if (!answer.isEmpty())
      service.emu.failOn(Role::FileSystem, "POST", QStringLiteral("/rest/webrest/{rest*}"),
                         emu::Fault::withStatus(200, answer, "text/xml"));
    auto data = std::make_shared<Mftp::RemoveShareRequestData>();
    data->uuid = QStringLiteral("a&b");
    data->action = action;
    std::unique_ptr<Mftp::ClearShareRequest> task(Mftp::ClearShare(data, service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    // The same message must be found in the shared data and on the task, as callers may look at
    // either.
    QCOMPARE(data->error.message(), error);
    QCOMPARE(task->error().message(), error);
    const emu::Request sent = lastShareRequest();
    QCOMPARE(sent.target,
             QByteArray("/rest/webrest/tester/action/") +
                 (action == Mftp::RemoveShareRequestData::Leave ? "leaveFolderShare" : "unshareFolderShare"));
    // The uuid a&b has to be sent as a%26b, or the service would see the uuid a and a stray field
    // b.
    QCOMPARE(sent.body, QByteArray("uuid=a%26b&deleteMembersFolder=true&authToken=WEB%26TOK%2B1"));
    // A fixed reply says nothing about the emulator's list, so the removal is checked only when
    // the emulator handled the request itself.
    if (answer.isEmpty()) QVERIFY(shares().shares.isEmpty());
  }
};

MOLVO_TEST_MAIN(TestShareTasks)
#include "tst_sharetasks.moc"
