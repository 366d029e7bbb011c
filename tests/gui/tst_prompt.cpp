#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "gui/prompt.h"
#include "testenv.h"

namespace {
Prompt::Box twoButtons() {
  Prompt::Box box;
  box.name = QStringLiteral("test");
  box.text = QStringLiteral("Reset?");
  box.buttons = {Prompt::Button{QStringLiteral("Reset"), QMessageBox::AcceptRole},
                 Prompt::Button{QStringLiteral("Close"), QMessageBox::RejectRole}};
  return box;
}

// Clicks the button with that text on the message box that comes up next.
void clickSoon(const QString& text) {
  QTimer::singleShot(50, [text]() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      for (QAbstractButton* b : box->buttons())
        if (b->text() == text) b->click();
    }
  });
}
}  // namespace

class TestPrompt : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Prompt::setAnswerer(nullptr); }

  // The answerer sees the box as the user would and its choice is the answer; a choice
  // outside the buttons counts as closing the box.
  void answererChooses_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("answer");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("second") << 1 << 1;
    QTest::newRow("closed") << -1 << -1;
    QTest::newRow("out of range") << 5 << -1;
  }
  void answererChooses() {
    QFETCH(int, choice);
    QFETCH(int, answer);
    QString seen;
    Prompt::setAnswerer([&](const Prompt::Box& b) {
      seen = b.text;
      return choice;
    });
    QCOMPARE(Prompt::ask(twoButtons()), answer);
    QCOMPARE(seen, QString("Reset?"));

    QList<int> answers;
    Prompt::open(twoButtons(), [&](int c) { answers << c; });
    QVERIFY(answers.isEmpty());  // never before open() has returned
    QTRY_COMPARE(answers, QList<int>({answer}));
  }

  void aBoxWithoutButtonsGetsOk() {
    int buttons = -1;
    Prompt::setAnswerer([&](const Prompt::Box& b) {
      buttons = b.buttons.size();
      return 0;
    });
    Prompt::Box box;
    box.text = QStringLiteral("Done");
    QCOMPARE(Prompt::ask(box), 0);
    QCOMPARE(buttons, 1);
  }

  // Without an answerer the user answers a real box; the answer is the index of the button.
  void theUserAnswersWithoutAnAnswerer() {
    clickSoon(QStringLiteral("Close"));
    QCOMPARE(Prompt::ask(twoButtons()), 1);

    QList<int> answers;
    Prompt::open(twoButtons(), [&](int c) { answers << c; });
    clickSoon(QStringLiteral("Reset"));
    QTRY_COMPARE(answers, QList<int>({0}));
  }
};

MOLVO_TEST_MAIN(TestPrompt)
#include "tst_prompt.moc"
