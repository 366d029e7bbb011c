#include "gui/prompt.h"
#include "testenv.h"

// A process without widgets (an unattended run) cannot show a box: it is closed unanswered.
class TestPromptConsole : public QObject {
  Q_OBJECT

 private slots:
  void aConsoleHostClosesTheBox() {
    Prompt::Box box;
    box.text = QStringLiteral("Reset?");
    QCOMPARE(Prompt::ask(box), -1);
    QList<int> answers;
    Prompt::open(box, [&](int c) { answers << c; });
    QVERIFY(answers.isEmpty());
    QTRY_COMPARE(answers, QList<int>({-1}));
  }
};

MOLVO_TEST_MAIN(TestPromptConsole)
#include "tst_promptconsole.moc"
