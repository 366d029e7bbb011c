/*
 * Drives the dialog that asks for a folder name and passes a parent path and the cleaned name to a
 * callback. One table checks the static name cleaning by itself. The other tests show a real
 * dialog, type into the field found by object name and then submit, cancel or close it, counting
 * the callback's calls. Where the dialog should go away, they wait for a QPointer to turn null,
 * because deletion can come after the click has returned.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "gui/dialogs/mountpointcreatedialog.h"
#include "testenv.h"

class TestMountpointCreateDialog : public QObject {
  Q_OBJECT

 private slots:
  void cleaning_data();
  void cleaning();
  void submitCallsBackAndGoes();
  void unsafeNameKeepsTheDialog_data();
  void unsafeNameKeepsTheDialog();
  void closingNeverCallsBack_data();
  void closingNeverCallsBack();
};

void TestMountpointCreateDialog::cleaning_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("clean");
  // The outer spaces have to go before the slash does: "  name/ " becomes "name/" and then "name".
  QTest::newRow("leading spaces, slash then space") << "  name/ " << "name";
  // Spaces are not trimmed again once the slash is gone, so "name /" keeps its inner space as
  // "name ".
  QTest::newRow("space before slash stays") << "name /" << "name ";
  QTest::newRow("only slashes") << "///" << "";
}

void TestMountpointCreateDialog::cleaning() {
  QFETCH(QString, typed);
  QFETCH(QString, clean);
  QCOMPARE(MountpointCreateDialog::cleanName(typed), clean);
}

void TestMountpointCreateDialog::submitCallsBackAndGoes() {
  QStringList got;
  QPointer<MountpointCreateDialog> d = new MountpointCreateDialog(
      QStringLiteral("/p"), QStringLiteral("Photos"), QStringLiteral("taken"),
      [&got](QString p, QString n) { got << p << n; });
  d->show();
  auto* input = d->findChild<QLineEdit*>(QStringLiteral("input"));
  QVERIFY(input->text().isEmpty());  // the proposed name is not shown
  QCOMPARE(input->maxLength(), 250);
  input->setText(QStringLiteral("  Photos 2/ "));
  QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("submitButton")), Qt::LeftButton);
  QCOMPARE(got, (QStringList{QStringLiteral("/p"), QStringLiteral("Photos 2")}));
  // Polling runs the event loop, which a deferred deletion needs.
  QTRY_VERIFY(d.isNull());
}

void TestMountpointCreateDialog::unsafeNameKeepsTheDialog_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("empty") << "";
  QTest::newRow("dot dot") << "..";
  QTest::newRow("slash inside") << "a/b";
  QTest::newRow("blank") << "   ";
}

void TestMountpointCreateDialog::unsafeNameKeepsTheDialog() {
  QFETCH(QString, typed);
  int calls = 0;
  auto* d = new MountpointCreateDialog(QStringLiteral("/p"), QString(), QStringLiteral("taken"),
                                       [&calls](QString, QString) { ++calls; });
  d->show();
  d->findChild<QLineEdit*>(QStringLiteral("input"))->setText(typed);
  QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("submitButton")), Qt::LeftButton);
  QCOMPARE(calls, 0);
  QVERIFY(d->isVisible());
  // "taken" is the constructor's third argument; a refused name must put some other text in the
  // label.
  QVERIFY(d->findChild<QLabel*>(QStringLiteral("questionLabel"))->text() != QStringLiteral("taken"));
  delete d;
}

void TestMountpointCreateDialog::closingNeverCallsBack_data() {
  QTest::addColumn<int>("how");
  QTest::newRow("cancel") << 0;
  QTest::newRow("ctrl+w") << 1;
  QTest::newRow("close") << 2;
}

void TestMountpointCreateDialog::closingNeverCallsBack() {
  QFETCH(int, how);
  int calls = 0;
  QPointer<MountpointCreateDialog> d = new MountpointCreateDialog(QStringLiteral("/p"), QString(), QString(),
                                                                  [&calls](QString, QString) { ++calls; });
  d->show();
  QVERIFY(QTest::qWaitForWindowExposed(d, 20000));
  // The name is acceptable, so a silent callback cannot be put down to a refused name.
  d->findChild<QLineEdit*>(QStringLiteral("input"))->setText(QStringLiteral("fine"));
  // The ctrl+w case triggers the dialog's actions directly, so it needs no keyboard focus.
  if (how == 0)
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
  else if (how == 1)
    for (QAction* a : d->actions()) a->trigger();
  else
    d->close();
  QTRY_VERIFY(d.isNull());
  // Counted only after the dialog is gone, so a call made while it closes or is destroyed would
  // show up too.
  QCOMPARE(calls, 0);
}

MOLVO_TEST_MAIN(TestMountpointCreateDialog)
#include "tst_mountpointcreatedialog.moc"
