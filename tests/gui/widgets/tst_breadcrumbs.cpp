#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "gui/widgets/flowlayout.h"
#include "gui/widgets/mbreadcrumb.h"
#include "screenshot.h"
#include "settings/whitelabel.h"
#include "testenv.h"

namespace {

// A widget item of a fixed size hint.
QWidget* box(int w, int h) {
  auto* b = new QLabel;
  b->setFixedSize(w, h);
  return b;
}

}  // namespace

class TestBreadcrumbs : public QObject {
  Q_OBJECT

 private slots:
  void emptyLayout() {
    FlowLayout layout(5, 3, 4);
    QCOMPARE(layout.count(), 0);
    QCOMPARE(layout.minimumSize(), QSize(-1 + 10, -1 + 10));
    QCOMPARE(layout.sizeHint(), layout.minimumSize());
    QVERIFY(layout.hasHeightForWidth());
    QCOMPARE(layout.heightForWidth(300), 10);
    QCOMPARE(layout.expandingDirections(), Qt::Orientations());
    QCOMPARE(layout.itemAt(0), nullptr);
    QCOMPARE(layout.takeAt(-1), nullptr);
  }

  // Rows fill left to right and wrap before the right edge; an item wider than a row sits
  // alone on its own; heightForWidth moves nothing.
  void wrapsRows() {
    QWidget host;
    auto* layout = new FlowLayout(&host, 2, 5, 7);
    QList<QWidget*> items = {box(40, 10), box(40, 20), box(40, 10), box(200, 15), box(10, 10)};
    for (QWidget* w : items) layout->addWidget(w);
    QCOMPARE(layout->count(), 5);
    QCOMPARE(layout->itemAt(5), nullptr);
    // width 100: inner x from 2 to 97
    QCOMPARE(layout->heightForWidth(100), 2 + 20 + 7 + 10 + 7 + 15 + 7 + 10 + 2);
    layout->setGeometry(QRect(0, 0, 100, 200));
    QCOMPARE(items[0]->geometry(), QRect(2, 2, 40, 10));
    QCOMPARE(items[1]->geometry(), QRect(47, 2, 40, 20));
    QCOMPARE(items[2]->geometry(), QRect(2, 29, 40, 10));
    QCOMPARE(items[3]->geometry(), QRect(2, 46, 200, 15));
    QCOMPARE(items[4]->geometry(), QRect(2, 68, 10, 10));
    QCOMPARE(layout->minimumSize(), QSize(200 + 4, 20 + 4));
    // A width below the first item: the first stays on the first row, each other on its own.
    QWidget holder;  // the items of a layout without parent: not hidden, so they have a size
    FlowLayout narrow(0, 0, 0);
    for (int w : {50, 5, 5}) {
      QWidget* b = box(w, 10);
      b->setParent(&holder);
      narrow.addWidget(b);
    }
    QCOMPARE(narrow.heightForWidth(20), 20);  // 50, then 5+5 fit a row of 20
    QCOMPARE(narrow.heightForWidth(3), 30);
    QLayoutItem* taken = narrow.takeAt(0);
    QVERIFY(taken);
    QCOMPARE(narrow.count(), 2);
    delete taken;
  }

  // Negative spacings: from the parent widget's style, and without a parent from the items'
  // style between two push buttons.
  void negativeSpacings() {
    QWidget host;
    FlowLayout withParent(&host, 0, -1, -1);
    QCOMPARE(withParent.horizontalSpacing(), host.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &host));
    QWidget holder;  // holds the items only; the layout has no parent
    QWidget* a = box(30, 10);
    QWidget* b = box(30, 10);
    a->setParent(&holder);
    b->setParent(&holder);
    FlowLayout orphan(0, -1, -1);
    QCOMPARE(orphan.horizontalSpacing(), -1);
    QCOMPARE(orphan.verticalSpacing(), -1);
    orphan.addWidget(a);
    orphan.addWidget(b);
    const int gap = a->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
    orphan.setGeometry(QRect(0, 0, 500, 50));
    QCOMPARE(b->x(), 30 + gap);
  }

  // Names are shown as the text they are, in every form; a placeholder in a name stays as it is.
  void crumbTexts_data() {
    QTest::addColumn<bool>("root");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const QString c = WhiteLabel::Get()->linkColor();
    QTest::newRow("root plain") << true << false << "Docs" << "Docs ";
    QTest::newRow("plain") << false << false << "Docs" << "/ Docs ";
    QTest::newRow("root link") << true << true << "Docs" << "<a href=\"#\" style=\"color:" + c + ";\">Docs</a> ";
    QTest::newRow("link") << false << true << "Docs"
                          << "<span style=\"color:black\">/</span><a href=\"#\" style=\"color:" + c + ";\">Docs</a> ";
    QTest::newRow("placeholder") << false << true << "50%1 off"
                                 << "<span style=\"color:black\">/</span><a href=\"#\" style=\"color:" + c +
                                        ";\">50%1 off</a> ";
    QTest::newRow("markup link") << true << true << "<b>x</b> & y"
                                 << "<a href=\"#\" style=\"color:" + c + ";\">&lt;b&gt;x&lt;/b&gt; &amp; y</a> ";
    QTest::newRow("markup plain") << false << false << "<b>x</b> & y" << "/ <b>x</b> & y ";
  }
  void crumbTexts() {
    QFETCH(bool, root);
    QFETCH(bool, link);
    QFETCH(QString, name);
    QFETCH(QString, text);
    MBreadCrumb crumb(root, name);
    crumb.setShowAsLink(link);
    QCOMPARE(crumb.text(), text);
    QCOMPARE(crumb.textFormat(), link ? Qt::RichText : Qt::PlainText);
    QCOMPARE(crumb.styleSheet(), link ? MBreadCrumb::mLinkStyleSheet : MBreadCrumb::mStyleSheet);
    QCOMPARE(crumb.isShownAsLink(), link);
    QCOMPARE(crumb.name(), name);
  }

  void lastAndRenamed() {
    MBreadCrumb root(true, QStringLiteral("user"));
    root.setLast(false);
    QCOMPARE(root.styleSheet(), MBreadCrumb::mStyleSheetRootOrLast);
    MBreadCrumb crumb(false, QStringLiteral("a"));
    crumb.setShowAsLink(true);
    crumb.setLast(false);
    QCOMPARE(crumb.styleSheet(), MBreadCrumb::mLinkStyleSheet);
    crumb.updateName(QStringLiteral("<i>b</i>"));
    QCOMPARE(crumb.text(), QString("/ <i>b</i>"));
    QCOMPARE(crumb.textFormat(), Qt::PlainText);
    QCOMPARE(crumb.styleSheet(), MBreadCrumb::mStyleSheetRootOrLast);
    QVERIFY(crumb.isShownAsLink());  // the flag keeps its value
    root.updateName(QStringLiteral("user"));
    QCOMPARE(root.text(), QString("/ user"));
    crumb.setName(QStringLiteral("plain %1"));
    QCOMPARE(crumb.text(), QString("plain %1"));
    QVERIFY(!crumb.isSearch());
    crumb.setIsSearch();
    QVERIFY(crumb.isSearch());
  }

  // A bar of crumbs in a flow layout: a click on a link emits linkClicked once; the bar wraps.
  void barOnScreen() {
    QWidget bar;
    bar.setStyleSheet(QStringLiteral("background:white;"));
    auto* layout = new FlowLayout(&bar, 0, 0, 0);
    QList<MBreadCrumb*> crumbs;
    const QStringList names = {"anna", "Laptop", "Photos & <b>Videos</b>", "2024 %1", "Holiday"};
    for (int i = 0; i < names.size(); ++i) {
      auto* crumb = new MBreadCrumb(i == 0, names[i]);
      crumb->setShowAsLink(i < names.size() - 1);
      if (i == names.size() - 1) crumb->setLast(true);
      layout->addWidget(crumb);
      crumbs << crumb;
    }
    bar.resize(420, layout->heightForWidth(420));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar, 20000));
    QSignalSpy clicked(crumbs[1], &MBreadCrumb::linkClicked);
    QMetaObject::invokeMethod(crumbs[1], "linkActivated", Q_ARG(QString, QStringLiteral("#")));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!MolvoTest::saveScreenshot(&bar, QStringLiteral("breadcrumbs")).isEmpty());
    bar.resize(180, layout->heightForWidth(180));
    QTRY_VERIFY(crumbs.last()->y() > 0);
    QVERIFY(!MolvoTest::saveScreenshot(&bar, QStringLiteral("breadcrumbs-wrapped")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestBreadcrumbs)
#include "tst_breadcrumbs.moc"
