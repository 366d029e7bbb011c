/*
 * Runs one task at a time against an emulated service and compares three things: the request sent,
 * the error the task ends with, and the state of the emulated account. A case prepares the
 * account, may arrange one answer of its own with answerOnce, gets a task from a factory and waits
 * in TaskEmulator::finishes. Tasks from the factories are already started, while those built
 * directly need start(). The service is shared by the run, so init resets it and leaves an account
 * holding just the device laptop. The large tables use status 0 for the service's own answer.
 */
#include "emulator/fileservice.h"
#include "protocol/core/factories.h"
#include "protocol/tasks/filetasks.h"
#include "protocol/tasks/mountpointtasks.h"
#include "protocol/tasks/movetask.h"
#include "taskemulator.h"
#include "testenv.h"

using emu::Role;
using Mftp::Path;
using Mftp::ServerPath;

// Devices, mountpoints, files, folders and moves against the emulator's file-system service.
class TestTreeTasks : public QObject {
  Q_OBJECT

  TaskEmulator service;
  // The local folder that stands for the mountpoint. Tasks take it off an item's path and put the
  // rest behind the mountpoint: /home/tester/Docs/x.txt becomes /laptop/Docs/x.txt.
  const QString local = QStringLiteral("/home/tester/Docs");

  ServerPath root(const QString& device = QStringLiteral("laptop"),
                  const QString& mp = QStringLiteral("Docs")) {
    return ServerPath(device, mp, local);
  }
  emu::Account& account() { return service.emu.account(); }
  // The next request of that method under /mfs answers with this status and body.
  void answerOnce(const QByteArray& method, int status, const QByteArray& body) {
    service.emu.failOn(Role::FileSystem, method, QStringLiteral("/mfs/{rest*}"),
                       emu::Fault::withStatus(status, body, "text/xml"));
  }
  // For error statuses, whose answer statusFault builds. A 200 goes through the overload above,
  // because there the body decides the outcome.
  void answerOnce(const QByteArray& method, int status) {
    service.emu.failOn(Role::FileSystem, method, QStringLiteral("/mfs/{rest*}"),
                       emu::mfs::statusFault(status));
  }
  // Gives the raw target, still percent-encoded, so the encoding itself can be compared. At least
  // one request must have been recorded, since last() may not be called on an empty list.
  QByteArray lastTarget() { return service.emu.requests().last().target; }

 private slots:
  void initTestCase() { QVERIFY(service.start()); }
  void init() {
    service.reset();
    // Clears what the account holds after the reset, so a path exists just when the case made it.
    account().root().folders.clear();
    account().addDevice(QStringLiteral("laptop"));
  }

  // ---- mountpoints and devices

  void mountpoints_data() {
    QTest::addColumn<QString>("task");     // create, restore, delete, remove
    QTest::addColumn<QString>("state");    // the mountpoint on the service: none, open, deleted
    QTest::addColumn<int>("status");       // an answer of our own, 0: the service's
    QTest::addColumn<QByteArray>("body");  // with that status
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deletedAfter");  // what mountpoint() says
    const QByteArray open = "<mountPoint><name>Docs</name></mountPoint>";
    const QByteArray gone = "<mountPoint><name>Docs</name><deleted/></mountPoint>";
    QTest::newRow("create new") << "create"
                                << "none" << 0 << QByteArray() << int(Error::NoError) << "" << false;
    // Creating does not bring a deleted mountpoint back. The service answers with the deleted one,
    // and the task keeps it readable in mountpoint(), so the caller can see that a restore is
    // needed.
    QTest::newRow("create comes back deleted") << "create"
                                               << "deleted" << 0 << QByteArray() << int(Error::Incomplete)
                                               << "The mountpoint is deleted. Needs restore" << true;
    // Success here means that the answer shows no deleted mark. An empty answer shows none and
    // therefore passes, and restore follows the same rule.
    QTest::newRow("create, empty answer")
        << "create"
        << "none" << 200 << QByteArray() << int(Error::NoError) << "" << false;
    QTest::newRow("restore") << "restore"
                             << "deleted" << 0 << QByteArray() << int(Error::NoError) << "" << false;
    QTest::newRow("restore still deleted") << "restore"
                                           << "deleted" << 200 << gone << int(Error::Incomplete)
                                           << "The mountpoint is still deleted. Needs restore" << true;
    QTest::newRow("restore, empty answer")
        << "restore"
        << "deleted" << 200 << QByteArray() << int(Error::NoError) << "" << false;
    QTest::newRow("delete") << "delete"
                            << "open" << 0 << QByteArray() << int(Error::NoError) << "" << true;
    // A mountpoint that is already absent is as good as deleted. The result still says deleted =
    // false, because no mountpoint was described in the answer.
    QTest::newRow("delete missing") << "delete"
                                    << "none" << 0 << QByteArray() << int(Error::NoError) << "" << false;
    QTest::newRow("delete not done") << "delete"
                                     << "open" << 200 << open << int(Error::Incomplete)
                                     << "Mountpoint was not deleted" << false;
    // Delete needs the opposite proof from create: the deleted mark has to be in the answer, so an
    // empty one fails although the status is 200.
    QTest::newRow("delete, empty answer")
        << "delete"
        << "open" << 200 << QByteArray() << int(Error::Incomplete) << "Mountpoint was not deleted" << false;
    QTest::newRow("delete, server error")
        << "delete"
        << "open" << 500 << QByteArray() << int(Error::MfsError) << "" << false;
    QTest::newRow("remove") << "remove"
                            << "open" << 0 << QByteArray() << int(Error::NoError) << "" << false;
    // The answer to a removal is the device with the mountpoints it has left. Names are compared
    // without regard to case, so DOCS counts as Docs and the removal as not done; Other is passed
    // over.
    QTest::newRow("remove, still listed in other case")
        << "remove"
        << "open" << 200
        << QByteArray(
               "<device><name>laptop</name><mountPoint><name>Other</name></mountPoint>"
               "<mountPoint><name>DOCS</name></mountPoint></device>")
        << int(Error::Incomplete) << "Mountpoint still exists" << false;
    // A device without a name is not taken as proof that the mountpoint is gone, even though none
    // is listed.
    QTest::newRow("remove, no device name")
        << "remove"
        << "open" << 200 << QByteArray("<device/>") << int(Error::XmlError) << "" << false;
  }
  void mountpoints() {
    QFETCH(QString, task);
    QFETCH(QString, state);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(bool, deletedAfter);
    if (state != QLatin1String("none"))
      account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    // Deleting leaves the mountpoint in the account with a mark, so it has to be added first.
    // Removing, in contrast, takes it out.
    if (state == QLatin1String("deleted")) account().remove(QStringLiteral("/laptop/Docs"));
    // These two lines cover the statuses in the table. A row with another one would get the
    // service's own answer unless a line is added here.
    if (status == 200) answerOnce("POST", 200, body);
    if (status == 500) answerOnce("POST", 500);

    // Held by the common base class, as the four factories return different types. The pointer
    // owns the task until the end of the case.
    std::unique_ptr<Mftp::NetworkRequest> t;
    Mftp::Mountpoint read;
    // The query that tells the operations apart, all of them a POST to the same path. Create has
    // none, so it stays empty.
    QString item;
    if (task == QLatin1String("create")) {
      t.reset(Mftp::CreateMountpoint(root(), service.manager.get()));
    } else if (task == QLatin1String("restore")) {
      t.reset(Mftp::RestoreMountpoint(root(), service.manager.get()));
      item = "rs=true";
    } else if (task == QLatin1String("delete")) {
      t.reset(Mftp::DeleteMountpoint(root(), service.manager.get()));
      item = "dl=true";
    } else {
      t.reset(Mftp::RemoveMountpoint(root(), service.manager.get()));
      item = "rm=true";
    }
    QVERIFY(TaskEmulator::finishes(t.get()));
    QCOMPARE(int(t->error().type()), type);
    // An empty message in a row means that the text is not compared. XmlError is the exception,
    // where an empty text is itself the expected result.
    if (!message.isEmpty() || type == Error::XmlError) QCOMPARE(t->error().message(), message);
    // The cast gives null for a task that is not a MountpointRequest. Then read keeps its default,
    // which is not deleted.
    if (auto* m = qobject_cast<Mftp::MountpointRequest*>(t.get())) read = m->mountpoint();
    QCOMPARE(read.deleted, deletedAfter);
    // One request for each outcome, errors included: the task neither repeats a request nor sends
    // a second one to look at the result.
    QCOMPARE(service.emu.requestCount(), 1);
    QCOMPARE(lastTarget(),
             QByteArray("/mfs/tester/laptop/Docs") + (item.isEmpty() ? "" : "?" + item.toLatin1()));
    // The account is compared just when the service answered itself; an arranged answer replaces
    // its work, so nothing changes there.
    if (task == QLatin1String("create") && status == 0) QVERIFY(account().folder("/laptop/Docs"));
    if (task == QLatin1String("remove") && status == 0) QVERIFY(!account().folder("/laptop/Docs"));
  }

  void onlyCreatingAMountpointTimesOut() {
    // The limit is in seconds and 0 means none. These three tasks are built directly and dropped
    // without start(), so they send nothing.
    QCOMPARE(Mftp::CreateMountpointTask(root(), service.manager.get()).timeout(), 20);
    QCOMPARE(Mftp::DeleteMountpointTask(root(), service.manager.get()).timeout(), 0);
    QCOMPARE(Mftp::CreateDeviceTask(root(), service.manager.get()).timeout(), 0);
    // The same watch with a shorter limit, so the test need not wait 21 seconds.
    service.emu.failOn(Role::FileSystem, "POST", QStringLiteral("/mfs/{rest*}"), emu::Fault::stall());
    Mftp::CreateMountpointTask task(root(), service.manager.get());
    task.setTimeout(1);
    // The return value says that the request was accepted for sending. How it ended is found in
    // error() after the wait.
    QCOMPARE(task.start().type(), Error::NoError);
    // The 8000 ms are the test's own patience and must stay well above the task's limit of 1
    // second.
    QVERIFY(TaskEmulator::finishes(&task, 8000));
    QCOMPARE(task.error().type(), Error::Timeout);
  }

  void namesStayInTheirSegments_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("mountpoint");
    QTest::addColumn<QByteArray>("target");  // empty: nothing may be sent
    // An empty name still leaves the slash after the device, so the target differs from the
    // device's own address.
    QTest::newRow("empty mountpoint name") << "laptop"
                                           << "" << QByteArray("/mfs/tester/laptop/");
    QTest::newRow("slash in a name") << "lap/top"
                                     << "a/b" << QByteArray("/mfs/tester/lap%2Ftop/a%2Fb");
    // Encoding can't protect this name, as dots have no need of it and ".." would still mean the
    // parent. The task refuses it before anything is sent.
    QTest::newRow("dot dot as a name") << "laptop"
                                       << ".." << QByteArray();
    // A plus is written as %2B, since some readers take a bare plus for a blank.
    QTest::newRow("blank and plus") << "my pc"
                                    << "x+y" << QByteArray("/mfs/tester/my%20pc/x%2By");
  }
  void namesStayInTheirSegments() {
    QFETCH(QString, device);
    QFETCH(QString, mountpoint);
    QFETCH(QByteArray, target);
    std::unique_ptr<Mftp::CreateMountpointTask> task(
        Mftp::CreateMountpoint(ServerPath(device, mountpoint, local), service.manager.get()));
    // A refused task has to report its end like any other, or a caller waiting for it would hang.
    QVERIFY(TaskEmulator::finishes(task.get()));
    if (target.isEmpty()) {
      QCOMPARE(task->error().type(), Error::InvalidRequest);
      QCOMPARE(service.emu.requestCount(), 0);
      return;
    }
    QCOMPARE(lastTarget(), target);
  }

  void secondStartSendsNothing() {
    std::unique_ptr<Mftp::CreateMountpointTask> task(Mftp::CreateMountpoint(root(), service.manager.get()));
    // The factory has started the task already, so this is the second start.
    QCOMPARE(task->start().type(), Error::AlreadyStarted);
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);  // the refusal leaves the first request's outcome alone
    QCOMPARE(service.emu.requestCount(), 1);
  }

  void registerADevice() {
    // A device has neither a mountpoint nor a local folder. Its request goes to
    // /mfs/tester/office, with no slash at the end.
    ServerPath device(QStringLiteral("office"), QString(), QString());
    device.cid = QStringLiteral("M-1");
    device.type = QStringLiteral("LAPTOP");
    device.display_name = QStringLiteral("Ann & Bob");
    std::unique_ptr<Mftp::CreateDeviceTask> task(Mftp::CreateDevice(device, service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    QCOMPARE(task->device().name, QStringLiteral("office"));
    QCOMPARE(task->device().type, QStringLiteral("LAPTOP"));
    const emu::Request sent = service.emu.requests().last();
    QCOMPARE(sent.target, QByteArray("/mfs/tester/office"));
    // The values are encoded one by one before they are joined: the & in "Ann & Bob" becomes %26.
    // Left bare, it would end the field there and begin another.
    QCOMPARE(sent.body, QByteArray("cid=M-1&type=LAPTOP&display_name=Ann%20%26%20Bob"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // The name travels a second time in a header, in Base64, which keeps it within the characters
    // a header may hold.
    QCOMPARE(QByteArray::fromBase64(sent.header("X-Mfs-DeviceName-Base64")), QByteArray("office"));
    QCOMPARE(account().folder("/office")->attributes.value("display_name").toString(),
             QStringLiteral("Ann & Bob"));

    // Unattended set-up leaves the display name and the id empty.
    ServerPath bare(QStringLiteral("other"), QString(), QString());
    bare.type = QStringLiteral("LAPTOP");
    std::unique_ptr<Mftp::CreateDeviceTask> second(Mftp::CreateDevice(bare, service.manager.get()));
    QVERIFY(TaskEmulator::finishes(second.get()));
    // Empty fields are sent with their names and an empty value; they are not left out.
    QCOMPARE(service.emu.requests().last().body, QByteArray("cid=&type=LAPTOP&display_name="));
  }

  void deleteADevice() {
    // The body is not XML, and the task still succeeds: for a device the status alone decides.
    answerOnce("POST", 200, "anything");
    std::unique_ptr<Mftp::DeleteDeviceTask> task(Mftp::DeleteDevice(root(), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    // The root names the mountpoint Docs too, but the target stops at the device, so the whole
    // device is removed.
    QCOMPARE(lastTarget(), QByteArray("/mfs/tester/laptop?rm=true"));
    QCOMPARE(task->toString(), QStringLiteral("Deleting device /tester/laptop"));
  }

  // ---- files and folders

  void deletions_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");  // 0: the service's own answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("file") << false << "a.txt" << 0 << QByteArray() << int(Error::NoError) << "";
    // The aim of a deletion is that the item is gone, so a missing file or folder counts as
    // success.
    QTest::newRow("missing file") << false << "none.txt" << 0 << QByteArray() << int(Error::NoError) << "";
    // A 400 is taken as success when the name has a tab in it. The next row, with the same status
    // and a plain name, shows that the name makes the difference.
    QTest::newRow("file, 400 with a tab")
        << false << "a\tb.txt" << 400 << QByteArray() << int(Error::NoError) << "";
    QTest::newRow("file, 400 plain") << false << "ab.txt" << 400 << QByteArray() << int(Error::MfsError)
                                     << "";
    // A carriage return is a control character as well, but this name does not get the treatment
    // of the tab and the error stays.
    QTest::newRow("file, 400 Icon\\r")
        << false << "Icon\r" << 400 << QByteArray() << int(Error::MfsError) << "";
    // For a file the answer has to carry the deleted mark. The folder rows are more lenient: an
    // empty answer passes, and a folder described without the mark fails.
    QTest::newRow("file, empty answer")
        << false << "a.txt" << 200 << QByteArray() << int(Error::Incomplete) << "File was not deleted";
    QTest::newRow("file, 500") << false << "a.txt" << 500 << QByteArray() << int(Error::MfsError) << "";
    QTest::newRow("folder") << true << "sub" << 0 << QByteArray() << int(Error::NoError) << "";
    QTest::newRow("missing folder") << true << "none" << 0 << QByteArray() << int(Error::NoError) << "";
    QTest::newRow("folder, empty answer")
        << true << "sub" << 200 << QByteArray() << int(Error::NoError) << "";
    QTest::newRow("folder, not deleted") << true << "sub" << 200 << QByteArray("<folder name=\"sub\"/>")
                                         << int(Error::Incomplete) << "Folder was not deleted";
    // A server error says nothing about the folder being gone.
    QTest::newRow("folder, 500") << true << "sub" << 500 << QByteArray() << int(Error::MfsError) << "";
    QTest::newRow("folder, 400 with a tab")
        << true << "s\tb" << 400 << QByteArray() << int(Error::NoError) << "";
  }
  void deletions() {
    QFETCH(bool, folder);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, type);
    QFETCH(QString, message);
    account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    // The rows named none ask for items that are not created here, and the rows with a 400 need no
    // item because the service does not get to answer.
    account().putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha");
    account().makeFolders(QStringLiteral("/laptop/Docs/sub"));
    if (status == 200) answerOnce("POST", 200, body);
    if (status == 400 || status == 500) answerOnce("POST", status);
    const Path path(local + QLatin1Char('/') + name);
    std::unique_ptr<Mftp::NetworkRequest> task;
    if (folder) {
      task.reset(Mftp::DeleteDir(root(), path, service.manager.get()));
    } else {
      task.reset(Mftp::DeleteFile(root(), path, service.manager.get()));
    }
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(int(task->error().type()), type);
    if (!message.isEmpty()) QCOMPARE(task->error().message(), message);
    QCOMPARE(service.emu.requestCount(), 1);
    // Looks into the account just for rows where the service did the work and the item existed.
    // Deleted items stay there with a mark, so the lookup still finds them.
    if (status == 0 && type == Error::NoError && !name.startsWith(QLatin1String("none"))) {
      if (folder) {
        QVERIFY(account().folder("/laptop/Docs/sub")->deleted);
        // The cast relies on the flag that chose the factory above; the two branches have to stay
        // in step.
        QVERIFY(static_cast<Mftp::DeleteDirTask*>(task.get())->folder().deleted);
      } else {
        QVERIFY(account().file("/laptop/Docs/a.txt")->deleted);
        QVERIFY(static_cast<Mftp::DeleteFileTask*>(task.get())->file().deleted);
      }
    }
    if (!folder && name == QLatin1String("none.txt"))
      QVERIFY(static_cast<Mftp::DeleteFileTask*>(task.get())->file().name.isEmpty());
  }

  void itemPaths() {
    account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    Mftp::FileMetaData facts;
    // The local path is the one field the deletion needs from the metadata. None of the files here
    // exist on the service, as the case is about the targets.
    facts.localpath = local + QStringLiteral("/dir/a b.txt");
    std::unique_ptr<Mftp::DeleteFileTask> byFacts(Mftp::DeleteFile(root(), facts, service.manager.get()));
    QVERIFY(TaskEmulator::finishes(byFacts.get()));
    QCOMPARE(lastTarget(), QByteArray("/mfs/tester/laptop/Docs/dir/a%20b.txt?dl=true"));
    // The readable form has the blank unencoded and leaves out the user, which the target does
    // contain.
    QCOMPARE(byFacts->toString(), QStringLiteral("DeleteFile /laptop/Docs/dir/a b.txt"));

    std::unique_ptr<Mftp::DeleteFileTask> byPath(
        Mftp::DeleteFile(root(), Path(local + QStringLiteral("/x.txt")), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(byPath.get()));
    QCOMPARE(lastTarget(), QByteArray("/mfs/tester/laptop/Docs/x.txt?dl=true"));

    // The root's own folder addresses the mountpoint.
    std::unique_ptr<Mftp::CreateFolderTask> top(Mftp::CreateDir(root(), Path(local), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(top.get()));
    // Nothing is left once the local root is taken off, and no slash may be added for it.
    QCOMPARE(lastTarget(), QByteArray("/mfs/tester/laptop/Docs?mkDir=true"));

    // Removal does not read its answer: broken XML with status 200 is a success. It also sends
    // rm=true where the deletions above send dl=true.
    answerOnce("POST", 200, "<not xml");
    std::unique_ptr<Mftp::RemoveFileTask> removed(
        Mftp::RemoveFile(root(), Path(local + QStringLiteral("/x.txt")), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(removed.get()));
    QCOMPARE(removed->error().type(), Error::NoError);
    QCOMPARE(lastTarget(), QByteArray("/mfs/tester/laptop/Docs/x.txt?rm=true"));
  }

  void createFolders() {
    account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    // The parent /new does not exist yet. One request creates both levels, and the folder handed
    // back is the last one.
    std::unique_ptr<Mftp::CreateFolderTask> made(
        Mftp::CreateDir(root(), Path(local + QStringLiteral("/new/deep")), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(made.get()));
    QCOMPARE(made->error().type(), Error::NoError);
    QCOMPARE(made->folder().name, QStringLiteral("deep"));
    QVERIFY(account().folder("/laptop/Docs/new/deep"));

    // Leaves the folder in the account as deleted. Creating it again does not revive it, and the
    // task reports that instead of success.
    account().remove(QStringLiteral("/laptop/Docs/new/deep"));
    // Makes the count below cover the second creation alone.
    service.emu.clearRequests();
    std::unique_ptr<Mftp::CreateFolderTask> again(
        Mftp::CreateDir(root(), Path(local + QStringLiteral("/new/deep")), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(again.get()));
    QCOMPARE(again->error().type(), Error::Incomplete);
    QCOMPARE(again->error().message(), QStringLiteral("Folder is deleted"));
    QCOMPARE(service.emu.requestCount(), 1);
  }

  // ---- moves

  void moves_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("status");  // 0: the service's own answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("file") << false << "/a.txt"
                          << "/sub/b.txt" << 0 << QByteArray() << int(Error::NoError) << "";
    QTest::newRow("folder") << true << "/sub"
                            << "/moved" << 0 << QByteArray() << int(Error::NoError) << "";
    // These characters have a meaning in a query: unencoded, the percent sign would begin an
    // escape and the plus could be read as a blank. The destination has to come out unchanged at
    // the service.
    QTest::newRow("plus and percent") << false << "/a.txt"
                                      << "/100% + more.txt" << 0 << QByteArray() << int(Error::NoError) << "";
    // The task joins the path and the name from the answer and compares the result with the
    // destination, case included: B.txt is not b.txt, and the move fails despite the 200. The
    // mountpoint names above are compared more loosely.
    QTest::newRow("name in another case")
        << false << "/a.txt"
        << "/sub/b.txt" << 200
        << QByteArray("<file name=\"B.txt\"><path>/tester/laptop/Docs/sub</path></file>")
        << int(Error::InvalidState)
        << "The returned file-path /tester/laptop/Docs/sub/B.txt is not the expected path "
           "/tester/laptop/Docs/sub/b.txt";
    // With neither path nor name in the answer, the joined path is just "/", which can't match. An
    // empty answer is therefore no success for a move.
    QTest::newRow("empty answer")
        << true << "/sub"
        << "/moved" << 200 << QByteArray() << int(Error::InvalidState)
        << "The returned folder-path / is not the expected path /tester/laptop/Docs/moved";
    QTest::newRow("target exists") << false << "/a.txt"
                                   << "/c.txt" << 0 << QByteArray() << int(Error::UnkownError)
                                   << "Constraint violation";
    // A missing source is an error here, unlike in the deletions: there is nothing that could have
    // arrived at the destination.
    QTest::newRow("source missing") << false << "/none.txt"
                                    << "/x.txt" << 0 << QByteArray() << int(Error::DoesNotExist) << "";
  }
  void moves() {
    QFETCH(bool, folder);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, type);
    QFETCH(QString, message);
    account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    account().putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha");
    account().putFile(QStringLiteral("/laptop/Docs/c.txt"), "charlie");
    account().makeFolders(QStringLiteral("/laptop/Docs/sub"));
    if (status) answerOnce("POST", status, body);
    std::unique_ptr<Mftp::MoveTask> task(
        Mftp::Move(root(), Path(local + from), Path(local + to), folder, service.manager.get()));
    // Both texts are filled in by one call to arg, so a percent sign in the first is not searched
    // for a place marker when the second goes in.
    QCOMPARE(task->toString(),
             QStringLiteral("Move /tester/laptop/Docs%1 > /tester/laptop/Docs%2").arg(from, to));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(int(task->error().type()), type);
    if (!message.isEmpty()) QCOMPARE(task->error().message(), message);
    QCOMPARE(service.emu.requestCount(), 1);  // never repeated
    const emu::Request sent = service.emu.requests().last();
    // The source is the path of the request and the destination a query item, whose name tells a
    // file from a folder. Sending both items would leave open which is meant, so the other one
    // must be absent.
    const QString item = folder ? QStringLiteral("mvDir") : QStringLiteral("mv");
    QCOMPARE(sent.queryItem(item), QStringLiteral("/tester/laptop/Docs") + to);
    QVERIFY(!sent.query.hasQueryItem(folder ? QStringLiteral("mv") : QStringLiteral("mvDir")));
    // The segments come decoded and without the /mfs prefix, so they compare directly with the
    // plain source path.
    QCOMPARE(emu::FileService::segments(sent).join('/'), QStringLiteral("tester/laptop/Docs") + from);
    if (status == 0 && type == Error::NoError) {
      // The item must be found at its new place in the account, as the kind that was moved.
      QVERIFY(folder ? account().folder("/laptop/Docs" + to) != nullptr
                     : account().file("/laptop/Docs" + to) != nullptr);
    }
  }
};

MOLVO_TEST_MAIN(TestTreeTasks)
#include "tst_treetasks.moc"
