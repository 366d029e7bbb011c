/*
 * Drives the update dialog with a hand-held clock and hand-made ticks, and checks that one dialog
 * gives at most one answer. make() passes a callback that appends to answers, so the list shows
 * both what was chosen and how often. The clock, the last pause and the countdown length belong to
 * the dialog's class, so init() sets the last two again before each test. Answered dialogs delete
 * themselves, which is why the tests hold them by QPointer. main() prepares the home folder and
 * the display before it creates the application.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "gui/dialogs/updatereadydialog.h"
#include "gui/prompt.h"
#include "settings/mwsettings.h"
#include "testenv.h"
#include "xvfbdisplay.h"

// The update-ready dialog on a test clock: its countdown, its answers and its looks.
class TestUpdateReadyDialog : public QObject {
  Q_OBJECT

  QList<bool> answers;
  // The time the dialog's clock returns. Tests move it by hand, so comparisons with last_presented
  // are exact; the value carries over from one test to the next.
  qint64 now = 1000;

  // The caller gets a dialog that is not yet shown and has no parent. A test either deletes it or
  // answers it and waits for it to go.
  UpdateReadyDialog* make(const QString& name = QStringLiteral("Molvo Cloud")) {
    return new UpdateReadyDialog(ClientVersion::fromString(QStringLiteral("3.3.0.0")), name,
                                 [this](bool install) { answers << install; });
  }
  static QString countdownOf(UpdateReadyDialog* d) {
    return d->findChild<QLabel*>(QStringLiteral("countdownLabel"))->text();
  }
  // The window as shown, once its layout has settled.
  static void save(QWidget* w, const QString& name) {
    // A failed check in this helper returns from the helper only; the calling test is marked as
    // failed but runs on.
    QVERIFY(QTest::qWaitForWindowExposed(w, 20000));
    QTest::qWait(50);
    const QString dir = QStringLiteral(MOLVO_SCREENS_DIR);
    QDir().mkpath(dir);
    QVERIFY(w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
  }

 private slots:
  void initTestCase() {
    // The class-wide clock keeps a pointer to this test object, which main() keeps alive until all
    // tests have run.
    UpdateReadyDialog::clock = [this] { return now; };
  }
  void init() {
    answers.clear();
    // A short pause lets an unattended dialog go quickly. Tests that need the last message to
    // stay, or time to click during it, set a longer one after this.
    UpdateReadyDialog::end_pause_ms = 50;
    UpdateReadyDialog::countdown_seconds = 120;
  }
  // An answerer left behind would answer the next test's dialog in place of its clicks.
  void cleanup() { Prompt::setAnswerer(nullptr); }

  // Two minutes, one minute from the first tick for 60 ticks, then seconds down to 0; then the
  // dialog says the update waits.
  void countdown_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("left");
    QTest::newRow("at first") << 0 << "This closes in 2 min";
    QTest::newRow("first tick") << 1 << "This closes in 1 min";
    QTest::newRow("60th tick") << 60 << "This closes in 1 min";
    // With 120 seconds to go, 61 ticks leave 120 - 61 = 59, the first value shown in seconds; 60
    // ticks leave 60, still shown as one minute.
    QTest::newRow("61st tick") << 61 << "This closes in 59 seconds";
    QTest::newRow("120th tick") << 120 << "This closes in 0 seconds";
    // The tick after 0 changes the text rather than counting below zero.
    QTest::newRow("121st tick") << 121 << "The update waits until later";
  }
  void countdown() {
    QFETCH(int, ticks);
    QFETCH(QString, left);
    // A minute's pause keeps the dialog from closing itself in the 121-tick row before its text is
    // read and its picture taken.
    UpdateReadyDialog::end_pause_ms = 60000;
    QPointer<UpdateReadyDialog> d = make();
    QVERIFY(countdownOf(d).startsWith(QStringLiteral("The update waits for you.")));
    // Calling tick() directly makes two minutes pass at once; the dialog is not yet shown.
    for (int i = 0; i < ticks; ++i) d->tick();
    QVERIFY2(countdownOf(d).contains(left), qPrintable(countdownOf(d)));
    QVERIFY(answers.isEmpty());
    if (ticks == 0 || ticks == 61 || ticks == 121) {
      d->show();
      save(d, QStringLiteral("update-ready-after-%1-ticks").arg(ticks));
    }
    delete d;
    QCOMPARE(answers, QList<bool>{});  // destroyed unanswered installs nothing
  }

  // Left alone, the dialog puts the update off; answering in the last pause counts once.
  void theEndPutsTheUpdateOff_data() {
    QTest::addColumn<bool>("cancelInThePause");
    QTest::newRow("left alone") << false;
    QTest::newRow("not now in the pause") << true;
  }
  void theEndPutsTheUpdateOff() {
    QFETCH(bool, cancelInThePause);
    UpdateReadyDialog::end_pause_ms = 300;
    QPointer<UpdateReadyDialog> d = make();
    d->show();
    // 120 ticks reach 0 and the 121st starts the last pause. No answer has been given by then, so
    // a click can still be the one that counts.
    for (int i = 0; i < 121; ++i) d->tick();
    QVERIFY(answers.isEmpty());
    if (cancelInThePause)
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QTRY_VERIFY(!d);
    // 400 ms outlasts the 300 ms pause, so a second answer from the pause's end would be in the
    // list by now.
    QTest::qWait(400);
    QCOMPARE(answers, QList<bool>{false});
    QVERIFY(!UpdateReadyDialog::visible);
  }

  void theButtonsAnswerOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("install");
    QTest::newRow("restart") << "updateButton" << true;
    QTest::newRow("not now") << "cancelButton" << false;
    QTest::newRow("close box") << "close" << false;
  }
  void theButtonsAnswerOnce() {
    QFETCH(QString, how);
    QFETCH(bool, install);
    QPointer<UpdateReadyDialog> d = make();
    d->show();
    if (how == QLatin1String("close"))
      d->close();
    else
      QTest::mouseClick(d->findChild<QPushButton*>(how), Qt::LeftButton);
    QCOMPARE(answers, QList<bool>{install});
    QVERIFY(!d->isVisible());
    // The dialog is hidden but still exists here, as its deletion comes later through the event
    // loop. Closing it a second time must not add an answer.
    d->close();
    QTRY_VERIFY(!d);
    QCOMPARE(answers, QList<bool>{install});
  }

  void texts() {
    QPointer<UpdateReadyDialog> d = make();
    QCOMPARE(d->windowTitle(), QStringLiteral("Molvo Cloud - New version"));
    const QString head = d->findChild<QLabel*>(QStringLiteral("superlabel"))->text();
    QVERIFY2(head.startsWith(
                 QStringLiteral("<b>Molvo Cloud version 3.3.0.0 is available</b><br/>The new version is "
                                "downloaded and ready to install<br/>")),
             qPrintable(head));
    auto* update = d->findChild<QPushButton*>(QStringLiteral("updateButton"));
    QCOMPARE(update->text(), QStringLiteral("Restart Molvo Cloud"));
    QVERIFY(update->isDefault());
    QCOMPARE(d->findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Not now"));
    QCOMPARE(d->size(), QSize(442, 155));
    delete d;
  }

  // The release notes are linked for the name "molvocloud" only, exactly so written.
  void releaseNotesLink_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("linked");
    QTest::newRow("molvocloud") << "molvocloud" << true;
    QTest::newRow("capital first letter") << "Molvocloud" << false;
    QTest::newRow("another name") << "Other Cloud" << false;
  }
  void releaseNotesLink() {
    QFETCH(QString, name);
    QFETCH(bool, linked);
    QPointer<UpdateReadyDialog> d = make(name);
    const QString head = d->findChild<QLabel*>(QStringLiteral("superlabel"))->text();
    const QString link =
        QStringLiteral("<a href=\"%1\">Release notes</a>").arg(MWSettings::instance()->releaseNotesUrl());
    QCOMPARE(head.contains(link), linked);
    // The first check looks for the exact link, this one for any link at all, so a name without
    // release notes cannot get a different one.
    QCOMPARE(head.contains(QLatin1String("<a ")), linked);
    if (linked) {
      d->show();
      save(d, QStringLiteral("update-ready-with-release-notes"));
    }
    delete d;
  }

  // The class-wide values the application reads: visible while a dialog exists, and the time of
  // the last creation or destruction.
  void classWideValues() {
    now = 5000;
    QPointer<UpdateReadyDialog> d = make();
    QVERIFY(UpdateReadyDialog::visible);
    QCOMPARE(UpdateReadyDialog::last_presented, qint64(5000));
    // The time moves on between creation and destruction, so 5000 and 5100 tell which of the two
    // set the value.
    now = 5100;
    d->show();
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    // The click has answered and hidden the dialog, but the flag follows the object's life, not
    // its visibility.
    QVERIFY(UpdateReadyDialog::visible);  // until it is gone
    QTRY_VERIFY(!d);
    QVERIFY(!UpdateReadyDialog::visible);
    QCOMPARE(UpdateReadyDialog::last_presented, qint64(5100));
  }

  // Where a run has no user, the prompt's answerer chooses.
  void thePromptAnswererChooses_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("install");
    QTest::newRow("restart") << 0 << true;
    QTest::newRow("not now") << 1 << false;
    QTest::newRow("closed") << -1 << false;
  }
  void thePromptAnswererChooses() {
    QFETCH(int, choice);
    QFETCH(bool, install);
    QString asked;
    // The lambda refers to local variables of this test, so cleanup() has to remove it before
    // another test shows a dialog.
    Prompt::setAnswerer([&](const Prompt::Box& box) {
      asked = box.name;
      return choice;
    });
    QPointer<UpdateReadyDialog> d = make();
    d->show();
    // The answer may come after show() has returned, so the test waits for it. Choice 0 installs;
    // 1 and -1 do not.
    QTRY_COMPARE(answers, QList<bool>{install});
    QCOMPARE(asked, QStringLiteral("update-ready"));
    QTRY_VERIFY(!d);
  }
};

// The home folder is isolated and the display chosen before QApplication exists, because the
// application connects to its display when it is constructed. Without the virtual display the run
// goes on with a warning.
int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QString why;
  if (!MolvoTest::useXvfb(&why)) qWarning("drawing offscreen: %s", qPrintable(why));
  QApplication app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestUpdateReadyDialog tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}
#include "tst_updatereadydialog.moc"
