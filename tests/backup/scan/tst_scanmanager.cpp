/*
 * Drives a ScanManager and its worker with published messages and direct calls, then checks the
 * messages, uploads and database rows that result. A Listener plays the other managers: it
 * publishes requests, records the scanner's answers, or does both, depending on which way it is
 * subscribed. Where files are scanned, watching is off and a recording uploader leaves uploads
 * open until the test ends them. A step there is therefore a request, a run of the worker, the
 * upload answers, and a second run in which the worker takes them in. Skipping that last run would
 * leave the next check looking at unfinished work.
 */
#include <QtTest>

#include <QSignalSpy>

#include "backup/folders/mountpointmessage.h"
#include "backup/scan/scanmanager.h"
#include "managers/exceptionmanagermessage.h"
#include "recordinguploader.h"
#include "server/tasks/taskmanagermessage.h"
#include "testenv.h"
#include "upload/errors/uploaderrormanagermessage.h"
#include "upload/networkmanagermessage.h"

using A = ScanManagerMessage;

namespace {
// Stands in for the backup-folder manager: publishes to the scanner, records its answers.
class Listener : public PublishSubscribe {
 public:
  // The first three lists grow together, so one index names the same message in each. Clearing
  // only this one, as a later test does, ends that match.
  QList<QPair<int, int>> got;  // (type, mountpoint)
  QList<int> scanTypes;
  QList<int> results;
  // Grows only for messages that carry a path answer, so its indexes do not follow the other
  // lists.
  QList<QPair<QString, int>> answers;  // path query answers

 protected:
  void processMessages() override {
    // Empties the whole queue in one call; messages with content of another type are passed over.
    while (Message* m = sub()->nextMessage()) {
      auto* c = dynamic_cast<A*>(m->content);
      if (!c) continue;
      got.append({c->type, c->mountpointId});
      scanTypes.append(c->scanType);
      results.append(c->result());
      if (c->pathAnswer) answers.append({c->pathAnswer->path, int(c->pathAnswer->state)});
    }
  }
};
}  // namespace

class TestScanManager : public QObject {
  Q_OBJECT
 private slots:
  void answersStartsAndRepublishesResults() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("sm"));
    auto* worker = new ScanManagerWorker(false, dir + "/sm.db");
    ScanManager manager(worker);
    Listener folders;
    // The object given to subscribe() receives what the other publishes, so these two lines
    // connect both directions.
    folders.subscribe(&manager);
    manager.subscribe(&folders);
    Mountpoint mp(QStringLiteral("docs"), dir, Mountpoint::Backup);
    mp.id = 4;
    folders.publish(new Message(Message::MountpointMessage,
                                new MountpointMessage(MountpointMessage::AvailiableMountpoint, mp, false)));
    folders.publish(new Message(Message::MountpointMessage,
                                new MountpointMessage(MountpointMessage::UnavaliableMountpoint, mp, false)));
    // From here the worker's reports are imitated by calling the manager directly; no scan runs in
    // this test.
    manager.scanning(4, Scan::MountpointScan);
    manager.done(4, A::ScanAborted, 7);
    // An empty list of findings is not published: six steps lead to only five messages below.
    manager.found(4, std::make_shared<A::FindingList>());
    manager.requestIgnored(4, 12);
    QCOMPARE(folders.got, (QList<QPair<int, int>>{{A::ScanMountpointAvailable, 4},
                                                   {A::ScanMountpointUnavailable, 4},
                                                   {A::ScanStarted, 4},
                                                   {A::ScanDone, 4},
                                                   {A::ScanRequestIgnored, 4}}));
    // Entries 2 and 3 are ScanStarted and ScanDone. The first names the scan kind, the second
    // carries NoScan.
    QCOMPARE(folders.scanTypes.mid(2, 2), QList<int>({Scan::MountpointScan, Scan::NoScan}));
    QCOMPARE(folders.results.at(3), int(A::ScanAborted));
  }

  // What the other managers tell the scanner: removals answered by the service, files to
  // upload again, folders to rescan after upload errors; the sync folder stays out.
  void handsOtherManagersRequestsToItsWorker() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("sm"));
    const QString root = dir + "/root";
    QVERIFY(MolvoTest::writeFile(root + "/a.txt", "a"));
    QVERIFY(MolvoTest::writeFile(root + "/gone.txt", "g"));
    QVERIFY(MolvoTest::writeFile(root + "/sub/c.txt", "c"));
    QVERIFY(MolvoTest::writeFile(dir + "/outside.txt", "o"));
    // Declared before the manager so that it is destroyed after it.
    RecordingUploader uploader;
    auto* worker = new ScanManagerWorker(false, dir + "/sm.db");
    // A live watcher could start scans of its own after the writes below, at moments the test does
    // not control.
    worker->setWatching(false);
    worker->setUploader(&uploader);
    ScanManager manager(worker);
    Listener others;
    others.subscribe(&manager);
    manager.subscribe(&others);
    QSignalSpy found(worker, &ScanManagerWorker::found);
    // The worker does its work only when told to; the event loop turn then delivers what was
    // queued meanwhile.
    auto run = [&] {
      worker->runPending();
      QCoreApplication::processEvents();
    };
    Mountpoint mp(QStringLiteral("docs"), root, Mountpoint::Backup);
    mp.id = 1;
    mp.device = QStringLiteral("laptop");
    others.publish(new Message(Message::MountpointMessage,
                               new MountpointMessage(MountpointMessage::AvailiableMountpoint, mp, false)));
    // Brings the tree to a fully uploaded state, then empties the record, so that later checks see
    // only what each request causes.
    run();
    uploader.finishAll();
    run();
    uploader.clear();
    auto* db = worker->database();

    // Only a path with a file row is reset, and only below an available backup folder.
    others.publish(new Message(
        Message::TaskManager,
        new TaskManagerMessage(TaskManagerMessage::ReuploadFiles,
                               ReuploadFiles{{"1", root + "/a.txt"}, {"2", root + "/none.txt"},
                                             {"3", root + "/sub/../a.txt"}, {"4", dir + "/outside.txt"}})));
    run();
    // One upload from four entries: none.txt has no row, the path through "sub/.." names a.txt
    // again, and outside.txt lies outside the backup folder. The file itself did not change, so
    // only the request explains the upload.
    QCOMPARE(uploader.startedPaths(), QStringList({root + "/a.txt"}));
    uploader.finishAll();
    run();
    uploader.clear();

    // With watching off this change goes unnoticed until the message below names its folder.
    QVERIFY(MolvoTest::writeFile(root + "/sub/c.txt", "changed"));
    const int sub = db->GetFolderIdForPath(root + "/sub");
    // Maps backup folder ids to folder row ids. No backup folder 7 was made available, so that
    // entry adds no upload.
    others.publish(
        new Message(Message::UploadError, new UploadErrorManagerMessage(QHash<int, QSet<int>>{{1, {sub}}, {7, {sub}}})));
    run();
    QCOMPARE(uploader.startedPaths(), QStringList({root + "/sub/c.txt"}));
    uploader.finishAll();
    run();

    QVERIFY(QFile::remove(root + "/gone.txt"));
    // Drops the findings of the earlier scans, so that the count of 1 belongs to this one.
    found.clear();
    worker->startScan(1, false);
    run();
    QCOMPARE(found.count(), 1);
    const auto removal = found.first().at(1).value<ScanMessageFindingList>()->first();
    QCOMPARE(removal->path, root + "/gone.txt");
    // Builds the service's answer to the removal just found, with an Error() that reports no
    // failure.
    auto removedMsg = [&](bool sync, NetworkManagerMessage::Entity entity) {
      return new Message(Message::NetworkManager,
                         new NetworkManagerMessage(NetworkManagerMessage::Removed, entity, 1, removal->path, removal->id,
                                                   removal->parent, sync, Error()));
    };
    // Neither answer may touch the row: one belongs to sync, the other is about a backup folder
    // and not a file. They come before the matching answer because that one deletes the row.
    others.publish(removedMsg(true, NetworkManagerMessage::FileEntity));
    others.publish(removedMsg(false, NetworkManagerMessage::MountpointEntity));
    run();
    QCOMPARE(db->file(removal->id)->id, removal->id);
    others.publish(removedMsg(false, NetworkManagerMessage::FileEntity));
    run();
    // A lookup that finds no row gives id -1. The row outlived the finding and went only with the
    // service's answer.
    QCOMPARE(db->file(removal->id)->id, -1);

    // A deleted backup folder loses every row and its uploads.
    others.got.clear();
    others.publish(new Message(Message::MountpointMessage,
                               new MountpointMessage(MountpointMessage::DeleteMountpoint, mp, false)));
    run();
    QCOMPARE(db->GetCountForMountpoint(1), 0);
    QVERIFY(db->foldersOfMountpoint(1).isEmpty());
    QVERIFY(uploader.openCount() == 0);
    QVERIFY(others.got.contains(qMakePair(int(A::ScanMountpointDeleted), 1)));

    // A folder of the sync kind is announced but never walked.
    Mountpoint sync(QStringLiteral("sync"), dir, Mountpoint::Sync);
    sync.id = 9;
    others.got.clear();
    others.publish(new Message(Message::MountpointMessage,
                               new MountpointMessage(MountpointMessage::AvailiableMountpoint, sync, false)));
    others.publish(new Message(Message::MountpointMessage,
                               new MountpointMessage(MountpointMessage::UnavaliableMountpoint, sync, false)));
    others.publish(new Message(Message::ExceptionManager,
                               new ExceptionManagerMessage(ExceptionManagerMessage::StopEverything)));
    // There is no run() before this check, so it shows that the messages left no work waiting, not
    // that work was done.
    QVERIFY(worker->idle());
    // The list is exact: the stop request draws no answer of its own.
    QCOMPARE(others.got,
             (QList<QPair<int, int>>{{A::ScanMountpointAvailable, 9}, {A::ScanMountpointUnavailable, 9}}));
  }

  // Exclude lists reach the worker: what a new rule hides leaves the backup, what a removed
  // rule shows again is offered, and only the folders a rule may touch are rescanned.
  void excludeChangesRescanWhatTheyTouch() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("sm"));
    const QString root = dir + "/root";
    QVERIFY(MolvoTest::writeFile(root + "/a.txt", "a"));
    QVERIFY(MolvoTest::writeFile(root + "/b.log", "b"));
    QVERIFY(MolvoTest::writeFile(root + "/sub/c.txt", "c"));
    RecordingUploader uploader;
    auto* worker = new ScanManagerWorker(false, dir + "/sm.db");
    worker->setWatching(false);
    worker->setUploader(&uploader);
    ScanManager manager(worker);
    Listener folders;
    folders.subscribe(&manager);
    QSignalSpy found(worker, &ScanManagerWorker::found);
    auto run = [&] {
      worker->runPending();
      QCoreApplication::processEvents();
    };
    // Reading also clears the record, so each call returns the removals since the call before.
    auto removed = [&] {
      QStringList out;
      for (const auto& args : found)
        for (const auto& f : *args.at(1).value<ScanMessageFindingList>())
          if (f->action == A::Removed) out.append(f->path);
      out.sort();
      found.clear();
      return out;
    };
    auto excludes = [&](MountpointMessage::Type type, const QStringList& paths, bool immediate) {
      folders.publish(
          new Message(Message::MountpointMessage, new MountpointMessage(type, 7, paths, immediate)));
      run();
    };
    Mountpoint mp(QStringLiteral("docs"), root, Mountpoint::Backup);
    mp.id = 1;
    mp.device = QStringLiteral("laptop");
    worker->availableMountpoint(mp);
    run();
    uploader.finishAll();
    run();
    uploader.clear();

    excludes(MountpointMessage::AddExcludes, {QStringLiteral("*.log")}, false);
    QVERIFY(removed().isEmpty());  // not asked to rescan
    excludes(MountpointMessage::AddExcludes, {QStringLiteral("*.tmp"), root + "/sub"}, true);
    // The *.log rule stored earlier takes effect in this rescan as well. The hidden folder is
    // reported as one entry, without its c.txt, and *.tmp matches nothing here.
    QCOMPARE(removed(), QStringList({root + "/b.log", root + "/sub"}));
    QVERIFY(uploader.started().isEmpty());
    excludes(MountpointMessage::RemoveExcludes, {QStringLiteral("*.log"), root + "/sub"}, false);
    // Removing rules leads to a scan even though the flag is false. Both files are offered again
    // though unchanged on disk, while a.txt, which no rule touched, is not.
    QCOMPARE(uploader.startedPaths(), QStringList({root + "/b.log", root + "/sub/c.txt"}));
    uploader.finishAll();
    run();
    // A rule of one backup folder naming a file: its folder is scanned at once.
    worker->addExcludes(1, {root + "/a.txt"}, false);
    run();
    // Removals wait for what the scan offered to be up.
    uploader.finishAll();
    run();
    QCOMPARE(removed(), QStringList({root + "/a.txt"}));
  }

  void answersPathQueries() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("sm"));
    const QString root = dir + "/root";
    QVERIFY(MolvoTest::writeFile(root + "/a.txt", "a"));
    QVERIFY(MolvoTest::writeFile(root + "/sub/b.txt", "b"));
    QVERIFY(QFile::link(root + "/sub", root + "/link"));
    RecordingUploader uploader;
    auto* worker = new ScanManagerWorker(false, dir + "/sm.db");
    worker->setWatching(false);
    worker->setUploader(&uploader);
    ScanManager manager(worker);
    Listener shell;
    // Only this direction is needed: the queries go straight to the worker, and the listener just
    // collects answers.
    manager.subscribe(&shell);
    Mountpoint mp(QStringLiteral("docs"), root, Mountpoint::Backup);
    mp.id = 1;
    mp.device = QStringLiteral("laptop");
    worker->availableMountpoint(mp);
    // The scan has run but no upload is answered, which is the state the first queries ask about.
    worker->runPending();
    // Uploads open: the folders are at work.
    worker->pathQuery(root + "/a.txt");
    worker->pathQuery(root + "/sub");
    worker->pathQuery(dir + "/unknown/x");
    worker->pathQuery(root + "/link");
    worker->runPending();
    QCoreApplication::processEvents();
    // Answers come in the order of the queries and repeat the path as asked: the link is reported
    // under its own name, not its target's. A path outside any backup folder gets Error.
    QCOMPARE(shell.answers, (QList<QPair<QString, int>>{{root + "/a.txt", shellext::net::Working},
                                                        {root + "/sub", shellext::net::Working},
                                                        {dir + "/unknown/x", shellext::net::Error},
                                                        {root + "/link", shellext::net::Working}}));
    uploader.finishAll();
    // The worker must take in the finished uploads before the next queries, or the files would
    // still count as being at work.
    worker->runPending();
    shell.answers.clear();
    worker->pathQuery(root + "/a.txt");
    worker->pathQuery(root + "/sub");
    worker->runPending();
    QCoreApplication::processEvents();
    QCOMPARE(shell.answers, (QList<QPair<QString, int>>{{root + "/a.txt", shellext::net::Updated},
                                                        {root + "/sub", shellext::net::Updated}}));
  }
};

MOLVO_TEST_MAIN(TestScanManager)
#include "tst_scanmanager.moc"
