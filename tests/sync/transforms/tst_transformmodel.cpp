/*
 * Drives a transformmodel through its calls and signals and checks the rows that result. Rows come
 * from local transforms in the attached index, from blocks added directly, from the remote notes'
 * signals and from notices. One id space serves them: rows are looked up, opened and removed by
 * id, while notices are also found by key. The tests build their own model, but the index, the
 * ignore root, the id counter and the remote notes are reached through the transforms namespace,
 * so the model does not own them.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "sync/transforms/index.h"
#include "sync/transforms/remotetransformer.h"
#include "sync/transforms/transformmodel.h"
#include "testenv.h"

using transforms::blockerror;

class TestTransformModel : public QObject {
  Q_OBJECT

 private slots:
  void rowsComeAndGo() {
    transformmodel model;
    // The tester follows the model's signals from here on and fails the running test when they do
    // not fit the rows, so it has to exist before the first row comes.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.productName = "Molvo";
    // The texts hold only the action's number, which keeps the test independent of real wording.
    model.setBlockFuncs([](blockitem::block_action a) { return QStringLiteral("short %1").arg(int(a)); },
                        [](blockitem::block_action a) { return QStringLiteral("long %1").arg(int(a)); });
    auto index = transforms::index::get();
    model.setIndex(index);
    transforms::set_ignore_root("/S");
    auto t = transforms::transform::create("/S/a:b");
    index->add(t);
    // Nobody told the model about t: the row comes from the index it was given, which is why
    // setIndex has to precede add.
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex first = model.index(0, 0);
    QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("/S/a:b"));
    QVERIFY(!model.data(first, Qt::DisplayRole).isValid());
    QCOMPARE(model.flags(first), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    QCOMPARE(model.itemForId(t->id)->data(DescriptionColumn, Qt::DisplayRole).toString(),
             QStringLiteral("Invalid character in filename"));
    // The explanation names the product, so productName must be set before the text is read.
    QVERIFY(model.itemForId(t->id)->data(ExplanationColumn, Qt::DisplayRole).toString().contains("Molvo"));

    // A block for the same path replaces the transform's row; the transform's removal then only logs.
    model.added_block(blockerror::create(MSync::BlockedUploadFile, 7, 0, "/S/a:b", QString()));
    model.added_block(blockerror::create(MSync::BlockedDownload, 8, 0, "/u/x", QString()));
    auto second = blockerror::create(MSync::BlockedDownload404, 9, 0, "/u/y", "custom");
    model.added_block(second);
    // The first block took over the row of /S/a:b, and the other two have paths of their own: 1 -
    // 1 + 1 + 2 = 3.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.transform_counts(), 0);
    QCOMPARE(model.itemForId(second->id)->data(DescriptionColumn, Qt::DisplayRole).toString(), QStringLiteral("custom"));
    const blockcounts c = model.block_counts();
    // BlockedDownload and BlockedDownload404 both count as downloads, hence 2, beside the one
    // upload.
    QCOMPARE(QList<int>({c.deleteFiles, c.deleteFolders, c.downloadBlocks, c.uploadBlocks, c.otherBlocks}),
             QList<int>({0, 0, 2, 1, 0}));
    index->clear("/S");
    QCOMPARE(model.rowCount(), 3);
    QSignalSpy gone(&model, &transformmodel::removed_id);
    model.removed_block(second->id);
    // No row has this id, so the call emits nothing and the spy below sees only the removal of
    // second.
    model.removed_block(12345);
    QCOMPARE(gone.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(!model.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Path"));
    // itemForId takes the ids of transforms and blocks alike, so the two kinds must not share one.
    QVERIFY(second->id != t->id);
  }

  // Items of the account renamed there are listed with the name they now have; one that could
  // not be renamed says so, once.
  void renamesInTheAccountAreListed() {
    transformmodel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.productName = "Molvo";
    model.setIndex(transforms::index::get());
    // Rows take the next ids.
    const int first = transforms::get_next_id();
    // get_next_id used up first itself, so the rename gets first + 1 and the failure first + 2.
    // Drawing another id in between would break the lookups below.
    emit transforms::remote_notes()->renamed("/u/Molvo/Sync/r\\s.txt", "/u/Molvo/Sync/r_s.txt", false);
    emit transforms::remote_notes()->failed("/u/Molvo/Sync/q\"x", "refused");
    emit transforms::remote_notes()->failed("/u/Molvo/Sync/q\"x", "refused");
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.transform_counts(), 2);
    // The path column keeps the old path; the new name appears in the explanation, without its
    // folder.
    QCOMPARE(model.data(model.index(0, PathColumn), Qt::DisplayRole).toString(), QStringLiteral("/u/Molvo/Sync/r\\s.txt"));
    const QString renamed = model.itemForId(first + 1)->data(ExplanationColumn, Qt::DisplayRole).toString();
    const QString refused = model.itemForId(first + 2)->data(ExplanationColumn, Qt::DisplayRole).toString();
    QVERIFY2(renamed.contains("renamed to \"r_s.txt\""), qPrintable(renamed));
    QVERIFY2(refused.contains("could not be renamed"), qPrintable(refused));
  }

  // A notice is one row per key: given again unchanged it stays as it is (no new question),
  // changed it replaces its row, cleared it goes. A notice that asks is asked when it comes and
  // when its row is opened; its row says, in the list's words, what it is about.
  void noticesAreRowsThatMayAsk() {
    transformmodel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.productName = "Molvo";
    QSignalSpy asked(&model, &transformmodel::question);
    MSync::SyncNotice held;
    held.kind = MSync::SyncNotice::HeldLocalDeletes;
    held.path = "/S";
    held.count = 24;
    held.total = 24;
    held.roots = QStringList{"/S/photos"};
    model.set_notice(held);
    model.set_notice(held);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(asked.count(), 1);
    QString description;
    int rowId = -1;
    // There is one row, so what the lambda leaves in description and rowId belongs to the notice.
    model.doForEachRowAndColumn(
        [&](const QModelIndex& index, int) {
          const auto* item = static_cast<const transformmodeliteminterface*>(index.internalPointer());
          description = item->data(DescriptionColumn, Qt::DisplayRole).toString();
          rowId = item->id();
        },
        0);
    QCOMPARE(description, QStringLiteral("Held: 24 files deleted here"));
    // Opening the row asks again although the notice is unchanged, unlike the second set_notice
    // above.
    QVERIFY(model.activate(rowId));
    QCOMPARE(asked.count(), 2);

    // Count and total are no part of the key: 25 instead of 24 replaces the row and asks once
    // more, which makes three questions.
    held.count = 25;
    held.total = 25;
    model.set_notice(held);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(asked.count(), 3);
    QCOMPARE(model.notice(held.key()).count, 25);

    // A notice that only tells is no question.
    MSync::SyncNotice unreadable;
    unreadable.kind = MSync::SyncNotice::UnreadableFolder;
    unreadable.path = "/S/locked";
    unreadable.reason = "Permission denied";
    model.set_notice(unreadable);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(asked.count(), 3);
    model.doForEachRowAndColumn(
        [&](const QModelIndex& index, int) {
          const auto* item = static_cast<const transformmodeliteminterface*>(index.internalPointer());
          // The held notice is still listed, so its row is passed over; the return leaves only the
          // lambda.
          if (item->data(PathColumn, Qt::DisplayRole).toString() != unreadable.path) return;
          QVERIFY(item->data(ExplanationColumn, Qt::DisplayRole).toString().contains("Permission denied"));
          QVERIFY(!model.activate(item->id()));
        },
        0);
    model.clear_notice(held.key());
    model.clear_notice(unreadable.key());
    QCOMPARE(model.rowCount(), 0);
    // Asking for a key that is gone yields a notice of kind None.
    QCOMPARE(model.notice(held.key()).kind, MSync::SyncNotice::None);
  }
};

MOLVO_TEST_MAIN(TestTransformModel)
#include "tst_transformmodel.moc"
