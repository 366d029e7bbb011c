// The questions the sync puts to the user, each in its window: what it says, which answer each
// button gives (the one that loses nothing is the default), that closing it answers nothing,
// and that the names it shows from the disk and the account are never markup. Each drawn to a
// picture.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
// The macro is set ahead of the test headers, which are included further down.
#define MOLVO_TEST_APPLICATION QApplication
#include <QtTest>

#include "gui/dialogs/syncquestiondialog.h"
#include "screenshot.h"
#include "testenv.h"


namespace {
// Builds the notice each row of answers() shows. The counts are the same for every kind, 24 of 24,
// but only the held-deletion kinds get roots. The seven names are chosen for the list's limit: the
// test expects "and 2 more", so five are written out and 7 - 5 = 2 are counted. The third name
// carries tags and sits among the five, so its exact text can be checked.
MSync::SyncNotice notice(MSync::SyncNotice::Kind kind) {
  MSync::SyncNotice n;
  n.kind = kind;
  n.path = QStringLiteral("/home/user/Molvo Cloud");
  n.count = 24;
  n.total = 24;
  if (n.isHeldDeletes())
    for (const char* name : {"Photos", "Taxes 2025", "<b>not bold</b>.txt", "Notes", "Music", "Old projects", "todo.txt"})
      n.roots << n.path + QLatin1Char('/') + QLatin1String(name);
  return n;
}
// The label must exist under this object name: the result of the search is used without a null
// check, so a renamed label crashes the test instead of failing a comparison.
QString text(SyncQuestionDialog* d, const char* label) { return d->findChild<QLabel*>(QLatin1String(label))->text(); }
}  // namespace

class TestSyncQuestionDialog : public QObject {
  Q_OBJECT

 private slots:
  // The spy in answers() stores the signal's notice as a variant and reads it back with value(),
  // which needs the type known to Qt's meta-object system before the first row runs.
  void initTestCase() { qRegisterMetaType<MSync::SyncNotice>("MSync::SyncNotice"); }

  void answers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    // An empty picture name means no screenshot, so each of the three kinds is drawn once although
    // five rows click an answer.
    QTest::addColumn<QString>("picture");
    using N = MSync::SyncNotice;
    QTest::newRow("deleted here, brought back") << int(N::HeldLocalDeletes) << "bringBackButton"
                                                 << int(SyncQuestionDialog::BringBack) << "deleted-here";
    QTest::newRow("deleted here, deleted in the account")
        << int(N::HeldLocalDeletes) << "carryOutButton" << int(SyncQuestionDialog::CarryOut) << "";
    QTest::newRow("deleted in the account, sent again")
        << int(N::HeldRemoteDeletes) << "bringBackButton" << int(SyncQuestionDialog::BringBack) << "deleted-there";
    QTest::newRow("deleted in the account, deleted here")
        << int(N::HeldRemoteDeletes) << "carryOutButton" << int(SyncQuestionDialog::CarryOut) << "";
    QTest::newRow("the folder gone, chosen again")
        << int(N::FolderMissing) << "carryOutButton" << int(SyncQuestionDialog::ChooseFolder) << "folder-missing";
    // An answer of -1 marks the row in which no signal may come.
    QTest::newRow("decided later") << int(N::HeldLocalDeletes) << "laterButton" << -1 << "";
  }
  void answers() {
    QFETCH(int, kind);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QFETCH(QString, picture);
    auto* dialog = new SyncQuestionDialog(notice(MSync::SyncNotice::Kind(kind)), QStringLiteral("Molvo"));
    // The dialog is never deleted here. The guarded pointer turns null when the dialog deletes
    // itself, which the last check waits for.
    QPointer<SyncQuestionDialog> alive(dialog);
    QSignalSpy answered(dialog, &SyncQuestionDialog::answered);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (!picture.isEmpty()) MolvoTest::saveScreenshot(dialog, QStringLiteral("sync-question-") + picture);
    if (dialog->notice().isHeldDeletes()) {
      // A stray Return keeps everything.
      QVERIFY(dialog->bringBackButton()->isDefault());
      QVERIFY(text(dialog, "headingLabel").contains(QStringLiteral("24 of the 24 files")));
      QVERIFY(text(dialog, "pathsLabel").contains(QStringLiteral("<b>not bold</b>.txt")));
      QVERIFY(text(dialog, "pathsLabel").contains(QStringLiteral("and 2 more")));
      QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("pathsLabel"))->textFormat(), Qt::PlainText);
    } else {
      QVERIFY(text(dialog, "headingLabel").contains(QStringLiteral("/home/user/Molvo Cloud")));
    }
    QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    // The count is compared right after the click, so the answer has to be sent within it: one
    // signal for a real answer, none for -1.
    QCOMPARE(answered.count(), answer < 0 ? 0 : 1);
    if (answer >= 0) {
      QCOMPARE(answered.at(0).at(1).toInt(), answer);
      QCOMPARE(answered.at(0).at(0).value<MSync::SyncNotice>().kind, MSync::SyncNotice::Kind(kind));
    }
    QTRY_VERIFY(!alive);  // it goes once answered or put off
  }
};

MOLVO_TEST_MAIN(TestSyncQuestionDialog)
#include "tst_syncquestiondialog.moc"
