/*
 * Checks two table delegates: one that draws download progress and one that puts share buttons
 * into cells. Progress is tested first as plain arithmetic and then by painting the same cell with
 * a stock delegate and comparing images. The share buttons are tested through a sorting proxy over
 * a small hand-made model, where a view row and its source row differ, so an index used on the
 * wrong side shows up as a wrong button or a wrong click. A stand-alone pair of buttons is then
 * taken through a change of language and back.
 */
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTranslator>
#include <memory>
#include <vector>
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "gui/models/downloadmodel.h"
#include "gui/models/treeitem.h"
#include "gui/widgets/msharedfiledelegate.h"
#include "gui/widgets/mwdownloaditemdelegate.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// A flat listing of remote items, its indexes carrying the item as the tree model's do.
class Listing : public QAbstractTableModel {
 public:
  // Takes ownership of the item. The begin and end calls tell an attached proxy or view of the new
  // row, here the one after the last.
  void add(treeItem* item) {
    beginInsertRows(QModelIndex(), int(m_items.size()), int(m_items.size()));
    m_items.emplace_back(item);
    endInsertRows();
  }
  int rowCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : int(m_items.size()); }
  int columnCount(const QModelIndex& p = QModelIndex()) const override { return p.isValid() ? 0 : 4; }
  // hasIndex turns away rows and columns out of range before at() is reached. The index carries a
  // bare pointer that the listing still owns, so it must not be used after the listing is gone.
  QModelIndex index(int r, int c, const QModelIndex& p = QModelIndex()) const override {
    return hasIndex(r, c, p) ? createIndex(r, c, m_items.at(size_t(r)).get()) : QModelIndex();
  }
  // An invalid index has column -1 and leaves at the first check, before its row could be used to
  // look up an item.
  QVariant data(const QModelIndex& i, int role) const override {
    if (role != Qt::DisplayRole || i.column() != 0) return QVariant();
    return m_items.at(size_t(i.row()))->size;  // sorts by this
  }

 private:
  // The items live on the heap, so pointers held in indexes stay good when the vector grows.
  std::vector<std::unique_ptr<treeItem>> m_items;
};

// The caller owns the result; the tests hand it straight to Listing::add. The sort key becomes the
// item's size, which is what the listing gives out for sorting.
treeItem* item(treeItem::Kind kind, qint64 sortKey, bool shared = false, bool deleted = false) {
  auto* i = new treeItem(kind, QStringLiteral("n%1").arg(sortKey));
  i->size = sortKey;
  i->setShared(shared);
  i->deleted = deleted;
  return i;
}

// Translates two texts of one context. The null string returned for anything else tells Qt there
// is no translation here, so it goes on to other translators or the source text.
class ShareTranslator : public QTranslator {
 public:
  // A translator with no file loaded counts as empty, and installing an empty one sends no
  // language change, so the buttons would never be told to change their text.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (QLatin1String(context) != QLatin1String("MPushButtonAttr")) return QString();
    if (QLatin1String(source) == QLatin1String("Share")) return QStringLiteral("Teilen");
    if (QLatin1String(source) == QLatin1String("Unshare")) return QStringLiteral("Nicht teilen");
    return QString();
  }
};

DownloadModelItem::Data download(qint64 id, int state, qint64 received, qint64 total) {
  DownloadModelItem::Data d;
  d.identifier = id;
  d.state = state;
  d.received = received;
  d.total = total;
  d.filename = QStringLiteral("file%1.bin").arg(id);
  return d;
}

}  // namespace

class TestItemDelegates : public QObject {
  Q_OBJECT

 private slots:
  void percent_data();
  void percent();
  void progressBarOnlyWhileActive();
  void shareButtonsMapThroughTheProxy();
  void shareButtonsRetextOnLanguageChange();
};

void TestItemDelegates::percent_data() {
  QTest::addColumn<qint64>("received");
  QTest::addColumn<qint64>("total");
  QTest::addColumn<int>("percent");
  QTest::newRow("0 of 0") << qint64(0) << qint64(0) << 0;
  QTest::newRow("50 of 200") << qint64(50) << qint64(200) << 25;
  // 199 / 200 is 99.5 percent; rounding would give 100 and show an unfinished download as
  // complete.
  QTest::newRow("cut toward zero") << qint64(199) << qint64(200) << 99;
  QTest::newRow("more than the total") << qint64(300) << qint64(200) << 150;
}

// The fraction as received / total, unchecked: 0 of 0 is not a number.
void TestItemDelegates::percent() {
  QFETCH(qint64, received);
  QFETCH(qint64, total);
  QFETCH(int, percent);
  // Unlike an integer division, 0.0 / 0.0 does not trap but gives NaN, for which 0 is expected, as
  // for the negative fraction below.
  QCOMPARE(mwDownloadItemDelegate::percentFor(double(received) / double(total)), percent);
  QCOMPARE(mwDownloadItemDelegate::percentFor(-0.5), 0);
  // And as the download model gives it, which keeps the fraction within 0 and 1.
  DownloadModel model;
  model.addDownload(download(1, DownloadModelItem::Data::Downloading, received, total));
  // The 300 of 200 row gives 150 from the bare fraction but 100 through the model; the other rows
  // are the same both ways.
  QCOMPARE(mwDownloadItemDelegate::percentFor(model.progressForRow(0)), qMin(percent, 100));
}

// The progress cell of an active row is drawn differently from the model's own text.
void TestItemDelegates::progressBarOnlyWhileActive() {
  DownloadModel model;
  model.addDownload(download(1, DownloadModelItem::Data::New, 0, 100));
  model.addDownload(download(2, DownloadModelItem::Data::Downloading, 50, 200));
  mwDownloadItemDelegate delegate;
  delegate.setDownloadModel(&model);
  QStyledItemDelegate plain;
  // Paints one progress cell into a white image of fixed size. Both delegates get the same option,
  // so any difference between two images comes from the delegate and not from size, state or
  // background.
  auto draw = [&](QAbstractItemDelegate* d, int row) {
    QImage img(120, 24, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOptionViewItem option;
    option.rect = img.rect();
    option.state = QStyle::State_Enabled;
    d->paint(&p, option, model.index(row, 2));
    return img;
  };
  QCOMPARE(draw(&delegate, 0), draw(&plain, 0));  // queued: the model's text
  QVERIFY(draw(&delegate, 1) != draw(&plain, 1));  // downloading: a bar

  QTableView view;
  view.setModel(&model);
  view.setItemDelegate(&delegate);
  view.resize(700, 120);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));
  MolvoTest::saveScreenshot(&view, QStringLiteral("download-progress"));
}

void TestItemDelegates::shareButtonsMapThroughTheProxy() {
  Listing listing;
  listing.add(item(treeItem::File, 30));                     // source row 0
  listing.add(item(treeItem::Folder, 10));                   // source row 1
  listing.add(item(treeItem::File, 40, true));               // source row 2
  listing.add(item(treeItem::File, 20, false, true));        // source row 3: deleted
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&listing);
  // View rows 0 to 3 come from source rows 2, 0, 3 and 1. No row keeps its number, so a delegate
  // that skips the mapping cannot pass by luck.
  proxy.sort(0, Qt::DescendingOrder);  // view rows: 40, 30, 20, 10
  MSharedFileDelegate delegate;
  QSignalSpy clicks(&delegate, &MSharedFileDelegate::shareLinkClicked);

  QTableView view;
  view.setModel(&proxy);
  view.setItemDelegate(&delegate);
  // Without a proxy every cell is empty.
  view.openPersistentEditor(proxy.index(0, 3));
  QVERIFY(!qobject_cast<QPushButton*>(view.indexWidget(proxy.index(0, 3))));
  // Qt reuses an editor that is already open for an index, so this one is closed to have the
  // delegate asked afresh once it knows the proxy.
  view.closePersistentEditor(proxy.index(0, 3));
  delegate.setProxyModel(&proxy);
  for (int r = 0; r < proxy.rowCount(); ++r) view.openPersistentEditor(proxy.index(r, 3));
  view.resize(500, 200);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));
  MolvoTest::saveScreenshot(&view, QStringLiteral("share-buttons"));

  // Gives null both for a cell without a widget and for one holding another kind of widget, so the
  // checks below also prove where no share button is.
  auto button = [&](int row) { return qobject_cast<MPushButtonAttr*>(view.indexWidget(proxy.index(row, 3))); };
  QVERIFY(button(0) && button(0)->isShared());
  QCOMPARE(button(0)->text(), QStringLiteral("Unshare"));
  QVERIFY(button(1) && !button(1)->isShared());
  QCOMPARE(button(1)->text(), QStringLiteral("Share"));
  QVERIFY(!button(2));  // deleted file
  QVERIFY(!button(3));  // folder
  QTest::mouseClick(button(1), Qt::LeftButton);
  QCOMPARE(clicks.count(), 1);
  QCOMPARE(clicks.at(0).at(0).toInt(), 1);  // the view's row, not the source's 0
  // Any nonzero value counts as shared, not just 1, and the text must follow at once.
  button(1)->setShared(7);
  QCOMPARE(button(1)->text(), QStringLiteral("Unshare"));
}

void TestItemDelegates::shareButtonsRetextOnLanguageChange() {
  // Neither button has a parent, so both are top-level widgets, which the application notifies
  // when the language changes.
  MPushButtonAttr shared(true), open(false);
  ShareTranslator german;
  QCoreApplication::installTranslator(&german);
  // QApplication posts the language change to its top-level widgets, so the text changes once the
  // event loop runs. Both events are queued together, which is why the second button can be
  // compared without waiting.
  QTRY_COMPARE(shared.text(), QStringLiteral("Nicht teilen"));
  QCOMPARE(open.text(), QStringLiteral("Teilen"));
  QCOMPARE(shared.isShared(), true);
  QCoreApplication::removeTranslator(&german);
  QTRY_COMPARE(open.text(), QStringLiteral("Share"));
}

MOLVO_TEST_MAIN(TestItemDelegates)
#include "tst_itemdelegates.moc"
