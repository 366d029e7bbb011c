// The full state check's builders called one after another, as the comparison calls them, on
// a real sync folder: what each sequence of differences leaves to run.
#include "checkfixture.h"
#include "common/mlogger.h"
#include "sync/check/mconfirmstateevent.h"
#include "machine.h"

using namespace MSync;

class TestCheckBuilders : public QObject {
  Q_OBJECT
  TaskEmulator service;

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }

  // Each call: "LMOVE from to [dir]", "LADD p", "LDEL p [dir]", "RDEL p [dir]", "RADD p",
  // "RMOVE from to", "UP p" (a new local file), "DL p" (a new remote file), "CANCELDL p" (a
  // rename takes the download back); local paths are relative to the sync folder, remote ones
  // to the remote sync folder. "mkdir p" and "file p" make the local item first.
  void sequences_data() {
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("plan");
    QTest::newRow("move onto itself") << QStringList{"LMOVE a a"} << QStringList{};
    QTest::newRow("case-only move") << QStringList{"LMOVE a A"} << QStringList{"LMOVE L/a >> L/A"};
    QTest::newRow("move below a move is covered")
        << QStringList{"LMOVE a b dir", "LMOVE a/x b/x"} << QStringList{"LMOVE L/a >> L/b dir"};
    QTest::newRow("a move replaces the moves below it")
        << QStringList{"LMOVE a/x b/x", "LMOVE a b dir"} << QStringList{"LMOVE L/a >> L/b dir"};
    QTest::newRow("a move covers folder adds at and below its target")
        << QStringList{"mkdir b/c", "LADD b/c", "LMOVE a b dir", "LADD b", "LADD b/d"} << QStringList{"LMOVE L/a >> L/b dir"};
    QTest::newRow("a move covers the upload below its target, not of the target")
        << QStringList{"file b/f", "file b2", "LMOVE a b dir", "UP b/f", "UP b2"} << QStringList{"LMOVE L/a >> L/b dir", "UP L/b2"};
    QTest::newRow("delete rises to the topmost vanished folder")
        << QStringList{"LDEL a/b/c", "LDEL a/x", "LDEL A/b"} << QStringList{"LDEL L/a"};
    QTest::newRow("a higher delete supersedes a lower one")
        << QStringList{"mkdir a", "LDEL a/b/c", "rm a", "LDEL a/x"} << QStringList{"LDEL L/a"};
    QTest::newRow("the remote root is never deleted") << QStringList{"RDEL  dir"} << QStringList{};
    QTest::newRow("a delete of what is about to be uploaded")
        << QStringList{"file u/f", "UP u/f", "RDEL u dir", "RDEL u/f"} << QStringList{"UP L/u/f"};
    QTest::newRow("a file delete where a folder is added remotely")
        << QStringList{"RADD n", "RDEL n"} << QStringList{"RADD R/n"};
    QTest::newRow("an upload removes the folder delete above it and its own")
        << QStringList{"RDEL a dir", "RDEL b", "file a/f", "file b", "UP a/f", "UP b"} << QStringList{"UP L/a/f", "UP L/b"};
    QTest::newRow("remote deletes below a remote delete are covered")
        << QStringList{"RDEL a dir", "RDEL a/b"} << QStringList{"RDEL R/a"};
    QTest::newRow("remote move below a remote move is covered")
        << QStringList{"RMOVE a b", "RMOVE a/x b/x"} << QStringList{"RMOVE R/a >> R/b"};
    QTest::newRow("a new local folder where a remote file comes down")
        << QStringList{"mkdir n", "LADD n", "DL n"} << QStringList{"DL R/n", "LADD L/n(Conflicted)"};
    QTest::newRow("a folder add where the download writes") << QStringList{"DL n", "LADD n"} << QStringList{"DL R/n"};
    QTest::newRow("a download drops the local delete of its file")
        << QStringList{"LDEL f", "DL f"} << QStringList{"DL R/f"};
    QTest::newRow("folder adds are kept apart by case when both exist")
        << QStringList{"mkdir e", "mkdir E", "LADD e", "LADD E"} << QStringList{"LADD L/E", "LADD L/e"};
    QTest::newRow("a folder add differing only in case from one on disk is the same folder")
        << QStringList{"mkdir e", "LADD e", "LADD E"} << QStringList{"LADD L/e"};
    QTest::newRow("remote folder adds match ignoring case, by simple folding only")
        << QStringList{"RADD Än", "RADD äN", "RADD straße", "RADD STRASSE"}
        << QStringList{"RADD R/STRASSE", "RADD R/straße", "RADD R/Än"};
    // Paths are compared by "/" boundary: a/b holds a/b/c, never a/bc.
    QTest::newRow("a/b never covers a/bc: moves")
        << QStringList{"LMOVE a/b c/b dir", "LMOVE a/bc/f c/bc/f", "LMOVE a/b/f c/bf/f", "LMOVE a/bc x/bc dir"}
        << QStringList{"LMOVE L/a/b >> L/c/b dir", "LMOVE L/a/bc/f >> L/c/bc/f", "LMOVE L/a/b/f >> L/c/bf/f",
                       "LMOVE L/a/bc >> L/x/bc dir"};
    QTest::newRow("a/b never covers a/bc: adds, deletes and uploads")
        << QStringList{"mkdir a/bc", "mkdir m", "LADD a/bc", "LMOVE x a/b dir", "LADD a/bcd", "LDEL m/b dir",
                       "LDEL m/bc", "RDEL r/b dir", "RDEL r/bc", "RDEL u/b dir", "file u/bc", "UP u/bc"}
        << QStringList{"LMOVE L/x >> L/a/b dir", "RDEL R/r/b", "RDEL R/r/bc", "RDEL R/u/b", "LDEL L/m/b",
                       "LDEL L/m/bc", "UP L/u/bc", "LADD L/a/bc", "LADD L/a/bcd"};
    QTest::newRow("a move replaces those it covers and keeps the order of the rest")
        << QStringList{"LMOVE a/x b/x", "LMOVE c d", "LMOVE a/y b/y", "LMOVE e f", "LMOVE a b dir", "LMOVE g h"}
        << QStringList{"LMOVE L/c >> L/d", "LMOVE L/e >> L/f", "LMOVE L/a >> L/b dir", "LMOVE L/g >> L/h"};
    QTest::newRow("a move is covered by any earlier one from the same source")
        << QStringList{"LMOVE a b dir", "LMOVE a c dir", "LMOVE a/x c/x", "LMOVE a/y d/y"}
        << QStringList{"LMOVE L/a >> L/b dir", "LMOVE L/a >> L/c dir", "LMOVE L/a/y >> L/d/y"};
    QTest::newRow("remote moves replace and are covered alike")
        << QStringList{"RMOVE a/x b/x", "RMOVE c d", "RMOVE a b", "RMOVE a/y b/y", "RMOVE ab bb"}
        << QStringList{"RMOVE R/c >> R/d", "RMOVE R/a >> R/b", "RMOVE R/ab >> R/bb"};
    QTest::newRow("a delete below a move's source and an add below its target are the move's")
        << QStringList{"LMOVE a b dir", "LDEL a/f", "LDEL a", "mkdir b/n", "LADD b/n", "LADD b"}
        << QStringList{"LMOVE L/a >> L/b dir"};
    // A file moved here into a new folder (which the move made in the account, not in the
    // database), and the folder deleted a moment later: the delete covers the folder's add, in
    // either order, and a folder beside it is still made.
    QTest::newRow("a local delete covers the folder adds at and below it")
        << QStringList{"RADD c", "RADD c/d", "RADD cd", "LDEL c/x.txt"} << QStringList{"RADD R/cd", "LDEL L/c"};
    QTest::newRow("a folder add at or below a local delete is the delete's")
        << QStringList{"LDEL c/x.txt", "RADD c", "RADD c/d", "RADD cd"} << QStringList{"RADD R/cd", "LDEL L/c"};
    QTest::newRow("a rename takes back the download of exactly its name where both names come down")
        << QStringList{"DL a", "DL A", "CANCELDL A"} << QStringList{"DL R/a"};
    QTest::newRow("a rename takes back a download whose name differs only in case")
        << QStringList{"DL b", "DL a", "CANCELDL A"} << QStringList{"DL R/b"};
  }
  void sequences() {
    QFETCH(QStringList, calls);
    QFETCH(QStringList, plan);
    SyncTest::CheckScene s(service);
    QVERIFY(s.start());
    MConfirmStateEvent check(SyncTest::kUuid1);
    QSet<QString> none;
    for (const QString& call : calls) {
      const QStringList w = call.split(' ');
      const QString op = w.value(0);
      const QString a = w.value(1);
      const QString b = w.value(2);
      const bool dir = w.contains("dir");
      if (op == "mkdir") QVERIFY(QDir().mkpath(s.local(a)));
      if (op == "rm") QVERIFY(QDir(s.local(a)).removeRecursively());
      if (op == "file") QVERIFY(s.writeLocal(a, "x"));
      if (op == "LMOVE") check.addLocalPathMoved(s.local(a), s.local(b), dir);
      if (op == "LADD") check.addLocalPathAdded(s.local(a));
      if (op == "LDEL") check.addLocalPathDelete(s.local(a), dir);
      if (op == "RDEL") check.addRemotePathDelete(a.isEmpty() ? s.remote() : s.remote(a), dir);
      if (op == "RADD") check.addRemotePathAdded(s.remote(a));
      if (op == "RMOVE") check.addRemotePathMoved(s.remote(a), s.remote(b));
      if (op == "UP") check.addUploadPathEventFilter(none, s.local(a));
      if (op == "CANCELDL") QVERIFY(check.cancelDownload(s.local(a)));
      if (op == "DL") {
        SyncManagerMessage::SyncFile f;
        f.remotepath = s.remote(a);
        f.localpath = s.local(a);
        f.size = 1;
        f.checksum = "c";
        check.addDownloadPathEvent(MConfirmFileNoModified(f));
      }
    }
    QStringList got;
    for (QString line : check.plan()) got << line.replace(s.local(), "L").replace(s.remote(), "R");
    QCOMPARE(got, plan);
    if (QTest::currentDataTag() == QString("a new local folder where a remote file comes down"))
      QVERIFY(QFileInfo(s.local("n(Conflicted)")).isDir() && !QFileInfo::exists(s.local("n")));
  }

  // With traces on, a move that two earlier moves cover is said to be covered by the first of
  // them, and a delete names each move it passed before the one that covers it, none after.
  void tracesNameTheFirstCoveringMove() {
    const QString logFile = MolvoTest::makeTempFolder(QStringLiteral("log")) + QStringLiteral("/check.log");
    QVERIFY(MLogger::InitLogging(0, 10485760, logFile, MLogger::TRACE_INT, MLogger::RollingFile));
    SyncTest::CheckScene s(service);
    QVERIFY(s.start());
    MConfirmStateEvent check(SyncTest::kUuid1);
    check.addLocalPathMoved(s.local("a"), s.local("b"), true);
    check.addLocalPathMoved(s.local("c"), s.local("d"), true);
    check.addLocalPathMoved(s.local("a"), s.local("b/c"), true);
    check.addLocalPathMoved(s.local("a/x"), s.local("b/c/x"), false);
    check.addLocalPathDelete(s.local("c/f"), false);
    MLogger::ResetLogging();
    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll()).replace(s.local(), "L");
    QVERIFY2(text.contains("Ignoring L/a/x >> L/b/c/x. Covered by Local Move L/a >> L/b"), qPrintable(text));
    QVERIFY(!text.contains("Covered by Local Move L/a >> L/b/c"));
    QCOMPARE(text.count("Move DID NOT cover delete"), 1);
    QVERIFY(text.contains("Move DID NOT cover delete L/a => L/b :: L/c/f"));
    QVERIFY(text.contains("Move covers delete L/c => L/d :: L/c/f"));
    QCOMPARE(check.plan().size(), 3);
  }

  // A file's delete where a folder now stands. Met on the account, the file's row goes and
  // nothing is planned. Met here it is the user's type change: the file still goes from the
  // account (its row goes once it has), before the folder is sent. The folder and what is in
  // it stay either way.
  void aFileDeleteWhereAFolderNowStands_data() {
    QTest::addColumn<bool>("remoteDelete");
    QTest::addColumn<QStringList>("plan");
    QTest::newRow("deleted here") << false << QStringList{"LDEL L/f"};
    QTest::newRow("deleted there") << true << QStringList();
  }
  void aFileDeleteWhereAFolderNowStands() {
    QFETCH(bool, remoteDelete);
    QFETCH(QStringList, plan);
    SyncTest::CheckScene s(service);
    QVERIFY(s.start());
    QVERIFY(s.writeLocal("f", "x"));
    QVERIFY(s.addRow("f", "x"));
    QVERIFY(QFile::remove(s.local("f")));
    QVERIFY(s.writeLocal("f/inner.txt", "inner"));
    MConfirmStateEvent check(SyncTest::kUuid1);
    if (remoteDelete)
      check.addRemotePathDelete(s.remote("f"), false);
    else
      check.addLocalPathDelete(s.local("f"), false);
    QStringList planned;
    for (QString line : check.plan()) planned << line.replace(s.local(), "L");
    QCOMPARE(planned, plan);
    QCOMPARE(s.ctx()->mDatabase->getFileByLocalPath(s.local("f")).isValid(), !remoteDelete);
    QCOMPARE(MolvoTest::readFile(s.local("f/inner.txt")), QByteArray("inner"));
  }
};

MOLVO_TEST_MAIN(TestCheckBuilders)
#include "tst_checkbuilders.moc"
