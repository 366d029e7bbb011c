/*
 * Drives the message dialogs as a user would, with clicks, keys, closes and timer ticks, and
 * checks the texts, signals, results and lifetime that follow. Dialogs run through exec() block
 * the test, so their answer is queued beforehand with answerNextDialog; the others are shown
 * without blocking and watched through signal spies and QPointer, which turns null once a dialog
 * is deleted. Outcomes that may need the event loop, such as a deletion, are awaited with the QTRY
 * macros. The countdown test swaps the static clock and the global retry interval and puts both
 * back at its end, since they outlive its dialog.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "auth/error.h"
#include "auth/patcher.h"
#include "gui/dialogs/devicedeleteddialog.h"
#include "gui/dialogs/mauthpatcherrordialog.h"
#include "gui/dialogs/mdialog.h"
#include "gui/dialogs/unfinishedmountpointdialog.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/models/mountpointmodel.h"
#include "gui/windowmanager.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// Searches children at every depth and returns the first whose text matches exactly, or null when
// there is none. The text must therefore be the one on screen in the language installed at that
// moment.
QPushButton* buttonNamed(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

std::shared_ptr<mauth::error> failure(const QString& text) { return std::make_shared<mauth::error>(text); }
// Made from a kind and not from a text: given to MAuthPatchErrorDialog::update(), it ends the
// dialog, where a failure() only changes the message.
std::shared_ptr<mauth::error> success() { return std::make_shared<mauth::error>(mauth::success_kind); }

// Answers the next modal dialog (run by exec()) once it is shown.
void answerNextDialog(const std::function<void(QDialog*)>& answer) {
  // The zero timer fires only once an event loop runs, which is the one inside exec(), so the
  // answer has to be queued before exec() is called. It is captured by copy because the referenced
  // function object may be a temporary that is gone by then.
  QTimer::singleShot(0, [answer] {
    // Retries while processing events, since the dialog may not yet be the active modal widget
    // when the timer fires.
    QTRY_VERIFY(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
    answer(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
  });
}

// A language that knows one key of the sign-in dialog, to show that it re-texts itself.
class KeyTranslator : public QTranslator {
 public:
  // A QTranslator with nothing loaded counts as empty, and installing an empty one sends no
  // LanguageChange event, so without this override the dialog would not hear of the new language.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (QLatin1String(context) == QLatin1String("MAuthPatchErrorDialog") &&
        QLatin1String(source) == QLatin1String("mauth.hidebutton.text"))
      return QStringLiteral("Verbergen");
    // A null string means "not known here" and lets Qt go on to the translators installed earlier,
    // so the other texts keep their wording.
    return QString();
  }
};

}  // namespace

// QtTest runs the private slots in the order of their declaration, and a slot ending in _data
// fills the table of rows for the slot of the same name.
class TestMessageDialogs : public QObject {
  Q_OBJECT

 private slots:
  // The question of a backup folder that lost all or most of its files, as the user sees it,
  // answered by a click.
  void heldRemovalsOnScreen() {
    MountpointModel model;
    // The window manager gets only the model and null for the rest; the question is raised through
    // the model's removalsHeld() below.
    WindowManager wm(nullptr, nullptr, &model, nullptr, nullptr, nullptr);
    QSignalSpy answered(&model, &MountpointModel::heldRemovalsAnswered);
    Mountpoint mp(QStringLiteral("Photos"), QStringLiteral("/home/u/Photos"), Mountpoint::Backup);
    mp.id = 7;
    model.removalsHeld(mp, 2480,
                       QStringLiteral("The folder /home/u/Photos is empty now; its backup keeps the 2480 files it had "
                                      "until you choose whether the backup follows the folder."));
    QMessageBox* box = nullptr;
    // The box is searched for again on each retry, because it need not be up when removalsHeld()
    // returns. The assignment sits inside the condition so that box holds the visible one when the
    // wait ends.
    QTRY_VERIFY((box = [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w))
          if (b->isVisible()) return b;
      return static_cast<QMessageBox*>(nullptr);
    }()));
    QVERIFY(!MolvoTest::saveScreenshot(box, QStringLiteral("held-removals")).isEmpty());
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QStringLiteral("Let it follow")) b->click();
    QTRY_COMPARE(answered.size(), 1);
    // The second signal argument carries the choice: true means the backup follows the folder.
    QCOMPARE(answered.first().at(1).toBool(), true);
  }

  void closingButtonRunsItsActionThenClosesOnce();
  void buttonWithoutCloseOrActionKeepsTheDialog();
  void titleBarCloseRunsNoAction();
  void lastFocusButtonTakesReturn();

  void countdownFollowsTheClockAndTheInterval();
  void hiddenDialogIsUpdatedAndEndedBySuccess();
  void languageChangeRetextsAtOnce();

  void deviceDeletedAnswers_data();
  void deviceDeletedAnswers();
  void unfinishedFoldersArePlainLines();

 private:
  // The time in seconds that the countdown test's clock returns: adding 1 takes one second off the
  // countdown. It moves only when the test sets it.
  qint64 m_now = 1'000'000;
};

// The action and the closed signal write to the same list, so its order shows that the action ran
// before the dialog closed. The spy's count is read after the deletion, so a second closed signal
// on the way out would be counted too.
void TestMessageDialogs::closingButtonRunsItsActionThenClosesOnce() {
  QStringList order;
  QPointer<MDialog> d = new MDialog(QStringLiteral("Account full"), QStringLiteral("Your account is full."));
  QSignalSpy closed(d.data(), &MDialog::closed);
  connect(d.data(), &MDialog::closed, [&order] { order << QStringLiteral("closed"); });
  d->addButton({QStringLiteral("Upgrade"), [&order] { order << QStringLiteral("upgrade"); },
                MDialogButton::CloseDialog | MDialogButton::TakeFocus});
  d->display();
  QVERIFY(QTest::qWaitForWindowExposed(d.data(), 20000));
  QCOMPARE(d->width(), 600);
  MolvoTest::saveScreenshot(d.data(), QStringLiteral("mdialog"));
  // The click is handled before mouseClick() returns, so the order can be compared at once; the
  // deletion may come later and is awaited.
  QTest::mouseClick(buttonNamed(d, QStringLiteral("Upgrade")), Qt::LeftButton);
  QCOMPARE(order, (QStringList{QStringLiteral("upgrade"), QStringLiteral("closed")}));
  QTRY_VERIFY(d.isNull());
  QCOMPARE(closed.count(), 1);
}

// The account-full dialog has a button that only closes, and a caller may add one that does
// neither: a click on either must not crash, and the second leaves the dialog up.
void TestMessageDialogs::buttonWithoutCloseOrActionKeepsTheDialog() {
  int runs = 0;
  QPointer<MDialog> d = new MDialog(QStringLiteral("T"), QStringLiteral("x"));
  QSignalSpy closed(d.data(), &MDialog::closed);
  d->addButton({QStringLiteral("Again"), [&runs] { ++runs; }, 0});
  // An empty action must be skipped and not called: calling an empty std::function throws
  // std::bad_function_call.
  d->addButton({QStringLiteral("Nothing"), {}, 0});
  d->addButton({QStringLiteral("Later"), {}, MDialogButton::CloseDialog});
  d->display();
  QVERIFY(QTest::qWaitForWindowExposed(d.data(), 20000));
  QTest::mouseClick(buttonNamed(d, QStringLiteral("Again")), Qt::LeftButton);
  QTest::mouseClick(buttonNamed(d, QStringLiteral("Again")), Qt::LeftButton);
  QTest::mouseClick(buttonNamed(d, QStringLiteral("Nothing")), Qt::LeftButton);
  QCOMPARE(runs, 2);
  // Three clicks on buttons without CloseDialog have passed by now, so the dialog must still
  // exist, be visible and have sent no closed signal.
  QVERIFY(d && d->isVisible());
  QCOMPARE(closed.count(), 0);
  QTest::mouseClick(buttonNamed(d, QStringLiteral("Later")), Qt::LeftButton);
  QTRY_VERIFY(d.isNull());
  QCOMPARE(closed.count(), 1);
}

// close() takes the same path as the title bar's button. The only button here has an action and
// CloseDialog, yet closing the window must not count as pressing it: runs stays 0 while closed is
// still sent once.
void TestMessageDialogs::titleBarCloseRunsNoAction() {
  int runs = 0;
  QPointer<MDialog> d = new MDialog(QStringLiteral("T"), QStringLiteral("x"));
  QSignalSpy closed(d.data(), &MDialog::closed);
  d->addButton({QStringLiteral("OK"), [&runs] { ++runs; }, MDialogButton::CloseDialog});
  d->display();
  QVERIFY(QTest::qWaitForWindowExposed(d.data(), 20000));
  d->close();
  QTRY_VERIFY(d.isNull());
  QCOMPARE(runs, 0);
  QCOMPARE(closed.count(), 1);
}

// B and C both ask for the focus and A does not; the button added last wins, so Return must reach
// C alone.
void TestMessageDialogs::lastFocusButtonTakesReturn() {
  QStringList clicked;
  QPointer<MDialog> d = new MDialog(QStringLiteral("T"), QStringLiteral("x"));
  for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
    // Both branches are made quint32 so that the conditional has one plain integer type to hand on
    // as flags.
    const quint32 flags = name == QLatin1String("A") ? 0u : quint32(MDialogButton::TakeFocus);
    d->addButton({name, [&clicked, name] { clicked << name; }, flags});
  }
  d->display();
  // Waits for the window to be active and not just exposed, since QApplication::focusWidget() is
  // null while no window of the application has the focus.
  QVERIFY(QTest::qWaitForWindowActive(d.data(), 20000));
  QTRY_COMPARE(QApplication::focusWidget(), buttonNamed(d, QStringLiteral("C")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCOMPARE(clicked, QStringList{QStringLiteral("C")});
  // None of the three buttons carries CloseDialog, so the dialog outlives the Return key and has
  // to be closed here.
  d->close();
  QTRY_VERIFY(d.isNull());
}

// Replaces real time with m_now and sends the timer events by hand, so each text can be checked
// without waiting. The remaining time is the interval less the seconds since the last failure:
// with 10 and a clock 1 second on, 9 are left.
void TestMessageDialogs::countdownFollowsTheClockAndTheInterval() {
  // Set before the dialog is built, so that the time of the first failure is 1'000'000 and not the
  // real time.
  MAuthPatchErrorDialog::setClock([this] { return m_now; });
  const int interval = mauth::patcher::patch_retry_interval;
  mauth::patcher::patch_retry_interval = 10;
  auto* d = new MAuthPatchErrorDialog(failure(QStringLiteral("Device registration failed")));
  auto* countdown = d->findChild<QLabel*>(QStringLiteral("error_countdown_label"));
  auto tick = [d] {
    // The dialog recognises its own timer by the id, so the made-up event has to carry it. It is
    // read on every tick, in case a new failure has started another timer.
    QTimerEvent e(d->countdownTimerId());
    QCoreApplication::sendEvent(d, &e);
  };
  QCOMPARE(countdown->text(), QStringLiteral("TextLabel"));  // until the first tick
  QCOMPARE(d->findChild<QLabel*>(QStringLiteral("error_message_label"))->text(),
           QStringLiteral("Device registration failed"));
  QCOMPARE(d->findChild<QLabel*>(QStringLiteral("error_title_label"))->text(), QStringLiteral("Error patching client"));
  struct Step {
    qint64 after;
    QString shows;
  };
  for (const Step& s : {Step{1, QStringLiteral("Retrying in 9 seconds")}, Step{2, QStringLiteral("Retrying in 8 seconds")},
                        Step{9, QStringLiteral("Retrying in 1 seconds")}, Step{10, QStringLiteral("Retrying...")},
                        Step{15, QStringLiteral("Retrying...")}}) {
    // The offsets count from the start and do not add up. At 9 one second is left; at 10 nothing
    // is left and the number goes away, and at 15 the negative remainder must not show either.
    m_now = 1'000'000 + s.after;
    tick();
    QCOMPARE(countdown->text(), s.shows);
  }
  // A new failure counts again from its own time, with the interval of the moment.
  mauth::patcher::patch_retry_interval = 20;
  // m_now is 1'000'015 here, which becomes the new start; one second later 20 - 1 leaves 19.
  d->update(failure(QStringLiteral("Token refused")));
  m_now += 1;
  tick();
  QCOMPARE(countdown->text(), QStringLiteral("Retrying in 19 seconds"));
  // Read at each tick: a longer interval shows at once.
  mauth::patcher::patch_retry_interval = 40;
  tick();
  // The clock has not moved since the last tick: only the interval changed, so 40 - 1 gives 39.
  QCOMPARE(countdown->text(), QStringLiteral("Retrying in 39 seconds"));
  d->show();
  QVERIFY(QTest::qWaitForWindowExposed(d, 20000));
  MolvoTest::saveScreenshot(d, QStringLiteral("signin-retry"));
  // The real timer ticks too.
  QTRY_COMPARE_WITH_TIMEOUT(countdown->text(), QStringLiteral("Retrying in 39 seconds"), 3000);
  delete d;
  mauth::patcher::patch_retry_interval = interval;
  // The clock lambda holds this test object, so it is taken out before other dialogs can call it.
  MAuthPatchErrorDialog::setClock(nullptr);
}

// Hiding the dialog does not end it: a new failure changes its text without bringing it back on
// screen, and only success sends patch_over, stops the timer and closes it.
void TestMessageDialogs::hiddenDialogIsUpdatedAndEndedBySuccess() {
  QPointer<MAuthPatchErrorDialog> d = new MAuthPatchErrorDialog(failure(QStringLiteral("first")));
  d->setAttribute(Qt::WA_DeleteOnClose);  // the window manager deletes it; here its close does
  QSignalSpy over(d.data(), &MAuthPatchErrorDialog::patch_over);
  d->show();
  QVERIFY(QTest::qWaitForWindowExposed(d.data(), 20000));
  QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("hide_button")), Qt::LeftButton);
  QVERIFY(!d->isVisible());
  d->update(failure(QStringLiteral("second")));
  QVERIFY(!d->isVisible());
  QCOMPARE(d->findChild<QLabel*>(QStringLiteral("error_message_label"))->text(), QStringLiteral("second"));
  QCOMPARE(over.count(), 0);
  d->update(success());
  QCOMPARE(over.count(), 1);
  // Read before the event loop runs again: WA_DeleteOnClose deletes through deleteLater(), so the
  // dialog still exists at this point.
  QCOMPARE(d->countdownTimerId(), 0);
  QTRY_VERIFY(d.isNull());
}

// Installing and removing a translator both send a language change, and the button must follow
// each without the dialog being shown or built again.
void TestMessageDialogs::languageChangeRetextsAtOnce() {
  MAuthPatchErrorDialog d(failure(QStringLiteral("x")));
  auto* hide = d.findChild<QPushButton*>(QStringLiteral("hide_button"));
  QCOMPARE(hide->text(), QStringLiteral("Hide"));
  KeyTranslator german;
  QCoreApplication::installTranslator(&german);
  QTRY_COMPARE(hide->text(), QStringLiteral("Verbergen"));
  QCoreApplication::removeTranslator(&german);
  QTRY_COMPARE(hide->text(), QStringLiteral("Hide"));
}

// The results are cast to int because exec() returns an int and QCOMPARE needs the same type on
// both sides.
void TestMessageDialogs::deviceDeletedAnswers_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("result");
  QTest::newRow("Reset accepts") << "reset" << int(QDialog::Accepted);
  QTest::newRow("Close rejects") << "close" << int(QDialog::Rejected);
  QTest::newRow("Escape rejects") << "escape" << int(QDialog::Rejected);
  QTest::newRow("title bar rejects") << "titlebar" << int(QDialog::Rejected);
}

// Each row ends the dialog in its own way. The button texts are compared before exec(), while the
// queued answer cannot have run yet.
void TestMessageDialogs::deviceDeletedAnswers() {
  QFETCH(QString, how);
  QFETCH(int, result);
  answerNextDialog([how](QDialog* d) {
    if (how == QLatin1String("escape") || how == QLatin1String("titlebar")) {
      MolvoTest::saveScreenshot(d, QStringLiteral("device-deleted"));
    }
    if (how == QLatin1String("reset")) QTest::mouseClick(d->findChild<QPushButton*>("resetButton"), Qt::LeftButton);
    if (how == QLatin1String("close")) QTest::mouseClick(d->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    if (how == QLatin1String("escape")) QTest::keyClick(d, Qt::Key_Escape);
    if (how == QLatin1String("titlebar")) d->close();
  });
  DeviceDeletedDialog dialog(nullptr);
  QCOMPARE(dialog.findChild<QPushButton*>("resetButton")->text(), QStringLiteral("Reset"));
  QCOMPARE(dialog.findChild<QPushButton*>("cancelButton")->text(), QStringLiteral("Close"));
  QCOMPARE(dialog.exec(), result);
}

// Folder names are user text and must not be read as markup: were the list taken as HTML, the tags
// would be missing from toPlainText(). Each name ends with a newline, the last one too, and an
// empty list gives empty text.
void TestMessageDialogs::unfinishedFoldersArePlainLines() {
  const QStringList names{QStringLiteral("Photos"), QStringLiteral("<b>Work</b> & <i>co</i>")};
  QCOMPARE(UnfinishedMountpointDialog::listText(names), QStringLiteral("Photos\n<b>Work</b> & <i>co</i>\n"));
  QCOMPARE(UnfinishedMountpointDialog::listText({}), QString());
  answerNextDialog([](QDialog* d) {
    auto* browser = d->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    QCOMPARE(browser->toPlainText(), QStringLiteral("Photos\n<b>Work</b> & <i>co</i>\n"));
    MolvoTest::saveScreenshot(d, QStringLiteral("unfinished-folders"));
    QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  UnfinishedMountpointDialog dialog(names);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Deleted mountpoints"));
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  // One call answers one dialog, so the second exec() needs an answer queued of its own.
  answerNextDialog([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
  UnfinishedMountpointDialog again(names);
  QCOMPARE(again.exec(), int(QDialog::Rejected));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included below it.
MOLVO_TEST_MAIN(TestMessageDialogs)
#include "tst_messagedialogs.moc"
