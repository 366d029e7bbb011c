#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "../../../protocol/tokenfixture.h"
#include "common/tlsconfig.h"
#include "emulator/accountstatus.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "gui/dialogs/accountlockeddialog.h"
#include "protocol/tasks/mftpconfig.h"
#include "screenshot.h"
#include "settings/whitelabel.h"
#include "testenv.h"

// The lock dialog asking the emulator's account-status resource, on short intervals: a tick of
// 20 ms, a retry-delay second of 10 ms (so 300 ms between checks), 50 ms after an answer.
class TestAccountLockedDialog : public QObject {
  Q_OBJECT

  emu::Emulator emulator;
  std::unique_ptr<TLSConfig> tls;

  int checks() const {
    return emulator.requests(emu::Role::Api, QString::fromLatin1(emu::AccountStatus::Path)).size();
  }
  static void fast(AccountLockedDialog& d) { d.setIntervals(20, 10, 50, 50); }

 private slots:
  void initTestCase() {
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    TokenFixture::get().install();
    emu::mfs::acceptBearer(emulator, TokenFixture::get().token);
    MFTP::Config config;
    config.baseUrl = emulator.url(emu::Role::Api).toString(QUrl::StripTrailingSlash);
    config.statusPath = QStringLiteral("rest/account/status");
    MFTP::InitializeWithConfig(config);
  }
  void cleanup() {
    emulator.clearFaults();
    emulator.clearRequests();
    emu::AccountStatus::of(emulator).setLocked(false);
  }

  // While locked the checks repeat on their delay and the dialog shows itself; the unlocked
  // answer accepts it and the asking ends.
  void lockedThenUnlocked() {
    emu::AccountStatus::of(emulator).setLocked(true);
    AccountLockedDialog dialog;
    fast(dialog);
    QCOMPARE(dialog.windowTitle(), WhiteLabel::Get()->windowTitle());
    QCOMPARE(dialog.titleLabel()->text(), QString("Your account has been locked."));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Close %1").arg(WhiteLabel::Get()->productDisplayName()));
    QSignalSpy closed(&dialog, &AccountLockedDialog::closed);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.lockedAnswers() >= 2, 10000);
    QVERIFY(dialog.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&dialog, QStringLiteral("account-locked")).isEmpty());
    QVERIFY(checks() >= 2);
    emu::AccountStatus::of(emulator).setLocked(false);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isHidden(), 10000);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.timerActive());
    const int asked = checks();
    QTest::qWait(600);
    QCOMPARE(checks(), asked);
    QCOMPARE(closed.count(), 0);
  }

  // After "Reset client" the locked answers no longer show it, and an unlocked answer accepts
  // it all the same; StartDelayed(true) would show it again.
  void hiddenByReset() {
    emu::AccountStatus::of(emulator).setLocked(true);
    AccountLockedDialog dialog;
    fast(dialog);
    dialog.StartDelayed(false);  // before two locked answers: stays hidden
    QVERIFY(dialog.isHidden());
    dialog.StartDelayed(true);
    QVERIFY(dialog.isVisible());
    QSignalSpy reset(&dialog, &AccountLockedDialog::resetPlease);
    QTest::mouseClick(dialog.hideButton(), Qt::LeftButton);
    QCOMPARE(reset.count(), 1);
    QVERIFY(dialog.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.lockedAnswers() >= 2, 10000);
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.timerActive());
    emu::AccountStatus::of(emulator).setLocked(false);
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    QVERIFY(!dialog.timerActive());
  }

  // "Close" while a check is out: closed() comes after the dialog is hidden, the product is to
  // quit, and the check's answer is dropped.
  void closeDuringACheck() {
    emu::AccountStatus::of(emulator).setLocked(true);
    emulator.failOn(emu::Role::Api, "GET", QString::fromLatin1(emu::AccountStatus::Path), emu::Fault::slow(1200));
    AccountLockedDialog dialog;
    fast(dialog);
    dialog.StartDelayed(true);
    QTRY_VERIFY(dialog.checkRunning());
    QSignalSpy closed(&dialog, &AccountLockedDialog::closed);
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    dialog.setIntervals(60000, 10, 60000, 60000);  // no further check while the slow one ends
    QVERIFY(dialog.isHidden());
    QVERIFY(dialog.exitOnClose());
    QCOMPARE(closed.count(), 0);  // queued
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!dialog.checkRunning());
    QTest::qWait(1500);  // the slow answer has come and gone
    QCOMPARE(checks(), 1);
    QCOMPARE(dialog.lockedAnswers(), 0);
    QVERIFY(dialog.isHidden());
  }

  // A failed check changes nothing and the next follows.
  void failedCheck() {
    emulator.failOn(emu::Role::Api, "GET", QString::fromLatin1(emu::AccountStatus::Path),
                    emu::Fault::withStatus(500, "down"));
    emu::AccountStatus::of(emulator).setLocked(true);
    AccountLockedDialog dialog;
    fast(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(checks() >= 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.lockedAnswers() >= 1, 10000);
  }
};

MOLVO_TEST_MAIN(TestAccountLockedDialog)
#include "tst_accountlockeddialog.moc"
