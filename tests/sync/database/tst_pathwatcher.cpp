/*
 * Checks the state a path in the sync folder is shown with, and how remote paths are filtered by
 * length and by selection. The states come from folder and file rows, the folder cache, blocked
 * transfers and the watcher's own marks. The block index and the selective index are reached
 * through static calls, so what a test puts there outlives its local variables.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "../filters/blockfixture.h"
#include "sync/database/msyncpathwatcher.h"
#include "sync/database/selectivefilter.h"
#include "sync/filters/msyncfoldercache.h"

using namespace SyncDbTest;
using State = shellext::net::PathState;

class TestPathWatcher : public QObject {
  Q_OBJECT

 private slots:
  void states() {
    BlockFixture fx;
    // r is inserted first because the row of /a is built with its databaseID().
    auto r = folderRow(fx.root, "/u/Molvo/Sync", -1, fx.root);
    QVERIFY(fx.db()->insertFolder(&r));
    auto a = folderRow(fx.root + "/a", "/u/Molvo/Sync/a", r.databaseID(), fx.root);
    a.setFolderState(MSync::Updated);
    QVERIFY(fx.db()->insertFolder(&a));
    fx.context->mFolderCache = std::make_shared<MSync::MSyncFolderCache>(fx.context);
    QVERIFY(fx.context->mFolderCache->Initialize());
    QDir().mkpath(fx.root + "/a/sub");
    QDir().mkpath(fx.root + "/uncached");
    QVERIFY(QFile::link(fx.root + "/a", fx.root + "/alink"));
    auto updated = fileRow(fx.file("a/done.txt"), "/u/Molvo/Sync/a/done.txt", a.databaseID());
    QVERIFY(fx.db()->insertFile(updated));
    auto downloading = fileRow(fx.file("a/dl.txt"), "/u/Molvo/Sync/a/dl.txt", a.databaseID());
    downloading.setLocalState(MSync::DownloadingFileState);
    QVERIFY(fx.db()->insertFile(downloading));
    fx.file("a/norow.txt");

    MSync::MSyncPathWatcher watcher(fx.context);
    struct Case {
      QString path;
      State expected;
    };
    // The link gets NoState although its target /a is Updated. Below /a a file without a row
    // counts as Working: norow.txt is only on disk and missing.txt is nowhere, yet both get the
    // answer of dl.txt, whose row says downloading.
    const QList<Case> before{{fx.root + "/a", State::Updated},
                             {fx.root + "/alink", State::NoState},
                             {fx.root + "/uncached", State::NoState},
                             {fx.root + "/a/done.txt", State::Updated},
                             {fx.root + "/a/dl.txt", State::Working},
                             {fx.root + "/a/norow.txt", State::Working},
                             {fx.root + "/a/missing.txt", State::Working}};
    for (const Case& c : before) QVERIFY2(watcher.query(c.path) == c.expected, qPrintable(c.path + QString::number(watcher.query(c.path))));

    // A blocked upload below a folder shows on the folder; the file itself is working on.
    const QString blocked = fx.root + "/a/sub/up.txt";
    fx.file("a/sub/up.txt");
    // The block lies two levels down, below a folder without a row, and still turns /a from
    // Updated to Error.
    MSync::BlockIndex::AddBlockedEvent(MSync::Block(MSync::BlockedUploadFile, blocked, nullptr));
    QCOMPARE(watcher.query(fx.root + "/a"), State::Error);
    QCOMPARE(watcher.query(blocked), State::Working);
    QVERIFY(watcher.query(fx.root + "/A") != State::Error);  // the case twin holds no block

    watcher.addWorkingFile(fx.root + "/a/done.txt");
    watcher.addErrorFile(fx.root + "/a/done.txt");
    QCOMPARE(watcher.query(fx.root + "/a/done.txt"), State::Working);
    watcher.removeWorkingFile(fx.root + "/a/done.txt");
    QCOMPARE(watcher.query(fx.root + "/a/done.txt"), State::Error);
    // Marking the file as working again drops the old error: the remove above left it standing,
    // while after this pair the row's Updated shows again.
    watcher.addWorkingFile(fx.root + "/a/done.txt");
    watcher.removeWorkingFile(fx.root + "/a/done.txt");
    QCOMPARE(watcher.query(fx.root + "/a/done.txt"), State::Updated);
    fx.context->mFolderCache.reset();
  }

  void selectiveFilterLength() {
    MSync::SelectiveFilter::FilterInstance filter;
    QString reason = "untouched";
    // 3 + 1020 = 1023 characters is the longest path let through, and refusal starts at 3 + 1021 =
    // 1024. The reason is written only on a refusal.
    QVERIFY(!filter.filter_remote_path("/u/" + QString(1020, 'x'), &reason));
    QCOMPARE(reason, QStringLiteral("untouched"));
    QVERIFY(filter.filter_remote_path("/u/" + QString(1021, 'x'), &reason));
    QCOMPARE(reason, QStringLiteral("Path len 1024 is longer than 1024"));
    QVERIFY(filter.filter_remote_path("/u/" + QString(1021, 'x'), nullptr));
    // Linux keeps these names: nothing is left out for them.
    QVERIFY(!filter.filter_remote_path("/u/a:b/con.txt", &reason));
    QVERIFY(!MSync::SelectiveFilter::MatchesRemoteFileName("/u/CON"));
  }

  void selectiveIndexComparesExactly() {
    // Reset comes before the spy, so that the count starts with the first AddFolder.
    MSync::SelectiveIndex::Reset();
    QSignalSpy changed(MSync::SelectiveIndex::Instance(), &MSync::SelectiveIndex::StateChanged);
    for (const char* p : {"/a/x", "/A/y", "/A", "/ab", "/a"}) MSync::SelectiveIndex::AddFolder(p);
    QCOMPARE(changed.count(), 5);  // the twins /a and /A are two entries
    // Already covered by the folder entries, so no signal goes out.
    MSync::SelectiveIndex::AddFile("/a/x");
    MSync::SelectiveIndex::AddFile("/A/z");  // below the entry /A
    QCOMPARE(changed.count(), 5);
    // /a takes /a/x with it, while /ab only shares its first letters and stays.
    MSync::SelectiveIndex::Clear("/a");
    auto state = changed.last().first().value<MSync::SelectiveFilterState>();
    state.folders.sort();
    QCOMPARE(state.folders, QStringList({"/A", "/A/y", "/ab"}));
    const int emitted = changed.count();
    MSync::SelectiveIndex::Clear("/nothing");
    QCOMPARE(changed.count(), emitted);
    // Reset announces the emptied state too.
    MSync::SelectiveIndex::Reset();
    QVERIFY(changed.last().first().value<MSync::SelectiveFilterState>().folders.isEmpty());
  }
};

MOLVO_TEST_MAIN(TestPathWatcher)
#include "tst_pathwatcher.moc"
