// A writer killed at random moments must leave a file that opens, passes SQLite's integrity
// check, holds every transaction it reported as committed and no half-applied multi-row change.
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <cstdio>
#include <cstring>

#include "dbfixture.h"
#include "testenv.h"

using namespace SyncDbTest;

namespace {

// Starts its own program again as a writer, kills it at a random moment and checks the database it
// leaves behind. The writer prints a line after each finished step, so each printed line is a
// promise that the data is on disk. The test collects those lines over eight rounds on the same
// file and compares them with what a raw connection finds. Steps that finished without being
// reported are allowed; half-finished ones are not.
const QString kRootA = QStringLiteral("/ka/Sync");
const QString kRootB = QStringLiteral("/kb/SyncTwo");
const QString kRemote = QStringLiteral("/u/Molvo/Sync");

void report(const QString& line) {
  std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
  // Output to a pipe is buffered, so without the flush a kill would swallow reports of steps
  // already committed and the test would check less.
  std::fflush(stdout);
}

// The writer: builds trees of two folders and three files, updates and renames them, and now
// and then reopens the file under the other root so that the path repair runs.
int runChild(const QString& path, QString root, int first) {
  // Opening with settings for a root other than the stored one is what sets off the path repair.
  auto open = [&](const QString& r) {
    auto db = std::make_unique<MDao::MSyncDatabase>(path, settingsFor(r, path));
    if (!db->isValid()) {
      std::fprintf(stderr, "child: cannot open\n");
      std::exit(3);
    }
    return db;
  };
  std::unique_ptr<MDao::MSyncDatabase> db = open(root);
  // Printed after the open has succeeded, so that the next round's writer can start under the same
  // root.
  report(QStringLiteral("root ") + root);
  for (int k = first;; ++k) {
    // Just the first writer on a new file has to add the root; later ones find it, moved along by
    // the repair if need be.
    if (!db->getFolderByLocalPath(root).isValid()) {
      auto r = folderRow(root, kRemote, -1, root);
      db->insertFolder(&r);
    }
    const qint64 rootId = db->getFolderByLocalPath(root).databaseID();
    const QString d = QStringLiteral("/d%1").arg(k);
    if (!db->startTransaction()) return 4;
    auto top = folderRow(root + d, kRemote + d, rootId, root);
    bool ok = db->insertFolder(&top);
    // The id of the upper folder exists once its insert has run, so the order of the two inserts
    // matters.
    auto sub = folderRow(root + d + "/s", kRemote + d + "/s", top.databaseID(), root);
    ok = ok && db->insertFolder(&sub);
    QList<MSync::MSyncFile> files;
    for (const QString& name : {d + "/f1", d + "/f2", d + "/s/f3"}) {
      auto f = fileRow(root + name, kRemote + name, name.contains("/s/") ? sub.databaseID() : top.databaseID());
      ok = ok && db->insertFile(f);
      // Copied after the insert, because the update below finds its row by id.
      files << f;
    }
    // The flag decides between commit and rollback. Each failing step returns its own number,
    // which the test prints, so the number tells where the writer stopped.
    if (!db->endTransaction(ok) || !ok) return 5;
    report(QStringLiteral("ins %1").arg(k));

    if (!db->startTransaction()) return 4;
    for (auto& f : files) {
      f.setChecksum(QStringLiteral("updated"));
      ok = ok && db->updateFileById(f);
    }
    if (!db->endTransaction(ok) || !ok) return 6;
    report(QStringLiteral("upd %1").arg(k));

    const QString e = QStringLiteral("/e%1").arg(k);
    // No transaction is opened here: startRename() has to change all five rows as one step by
    // itself.
    if (!db->startRename(root + d, root + e, kRemote + d, kRemote + e)) return 7;
    report(QStringLiteral("ren %1").arg(k));

    // Switches roots after every fourth tree, so a writer starting at 1000 first does it after
    // tree 1003. The old connection is shut down before the file is opened again.
    if (k % 4 == 3) {
      db->shutdown();
      root = root == kRootA ? kRootB : kRootA;
      db = open(root);
      report(QStringLiteral("root ") + root);
    }
  }
}

}  // namespace

class TestKillRecovery : public QObject {
  Q_OBJECT

  // The rows of tree k below `root`, counted under its first and its renamed name.
  static QPair<int, int> treeRows(RawDb& raw, const QString& root, int k) {
    // Counts the folder itself, the folders below it and the files below it. A whole tree has two
    // folders and three files, so 5. The slash before the wildcard keeps d1 from counting the rows
    // of d10.
    auto count = [&](const QString& top) {
      return raw.scalar(QStringLiteral("select (select count(*) from mwt_folders where mwc_localpath = '%1' or "
                                       "mwc_localpath like '%1/%') + (select count(*) from mwt_files where "
                                       "mwc_localpath like '%1/%')")
                            .arg(root + top))
          .toInt();
    };
    return qMakePair(count(QStringLiteral("/d%1").arg(k)), count(QStringLiteral("/e%1").arg(k)));
  }

 private slots:
  void killedWriterLeavesCommittedState() {
    const QString path = MolvoTest::makeTempFolder(QStringLiteral("kill")) + QStringLiteral("/dlsq.db");
    const quint32 seed = QRandomGenerator::global()->generate();
    // Logged so that a failing series of delays can be repeated with the same seed.
    qInfo() << "kill schedule seed" << seed;
    QRandomGenerator random(seed);
    QSet<int> inserted, updated, renamed;
    QString root = kRootA;
    for (int round = 0; round < 8; ++round) {
      QProcess child;
      child.setProcessChannelMode(QProcess::SeparateChannels);
      // Each round starts its tree numbers 1000 higher, so a new writer does not reuse the names
      // of earlier rounds.
      child.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--child"), path, root, QString::number(round * 1000)});
      QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
      // The schedule counts from the writer's first report: a loaded machine may take longer
      // than the whole schedule just to start it.
      QByteArray early;
      QElapsedTimer started;
      started.start();
      // Ends at the first full line, when the writer has died, or after 30 seconds. What was read
      // is kept, as it already holds reports.
      while (!early.contains('\n') && child.state() == QProcess::Running && started.elapsed() < 30000) {
        child.waitForReadyRead(50);
        early += child.readAllStandardOutput();
      }
      QElapsedTimer clock;
      clock.start();
      // Gives 20 to 269 milliseconds.
      const int killAfter = 20 + int(random.bounded(250));
      while (clock.elapsed() < killAfter && child.state() == QProcess::Running) child.waitForReadyRead(5);
      child.kill();  // SIGKILL
      QVERIFY(child.waitForFinished(5000));
      // The kill counts as a crash exit. A writer that gave up by itself ends normally with a code
      // from 3 to 7, and that fails the test with its error output.
      QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() == 0,
               qPrintable(QStringLiteral("writer failed with %1: %2").arg(child.exitCode()).arg(QString(child.readAllStandardError()))));
      for (const QByteArray& raw : (early + child.readAllStandardOutput()).split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // For "ins 1003" the part after the space is 1003. For a root line the number is 0 and is
        // not used.
        const int k = line.section(' ', 1).toInt();
        if (line.startsWith("ins ")) inserted << k;
        if (line.startsWith("upd ")) updated << k;
        if (line.startsWith("ren ")) renamed << k;
        // The last such line wins, since one writer may switch roots several times.
        if (line.startsWith("root ")) root = line.section(' ', 1);
      }

      {
        // Opened from the path alone: nothing is repaired, the file is seen as the writer left it.
        OpenDb db(path, nullptr);
        QVERIFY2(db->isValid(), "the file must open after a kill");
      }
      RawDb raw(path);
      QCOMPARE(raw.scalar("pragma integrity_check").toString(), QStringLiteral("ok"));
      // The root is read from the file and not taken from the reports: a kill between a repair and
      // its report leaves the reported one a step behind.
      const QString storedRoot = raw.scalar("select mwc_localpath from mwt_folders where mwc_parent = -1").toString();
      if (storedRoot.isEmpty()) continue;  // killed before the first commit
      QVERIFY(storedRoot == kRootA || storedRoot == kRootB);
      // A repair is all or nothing: every row lies under one root.
      QCOMPARE(raw.scalar(QStringLiteral("select count(*) from mwt_folders where mwc_localpath != '%1' and "
                                         "mwc_localpath not like '%1/%'").arg(storedRoot)).toInt(), 0);
      QCOMPARE(raw.scalar(QStringLiteral("select count(*) from mwt_files where mwc_localpath not like '%1/%'")
                              .arg(storedRoot)).toInt(), 0);
      // The trees' upper folders, found without the reports, so a tree that was committed but not
      // reported is checked too.
      const QStringList tops = raw.column("select mwc_localpath from mwt_folders where mwc_parent != -1 and "
                                          "mwc_localpath not like '%/s'");
      for (const QString& top : tops) {
        // From a path ending in /d1003 this takes the last part and drops its first letter, which
        // leaves 1003.
        const int k = top.section('/', -1).mid(1).toInt();
        const QPair<int, int> rows = treeRows(raw, storedRoot, k);
        // Five rows under exactly one of the two names: never half renamed, never half inserted.
        QVERIFY2((rows.first == 5 && rows.second == 0) || (rows.first == 0 && rows.second == 5),
                 qPrintable(QStringLiteral("tree %1: %2 + %3").arg(k).arg(rows.first).arg(rows.second)));
      }
      // The sets keep growing over the rounds, so trees from earlier rounds must also survive all
      // later kills and repairs.
      for (int k : inserted) {
        const QPair<int, int> rows = treeRows(raw, storedRoot, k);
        QVERIFY2(rows.first + rows.second == 5, qPrintable(QStringLiteral("reported tree %1 missing").arg(k)));
        // This holds in one direction: a tree found under its new name may lack a report if the
        // kill came just after the rename.
        if (renamed.contains(k)) QCOMPARE(rows.second, 5);
      }
      // In a LIKE pattern the underscore stands for any one character, so _1003 finds the tree as
      // d1003 and as e1003. Each tree has three files.
      for (int k : updated)
        QCOMPARE(raw.scalar(QStringLiteral("select count(*) from mwt_files where mwc_checksum = 'updated' and "
                                           "mwc_localpath like '%/%1/%'").arg(QStringLiteral("_%1").arg(k))).toInt(), 3);
    }
    qInfo() << "trees reported inserted" << inserted.size() << "renamed" << renamed.size();
    QVERIFY2(!inserted.isEmpty(), "the writer never got to commit; the kill schedule is too short");
  }
};

// The program plays both parts, hence its own main. The writer is called with the marker, the
// database path, the root and the first tree number, which makes five arguments with the program
// name.
int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
    QCoreApplication app(argc, argv);
    return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::atoi(argv[4]));
  }
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  TestKillRecovery tc;
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_killrecovery.moc"
