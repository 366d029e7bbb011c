/*
 * Checks the tasks that read lists from the tasks host: maintenance tasks, checksums to upload
 * again, and the files of one mountpoint for a device check. Answers come either from the state of
 * the emulated TaskHost and account or, through answerWith(), from a fixed body. The first two
 * tasks drop their list when the XML is broken, while the device check collects records in a store
 * that keeps those already complete. That store may move to a file once a predicate says the count
 * is too high, and its lookups must work the same before and after. User, device and mountpoint
 * names go into the URL path, so several tests check that each stays one segment.
 */
#include "emulator/taskhost.h"
#include "protocol/core/factories.h"
#include "protocol/tasks/backupconfirminfotask.h"
#include "protocol/tasks/maintenancetasks.h"
#include "taskemulator.h"
#include "testenv.h"

using emu::Role;
using Mftp::GetMaintananceTaskTask;

// The tasks host's maintenance list, re-upload list and device-check file lists.
class TestMaintenanceTasks : public QObject {
  Q_OBJECT

  TaskEmulator service;

  // The status is 200 whatever the body holds, so an error in a test that uses this comes from
  // reading the body and not from the transfer.
  void answerWith(const QString& pattern, const QByteArray& body) {
    service.emu.failOn(Role::Tasks, "GET", pattern, emu::Fault::withStatus(200, body, "application/xml"), 1,
                       -1);
  }

 private slots:
  void initTestCase() { QVERIFY(service.start()); }
  void init() {
    service.reset();
    // Replaced by a fresh host before each row, so a clientTasks list set by one row cannot show
    // up in the next.
    emu::TaskHost::of(service.emu) = emu::TaskHost();
  }

  // Names match in any letter case but must match whole: blanks are not trimmed and unknown names
  // are dropped without an error. Order and duplicates are kept, and a match is returned in its
  // upper-case form.
  void maintenanceList_data() {
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("both") << QStringList{"UPLOAD_CHECKSUMS", "DEVICE_CHECK"}
                          << QStringList{"UPLOAD_CHECKSUMS", "DEVICE_CHECK"};
    QTest::newRow("any case") << QStringList{"upload_checksums", "Device_Check"}
                              << QStringList{"UPLOAD_CHECKSUMS", "DEVICE_CHECK"};
    QTest::newRow("blanks are no match") << QStringList{" DEVICE_CHECK", "DEVICE_CHECK "} << QStringList{};
    QTest::newRow("empty element") << QStringList{""} << QStringList{};
    QTest::newRow("twice") << QStringList{"DEVICE_CHECK", "DEVICE_CHECK"}
                           << QStringList{"DEVICE_CHECK", "DEVICE_CHECK"};
    QTest::newRow("unknown") << QStringList{"REFORMAT", "UPLOAD_CHECKSUMS"}
                             << QStringList{"UPLOAD_CHECKSUMS"};
    QTest::newRow("none") << QStringList{} << QStringList{};
  }
  void maintenanceList() {
    QFETCH(QStringList, listed);
    QFETCH(QStringList, expected);
    emu::TaskHost::of(service.emu).clientTasks = listed;
    std::unique_ptr<GetMaintananceTaskTask> task(Mftp::GetMaintananceTasks(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    QStringList got;
    // Copied into a QStringList so that it can be compared with the expected column.
    for (const QString& s : task->result_strings()) got << s;
    QCOMPARE(got, expected);
    QCOMPARE(int(task->result().size()), expected.size());
    // The two result lists run in parallel, so entry i of both stands for the same task. The enum
    // values are fixed here as numbers: 1 for DEVICE_CHECK and 0 for UPLOAD_CHECKSUMS.
    for (size_t i = 0; i < task->result().size(); ++i)
      QCOMPARE(int(task->result()[i]), expected.at(int(i)) == "DEVICE_CHECK" ? 1 : 0);

    const auto sent = service.emu.requests(Role::Tasks);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().path, QStringLiteral("/opin/tasks/tester/getTasks"));
    QCOMPARE(sent.first().header("Accept"), QByteArray("application/xml"));
    QVERIFY(sent.first().header("Authorization").startsWith("Bearer "));
  }

  // Elements count at any depth, in the order of the document: the nested DEVICE_CHECK comes first
  // because it is read first, although the other one lies higher up.
  void nestedElementsAndDocumentOrder() {
    answerWith(
        QStringLiteral("/opin/tasks/{user}/getTasks"),
        "<a><b><clientTask>DEVICE_CHECK</clientTask></b><clientTask>UPLOAD_CHECKSUMS</clientTask></a>");
    std::unique_ptr<GetMaintananceTaskTask> task(Mftp::GetMaintananceTasks(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->result_strings(), (std::vector<QString>{"DEVICE_CHECK", "UPLOAD_CHECKSUMS"}));
  }

  // In the first two rows a complete DEVICE_CHECK comes before the break. The empty result
  // therefore shows that names already read are thrown away, so no caller acts on half a list.
  void brokenAnswersAreXmlErrors_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("truncated") << QByteArray("<tasks><clientTask>DEVICE_CHECK</clientTask><clientTa");
    QTest::newRow("mismatched") << QByteArray("<tasks><clientTask>DEVICE_CHECK</clientTask></task>");
    QTest::newRow("not xml") << QByteArray("DEVICE_CHECK");
  }
  void brokenAnswersAreXmlErrors() {
    QFETCH(QByteArray, body);
    answerWith(QStringLiteral("/opin/tasks/{user}/getTasks"), body);
    std::unique_ptr<GetMaintananceTaskTask> task(Mftp::GetMaintananceTasks(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::XmlError);
    QVERIFY(task->result().empty());

    // The same rule for the checksums: "abc" is complete before the cut, yet the list ends up
    // empty.
    answerWith(QStringLiteral("/opin/tasks/{user}/UPLOAD_CHECKSUMS/getInfo"),
               "<info><checksum>abc</checksum><che");
    std::unique_ptr<Mftp::GetReuploadListTask> list(Mftp::GetReuploadList(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(list.get()));
    QCOMPARE(list->error().type(), Error::XmlError);
    QVERIFY(list->result().empty());
  }

  void failuresLeaveTheListEmpty() {
    // The host does have a task to offer, so an empty result below is due to the failure and not
    // to an empty list.
    emu::TaskHost::of(service.emu).clientTasks = QStringList{"DEVICE_CHECK"};
    service.emu.failOn(Role::Tasks, "GET", QStringLiteral("/opin/tasks/{user}/getTasks"),
                       emu::mfs::statusFault(500));
    std::unique_ptr<GetMaintananceTaskTask> task(Mftp::GetMaintananceTasks(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::MfsError);
    QVERIFY(task->result().empty());

    // The token is fetched before the request, so the text of the token error must reach the
    // caller unchanged.
    TokenFixture::get().mode = TokenFixture::Fail;
    std::unique_ptr<GetMaintananceTaskTask> noToken(Mftp::GetMaintananceTasks(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(noToken.get()));
    QCOMPARE(noToken->error().errorString(), QStringLiteral("token service says no"));
  }

  // Slashes are encoded, which makes "a/../b" the single segment a%2F..%2Fb. An empty name is sent
  // as it is and leaves two slashes in a row. A bare ".." cannot be defused by encoding, so that
  // request is refused.
  void userNamesStayOneSegment_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("target");  // empty: nothing may be sent
    QTest::newRow("plain") << "ann" << QByteArray("/opin/tasks/ann/getTasks");
    QTest::newRow("at sign") << "ann@example.com" << QByteArray("/opin/tasks/ann@example.com/getTasks");
    QTest::newRow("slash") << "a/../b" << QByteArray("/opin/tasks/a%2F..%2Fb/getTasks");
    QTest::newRow("empty") << "" << QByteArray("/opin/tasks//getTasks");
    QTest::newRow("dot dot") << ".." << QByteArray();
  }
  void userNamesStayOneSegment() {
    QFETCH(QString, user);
    QFETCH(QByteArray, target);
    // Resets again after init(), this time with the row's user name, which the task puts into its
    // path.
    service.reset(user);
    std::unique_ptr<GetMaintananceTaskTask> task(Mftp::GetMaintananceTasks(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    if (target.isEmpty()) {
      QCOMPARE(task->error().type(), Error::InvalidRequest);
      QCOMPARE(service.emu.requestCount(), 0);
      return;
    }
    QCOMPARE(service.emu.requestCount(), 1);
    QCOMPARE(service.emu.requests().first().target, target);
  }

  // Checksums are passed on untouched, at any depth: blanks around " bb " stay and "aa" is
  // returned twice. Other elements are ignored.
  void reuploadChecksumsAsTheyStand() {
    answerWith(QStringLiteral("/opin/tasks/{user}/UPLOAD_CHECKSUMS/getInfo"),
               "<info><checksum>aa</checksum><x><y><checksum> bb </checksum></y></x><checksum>aa</checksum>"
               "<other>cc</other></info>");
    std::unique_ptr<Mftp::GetReuploadListTask> task(Mftp::GetReuploadList(service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    QCOMPARE(task->result(), (std::vector<QString>{"aa", " bb ", "aa"}));
    QCOMPARE(service.emu.requests(Role::Tasks).first().path,
             QStringLiteral("/opin/tasks/tester/UPLOAD_CHECKSUMS/getInfo"));
  }

  void deviceCheckListsTheMountpoint() {
    auto& account = service.emu.account();
    account.addDevice(QStringLiteral("laptop"));
    account.addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    account.putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha");
    account.putFile(QStringLiteral("/laptop/Docs/sub/b.txt"), "bravo!");
    account.putFile(QStringLiteral("/laptop/Docs/gone.txt"), "x");
    // A removed file stays in the list with its deleted flag set, which is why the store holds
    // three records and not two.
    account.remove(QStringLiteral("/laptop/Docs/gone.txt"));
    // The record names the device and mountpoint that form the end of the request path. It is
    // shared, so test and task can both hold it.
    auto data = std::make_shared<Mftp::BackupConfirmData>(QStringLiteral("laptop"), QStringLiteral("Docs"));
    std::unique_ptr<Mftp::GetBackupConfirmInfoTask> task(
        Mftp::GetBackupConfirmInfo(data, service.manager.get(), QStringLiteral("check.db"), {}));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QVERIFY2(task->error().type() == Error::NoError, qPrintable(task->error().errorString()));
    auto store = task->results();
    QCOMPARE(store->count(), 3);
    auto a = store->get_by_path(QStringLiteral("/laptop/Docs/a.txt"));
    QCOMPARE(a->size, qint64(5));
    QCOMPARE(a->checksum, QString::fromLatin1(account.file("/laptop/Docs/a.txt")->current()->md5));
    // Compares the pointers themselves: both lookups must return the same record, not two equal
    // copies.
    QCOMPARE(store->get_by_checksum(a->checksum).get(), a.get());
    QVERIFY(store->get_by_path(QStringLiteral("/laptop/Docs/gone.txt"))->deleted);
    QVERIFY(!store->get_by_path(QStringLiteral("/laptop/Docs/sub/b.txt"))->deleted);
    QCOMPARE(service.emu.requests(Role::Tasks).first().path,
             QStringLiteral("/opin/devicecheck/tester/getMountPointFileList/laptop/Docs"));
  }

  // Attributes and numbers are read leniently. The deleted flag is a number, so "2" means deleted
  // while "true" does not. A size that is no number becomes 0, whereas an absent size stays at -1,
  // so the two cases can be told apart.
  void deviceCheckReadsTheListAsItStands() {
    answerWith(QStringLiteral("/opin/devicecheck/{rest*}"),
               "<files>\n"
               "<File deleted=\"2\"><path>/p1</path><md5>m1</md5><size>10</size></File>\n"
               "<File deleted=\"true\"><path>/p2</path><size>many</size></File>\n"
               "<File deleted=\"0\"><path>/p3</path></File>\n"
               "<path>/stray</path>\n"
               "<File><md5>m4</md5></File>\n"
               "</files>");
    auto data = std::make_shared<Mftp::BackupConfirmData>(QStringLiteral("dev"), QStringLiteral("mp"));
    // This predicate never asks for a spill, so the records stay in memory.
    std::unique_ptr<Mftp::GetBackupConfirmInfoTask> task(Mftp::GetBackupConfirmInfo(
        data, service.manager.get(), QStringLiteral("check.db"), [](int) { return false; }));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    auto store = task->results();
    // One record for each File element; the stray path adds none of its own.
    QCOMPARE(store->count(), 4);
    QVERIFY(store->get_by_path("/p1")->deleted);
    QCOMPARE(store->get_by_path("/p1")->size, qint64(10));
    QVERIFY(!store->get_by_path("/p2")->deleted);
    QCOMPARE(store->get_by_path("/p2")->size, qint64(0));
    QCOMPARE(store->get_by_path("/p3")->size, qint64(-1));
    QCOMPARE(store->get_by_path("/p3")->checksum, QString());
    // A stray element outside "File" changes the file collected next.
    QCOMPARE(store->get_by_checksum("m4")->path, QStringLiteral("/stray"));
  }

  void deviceCheckSpillsAtThePredicate() {
    auto& account = service.emu.account();
    account.addDevice(QStringLiteral("big"));
    account.addMountpoint(QStringLiteral("big"), QStringLiteral("All"));
    // Enough files for more than one batch: the 101st is the first above the limit of 100 and
    // triggers the spill, the next 101 fill a batch, and 250 - 202 leaves 48.
    for (int i = 0; i < 250; ++i)
      account.putFile(QStringLiteral("/big/All/f%1").arg(i), QByteArray::number(i));
    auto data = std::make_shared<Mftp::BackupConfirmData>(QStringLiteral("big"), QStringLiteral("All"));
    // An empty predicate is replaced by the protocol's default, which spills above 100 files.
    std::unique_ptr<Mftp::GetBackupConfirmInfoTask> task(
        Mftp::GetBackupConfirmInfo(data, service.manager.get(), QStringLiteral("check.db"), {}));
    QVERIFY(TaskEmulator::finishes(task.get()));
    auto store = task->results();
    QVERIFY(store->spilled());
    // The count includes both written and pending records, 202 and 48 here.
    QCOMPARE(store->count(), 250);
    // 101 written at the spill, then one batch of 101, and 48 still pending.
    QCOMPARE(store->pendingCount(), 48);
    // Lookups still answer after the spill. An unknown path gives a record in StateMissing instead
    // of a null pointer, so callers have to check the state.
    QCOMPARE(store->get_by_path("/big/All/f249")->state, Mftp::ConfirmFile::StateListed);
    QCOMPARE(store->get_by_path("/big/All/nope")->state, Mftp::ConfirmFile::StateMissing);

    // The record's own predicate spills when the count reaches its limit.
    QVERIFY(!data->spill(Mftp::BackupConfirmData::SpillLimit - 1));
    QVERIFY(data->spill(Mftp::BackupConfirmData::SpillLimit));
  }

  // The store differs from the lists above: /done was closed before the document broke off and
  // stays in the results although the task fails. A caller must check the error before it treats
  // the store as the full list.
  void deviceCheckBrokenListIsAnXmlError() {
    answerWith(QStringLiteral("/opin/devicecheck/{rest*}"),
               "<files><File><path>/done</path></File><File><path>/open</path>");
    auto data = std::make_shared<Mftp::BackupConfirmData>(QStringLiteral("dev"), QStringLiteral("mp"));
    std::unique_ptr<Mftp::GetBackupConfirmInfoTask> task(
        Mftp::GetBackupConfirmInfo(data, service.manager.get(), QString(), {}));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::XmlError);
    QCOMPARE(task->results()->count(), 1);  // the unclosed file is not added

    // A device or mountpoint name cannot climb out of its segment.
    service.emu.clearFaults();
    // Cleared so that the count of 0 below covers only the refused task.
    service.emu.clearRequests();
    // The slashes in the device name could be encoded, but the mountpoint is a bare "..", and that
    // alone is enough to refuse the request before it is sent.
    auto climbing =
        std::make_shared<Mftp::BackupConfirmData>(QStringLiteral("dev/../../x"), QStringLiteral(".."));
    std::unique_ptr<Mftp::GetBackupConfirmInfoTask> refused(
        Mftp::GetBackupConfirmInfo(climbing, service.manager.get(), QString(), {}));
    QVERIFY(TaskEmulator::finishes(refused.get()));
    QCOMPARE(refused->error().type(), Error::InvalidRequest);
    QCOMPARE(service.emu.requestCount(), 0);
    // With an ordinary mountpoint the same kind of device name goes through, its slashes written
    // as %2F.
    auto slashed =
        std::make_shared<Mftp::BackupConfirmData>(QStringLiteral("dev/../x"), QStringLiteral("mp"));
    std::unique_ptr<Mftp::GetBackupConfirmInfoTask> encoded(
        Mftp::GetBackupConfirmInfo(slashed, service.manager.get(), QString(), {}));
    QVERIFY(TaskEmulator::finishes(encoded.get()));
    // Only the target is compared, since no such device is set up and the answer itself does not
    // matter here.
    QCOMPARE(service.emu.requests().first().target,
             QByteArray("/opin/devicecheck/tester/getMountPointFileList/dev%2F..%2Fx/mp"));
  }
};

MOLVO_TEST_MAIN(TestMaintenanceTasks)
#include "tst_maintenancetasks.moc"
