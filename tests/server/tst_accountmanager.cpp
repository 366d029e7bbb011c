/*
 * Runs AccountManager against a local server emulator and watches when it asks for the user record
 * and when it announces one through updated(). The path is a poke or a timer tick, one request for
 * the user named in the settings, a check of the answer, then the signal. The emulator is shared
 * by the tests, so init() puts its record, faults and the stored user name back before each one.
 * The request counter in UserRecord shows what the signal cannot: checks that were sent in vain or
 * not at all.
 */
#include <QSignalSpy>

#include "emulator/userrecord.h"
#include "server/accountmanager.h"
#include "servertestenv.h"
#include "testenv.h"

using emu::Role;
using emu::UserRecord;

class TestAccountManager : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  // Declared after the emulator, so it is destroyed before it.
  std::unique_ptr<TLSConfig> tls;

  // Counts from zero in each test, because init() replaces the whole UserRecord.
  int recordRequests() { return UserRecord::of(emu).requests; }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = ServerTest::connect(emu);
    // Lets a signal spy record the signal's argument, which the tests unpack with
    // value<Mftp::User>().
    qRegisterMetaType<Mftp::User>("Mftp::User");
  }
  void init() {
    UserRecord::of(emu) = UserRecord();
    emu.clearFaults();
    MWSettings::instance()->setUname(emu.account().user.username);
  }

  void aForcedCheckAnnouncesTheRecord() {
    emu.account().addDevice(QStringLiteral("laptop"));
    UserRecord::of(emu).usage = 4096;
    AccountManager m;
    QSignalSpy spy(&m, &AccountManager::updated);
    m.force_poke();
    m.force_poke();  // still in flight: refused, no second request
    QTRY_COMPARE(spy.count(), 1);
    const Mftp::User u = spy.at(0).at(0).value<Mftp::User>();
    QCOMPARE(u.username, emu.account().user.username);
    QCOMPARE(u.usage, qint64(4096));
    QCOMPARE(u.capacity, emu.account().user.quota);
    QVERIFY(u.containsDevice(QStringLiteral("laptop"), Qt::CaseSensitive));
    QCOMPARE(recordRequests(), 1);
  }

  // A broken answer is never taken for an account fact: above all not for "our device is gone".
  void answersThatAreNoRecordOfThisUserAnnounceNothing_data() {
    // A status of 0 means that no fault is injected and the answer kind alone spoils the reply.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("status");
    QTest::newRow("unparsable") << int(UserRecord::Unparsable) << 0;
    QTest::newRow("empty") << int(UserRecord::Empty) << 0;
    QTest::newRow("another user") << int(UserRecord::OtherUser) << 0;
    QTest::newRow("server error") << int(UserRecord::Normal) << 503;
  }
  void answersThatAreNoRecordOfThisUserAnnounceNothing() {
    QFETCH(int, answer);
    QFETCH(int, status);
    UserRecord::of(emu).answer = UserRecord::Answer(answer);
    if (status) emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::withStatus(status), 1, -1);
    AccountManager m;
    QSignalSpy spy(&m, &AccountManager::updated);
    m.force_poke();
    QTRY_VERIFY(emu.requests(Role::FileSystem, QStringLiteral("/mfs/{rest*}")).size() >= 1);
    // The request has been seen by now; the pause gives its answer time to come back and be
    // wrongly announced.
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
    // The in-flight mark is cleared: the next check goes out and, answered well, is announced.
    emu.clearFaults();
    UserRecord::of(emu).answer = UserRecord::Normal;
    m.force_poke();
    QTRY_COMPARE(spy.count(), 1);
  }

  void aBurstOfPokesCostsOneDeferredCheck() {
    AccountManager m;
    // The first interval drives the timer and is far too long to fire here; the second is the
    // least gap between checks. Even the first poke waits for that gap, so after 100 ms nothing
    // has been sent.
    m.setIntervals(600000, 300);
    QSignalSpy spy(&m, &AccountManager::updated);
    m.poke();
    m.poke();
    m.poke();
    QTest::qWait(100);
    QCOMPARE(recordRequests(), 0);
    QTRY_COMPARE(spy.count(), 1);
    QTest::qWait(400);
    QCOMPARE(recordRequests(), 1);
    m.poke();  // the last check is 300 ms old by now: at once
    QTRY_COMPARE(spy.count(), 2);
  }

  void aUserNameIsOneEncodedSegment() {
    const QString odd = QStringLiteral("an/n b");
    const QString saved = emu.account().user.username;
    emu.account().user.username = odd;
    MWSettings::instance()->setUname(odd);
    AccountManager m;
    QSignalSpy spy(&m, &AccountManager::updated);
    m.force_poke();
    // A fixed wait instead of a QTRY macro: those return from the slot on failure, which would
    // leave the odd name in the shared account. The name is restored before the first check for
    // the same reason.
    QTest::qWait(500);
    emu.account().user.username = saved;
    const auto seen = emu.requests(Role::FileSystem, QStringLiteral("/mfs/{rest*}"));
    QVERIFY(!seen.isEmpty());
    // The slash becomes %2F and the blank %20; a bare slash would split the name into two path
    // segments.
    QCOMPARE(seen.last().target, QByteArray("/mfs/an%2Fn%20b"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<Mftp::User>().username, odd);
  }

  void theTimerChecksAndStartsOnce() {
    AccountManager m;
    m.setIntervals(150, 1800000);
    QSignalSpy spy(&m, &AccountManager::updated);
    m.start();
    m.start();
    QTRY_VERIFY(spy.count() >= 2);
    m.stop();
    const int after = recordRequests();
    // Spans more than two periods of 150 ms, so a timer that was still running, or a second one
    // from the double start(), would show up as a new request.
    QTest::qWait(400);
    QCOMPARE(recordRequests(), after);
  }
};

MOLVO_TEST_MAIN(TestAccountManager)
#include "tst_accountmanager.moc"
