/*
 * Checks how the delegates of the upload table and of the remote file table paint and size their
 * cells. A style that records what it is asked to draw is set on the whole application, and cells
 * are painted one by one into an image, so the checks compare style options and not pixels. A
 * row's state and fraction come from a reader callback, or from an upload model without rows. The
 * last test shows a real view and saves a picture of it.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleOptionProgressBar>
#include <QTableView>

#include "gui/models/uploadmodel.h"
#include "gui/widgets/mwuploaditemdelegate.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// Keeps every progress bar it is asked to draw, and draws it.
class RecordingStyle : public QProxyStyle {
 public:
  // Copies, because an option is good only during the paint call that passes it, while the checks
  // run after painting.
  QList<QStyleOptionProgressBar> bars;
  int plainCells = 0;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // QStyle declares drawControl const, so recording has to cast the const away.
    if (element == CE_ProgressBar)
      const_cast<RecordingStyle*>(this)->bars << *qstyleoption_cast<const QStyleOptionProgressBar*>(option);
    // The stock item delegate draws a whole cell through this one element, so the counter gives
    // the cells that were left to it.
    if (element == CE_ItemViewItem) ++const_cast<RecordingStyle*>(this)->plainCells;
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

// What the reader reports for one row of the table in the screenshot.
struct Row {
  UploadData::UploadAction state;
  double fraction;
};

}  // namespace

class TestRowDelegates : public QObject {
  Q_OBJECT

 private slots:
  // Which rows draw a bar, and how full: checksumming and uploading by their fraction (within
  // 0 to 100), a finished upload full; every other state and column plainly.
  void uploadBars_data() {
    // The state travels as an int, so the enum needs no metatype of its own; the reader casts it
    // back.
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("progress");  // -1: no bar
    // The percentage is cut, not rounded: 0.426 gives 42.6 and shows 42, and 0.999 below shows 99,
    // so a running upload does not claim 100 early.
    QTest::newRow("uploading") << int(UploadData::Uploading) << 0.426 << 42;
    QTest::newRow("checksumming") << int(UploadData::Checksumming) << 0.999 << 99;
    QTest::newRow("above one") << int(UploadData::Uploading) << 1.7 << 100;
    QTest::newRow("negative") << int(UploadData::Checksumming) << -0.3 << 0;
    // The fraction 0.0 is ignored here: the state alone makes the bar full.
    QTest::newRow("uploaded is full") << int(UploadData::Uploaded) << 0.0 << 100;
    // The fraction 0.5 in this and the next rows would show as 50 if the delegate looked at it
    // without regard to the state.
    QTest::newRow("posting") << int(UploadData::Posting) << 0.5 << -1;
    QTest::newRow("posted") << int(UploadData::Posted) << 0.5 << -1;
    QTest::newRow("error") << int(UploadData::UploadError) << 0.5 << -1;
    QTest::newRow("added") << int(UploadData::Added) << 0.5 << -1;
  }
  void uploadBars() {
    QFETCH(int, state);
    QFETCH(double, fraction);
    QFETCH(int, progress);
    // The application owns the style and deletes the one set before, so each data row starts with
    // an empty record.
    auto* style = new RecordingStyle;
    QApplication::setStyle(style);
    QStandardItemModel table(1, 6);
    for (int c = 0; c < 6; ++c) table.setItem(0, c, new QStandardItem(QStringLiteral("cell %1").arg(c)));
    UploadModel uploads;
    mwUploadItemDelegate delegate;
    delegate.setDownloadModel(&uploads);
    QCOMPARE(delegate.uploadModel(), &uploads);
    // False means that the row has no upload. The upload model set above is empty, so a bar can
    // only come from this reader's answer.
    delegate.setRowReader([&](int row, UploadData::UploadAction* s, double* f) {
      if (row != 0) return false;
      *s = UploadData::UploadAction(state);
      *f = fraction;
      return true;
    });
    QImage image(600, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    for (int c = 0; c < 6; ++c) {
      // The six cells lie side by side, 100 wide, so the x of a recorded bar tells its column.
      option.rect = QRect(c * 100, 0, 100, 40);
      delegate.paint(&painter, option, table.index(0, c));
    }
    painter.end();
    if (progress < 0) {
      QVERIFY(style->bars.isEmpty());
      QCOMPARE(style->plainCells, 6);
    } else {
      // One bar among six cells leaves five plain ones, so no cell is drawn both ways.
      QCOMPARE(style->bars.size(), 1);
      const QStyleOptionProgressBar& bar = style->bars.first();
      QCOMPARE(bar.progress, progress);
      QCOMPARE(bar.text, QStringLiteral("%1%").arg(progress));
      QCOMPARE(bar.minimum, 0);
      QCOMPARE(bar.maximum, 100);
      // Column 2 starts at 2 * 100 = 200, and the bar fills the whole cell.
      QCOMPARE(bar.rect, QRect(200, 0, 100, 40));
      QCOMPARE(bar.state, QStyle::State_Enabled);  // a selected row draws no selection here
      QVERIFY(bar.textVisible);
      QCOMPARE(bar.textAlignment, Qt::AlignCenter);
      QCOMPARE(style->plainCells, 5);
    }
  }

  // With the upload model's own rows: none here, so every cell is plain.
  void noRowsNoBars() {
    auto* style = new RecordingStyle;
    QApplication::setStyle(style);
    mwUploadItemDelegate delegate;
    UploadModel uploads;
    delegate.setDownloadModel(&uploads);
    QStandardItemModel table(1, 6);
    QImage image(100, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 40);
    // No reader is set, so the delegate depends on the model. Column 2 is the one that would carry
    // the bar.
    delegate.paint(&painter, option, table.index(0, 2));
    QVERIFY(style->bars.isEmpty());
  }

  // The remote file table's rows are 40 high whatever they hold; a finished upload on screen.
  void tableRowsAndScreenshot() {
    QStandardItemModel table(3, 3);
    table.setItem(0, 0, new QStandardItem(QStringLiteral("a short name")));
    table.setItem(1, 0, new QStandardItem(QStringLiteral("a\nname\nof\nfive\nlines")));
    mwTableViewDelegate rows;
    QStyleOptionViewItem option;
    // Row 2 has no item at all and row 1 holds five lines of text, yet both get the height of the
    // short name.
    for (int r = 0; r < 3; ++r) QCOMPARE(rows.sizeHint(option, table.index(r, 0)).height(), 40);

    QTableView view;
    QStandardItemModel uploads(3, 6);
    const QList<Row> states = {{UploadData::Uploading, 0.42}, {UploadData::Uploaded, 0}, {UploadData::Posting, 0}};
    for (int r = 0; r < 3; ++r) {
      uploads.setItem(r, 0, new QStandardItem(QStringLiteral("file%1.jpg").arg(r)));
      // This text shows only where no bar replaces it, which is the posting row.
      uploads.setItem(r, 2, new QStandardItem(QStringLiteral("waiting")));
    }
    mwUploadItemDelegate delegate;
    delegate.setRowReader([&](int row, UploadData::UploadAction* s, double* f) {
      // Rows outside the list are answered with false, before the list is indexed.
      if (row < 0 || row >= states.size()) return false;
      *s = states[row].state;
      *f = states[row].fraction;
      return true;
    });
    view.setItemDelegate(&delegate);
    view.setModel(&uploads);
    view.resize(700, 160);
    view.show();
    // The picture is taken once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&view, QStringLiteral("upload-progress")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestRowDelegates)
#include "tst_rowdelegates.moc"
