// Puts up the yes-or-cancel question about a backup folder and answers it by button or by closing
// the box. The box is looked up among the application's top-level windows, and the answer arrives
// through a callback that adds to a list. The list shows both what was answered and how often.
#define MOLVO_TEST_APPLICATION QApplication
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "gui/dialogs/shellcommandquestion.h"
#include "testenv.h"

// The question before the file manager's extension removes or adds a backup folder, as the
// user sees it: it names the folder, and only its yes button says yes.
class TestShellCommandQuestion : public QObject {
  Q_OBJECT

  QMessageBox* shownBox() {
    // Only a visible box counts, so one left hidden by an earlier row is not taken for the new
    // one. Null means none is up yet, and the caller polls.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w))
        if (box->isVisible()) return box;
    return nullptr;
  }

 private slots:
  void asksAndAnswers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("click");  // 0 yes, 1 cancel, -1 closed
    QTest::addColumn<bool>("yes");
    QTest::newRow("remove, yes") << int(ShellCommandQuestion::RemoveFromBackup) << 0 << true;
    QTest::newRow("remove, cancel") << int(ShellCommandQuestion::RemoveFromBackup) << 1 << false;
    QTest::newRow("add, yes") << int(ShellCommandQuestion::AddToBackup) << 0 << true;
    QTest::newRow("add, closed") << int(ShellCommandQuestion::AddToBackup) << -1 << false;
  }

  void asksAndAnswers() {
    QFETCH(int, kind);
    QFETCH(int, click);
    QFETCH(bool, yes);
    const QString folder = QStringLiteral("/home/anna/Documents");
    QList<bool> answers;
    // The callback writes to a local list by reference, so the box must have answered before this
    // function returns.
    ShellCommandQuestion::ask(ShellCommandQuestion::Kind(kind), folder, [&](bool a) { answers << a; });
    QTRY_VERIFY(shownBox());
    QMessageBox* box = shownBox();
    QVERIFY(box->text().contains(folder));
    // A stray Enter does not say yes.
    QCOMPARE(box->defaultButton(), box->buttons().size() > 1 ? qobject_cast<QPushButton*>(box->button(QMessageBox::Cancel)) : nullptr);
    if (click == 0 && QTest::currentDataTag() == QByteArray("remove, yes")) {
      box->grab().save(QStringLiteral("shell-remove-backup.png"));
    }
    if (QTest::currentDataTag() == QByteArray("add, yes")) box->grab().save(QStringLiteral("shell-add-backup.png"));
    if (click == 0) {
      // Yes is found by elimination as the button that is not Cancel, so its label and role do not
      // matter here.
      QAbstractButton* yesButton = nullptr;
      for (QAbstractButton* b : box->buttons())
        if (b != box->button(QMessageBox::Cancel)) yesButton = b;
      QVERIFY(yesButton);
      QTest::mouseClick(yesButton, Qt::LeftButton);
    } else if (click == 1) {
      QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    } else {
      box->close();
    }
    QTRY_COMPARE(answers, QList<bool>{yes});
    // Lets the event loop run a little longer, so that a late second answer would make the size 2.
    QTest::qWait(20);
    QCOMPARE(answers.size(), 1);
  }
};

MOLVO_TEST_MAIN(TestShellCommandQuestion)
#include "tst_shellcommandquestion.moc"
