#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QPointer>
#include <QPushButton>

#include "common/util.h"
#include "gui/prompt.h"
#include "gui/dialogs/updatereadydialog.h"
#include "testenv.h"

class TestUpdateReadyDialog : public QObject {
  Q_OBJECT

  QList<bool> answers;

  UpdateReadyDialog* make() {
    return new UpdateReadyDialog(ClientVersion::fromString("3.3.0.0"), QStringLiteral("Molvo"),
                                 [this](bool install) { answers << install; });
  }

 private slots:
  void init() { answers.clear(); }
  void cleanup() {
    Prompt::setAnswerer(nullptr);
    UpdateReadyDialog::countdown_seconds = 60;
  }

  // Answered once, by whoever answers the prompt; the dialog then goes away.
  void answeredOnce_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("install");
    QTest::newRow("restart now") << 0 << true;
    QTest::newRow("not now") << 1 << false;
    QTest::newRow("closed") << -1 << false;
  }
  void answeredOnce() {
    QFETCH(int, choice);
    QFETCH(bool, install);
    Prompt::setAnswerer([choice](const Prompt::Box&) { return choice; });
    const qint64 before = Util::getmolvotimeofday();
    QPointer<UpdateReadyDialog> d = make();
    QVERIFY(UpdateReadyDialog::visible);
    QVERIFY(UpdateReadyDialog::last_presented >= before);
    d->show();
    QTRY_COMPARE(answers, QList<bool>({install}));
    QTRY_VERIFY(!d);
    QVERIFY(!UpdateReadyDialog::visible);
  }

  // Closing the window is "not now", never an install.
  void closingDeclines() {
    QPointer<UpdateReadyDialog> d = make();
    d->show();
    d->close();
    QCOMPARE(answers, QList<bool>({false}));
    QTRY_VERIFY(!d);
  }

  // Left alone, the dialog puts the update off: nothing installs without the user.
  void theCountdownNeverInstalls() {
    UpdateReadyDialog::countdown_seconds = 1;
    QPointer<UpdateReadyDialog> d = make();
    d->show();
    QTRY_COMPARE_WITH_TIMEOUT(answers, QList<bool>({false}), 5000);
    QTRY_VERIFY(!d);
    QVERIFY(!UpdateReadyDialog::visible);
  }
};

MOLVO_TEST_MAIN(TestUpdateReadyDialog)
#include "tst_updatereadydialog.moc"
