/*
 * Runs the listing tasks against an emulated file service and checks what they parse, what they
 * report and how they stop. The slot init() builds a small tree before a test, and a factory call
 * then creates a task that TaskEmulator::finishes() runs to its end; only after that are error()
 * and result() read. Tests that need a particular answer put a fault in front of the tree, so the
 * task sees the given body instead of a real listing. The later tests also lower process-wide
 * parser limits and measure memory, which is why those limits have to be put back whatever the
 * outcome.
 */
#include <QScopeGuard>

#include "common/mnetworkreply.h"
#include "emulator/fileservice.h"
#include "emulator/listingfaults.h"
#include "memorygrowth.h"
#include "protocol/core/factories.h"
#include "protocol/tasks/listingtasks.h"
#include "taskemulator.h"
#include "testenv.h"

using emu::Role;
using Mftp::Path;
using Mftp::ServerPath;

// Listings of the remote tree: whole, streamed and incomplete files.
class TestListingTasks : public QObject {
  Q_OBJECT

  TaskEmulator service;
  const QString local = QStringLiteral("/home/tester/Docs");

  // Device and mountpoint must match what init() adds to the account, since they become the
  // request path: laptop and Docs give /mfs/tester/laptop/Docs.
  ServerPath root() { return ServerPath(QStringLiteral("laptop"), QStringLiteral("Docs"), local); }
  emu::Account& account() { return service.emu.account(); }

  // The answer has status 200, so the outcome depends on the body and on the totals in the
  // headers. The pattern covers whatever lies below /mfs/, hence the tree from init() plays no
  // part in tests that call this.
  void answerListing(const QByteArray& body, const emu::Headers& headers) {
    emu::Fault f = emu::Fault::withStatus(200, body, "text/xml");
    // Appended rather than assigned, so headers the fault already carries are kept.
    f.headers += headers;
    service.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"), f);
  }

 private slots:
  // Qt Test skips the test functions when this slot fails, so a service that cannot start gives
  // one failure instead of many.
  void initTestCase() { QVERIFY(service.start()); }
  // Qt Test calls this before each test function and again before each data row, so a row never
  // sees faults or requests left by the row before it.
  void init() {
    service.reset();
    // Folders the fresh account may bring along are dropped, because the tests compare exact
    // counts of the tree built below.
    account().root().folders.clear();
    account().addDevice(QStringLiteral("laptop"));
    account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    account().putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha");
    account().putFile(QStringLiteral("/laptop/Docs/sub/b.txt"), "bravo");
    account().putFile(QStringLiteral("/laptop/Docs/sub/deeper/c.txt"), "charlie");
    // A folder without files must be listed as well; it is the fourth folder in the counts.
    account().makeFolders(QStringLiteral("/laptop/Docs/empty"));
  }

  void listTheTree() {
    // The factory returns a raw pointer which the caller owns, hence the unique_ptr around it here
    // and in the other tests.
    std::unique_ptr<Mftp::ModeListTask> task(Mftp::ModeList(Path(local), root(), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QVERIFY2(task->error().type() == Error::NoError, qPrintable(task->error().errorString()));
    // Held in a handle of its own, because the task is destroyed further down while the files are
    // still read through it.
    const auto result = task->result();
    QCOMPARE(result->files.size(), 3);
    QCOMPARE(result->folders.size(), 4);  // Docs, sub, deeper, empty
    // This is the total announced by the server, kept apart from the number of files actually
    // parsed. The two are compared by the task itself, see listCountChecks(). The byte total stays
    // 0 in this mode.
    QCOMPARE(result->expectedFileCount.files, 3);
    QCOMPARE(result->expectedFileCount.bytes, qint64(0));
    QCOMPARE(service.emu.requests().last().target, QByteArray("/mfs/tester/laptop/Docs?mode=list"));
    QCOMPARE(task->timeout(), 330);

    // The result outlives the task.
    task.reset();
    QCOMPARE(result->files.size(), 3);
  }

  // The rows mostly share one body, with one folder and one file, and vary the announced totals. A
  // listing is accepted only when the announced and the parsed counts agree.
  void listCountChecks_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<emu::Headers>("headers");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    const QByteArray one =
        "<folder name=\"Docs\"><path>/tester/laptop</path>"
        "<file "
        "name=\"a.txt\"><currentRevision><state>COMPLETED</state><size>5</size></currentRevision></file>"
        "</folder>";
    QTest::newRow("totals agree") << one
                                  << emu::Headers{{"path_list_total_files", "1"},
                                                  {"path_list_total_folders", "1"}}
                                  << int(Error::NoError) << "";
    // HTTP header names do not depend on case, so differently spelled totals must still be found.
    QTest::newRow("headers in another case")
        << one << emu::Headers{{"Path_List_Total_Files", "1"}, {"PATH_LIST_TOTAL_FOLDERS", "1"}}
        << int(Error::NoError) << "";
    // Without the headers the expected counts stay at -1, which no real count can equal, so a
    // well-formed listing without totals is still an error.
    QTest::newRow("no totals") << one << emu::Headers{} << int(Error::UnkownError)
                               << "Invalid data: expected: -1 files, -1 folders. got: 1 files, 1 folders";
    // A header that is present but not numeric reads as 0, not as -1: "many" gives 0 expected
    // files against 1 parsed.
    QTest::newRow("not a number") << one
                                  << emu::Headers{{"path_list_total_files", "many"},
                                                  {"path_list_total_folders", "1"}}
                                  << int(Error::UnkownError)
                                  << "Invalid data: expected: 0 files, 1 folders. got: 1 files, 1 folders";
    // A bare root element agrees with totals of 0 and 0, while the same folder with a path and a
    // file counts as 1 in the rows above.
    QTest::newRow("empty folder") << QByteArray("<folder name=\"Docs\"/>")
                                  << emu::Headers{{"path_list_total_files", "0"},
                                                  {"path_list_total_folders", "0"}}
                                  << int(Error::NoError) << "";
    // The copy is needed because replace() edits in place and the shared body is const. Totals
    // still match what comes before the cut, so the error must come from the parser and not from
    // the count check.
    QTest::newRow("broken xml") << QByteArray(one).replace("</folder>", "</fold")
                                << emu::Headers{{"path_list_total_files", "1"},
                                                {"path_list_total_folders", "1"}}
                                << int(Error::XmlError) << "";
  }
  void listCountChecks() {
    QFETCH(QByteArray, body);
    QFETCH(emu::Headers, headers);
    QFETCH(int, type);
    QFETCH(QString, message);
    answerListing(body, headers);
    std::unique_ptr<Mftp::ModeListTask> task(Mftp::ModeList(Path(local), root(), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(int(task->error().type()), type);
    // An empty message in a row means that only the error type is fixed, not its text.
    if (!message.isEmpty()) QCOMPARE(task->error().message(), message);
  }

  void listFailureKeepsTheStatusError() {
    // With the folders gone the requested path does not exist on the server, so the request itself
    // fails.
    account().root().folders.clear();
    std::unique_ptr<Mftp::ModeListTask> task(Mftp::ModeList(Path(local), root(), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::DoesNotExist);
    // Still -1, so no totals were taken from the failed answer. The count check must not replace
    // the status error with its own.
    QCOMPARE(task->result()->expectedFolderCount, -1);
  }

  // The signed-in user is "alice" while the server writes "Alice". Below Sync the path takes the
  // user's spelling, so /Alice/Molvo/Sync/a.txt becomes /alice/Molvo/Sync/a.txt; the file below
  // Backup keeps the server's spelling.
  void listFixesTheUserNameOfSyncPaths() {
    service.reset(QStringLiteral("alice"));
    // The totals cover Molvo, Sync and Backup with one file in each of the last two, so the count
    // check passes and the paths decide the test.
    answerListing(
        "<folder name=\"Molvo\"><path>/Alice</path>"
        "<folder name=\"Sync\"><path>/Alice/Molvo</path>"
        "<file name=\"a.txt\"><currentRevision><state>COMPLETED</state></currentRevision></file></folder>"
        "<folder name=\"Backup\"><path>/Alice/Molvo</path>"
        "<file name=\"a.txt\"><currentRevision><state>COMPLETED</state></currentRevision></file></folder>"
        "</folder>",
        {{"path_list_total_files", "2"}, {"path_list_total_folders", "3"}});
    std::unique_ptr<Mftp::ModeListTask> task(Mftp::ModeList(Path(local), root(), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(task->error().type(), Error::NoError);
    QStringList files;
    for (const auto& f : task->result()->files) files << f.abspath;
    QCOMPARE(files, (QStringList{"/alice/Molvo/Sync/a.txt", "/Alice/Molvo/Backup/a.txt"}));
  }

  void streamTheTree() {
    std::unique_ptr<Mftp::ModeListStreamTask> task(
        Mftp::ModeListStream(Path(local), root(), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QVERIFY2(task->error().type() == Error::NoError, qPrintable(task->error().errorString()));
    QCOMPARE(task->result()->files.size(), 3);
    QCOMPARE(int(task->result()->folders.size()), 4);
    QCOMPARE(service.emu.requests().last().target, QByteArray("/mfs/tester/laptop/Docs?mode=liststream"));
  }

  // Streamed listings carry their totals in a closing stats element instead of in headers. If it
  // is absent the expected counts are 0, not -1 as in the other mode.
  void streamCountChecks_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    const QByteArray file = "<file><path>/Sync</path><filename>a</filename><size>1</size></file>";
    // /Sync occurs three times, twice on its own and once inside the file, yet makes one folder,
    // as the stats say.
    QTest::newRow("a folder named twice counts once")
        << "<listing><path>/Sync</path><path>/Sync</path>" + file +
               "<stats><files>1</files><folders>1</folders></stats></listing>"
        << int(Error::NoError) << "";
    // The folder count of 1 comes from the path inside the file element alone.
    QTest::newRow("no totals") << "<listing>" + file + "</listing>" << int(Error::UnkownError)
                               << "Invalid data: expected: 0 files, 0 folders. got: 1 files, 1 folders";
    // The totals are incomplete too, but the parse error has to win over the count mismatch.
    QTest::newRow("cut short") << "<listing>" + file + "<stats><files>1</files><fold" << int(Error::XmlError)
                               << "";
  }
  void streamCountChecks() {
    QFETCH(QByteArray, body);
    QFETCH(int, type);
    QFETCH(QString, message);
    answerListing(body, {});
    std::unique_ptr<Mftp::ModeListStreamTask> task(
        Mftp::ModeListStream(Path(local), root(), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get()));
    QCOMPARE(int(task->error().type()), type);
    if (!message.isEmpty()) QCOMPARE(task->error().message(), message);
  }

  void incompleteFilesOfTheRoot() {
    account()
        .file(QStringLiteral("/laptop/Docs/sub/b.txt"))
        ->attributes.insert(QStringLiteral("incomplete"), true);
    // The second path does not contain b.txt. A request built from the path instead of the root
    // would therefore have another target and could not find the file.
    for (const QString& below : {local, local + QStringLiteral("/sub/deeper")}) {
      // Cleared in each round, so that last() below cannot be the request of the round before.
      service.emu.clearRequests();
      std::unique_ptr<Mftp::IncompleteFilesTask> task(
          Mftp::IncompleteCheck(root(), Path(below), service.manager.get()));
      QVERIFY(TaskEmulator::finishes(task.get()));
      QCOMPARE(task->error().type(), Error::NoError);
      QCOMPARE(task->result()->size(), 1);
      QCOMPARE(task->result()->first().name, QStringLiteral("b.txt"));
      QCOMPARE(task->timeout(), 60);
      // Built from the root alone, whatever path was given.
      QCOMPARE(service.emu.requests().last().target, QByteArray("/mfs/tester/laptop/Docs?mode=ic"));
    }
  }
  // A listing that never ends is read in pieces, so its length as such is no limit; what ends it
  // is a name, a text or a record that grows past the bound of one element, or an error page
  // past the bound of an answer. The task ends with the reason, and nothing is held whole.
  void endlessListingsEndWithTheirError_data() {
    // Rows with an empty filler leave a name or text open after the prefix, so one single piece
    // keeps growing. Rows with a filler send complete small elements inside an open file, so no
    // piece is long but the record is.
    QTest::addColumn<QString>("mode");  // list, liststream, ic
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<QString>("message");
    const QByteArray xml = "<?xml version=\"1.0\"?>";
    // Each element is 8 bytes, so one filler is 16384 bytes and 64 of them reach the bound of
    // 1048576.
    const QByteArray parts = QByteArray("<x>1</x>").repeated(2048);
    const QString piece =
        QStringLiteral("Unreadable listing: A piece of the document is longer than 1048576 bytes");
    const QString record =
        QStringLiteral("Unreadable listing: A record of the document is longer than 1048576 bytes");
    QTest::newRow("listing: a name that never ends")
        << "list" << 200 << xml + "<folder name=\"Docs\"><file name=\"" << QByteArray() << piece;
    QTest::newRow("listing: a file of endless parts")
        << "list" << 200 << xml + "<folder name=\"Docs\"><path>/tester/laptop</path><file name=\"f\">"
        << parts << record;
    QTest::newRow("streamed listing: a path that never ends")
        << "liststream" << 200 << xml + "<listing><file><path>" << QByteArray() << piece;
    QTest::newRow("incomplete files: a file of endless parts")
        << "ic" << 200 << xml + "<files><file name=\"f\">" << parts << record;
    // An error status takes another way: the page is no listing, so the limit on the whole answer
    // applies and the message lacks the "Unreadable listing" prefix.
    QTest::newRow("listing: an error page that never ends")
        << "list" << 503 << xml + "<error><message>" << QByteArray()
        << QStringLiteral("The answer from 127.0.0.1 passed its limit of %1 bytes").arg(ReplyLimit::TaskList);
  }
  void endlessListingsEndWithTheirError() {
    QFETCH(QString, mode);
    QFETCH(int, status);
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, filler);
    QFETCH(QString, message);
    service.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"),
                       emu::Fault::endless(status, "text/xml", prefix, filler));
    // Created before the task, so that what the task takes counts as growth.
    const MemoryGrowth growth;
    std::unique_ptr<Mftp::NetworkRequest> task;
    if (mode == QLatin1String("list")) task.reset(Mftp::ModeList(Path(local), root(), service.manager.get()));
    if (mode == QLatin1String("liststream"))
      task.reset(Mftp::ModeListStream(Path(local), root(), service.manager.get()));
    if (mode == QLatin1String("ic"))
      task.reset(Mftp::IncompleteCheck(root(), Path(local), service.manager.get()));
    QVERIFY(TaskEmulator::finishes(task.get(), 60000));
    QCOMPARE(task->error().message(), message);
    // The failed listing must not be asked for again, as a retry would only run into the same
    // bound.
    QCOMPARE(service.emu.requests().size(), 1);
    QVERIFY2(growth.below(256 * 1024 * 1024), qPrintable(QString::number(growth.bytes())));
  }

  // A listing that never ends while every record of it is well formed stops at the bound of a
  // whole listing (entries, bytes, or the memory its records take), with that reason, and hands
  // on none of it; the next listing is read as usual. The bounds are lowered here: by default
  // they lie far above any real folder tree, the memory at what the machine can spare.
  void endlessWellFormedListingsStopAtTheirBound_data() {
    // Each row sets one bound and passes 0 for the other two, so the message shows which bound
    // stopped the listing. The numbers in the messages must follow those in the rows: 4 << 20 is
    // 4194304 bytes, and 8 << 20 bytes is reported as 8 MB.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("records");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<QString>("message");
    const QString entries = QStringLiteral("Unreadable listing: The listing holds more than 20000 entries; none of it is used");
    const QString length = QStringLiteral("Unreadable listing: The listing is longer than 4194304 bytes; none of it is used");
    const QString memory = QStringLiteral("Unreadable listing: The listing takes more than 8 MB of memory; none of it is used");
    QTest::newRow("listing, entries") << "list" << qint64(20000) << qint64(0) << qint64(0) << entries;
    QTest::newRow("streamed listing, entries") << "liststream" << qint64(20000) << qint64(0) << qint64(0) << entries;
    QTest::newRow("incomplete files, entries") << "ic" << qint64(20000) << qint64(0) << qint64(0) << entries;
    QTest::newRow("streamed listing, bytes") << "liststream" << qint64(0) << qint64(4 << 20) << qint64(0) << length;
    QTest::newRow("streamed listing, memory") << "liststream" << qint64(0) << qint64(0) << qint64(8 << 20) << memory;
  }
  void endlessWellFormedListingsStopAtTheirBound() {
    QFETCH(QString, mode);
    QFETCH(qint64, records);
    QFETCH(qint64, bytes);
    QFETCH(qint64, memory);
    QFETCH(QString, message);
    Mftp::IncrementalXml::setLimits({records, bytes, memory});
    // QCOMPARE and QVERIFY return from the function when they fail. The guard restores the
    // defaults on those paths too; otherwise later tests would run with the lowered, process-wide
    // bounds.
    const auto restoreLimits = qScopeGuard([] { Mftp::IncrementalXml::setLimits({}); });
    // The second listing below expects a normal answer although the fault is never cleared, so
    // this fault may serve one request only.
    service.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"), emu::listing::endless(mode));
    // Makes a new task on each call, owned by the caller. The return type is spelled out because
    // the factories return different task types, which a lambda cannot deduce to one. Any mode
    // other than the two named falls through to the incomplete files.
    auto start = [&]() -> Mftp::NetworkRequest* {
      if (mode == QLatin1String("list")) return Mftp::ModeList(Path(local), root(), service.manager.get());
      if (mode == QLatin1String("liststream")) return Mftp::ModeListStream(Path(local), root(), service.manager.get());
      return Mftp::IncompleteCheck(root(), Path(local), service.manager.get());
    };
    const MemoryGrowth growth;
    std::unique_ptr<Mftp::NetworkRequest> task(start());
    QVERIFY(TaskEmulator::finishes(task.get(), 60000));
    QCOMPARE(task->error().message(), message);
    task.reset();
    qInfo("%s: resident memory grew by %lld bytes (-1: not known here)", qPrintable(mode), growth.bytes());
    QVERIFY2(growth.below(64 * 1024 * 1024), qPrintable(QString::number(growth.bytes())));
    // The bounds go back before the second listing, which shows that a stopped listing leaves
    // nothing behind that spoils the next one.
    Mftp::IncrementalXml::setLimits({});
    task.reset(start());
    QVERIFY(TaskEmulator::finishes(task.get(), 60000));
    QVERIFY2(task->error().type() == Error::NoError, qPrintable(task->error().errorString()));
  }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the moc output has to
// be included after it.
MOLVO_TEST_MAIN(TestListingTasks)
#include "tst_listingtasks.moc"
