#include <QSignalSpy>

#include "settings/mwsettings.h"
#include "setup/login.h"
#include "setup/patch.h"
#include "testenv.h"

class TestLogin : public QObject {
  Q_OBJECT

 private slots:
  // First-run set-up cannot run here: the caller learns it at once and through its
  // completion, once, after the call has returned.
  void setupFailsClearly() {
    QList<Error> results;
    const Error returned = login::create()->startSetup(QStringLiteral("CUST"), [&](Error e) { results << e; });
    QCOMPARE(returned.type(), Error::NotSetup);
    QVERIFY(!returned.errorString().isEmpty());
    QVERIFY(results.isEmpty());
    QTRY_COMPARE(results.size(), 1);
    QTest::qWait(20);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).type(), Error::NotSetup);
    QVERIFY(!login::create()->isRunning());
  }

  // A second sign-in while one runs is refused at once; the running one keeps its completion.
  void secondSignInIsRefused() {
    auto run = login::create();
    QList<int> first, second;
    run->startLogin(QStringLiteral("CUST"), [&](Error e) { first << e.type(); });
    QVERIFY(run->isRunning());
    run->startLogin(QStringLiteral("CUST"), [&](Error e) { second << e.type(); });
    QCOMPARE(second, QList<int>({Error::AlreadyStarted}));
    QVERIFY(first.isEmpty());
    run->finishLogin(Error());
    QCOMPARE(first, QList<int>({Error::NoError}));
    QVERIFY(!run->isRunning());
    run->finishLogin(Error(Error::Cancelled, QString()));
    QCOMPARE(first.size(), 1);
  }

  void patchEndsAtOnce_data() {
    QTest::addColumn<bool>("setupDone");
    QTest::newRow("set-up not completed") << false;
    QTest::newRow("set-up completed") << true;
  }
  void patchEndsAtOnce() {
    QFETCH(bool, setupDone);
    MWSettings* s = MWSettings::instance();
    s->setPatchApplied(false);
    s->setPatchPatchApplied(false);
    if (setupDone) s->setupCompleted();
    Patch p;
    QSignalSpy finished(&p, &Patch::finished);
    p.start();
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<Error>().type(), Error::NoError);
    QCOMPARE(s->patchApplied(), setupDone);
    QCOMPARE(s->patchPatchApplied(), setupDone);
  }
};

MOLVO_TEST_MAIN(TestLogin)
#include "tst_login.moc"
