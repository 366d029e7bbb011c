/*
 * Checks that the list's size hint follows its content, from empty to five rows and back to empty,
 * and that a layout using the hint shows the last row whole.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QVBoxLayout>

#include "gui/widgets/resizeablelistwidget.h"
#include "screenshot.h"
#include "testenv.h"

class TestResizeableList : public QObject {
  Q_OBJECT

 private slots:
  // Empty, the list wants the scroll area's default; with rows, exactly their heights and its
  // frame, so a layout shows them all.
  void sizeHintFitsTheRows() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    ResizeableListWidget* list = new ResizeableListWidget;
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(list);
    // The qualified call skips the list's own override and gives the base class's hint to compare
    // with.
    QCOMPARE(list->sizeHint(), list->QAbstractScrollArea::sizeHint());

    for (const char* name : {"Documents", "Pictures", "Music", "Videos", "Desktop"}) list->addItem(QString::fromLatin1(name));
    const int row = list->sizeHintForRow(0);
    QVERIFY(row > 0);
    const int frame = 2 * list->frameWidth();
    QVERIFY(frame > 0);
    // With rows 17 high and a frame 1 wide, the height would be 5 * 17 + 2 = 87.
    QCOMPARE(list->sizeHint(), QSize(list->sizeHintForColumn(0) + frame, 5 * row + frame));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QCOMPARE(list->indexAt(QPoint(1, list->viewport()->height() - 1)).row(), 4);  // the last row whole
    // QRect::bottom() is top + height - 1, so equality means that the last row ends exactly on the
    // viewport's last pixel line.
    QCOMPARE(list->visualRect(list->model()->index(4, 0)).bottom(), list->viewport()->height() - 1);
    // Without a frame the frame width is 0, leaving just the rows.
    list->setFrameShape(QFrame::NoFrame);
    QCOMPARE(list->sizeHint(), QSize(list->sizeHintForColumn(0), 5 * row));
    QVERIFY(!MolvoTest::saveScreenshot(&window, QStringLiteral("resizeablelistwidget")).isEmpty());

    list->clear();
    QCOMPARE(list->sizeHint(), list->QAbstractScrollArea::sizeHint());
  }
};

MOLVO_TEST_MAIN(TestResizeableList)
#include "tst_resizeablelistwidget.moc"
