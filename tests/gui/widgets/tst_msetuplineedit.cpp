#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QContextMenuEvent>
#include <QVBoxLayout>

#include "gui/widgets/msetuplineedit.h"
#include "testenv.h"

namespace {

class Page : public QWidget {
 public:
  int menus = 0;

 protected:
  void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

}  // namespace

class TestSetupLineEdit : public QObject {
  Q_OBJECT

 private slots:
  // A right click shows no edit menu of the line edit's own: the request goes on to the page.
  void contextMenuGoesToTheParent() {
    Page page;
    auto* layout = new QVBoxLayout(&page);
    MSetupLineedit* edit = new MSetupLineedit;
    layout->addWidget(edit);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, 20000));
    QTest::mouseClick(page.windowHandle(), Qt::RightButton, {}, edit->geometry().center());
    QTRY_COMPARE(page.menus, 1);
    QVERIFY(!QApplication::activePopupWidget());
  }
};

MOLVO_TEST_MAIN(TestSetupLineEdit)
#include "tst_msetuplineedit.moc"
