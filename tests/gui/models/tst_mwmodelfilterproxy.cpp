/*
 * Runs mwModelFilterProxy over a tree model filled from an emulated account, once as the browser
 * list and once as the revision list. The account is filled once, then each test takes its own
 * model and expands it level by level, because a child can be found only after its parent has been
 * listed. Expected values are mostly compared with the source model or its items. Indexes belong
 * to one model, so they pass through mapFromSource() or mapToSource() whenever a check crosses
 * over.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QAbstractItemModelTester>
#include <QColor>

#include "../remotetree.h"
#include "gui/models/mwmodelfilterproxy.h"

// The two slices of the remote tree that the browser's list and the revision list show.
class TestFilterProxy : public QObject {
  Q_OBJECT

  RemoteTree rt;

 private slots:
  // Qt Test calls this once before the tests, and a failure here keeps them from running. The
  // second write to a.txt gives it a newer version, and removing Old after filling it leaves a
  // deleted folder to show.
  void initTestCase() {
    QVERIFY(rt.setUp());
    emu::Account& a = rt.account();
    a.putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha", 1700000000);
    a.putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha 2", 1700000100);
    a.putFile(QStringLiteral("/laptop/Docs/Old/d.txt"), "delta");
    a.remove(QStringLiteral("/laptop/Docs/Old"));
    a.putFile(QStringLiteral("/laptop/Docs/report.pdf"), "pdf");
  }

  // Columns, headers, alignments and colours of the file list over a real listing; the search
  // root is tickable there, and unticking it removes it through the proxy.
  void browseList() {
    auto model = rt.model();
    // The proxy and the tester are declared after the model, so they are destroyed before it and
    // never point at a model that is gone.
    mwModelFilterProxy proxy(FILTER_BROWSE);
    proxy.setSourceModel(model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    treeItem* laptop = rt.expand(model.get(), model->getItem(model->index(0, 0)));
    treeItem* docs = rt.expand(model.get(), RemoteTree::child(laptop, QStringLiteral("Docs")));
    // The item leads to an index of the source model, which the proxy cannot use until it is
    // mapped.
    QModelIndex docsIndex = proxy.mapFromSource(model->indexOf(docs));
    QVERIFY(docsIndex.isValid());
    QCOMPARE(proxy.rowCount(docsIndex), docs->childCount());
    QCOMPARE(proxy.columnCount(docsIndex), 4);
    QCOMPARE(proxy.columnCount(), 4);
    // Source columns behind the four shown ones: proxy column 1, the size, reads source column 2,
    // and column 3 reads source column 9.
    const QList<int> sources = {0, 2, 3, 9};
    // Row 0 of an expanded folder is its ".." entry, so row 1 is the first real one.
    for (int c = 0; c < 4; ++c) QCOMPARE(proxy.mapToSource(proxy.index(1, c, docsIndex)).column(), sources[c]);
    const QStringList headers = {"Name", "Size", "Modified", "Shared"};
    for (int c = 0; c < 4; ++c) {
      QCOMPARE(proxy.headerData(c, Qt::Horizontal).toString(), headers[c]);
      QCOMPARE(proxy.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
               int(c == 1 ? Qt::AlignRight : Qt::AlignLeft));
      // Cells add vertical centring to the alignment; the headers above carry the horizontal part
      // alone.
      QCOMPARE(proxy.data(proxy.index(1, c, docsIndex), Qt::TextAlignmentRole).toInt(),
               int((c == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    QVERIFY(!proxy.headerData(4, Qt::Horizontal).isValid());
    QVERIFY(!proxy.headerData(0, Qt::Vertical).isValid());
    // Only the width is given; -1 leaves the height unset.
    QCOMPARE(proxy.data(proxy.index(1, 3, docsIndex), Qt::SizeHintRole).toSize(), QSize(95, -1));

    const treeItem* old = RemoteTree::child(docs, QStringLiteral("Old"));
    const treeItem* pdf = RemoteTree::child(docs, QStringLiteral("report.pdf"));
    // The pointers are tested first because the loop below calls row() on both.
    QVERIFY(old && old->isDeleted() && pdf);
    for (int c = 0; c < 4; ++c) {
      QCOMPARE(proxy.data(proxy.index(old->row(), c, docsIndex), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
      QVERIFY(proxy.data(proxy.index(pdf->row(), c, docsIndex), Qt::ForegroundRole).value<QColor>() != QColor(Qt::gray));
    }
    QCOMPARE(proxy.data(proxy.index(pdf->row(), 0, docsIndex)).toString(), QString("report.pdf"));
    // An index in any column of a row leads to the same item; column 2 stands for the rest here.
    QCOMPARE(proxy.getItem(proxy.index(pdf->row(), 2, docsIndex)), pdf);
    QCOMPARE(proxy.getItem(QModelIndex()), nullptr);

    // A filter text hides nothing.
    proxy.setFilterFixedString(QStringLiteral("no such name"));
    QCOMPARE(proxy.rowCount(docsIndex), docs->childCount());

    bool ok = false;
    QList<MWFile*> found = rt.search(QStringLiteral("a.txt"), &ok);
    QVERIFY(ok && !found.isEmpty());
    const int rootRow = model->addSearchResult(found, QStringLiteral("a.txt"));
    // The search hands over heap records that the caller must free. They go right after the call,
    // while the rows made from them are still used below.
    qDeleteAll(found);
    const QModelIndex searchRoot = proxy.index(rootRow, 0);
    QCOMPARE(proxy.flags(searchRoot), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    QCOMPARE(proxy.data(searchRoot, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The tick belongs to column 0 of a search root only: not to its other columns, not to a
    // device row, and not to the hits beneath it.
    QVERIFY(!(proxy.flags(proxy.index(rootRow, 1)) & Qt::ItemIsUserCheckable));
    QVERIFY(!(proxy.flags(proxy.index(0, 0)) & Qt::ItemIsUserCheckable));
    QVERIFY(!(proxy.flags(proxy.index(0, 0, proxy.index(rootRow, 0))) & Qt::ItemIsUserCheckable));
    const int rows = proxy.rowCount();
    QSignalSpy removed(model.get(), &treeModel::removedSearch);
    // Clearing the tick deletes the row, so searchRoot is no longer usable after this call. The
    // signal comes from the source model, which shows that the proxy passed the change on.
    QVERIFY(proxy.setData(searchRoot, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(proxy.rowCount(), rows - 1);
  }

  // The revision list: its own columns, no icons, no text in the action column, source
  // colours for deleted items; another value of what to show gives nothing at all.
  void revisionList() {
    auto model = rt.model();
    treeItem* laptop = rt.expand(model.get(), model->getItem(model->index(0, 0)));
    treeItem* docs = rt.expand(model.get(), RemoteTree::child(laptop, QStringLiteral("Docs")));
    // Expanding a file instead of a folder lists its revisions, which become its child rows.
    treeItem* a = rt.expand(model.get(), RemoteTree::child(docs, QStringLiteral("a.txt")));
    QVERIFY(a->hasGottenRevisions() && a->childCount() >= 1);
    mwModelFilterProxy proxy(FILTER_REVISIONS);
    proxy.setSourceModel(model.get());
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QModelIndex file = proxy.mapFromSource(model->indexOf(a));
    QCOMPARE(proxy.columnCount(file), 4);
    // The first three columns match the browser list; the fourth reads source column 5, the md5,
    // whose text the proxy holds back.
    const QList<int> sources = {0, 2, 3, 5};
    for (int c = 0; c < 4; ++c) QCOMPARE(proxy.mapToSource(proxy.index(0, c, file)).column(), sources[c]);
    QCOMPARE(proxy.mapToSource(proxy.index(0, 4, file)).column(), 6);  // mapped, beyond the count
    QCOMPARE(proxy.headerData(3, Qt::Horizontal).toString(), QString());
    QCOMPARE(proxy.headerData(0, Qt::Horizontal).toString(), QString("Version"));
    for (int c = 0; c < 4; ++c) QVERIFY(!proxy.data(proxy.index(0, c, file), Qt::DecorationRole).isValid());
    QVERIFY(!proxy.data(proxy.index(0, 3, file)).isValid());
    QVERIFY(model->data(model->indexOf(a->child(0), 5)).isValid());  // the md5 is there behind it
    QVERIFY(proxy.data(proxy.index(0, 1, file)).isValid());
    treeItem* old = RemoteTree::child(docs, QStringLiteral("Old"));
    // Unlike the browser list, which forces gray, this one must return whatever colour the model
    // gives.
    QVERIFY(proxy.data(proxy.mapFromSource(model->indexOf(old)), Qt::ForegroundRole) ==
            model->data(model->indexOf(old), Qt::ForegroundRole));
    QVERIFY(!(proxy.flags(proxy.index(0, 0)) & Qt::ItemIsUserCheckable));

    // The cast makes a value that is neither of the two lists, and the proxy answers with no
    // columns instead of falling back to one of them.
    mwModelFilterProxy nothing(FILTER_WHAT(7));
    nothing.setSourceModel(model.get());
    QCOMPARE(nothing.columnCount(), 0);
    QVERIFY(!nothing.headerData(0, Qt::Horizontal).isValid());
  }
};

MOLVO_TEST_MAIN(TestFilterProxy)
#include "tst_mwmodelfilterproxy.moc"
