/*
 * Checks the start-up overlay's delays, texts, progress display and resume link without waiting in
 * real time. The window takes the time from a static clock, which init() replaces with m_now
 * before each row and cleanup() takes away again. In the timing test, advance() moves that clock
 * and calls the window's timeout slot when its timer would be due. The other tests simply add to
 * m_now between two launches.
 */
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "gui/dialogs/startupwindow.h"
#include "screenshot.h"
#include "settings/whitelabel.h"
#include "testenv.h"

// Lets QList<int> serve as a column type in the test tables.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// These helpers find labels by object name and use the result unchecked; a label renamed in the
// window would make them dereference null.
QString title(StartupWindow* w) { return w->findChild<QLabel*>(QStringLiteral("label"))->text(); }
QString detail(StartupWindow* w) { return w->findChild<QLabel*>(QStringLiteral("label_2"))->text(); }
QString percent(StartupWindow* w) { return w->findChild<QLabel*>(QStringLiteral("percent_label"))->text(); }
// Takes the first timer found, so it relies on the window having a single QTimer child.
QTimer* timer(StartupWindow* w) { return w->findChild<QTimer*>(); }
QString product() { return WhiteLabel::Get()->productDisplayName(); }

}  // namespace

class TestStartupWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void timing_data();
  void timing();
  void modeTexts_data();
  void modeTexts();
  void progressShowsBytesAndForcesThePendingMode();
  void resumeLinkOnlyWhilePaused();
  void pictures();

 private:
  // Lets the test clock run on by `ms`, firing the window's timer when it falls due, as the
  // event loop would.
  void advance(StartupWindow* w, qint64 ms);

  // The test clock in milliseconds; the window sees no other time.
  qint64 m_now = 0;
  // The moment on the test clock when the window's timer falls due; meaningful only while that
  // timer is active.
  qint64 m_dueAt = 0;
};

void TestStartupWindow::init() {
  // Starts far above zero, so that times before the window's construction are still positive.
  m_now = 5'000'000;
  StartupWindow::setClock([this] { return m_now; });
}

void TestStartupWindow::cleanup() { StartupWindow::setClock(nullptr); }

void TestStartupWindow::advance(StartupWindow* w, qint64 ms) {
  QTimer* t = timer(w);
  // The timer's interval is what was left when it started; `due` is when it falls due.
  while (ms > 0) {
    // A timer due exactly at the end of the wait still fires. With 1200 ms left, a wait of 1200
    // fires it and a wait of 1199 only moves the clock.
    if (t->isActive() && m_dueAt <= m_now + ms) {
      ms -= m_dueAt - m_now;
      m_now = m_dueAt;
      // Stopped first, so the real event loop cannot deliver the same timeout a second time.
      t->stop();
      QMetaObject::invokeMethod(w, "timeout");
    } else {
      m_now += ms;
      ms = 0;
    }
  }
}

// Each step: the mode launched (or -1 for dismiss()), the test clock run on after it; then what
// the window shows at the end, or that it is gone.
void TestStartupWindow::timing_data() {
  QTest::addColumn<QList<int>>("modes");
  QTest::addColumn<QList<int>>("waits");
  QTest::addColumn<int>("shown");  // -1: the window is gone
  const int M = int(StartupMode::Maintenance), C = int(StartupMode::Confirm), P = int(StartupMode::Paused),
            D = int(StartupMode::Done), K = int(StartupMode::Connecting), dismiss = -1;
  // A new window acts as if its last change were long ago, so the first mode does not wait.
  QTest::newRow("first state at once (back-dated clock)") << QList<int>{M} << QList<int>{0} << M;
  // A change of mode needs 1500 ms since the last one. Asked for after 300 ms, Confirm has 1200
  // left, and 1199 is one short.
  QTest::newRow("too soon: held, then shown 1200 ms later") << QList<int>{M, C} << QList<int>{300, 1199} << M;
  QTest::newRow("too soon: shown when due") << QList<int>{M, C} << QList<int>{300, 1200} << C;
  // The delay runs from the last change shown and not from the last request: 300 + 500 + 700 makes
  // 1500, when Paused appears and Confirm never does.
  QTest::newRow("a later request replaces the waiting one") << QList<int>{M, C, P} << QList<int>{300, 500, 700} << P;
  QTest::newRow("Connecting keeps the shown texts") << QList<int>{M, K} << QList<int>{2000, 2000} << M;
  // Done needs only 500 ms since the last change: 200 have passed, 300 remain, and 299 is one
  // short.
  QTest::newRow("Done 200 ms after a change waits 300 ms") << QList<int>{M, D} << QList<int>{200, 299} << M;
  QTest::newRow("Done 200 ms after a change, then gone") << QList<int>{M, D} << QList<int>{200, 300} << -1;
  QTest::newRow("Done 700 ms after a change: gone at once") << QList<int>{M, D} << QList<int>{700, 0} << -1;
  // dismiss() keeps the last text up for 1000 ms: 400 have passed and 600 remain.
  QTest::newRow("dismiss 400 ms after a change waits") << QList<int>{M, dismiss} << QList<int>{400, 599} << M;
  QTest::newRow("dismiss 400 ms after a change, then gone") << QList<int>{M, dismiss} << QList<int>{400, 600} << -1;
  QTest::newRow("dismiss right after construction: gone") << QList<int>{dismiss} << QList<int>{0} << -1;
  QTest::newRow("dismiss 1000 ms after a change: gone") << QList<int>{M, dismiss} << QList<int>{1000, 0} << -1;
  // shownMode() does become 42, while the title is still that of Maintenance; timing() checks
  // both.
  QTest::newRow("an unknown mode changes no text") << QList<int>{M, 42} << QList<int>{2000, 0} << 42;
  // The unknown mode restarted the clock, so Confirm waits its 1500 ms.
  QTest::newRow("an unknown mode restarts the clock") << QList<int>{M, 42, C} << QList<int>{2000, 100, 1399} << 42;
}

void TestStartupWindow::timing() {
  QFETCH(QList<int>, modes);
  QFETCH(QList<int>, waits);
  QFETCH(int, shown);
  QWidget main;
  main.resize(900, 600);
  QPointer<StartupWindow> w = new StartupWindow(main.size(), &main);
  QCOMPARE(title(w), QStringLiteral("Launching %1").arg(product()));
  for (int i = 0; i < modes.size(); ++i) {
    if (modes[i] == -1) {
      w->dismiss();
    } else {
      w->launch(StartupMode(modes[i]));
      // isHidden() is used because the parent is never shown here, which makes isVisible() false
      // in any case. Done is exempt since it may take the window away.
      if (w) QVERIFY(!w->isHidden() || modes[i] == int(StartupMode::Done));
    }
    // Read right after the call, before the test clock moves, when the interval is still exactly
    // the time left. A launch 300 ms after a change gives m_now + 1200.
    if (timer(w) && timer(w)->isActive()) m_dueAt = m_now + timer(w)->interval();
    if (w) advance(w, waits[i]);
  }
  if (shown == -1) {
    // The window deletes itself, possibly only when the event loop runs, hence the polling.
    QTRY_VERIFY(w.isNull());
    return;
  }
  QVERIFY(w);
  QCOMPARE(int(w->shownMode()), shown);
  if (shown == int(StartupMode::Maintenance)) QCOMPARE(title(w), QStringLiteral("Performing maintenance..."));
  if (shown == 42) QCOMPARE(title(w), QStringLiteral("Performing maintenance..."));
  delete w;
}

void TestStartupWindow::modeTexts_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("detail");
  const QString longWait = QStringLiteral("This may take up to an hour depending on the size of your backup");
  QTest::newRow("patching") << int(StartupMode::PatchingClient) << QStringLiteral("Patching client")
                            << QStringLiteral("This may take some time depending on the size of your backup");
  QTest::newRow("maintenance") << int(StartupMode::Maintenance) << QStringLiteral("Performing maintenance...") << longWait;
  QTest::newRow("confirm") << int(StartupMode::Confirm) << QStringLiteral("Confirming backup...") << longWait;
  QTest::newRow("paused") << int(StartupMode::Paused) << QStringLiteral("%1 was started as paused").arg(product())
                          << QStringLiteral("Backup will not continue until you <a href=\"#\"> resume </a>");
  QTest::newRow("new version") << int(StartupMode::DownloadingUpdate)
                               << QStringLiteral("Downloading new version of %1. please wait").arg(product())
                               << QString();
}

void TestStartupWindow::modeTexts() {
  QFETCH(int, mode);
  QFETCH(QString, title);
  QFETCH(QString, detail);
  // A window on the stack must not be sent Done or dismissed, since it would then delete itself.
  StartupWindow w(QSize(800, 500));
  w.launch(StartupMode(mode));
  // The leading colons reach the helper function, which the fetched variable of the same name
  // hides.
  QCOMPARE(::title(&w), title);
  QCOMPARE(::detail(&w), detail);
}

void TestStartupWindow::progressShowsBytesAndForcesThePendingMode() {
  StartupWindow w(QSize(800, 500));
  w.launch(StartupMode::Maintenance);
  w.progress(Count(1, 25'000'000), Count(4, 100'000'000));
  QCOMPARE(percent(&w), QStringLiteral("25.00%"));
  w.progress(Count(0, 0), Count(0, 0));  // nothing known yet: nothing changes
  QCOMPARE(percent(&w), QStringLiteral("25.00%"));
  m_now += 100;
  w.launch(StartupMode::Confirm);  // too soon: waits
  QCOMPARE(int(w.shownMode()), int(StartupMode::Maintenance));
  // The first number of each Count has a usable total here, yet the zero in the second is enough
  // for the call to be ignored.
  w.progress(Count(3, 3), Count(4, 0));  // a zero total keeps it waiting
  QCOMPARE(int(w.shownMode()), int(StartupMode::Maintenance));
  // The clock has not moved since Confirm was held back, so it is this progress that brings it up.
  // The percentage comes from the second numbers, 2 of 3 or 66.67%; the first ones would give 75%.
  w.progress(Count(3, 2), Count(4, 3));
  QCOMPARE(int(w.shownMode()), int(StartupMode::Confirm));
  QCOMPARE(title(&w), QStringLiteral("Confirming backup..."));
  QCOMPARE(percent(&w), QStringLiteral("66.67%"));
}

void TestStartupWindow::resumeLinkOnlyWhilePaused() {
  StartupWindow w(QSize(800, 500));
  QSignalSpy resumed(&w, &StartupWindow::resumed);
  auto* link = w.findChild<QLabel*>(QStringLiteral("label_2"));
  w.launch(StartupMode::Maintenance);
  emit link->linkActivated(QStringLiteral("#"));
  QCOMPARE(resumed.count(), 0);
  // More than the 1500 ms between changes, so the next mode is shown at once and not held.
  m_now += 2000;
  w.launch(StartupMode::Paused);
  // The link's target plays no part; only the mode shown decides whether resumed is sent.
  emit link->linkActivated(QStringLiteral("anything"));
  QCOMPARE(resumed.count(), 1);
  m_now += 2000;
  w.launch(StartupMode::Confirm);
  emit link->linkActivated(QStringLiteral("#"));
  QCOMPARE(resumed.count(), 1);
}

void TestStartupWindow::pictures() {
  QWidget main;
  main.resize(900, 600);
  // Gives the pictures something beneath the overlay, so they show how it covers the main window.
  auto* content = new QLabel(QStringLiteral("The main window's content"), &main);
  content->setGeometry(20, 20, 400, 40);
  main.show();
  // Never deleted here, because the parent window on the stack destroys it.
  auto* w = new StartupWindow(main.size(), &main);
  w->launch(StartupMode::Paused);
  w->progress(Count(1, 1), Count(4, 4));
  QVERIFY(QTest::qWaitForWindowExposed(&main, 20000));
  MolvoTest::saveScreenshot(&main, QStringLiteral("startup-paused"));
  m_now += 2000;
  w->launch(StartupMode::Maintenance);
  MolvoTest::saveScreenshot(&main, QStringLiteral("startup-maintenance"));
}

MOLVO_TEST_MAIN(TestStartupWindow)
#include "tst_startupwindow.moc"
