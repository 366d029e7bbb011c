/*
 * Checks how a network worker tries changed credentials before it adopts them, against an emulated
 * file server that accepts a single user and password. The worker runs its check on each looping
 * tick and then copies what it sees into fields under a mutex, where the test's thread polls them.
 * The server and the host setting are prepared once, before the first worker starts; each test
 * then gets a new worker holding an outdated password. Requests counted at the server show whether
 * a check was really sent.
 */
#include <mutex>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "managers/abstractnetworkmanagerworker.h"
#include "testenv.h"

using emu::Emulator;
using emu::Request;
using emu::Response;
using emu::Role;

namespace {

// Runs the credential check on every working tick and reports what it sees.
class NetWorker : public AbstractNetworkManagerWorker {
 public:
  NetWorker(const Credentials& c, const Mftp::Device& d) : AbstractNetworkManagerWorker(c, d, nullptr) {}

  QString deviceName() const { return device.name; }

  // Returns a copy made under the lock, because the worker's thread rewrites the field on each
  // working tick.
  QString user() const {
    std::lock_guard<std::mutex> lock(m);
    return seenUser;
  }
  QString password() const {
    std::lock_guard<std::mutex> lock(m);
    return seenPassword;
  }
  int checkState() const {
    std::lock_guard<std::mutex> lock(m);
    return seenState;
  }
  int ticks() const {
    std::lock_guard<std::mutex> lock(m);
    return seenTicks;
  }

 protected:
  void schedule() override {
    // Ticks outside the normal loop are left out, so ticks() counts only those that ran the check.
    if (status() != Looping) return;
    // Runs before the mutex is taken, so a reader in the test is not held up while the check is
    // under way.
    checkCredentials();
    std::lock_guard<std::mutex> lock(m);
    seenUser = credentials.username();
    seenPassword = credentials.password();
    seenState = credentialsChange->state;
    ++seenTicks;
  }
  bool readyToStop() override { return true; }

 private:
  mutable std::mutex m;
  QString seenUser;
  QString seenPassword;
  // Stays -1 until the first working tick has stored a real state.
  int seenState = -1;
  int seenTicks = 0;
};

}  // namespace

class TestAbstractNetworkManagerWorker : public QObject {
  Q_OBJECT

  Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  NetWorker* worker = nullptr;

  int checks() const { return emu.requests(Role::FileSystem, QStringLiteral("/mfs/{rest*}")).size(); }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls.reset(new TLSConfig(Emulator::caCertificate().toPem()));
    QVERIFY(tls->isValid());
    // The emulator's address is known only once it has started, and it has to be in the
    // environment before a worker sends its first request.
    qputenv("MOLVO_HOST_FILESYSTEM", emu.hostAndPort(Role::FileSystem).toUtf8());
    // Only ann with the password "good" is let in.
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"), [](const Request& req, Response& res) {
      if (req.header("Authorization") == "Basic " + QByteArray("ann:good").toBase64()) {
        res.setXml("<user/>");
      } else {
        res.setStatus(401, "Unauthorized");
      }
    });
  }
  void init() {
    // The emulator is shared by all tests, so its record is emptied for checks() to begin at 0.
    emu.clearRequests();
    Mftp::Device mac;
    mac.name = QStringLiteral("Mac");
    worker = new NetWorker(Credentials(QStringLiteral("ann"), QStringLiteral("old")), mac);
    // Set before the thread starts. It is short enough that a test can sit through it.
    worker->setQuarantineInterval(600);
    worker->startThread();
  }
  void cleanup() {
    // The thread must have ended before the delete, since destroying a running QThread is fatal.
    // If the stop fails, the macro returns and the delete is skipped.
    QVERIFY(worker->stopThread(false));
    delete worker;
  }

  void unchangedCredentialsSendNothing() {
    // Three ticks give the check several chances to send something it should not.
    QTRY_VERIFY(worker->ticks() >= 3);
    QCOMPARE(checks(), 0);
    QCOMPARE(worker->password(), QStringLiteral("old"));
    QCOMPARE(worker->deviceName(), QStringLiteral("Mac"));
  }

  void acceptedChangeIsAdopted() {
    QTRY_VERIFY(worker->ticks() >= 1);
    worker->updateCredentials(Credentials(QStringLiteral("ann"), QStringLiteral("good")));
    QTRY_COMPARE(worker->password(), QStringLiteral("good"));
    QTRY_COMPARE(worker->checkState(), int(AbstractNetworkManagerWorker::CredentialsChange::Idle));
    QCOMPARE(checks(), 1);
    const Request req = emu.requests().at(0);
    QCOMPARE(req.method, QByteArray("GET"));
    QCOMPARE(req.target, QByteArray("/mfs/ann"));
    QCOMPARE(req.header("Accept"), QByteArray("application/xml"));
    QCOMPARE(req.header("User-Agent"), QByteArray("Desktop_Client"));
    const int ticks = worker->ticks();
    // Waits for at least three more ticks, so a repeated check would have shown up in the count.
    QTRY_VERIFY(worker->ticks() > ticks + 2);
    QCOMPARE(checks(), 1);  // adopted: nothing more to test
  }

  void rejectedChangeWaitsOutTheQuarantine() {
    // The server answers 401 to anything but "good", so this password goes into quarantine and
    // "old" stays in use.
    worker->updateCredentials(Credentials(QStringLiteral("ann"), QStringLiteral("bad")));
    QTRY_COMPARE(worker->checkState(), int(AbstractNetworkManagerWorker::CredentialsChange::Quarantined));
    QCOMPARE(checks(), 1);
    // Ticking on through the quarantine sends nothing new.
    const int ticks = worker->ticks();
    QTRY_VERIFY(worker->ticks() >= ticks + 1);
    QCOMPARE(checks(), 1);
    QCOMPARE(worker->password(), QStringLiteral("old"));
    // Then the same pending credentials are tried again.
    QTRY_COMPARE(checks(), 2);
    QCOMPARE(worker->password(), QStringLiteral("old"));
  }

  void settingBackTheCredentialsInUseEndsTheRetries() {
    worker->updateCredentials(Credentials(QStringLiteral("ann"), QStringLiteral("bad")));
    QTRY_COMPARE(worker->checkState(), int(AbstractNetworkManagerWorker::CredentialsChange::Quarantined));
    worker->updateCredentials(Credentials(QStringLiteral("ann"), QStringLiteral("old")));
    QTest::qWait(1000);  // longer than the quarantine
    // Only the first, rejected attempt was sent: setting the credentials already in use drops the
    // pending ones, so nothing is left to retry.
    QCOMPARE(checks(), 1);
    QCOMPARE(worker->password(), QStringLiteral("old"));
  }

  void userNameIsOnePathSegment_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QByteArray>("target");
    QTest::newRow("plain") << "ann" << QByteArray("/mfs/ann");
    // The slashes become %2F and the dots stay, so the name remains a single segment and cannot
    // climb out of /mfs/.
    QTest::newRow("slash and dots") << "../a/b" << QByteArray("/mfs/..%2Fa%2Fb");
    QTest::newRow("query and fragment") << "a?x=1#f" << QByteArray("/mfs/a%3Fx%3D1%23f");
    // The o with diaeresis is two bytes in UTF-8, C3 B6, and each is escaped by itself.
    QTest::newRow("space and non-ASCII")
        << QString::fromUtf8("j\xc3\xb6 e") << QByteArray("/mfs/j%C3%B6%20e");
  }
  void userNameIsOnePathSegment() {
    QFETCH(QString, user);
    QFETCH(QByteArray, target);
    const QNetworkRequest request =
        AbstractNetworkManagerWorker::CredentialsChange::createRequest(user, "pw");
    // The fully encoded form is compared, because a decoded path would hide whether the escapes
    // are there.
    QCOMPARE(request.url().path(QUrl::FullyEncoded).toUtf8(), target);
    QVERIFY(request.url().query().isEmpty());
    QVERIFY(!request.url().hasFragment());
    // The header carries the name as typed; the escaping is for the path alone.
    QCOMPARE(request.rawHeader("Authorization"), "Basic " + (user + ":pw").toUtf8().toBase64());
  }
};

MOLVO_TEST_MAIN(TestAbstractNetworkManagerWorker)
#include "tst_abstractnetworkmanagerworker.moc"
