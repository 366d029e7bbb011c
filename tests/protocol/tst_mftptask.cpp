/*
 * Checks how a task records its outcome, reports completion and passes through a chain of tasks,
 * and how the account lock check turns HTTP answers into a result. The chain cases use small
 * scripted tasks and no network, while the lock check talks to an emulated API that can be told to
 * fail in chosen ways. The emulator, the network manager, the token fixture and the global task
 * configuration are shared by the cases. The first three are put back or cleared after each case,
 * but the configuration is not, so a case that sends a request sets it first.
 */
#include <QNetworkReply>
#include <QSignalSpy>

#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/tlsconfig.h"
#include "emulator/accountstatus.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "protocol/tasks/mftpconfig.h"
#include "protocol/tasks/mftptask.h"
#include "protocol/tasks/resolvelockpronblemtask.h"
#include "testenv.h"
#include "tokenfixture.h"

using MFTP::MftpTask;
using MFTP::ResolveLockPronblemTask;

namespace {

// A task that completes on its own, fails to start, or never completes.
class StepTask : public MftpTask {
 public:
  // Fails starts normally and completes with an error; RefusesToStart returns false from start and
  // sends no completion, so whoever started it must look at the return value.
  enum Mode { Succeeds, Fails, RefusesToStart };
  StepTask(QString label, Mode mode) : MftpTask(nullptr, nullptr), m_label(std::move(label)), m_mode(mode) {}
  // The outcome is set before postCompleted, and the signal comes later from the event loop. Tests
  // rely on that delay: they start a chain first and wait for completed afterwards.
  bool start() override {
    ++starts;
    // setError yields false, so the refusal and its message are one statement.
    if (m_mode == RefusesToStart) return setError(QStringLiteral("cannot start %1"), m_label);
    if (m_mode == Succeeds) {
      setResult(m_label);
    } else {
      // The words "invalid_grant" matter: a parent that receives this failure takes on error code
      // 401, as refusedGrantMarksTheParentAndCompletesOnce shows.
      setError(QStringLiteral("%1 failed: invalid_grant"), m_label);
    }
    postCompleted();
    return true;
  }
  QString toString() const override { return m_label; }
  // Runs the chain that starts with `first`.
  void chain(MftpTask* first) {
    // The parent listens to the first task before starting it; later tasks are reached through
    // setNext as each one completes.
    connect(first, &MftpTask::completed, this, &StepTask::completedInternal);
    first->start();
  }
  // Lets a test hand the same completion in twice.
  void deliverFrom(MftpTask* child) {
    connect(child, &MftpTask::completed, this, &StepTask::completedInternal);
  }
  // Returns the child's own outcome and records nothing on the parent, which is why a chain that
  // runs through leaves the parent unfinished.
  bool handleInternal(MftpTask* task) override { return task->success(); }
  // Counted on entry, so a refused start is included.
  int starts = 0;

 private:
  QString m_label;
  Mode m_mode;
};

}  // namespace

class TestMftpTask : public QObject {
  Q_OBJECT

  emu::Emulator emulator;
  std::unique_ptr<TLSConfig> tls;
  // Owned by hand: created once TLS and the token are in place, deleted in cleanupTestCase.
  MNetworkAccessManager* manager = nullptr;

  // The slash is stripped because the task puts one between base and path;
  // baseUrlWithSlashIsJoinedAsItIs shows the double slash that results otherwise.
  QString apiBase() const { return emulator.url(emu::Role::Api).toString(QUrl::StripTrailingSlash); }

  // Replaces the global configuration as a whole. The status path has no leading slash, to suit
  // the way it is joined to the base.
  void configure(const QString& baseUrl) {
    MFTP::Config config;
    config.baseUrl = baseUrl;
    config.statusPath = QStringLiteral("rest/account/status");
    MFTP::InitializeWithConfig(config);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    TokenFixture::get().install();
    // The emulator must accept the very token the fixture hands out, or each lock check would end
    // in a refusal.
    emu::mfs::acceptBearer(emulator, TokenFixture::get().token);
    manager = new MNetworkAccessManager;
  }
  void cleanupTestCase() { delete manager; }
  // Runs after every case and every data row. Clearing the recorded requests is what lets cases
  // expect exactly one request, or none.
  void cleanup() {
    emulator.clearFaults();
    emulator.clearRequests();
    emu::AccountStatus::of(emulator).setLocked(false);
    TokenFixture::get().mode = TokenFixture::Grant;
  }

  void withoutConfigurationTheLockCheckDoesNotStart() {
    // A default configuration has no base URL, so the task refuses to start. Such a refusal is
    // told by the return value alone: the 50 ms pause checks that no completed signal follows.
    MFTP::InitializeWithConfig(MFTP::Config());
    ResolveLockPronblemTask task(manager, nullptr);
    QSignalSpy completed(&task, &MftpTask::completed);
    QVERIFY(!task.start());
    QCOMPARE(task.errorString(), QStringLiteral("Insane"));
    QVERIFY(!task.success());
    QTest::qWait(50);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(emulator.requests(emu::Role::Api, QString::fromLatin1(emu::AccountStatus::Path)).size(), 0);

    // With a good configuration in place, the missing network manager is now the one reason left
    // for the refusal.
    configure(apiBase());
    ResolveLockPronblemTask noManager(nullptr, nullptr);
    QVERIFY(!noManager.start());
    QCOMPARE(noManager.errorString(), QStringLiteral("Insane"));
  }

  void lockCheck_data() {
    QTest::addColumn<int>("fault");  // 0: the emulator's own answer
    QTest::addColumn<bool>("lockedAccount");
    // Success means that the lock question got an answer, not that the account is open: a locked
    // account gives success and locked both true.
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("error");
    QTest::newRow("open account") << 0 << false << true << false << "";
    QTest::newRow("locked account") << 0 << true << true << true << "";
    QTest::newRow("423 without body") << 423 << false << true << true << "";
    // A redirect or an odd success says nothing about the lock.
    QTest::newRow("redirect") << 302 << false << false << false << "HTTP Error LockProblemTask - (302) moved";
    // The message ends in the status and the raw body, so an empty body leaves a blank after
    // "(204)".
    QTest::newRow("no content") << 204 << false << false << false << "HTTP Error LockProblemTask - (204) ";
    QTest::newRow("server error") << 500 << false << false << false
                                  << "HTTP Error LockProblemTask - (500) moved";
  }
  void lockCheck() {
    QFETCH(int, fault);
    QFETCH(bool, lockedAccount);
    QFETCH(bool, success);
    QFETCH(bool, locked);
    QFETCH(QString, error);
    configure(apiBase());
    emu::AccountStatus::of(emulator).setLocked(lockedAccount);
    // The rows for 423 and 204 send an empty body and the others send "moved", which is why 500
    // reads "(500) moved" in the expected error.
    if (fault)
      emulator.failOn(emu::Role::Api, "GET", QString::fromLatin1(emu::AccountStatus::Path),
                      emu::Fault::withStatus(fault, fault == 423 || fault == 204 ? "" : "moved"));
    ResolveLockPronblemTask task(manager, nullptr);
    QSignalSpy completed(&task, &MftpTask::completed);
    QVERIFY(task.start());
    QVERIFY(completed.wait(10000));
    QCOMPARE(task.success(), success);
    QCOMPARE(task.locked(), locked);
    QCOMPARE(task.errorString(), error);
    // After a failure the result must convert to false, as an unset QVariant does.
    QCOMPARE(task.result().toBool(), success);
    const auto sent = emulator.requests(emu::Role::Api, QString::fromLatin1(emu::AccountStatus::Path));
    // One request per check: neither the redirect nor the server error leads to a second try at
    // this path.
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent.first().header("Authorization").startsWith("Bearer "));
  }

  // An answer that never ends, even one whose status alone would do, is cut off at the limit
  // of an answer and fails the task with that reason.
  void endlessAnswerEndsWithItsError_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("open account") << 200;
    QTest::newRow("locked account") << 423;
  }
  // A bare 423 counts as locked in lockCheck, but here the body never ends, so the task must fail
  // and leave locked false even though the status is known.
  void endlessAnswerEndsWithItsError() {
    QFETCH(int, status);
    configure(apiBase());
    emulator.failOn(emu::Role::Api, "GET", QString::fromLatin1(emu::AccountStatus::Path),
                    emu::Fault::endless(status, "application/xml", "<status>"));
    ResolveLockPronblemTask task(manager, nullptr);
    QSignalSpy completed(&task, &MftpTask::completed);
    QVERIFY(task.start());
    // The wait is longer than elsewhere because the answer has to grow to its limit before it is
    // cut off.
    QVERIFY(completed.wait(30000));
    QVERIFY(!task.success());
    QVERIFY(!task.locked());
    QCOMPARE(
        task.errorString(),
        QStringLiteral("The answer from 127.0.0.1 passed its limit of %1 bytes").arg(ReplyLimit::Answer));
  }

  // A 401 is reported differently from other statuses: the three elements of the body are joined
  // with " - ", giving "401 - UNAUTHORIZED - Bad token", and the status is kept as the error code.
  void refusedTokenReadsTheErrorElement() {
    configure(apiBase());
    emulator.failOn(emu::Role::Api, "GET", QString::fromLatin1(emu::AccountStatus::Path),
                    emu::Fault::withStatus(
                        401,
                        "<error>\n <responseCode>401</responseCode>\n <errorId>UNAUTHORIZED</errorId>\n"
                        " <message>Bad token</message>\n</error>"));
    ResolveLockPronblemTask task(manager, nullptr);
    QSignalSpy completed(&task, &MftpTask::completed);
    QVERIFY(task.start());
    QVERIFY(completed.wait(10000));
    QVERIFY(!task.success());
    QCOMPARE(task.errorCode(), 401);
    QCOMPARE(task.errorString(), QStringLiteral("401 - UNAUTHORIZED - Bad token"));
  }

  void tokenFailureSendsNothing() {
    configure(apiBase());
    TokenFixture::get().mode = TokenFixture::Fail;
    ResolveLockPronblemTask task(manager, nullptr);
    QSignalSpy completed(&task, &MftpTask::completed);
    // The start succeeds because the token is asked for asynchronously; its failure arrives
    // through completed, and no request may have left by then.
    QVERIFY(task.start());
    QVERIFY(completed.wait(10000));
    QVERIFY(!task.success());
    QCOMPARE(task.errorString(), QStringLiteral("token service says no"));
    QCOMPARE(emulator.requestCount(), 0);
  }

  void baseUrlWithSlashIsJoinedAsItIs() {
    configure(apiBase() + QLatin1Char('/'));
    ResolveLockPronblemTask task(manager, nullptr);
    QSignalSpy completed(&task, &MftpTask::completed);
    QVERIFY(task.start());
    QVERIFY(completed.wait(10000));
    const auto all = emulator.requests(emu::Role::Api);
    QVERIFY(!all.isEmpty());
    // Base ".../" plus "/" plus "rest/account/status" gives a target with two slashes. Nothing is
    // normalized, so the request misses the status path and the task fails.
    QVERIFY(all.last().target.startsWith("//rest/account/status"));
    QVERIFY(!task.success());
  }

  void unfinishedTasksSayNotCompletedYet() {
    StepTask task(QStringLiteral("t"), StepTask::Succeeds);
    QCOMPARE(task.errorString(), QStringLiteral("Not completed yet"));
    task.setError(QStringLiteral("x"));
    QCOMPARE(task.errorString(), QStringLiteral("x"));
    task.setResult(1);  // the last outcome wins
    QVERIFY(task.success());
    task.setError(QStringLiteral("y"));
    QVERIFY(!task.success());
    // An error set after a result turns success off but keeps the earlier value, so callers should
    // check success before using result.
    QCOMPARE(task.result().toInt(), 1);
  }

  void chainRunsToItsEnd() {
    StepTask parent(QStringLiteral("parent"), StepTask::Succeeds);
    StepTask a(QStringLiteral("a"), StepTask::Succeeds);
    StepTask b(QStringLiteral("b"), StepTask::Succeeds);
    // Only a is started by hand: its completion starts b, and the completion of b completes the
    // parent.
    a.setNext(&b);
    QSignalSpy completed(&parent, &MftpTask::completed);
    parent.chain(&a);
    QVERIFY(completed.wait(2000));
    QCOMPARE(b.starts, 1);
    QVERIFY(!parent.finished());  // a chain completes the parent without an outcome of its own
    // A second completion would arrive from the event loop, so the count is checked again after a
    // short pause.
    QTest::qWait(20);
    QCOMPARE(completed.count(), 1);
  }

  void chainStopsWhenTheNextTaskCannotStart() {
    StepTask parent(QStringLiteral("parent"), StepTask::Succeeds);
    StepTask a(QStringLiteral("a"), StepTask::Succeeds);
    StepTask b(QStringLiteral("b"), StepTask::RefusesToStart);
    a.setNext(&b);
    QSignalSpy completed(&parent, &MftpTask::completed);
    // Since b sends no completion, the parent must take over its error and complete itself. Unlike
    // a chain that runs through, this leaves the parent finished.
    parent.chain(&a);
    QVERIFY(completed.wait(2000));
    QVERIFY(parent.finished());
    QVERIFY(!parent.success());
    QCOMPARE(parent.errorString(), QStringLiteral("cannot start b"));
  }

  void refusedGrantMarksTheParentAndCompletesOnce() {
    StepTask parent(QStringLiteral("parent"), StepTask::Succeeds);
    StepTask a(QStringLiteral("a"), StepTask::Fails);
    QSignalSpy completed(&parent, &MftpTask::completed);
    // Must come before chain, which starts a. With both connections in place, one completion of a
    // reaches the parent twice, and the parent may still complete only once.
    parent.deliverFrom(&a);  // connected twice: the second delivery is a double complete
    parent.chain(&a);
    QVERIFY(completed.wait(2000));
    QTest::qWait(20);
    QCOMPARE(completed.count(), 1);
    // The parent gets the code 401 without an outcome, so it can report a refused sign-in while
    // its error text still says it is not completed.
    QCOMPARE(parent.errorCode(), 401);
    QVERIFY(!parent.finished());
    QCOMPARE(parent.errorString(), QStringLiteral("Not completed yet"));
  }

  // Aborted and finished are separate states: an abort sets no outcome and no error.
  void abortWithoutWorkOnlyMarks() {
    StepTask task(QStringLiteral("t"), StepTask::Succeeds);
    task.abort();
    QVERIFY(task.aborted());
    QVERIFY(!task.finished());
  }

  // Slashes and colons stay because they structure the path. The plus becomes %2B, the percent
  // sign %25 and the question mark %3F, so none of them can be read as a space, an escape or the
  // start of a query.
  void urlHelpers() {
    QCOMPARE(MftpTask::EncodeUrlBytes(QStringLiteral("/a b/c:d+e%f?g")),
             QByteArray("/a%20b/c:d%2Be%25f%3Fg"));
    QCOMPARE(MftpTask::CreateUrl(QStringLiteral("https://h/x y")).toString(QUrl::FullyEncoded),
             QStringLiteral("https://h/x%20y"));
  }
};

MOLVO_TEST_MAIN(TestMftpTask)
#include "tst_mftptask.moc"
