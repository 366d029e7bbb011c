#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "gui/dialogs/newdesktoppatchdialog.h"
#include "gui/prompt.h"
#include "testenv.h"
#include "xvfbdisplay.h"

// The new-client dialog: its texts, its looks and its one answer.
class TestNewDesktopPatchDialog : public QObject {
  Q_OBJECT

  static NewDesktopPatchDialog* make() {
    return new NewDesktopPatchDialog(QStringLiteral("5.0.0"), QStringLiteral("Molvocloud"));
  }

 private slots:
  // The answerer is global and would answer the dialogs of later rows; cleanup() runs after each
  // row.
  void cleanup() { Prompt::setAnswerer(nullptr); }

  void texts() {
    QPointer<NewDesktopPatchDialog> d = make();
    QCOMPARE(d->windowTitle(), QStringLiteral("Molvocloud"));
    QCOMPARE(d->findChild<QLabel*>(QStringLiteral("messageLabel"))->text(),
             QStringLiteral("Get the all new Molvocloud app for MacOS"));
    QCOMPARE(d->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(),
             QStringLiteral("Update availiable"));
    // A doubled ampersand is how Qt writes a literal one in button text, where a single one marks
    // a shortcut key. The user sees "Download & Install".
    QCOMPARE(d->findChild<QPushButton*>(QStringLiteral("okButton"))->text(),
             QStringLiteral("Download && Install"));
    QCOMPARE(d->findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(), QStringLiteral("Not now"));
    QVERIFY(!d->findChild<QLabel*>(QStringLiteral("logoLabel"))->pixmap(Qt::ReturnByValue).isNull());
    // The version is kept, not shown.
    for (const QLabel* l : d->findChildren<QLabel*>()) QVERIFY(!l->text().contains(QLatin1String("5.0.0")));
    for (const QPushButton* b : d->findChildren<QPushButton*>())
      QVERIFY(!b->text().contains(QLatin1String("5.0.0")));
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d, 20000));
    QTest::qWait(50);
    const QString dir = QStringLiteral(MOLVO_SCREENS_DIR);
    QDir().mkpath(dir);
    QVERIFY(d->grab().save(dir + QStringLiteral("/new-desktop-client-offer.png")));
    delete d;
  }

  // Each way out answers exactly once; the close box counts as "Not now".
  void answersOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("ok");
    QTest::addColumn<int>("cancel");
    QTest::newRow("download and install") << "okButton" << 1 << 0;
    QTest::newRow("not now") << "cancelButton" << 0 << 1;
    QTest::newRow("close box") << "close" << 0 << 1;
    QTest::newRow("prompt: install") << "prompt 0" << 1 << 0;
    QTest::newRow("prompt: closed") << "prompt -1" << 0 << 1;
  }
  void answersOnce() {
    QFETCH(QString, how);
    QFETCH(int, ok);
    QFETCH(int, cancel);
    if (how.startsWith(QLatin1String("prompt"))) {
      // Skips the seven characters of "prompt ", so "prompt -1" gives -1, the choice that stands
      // for closing without an answer.
      const int choice = how.mid(7).toInt();
      Prompt::setAnswerer([choice](const Prompt::Box&) { return choice; });
    }
    QPointer<NewDesktopPatchDialog> d = make();
    // The spies are connected before show(), since in the prompt rows the answer comes without any
    // further step from the test.
    QSignalSpy oks(d.data(), &NewDesktopPatchDialog::okClicked);
    QSignalSpy cancels(d.data(), &NewDesktopPatchDialog::cancelClicked);
    d->show();
    if (how == QLatin1String("close"))
      d->close();
    else if (!how.startsWith(QLatin1String("prompt")))
      QTest::mouseClick(d->findChild<QPushButton*>(how), Qt::LeftButton);
    // Counting starts once the dialog is gone. A button click that also sent a cancel while
    // closing would therefore be caught.
    QTRY_VERIFY(!d);
    QCOMPARE(oks.count(), ok);
    QCOMPARE(cancels.count(), cancel);
  }
};

// The order matters: the home folder is isolated first, and the X server must be up before
// QApplication connects to a display. If no server can be had, the test goes on offscreen with a
// warning.
int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QString why;
  if (!MolvoTest::useXvfb(&why)) qWarning("drawing offscreen: %s", qPrintable(why));
  QApplication app(argc, argv);
  // Fixes the resolution at 96 DPI, so text sizes in the saved picture do not depend on the
  // display.
  app.setAttribute(Qt::AA_Use96Dpi, true);
  TestNewDesktopPatchDialog tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}
#include "tst_newdesktoppatchdialog.moc"
