// The engine's notices for the problem list: each given once and again only when it changes,
// withdrawn when its condition ends; and the answers to held deletes, taken once.
#include <QSignalSpy>
#include <QtTest>

#include "sync/core/noticeboard.h"
#include "testenv.h"

using namespace MSync;

namespace {
SyncNotice unreadable(const QString& path) {
  SyncNotice n;
  n.kind = SyncNotice::UnreadableFolder;
  n.path = path;
  n.reason = QStringLiteral("Permission denied");
  return n;
}
}  // namespace

class TestNoticeBoard : public QObject {
  Q_OBJECT

 private slots:
  void givenOnceWithdrawnWhenGone() {
    NoticeBoard board;
    QSignalSpy given(&board, &NoticeBoard::given);
    QSignalSpy withdrawn(&board, &NoticeBoard::withdrawn);
    board.set(SyncNotice::UnreadableFolder, {unreadable("/S/a"), unreadable("/S/b")});
    board.set(SyncNotice::UnreadableFolder, {unreadable("/S/a"), unreadable("/S/b")});
    QCOMPARE(given.count(), 2);
    // A notice of another kind is not touched by this kind's list.
    SyncNotice missing;
    missing.kind = SyncNotice::FolderMissing;
    missing.path = "/S";
    board.set(missing);
    SyncNotice changed = unreadable("/S/a");
    changed.reason = QStringLiteral("Input/output error");
    board.set(SyncNotice::UnreadableFolder, {changed});
    QCOMPARE(given.count(), 4);
    QCOMPARE(withdrawn.count(), 1);
    QCOMPARE(withdrawn.at(0).at(0).toString(), unreadable("/S/b").key());
    QCOMPARE(board.of(SyncNotice::FolderMissing).size(), 1);
    board.clearAll();
    QCOMPARE(withdrawn.count(), 3);
    QVERIFY(board.of(SyncNotice::UnreadableFolder).isEmpty());
  }

  void answersAreTakenOnce() {
    NoticeBoard board;
    SyncNotice held;
    held.kind = SyncNotice::HeldLocalDeletes;
    held.path = "/S";
    held.roots = QStringList{"/S/a", "/S/b"};
    board.set(held);
    board.approve(SyncNotice::HeldLocalDeletes, held.roots);
    QVERIFY(board.of(SyncNotice::HeldLocalDeletes).isEmpty());
    QVERIFY(board.takeApproved(SyncNotice::HeldRemoteDeletes).isEmpty());
    QCOMPARE(board.takeApproved(SyncNotice::HeldLocalDeletes), held.roots);
    QVERIFY(board.takeApproved(SyncNotice::HeldLocalDeletes).isEmpty());
  }

  // Most of the sync folder, and more than a handful.
  void massDelete_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("mass");
    QTest::newRow("all of 24") << 24 << 24 << true;
    QTest::newRow("13 of 24") << 13 << 24 << true;
    QTest::newRow("half of 24") << 12 << 24 << false;
    QTest::newRow("all of a handful") << 10 << 10 << false;
    QTest::newRow("11 of 11") << 11 << 11 << true;
    QTest::newRow("4000 of 10000") << 4000 << 10000 << false;
  }
  void massDelete() {
    QFETCH(int, count);
    QFETCH(int, total);
    QFETCH(bool, mass);
    QCOMPARE(MSync::massDelete(count, total), mass);
  }
};

MOLVO_TEST_MAIN(TestNoticeBoard)
#include "tst_noticeboard.moc"
