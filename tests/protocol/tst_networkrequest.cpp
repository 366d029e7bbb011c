/*
 * Runs network tasks against an emulated service and checks how they end: error and text, HTTP
 * status, number of attempts, what was sent, and that the finished signal comes once. The
 * emulator, its shared routes, the base URLs and the network manager are set up once for the whole
 * class; recorded requests, faults and the token mode are reset before each test. A test typically
 * sets a fault or token mode, starts a task, attaches a signal spy and then lets the event loop
 * run until the task is over. Small task subclasses add a short inactivity limit, automatic
 * restarts or a file body.
 */
#include <QBuffer>
#include <QSignalSpy>

#include "../common/logcapture.h"
#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "memorygrowth.h"
#include "protocol/core/factories.h"
#include "protocol/core/mftp.h"
#include "testenv.h"
#include "tokenfixture.h"

using emu::Emulator;
using emu::Request;
using emu::Response;
using emu::Role;

namespace {

// Trailing slashes go, so that a path starting with a slash can be appended without doubling it.
QString base(const Emulator& e, Role role) {
  QString u = e.url(role).toString();
  while (u.endsWith(QLatin1Char('/'))) u.chop(1);
  return u;
}

// Waits for the task's end and a little beyond it, to see that it ends exactly once.
int finishedCount(Mftp::NetworkRequest* task, QSignalSpy& spy, int timeoutMs = 8000) {
  // The result of the wait is not needed: if the time runs out, the count returned below is 0 and
  // the caller's comparison with 1 fails.
  Emulator::waitFor([&] { return spy.count() > 0; }, timeoutMs);
  QTest::qWait(50);
  // The signal carries the id of its task. A foreign id gives -1, which fails the same comparison.
  if (spy.count() == 1 && spy.at(0).at(0).toInt() != task->id()) return -1;  // the wrong id
  return spy.count();
}

// A GET with a short inactivity limit.
class QuickGet : public Mftp::GetTask {
 public:
  QuickGet(QString uri, MNetworkAccessManager* m) : GetTask(std::move(uri), m, Mftp::QStringHash()) {}
  // The limit is set after the base has started and again on each start, so a restarted attempt
  // has it too.
  Error start() override {
    const Error e = GetTask::start();
    setTimeout(1);
    return e;
  }
};

// Adds automatic restarts to a task class. It wraps plain GET and POST tasks as well as QuickGet,
// whose own start() then runs on every attempt.
template <class Base>
class Retrying : public Base {
 public:
  template <class... A>
  explicit Retrying(A&&... a) : Base(std::forward<A>(a)...) {
    // The this-> is required because the base is a template parameter. A limit of 2 allows three
    // starts in all.
    this->setMaxRetries(2);
  }
  // Counts the first start as well as the restarts, so it can be compared with the number of
  // requests the emulator saw.
  int starts = 0;
  Error start() override {
    ++starts;
    return Base::start();
  }

 protected:
  // The retry step of the base runs first. The new attempt then goes through the virtual start(),
  // so it is counted and keeps what a subclass adds there.
  void doretry() override {
    Base::doretry();
    this->start();
  }
};

// Posts a file's bytes.
class FilePost : public Mftp::NetworkRequest {
 public:
  // The QBuffer is a child of the task and is deleted with it.
  FilePost(MNetworkAccessManager* m, QByteArray bytes)
      : NetworkRequest(Mftp::ServerPath(QStringLiteral("Dev"), QString(), QString()), m),
        buffer(new QBuffer(this)) {
    // QBuffer ignores setData() while it is open, so the bytes have to go in before open().
    static_cast<QBuffer*>(buffer)->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
  }
  QString toString() const override { return QStringLiteral("file post"); }
  Error start() override {
    // The callback reports the end of the upload, separately from the finished signal of the task.
    // The device is taken from the member at this point, so it can be exchanged until the task is
    // started.
    return PostFile(createRequest(QStringLiteral("/echo/file"), true), buffer,
                    [this](Error e) { sent << e; });
  }
  // Held as a plain QIODevice so that a test can put in another kind of device before the start.
  QIODevice* buffer;
  // One entry per call of the upload callback. A second report, or one for a body that was not
  // sent, shows in its size.
  QList<Error> sent;
  QByteArray answer;

 protected:
  void parseData(QByteArray body) override { answer = body; }
};

}  // namespace

class TestNetworkRequest : public QObject {
  Q_OBJECT

  Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  // Members are destroyed in reverse order, so the manager goes before the emulator its requests
  // talk to.
  std::unique_ptr<MNetworkAccessManager> manager;

  // The first three characters of the code give the status. "500html" yields 500 as well, so it is
  // compared as a whole string first; otherwise it would get the service error body of a plain
  // 500.
  void answer(const Request& req, Response& res, const QString& code, const QString& cause) {
    if (!emu::mfs::admit(emu, req, res)) return;
    const int status = code.left(3).toInt();
    if (code == QLatin1String("500html")) {
      res.setStatus(500);
      res.setBody("<html><body>broken</body>", "text/html");
    } else if (status == 200 || status == 201 || status == 206 || status == 202) {
      // The mixed case lets statusTable() see that responseHeaders() returns the value in lower
      // case.
      res.setHeader("Content-Type", "Text/XML");
      res.setBody("<ok/>");
      res.setStatus(status);
    } else if (status == 204) {
      res.setStatus(204);
    } else {
      emu::mfs::answerStatus(res, status, cause);
    }
  }

 private slots:
  void initTestCase() {
    // The emulator has to run before its URLs are read below. If a check fails here, Qt Test does
    // not go on to the test functions.
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = std::make_unique<TLSConfig>(Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    manager = std::make_unique<MNetworkAccessManager>();
    TokenFixture::get().install();
    // The emulator must accept the very token that the fixture hands out, or admitted routes would
    // turn the tasks away.
    emu::mfs::acceptBearer(emu, TokenFixture::get().token);
    Mftp::UrlTable t;
    // Tasks without a more specific entry go to this server. statusTable() counts on that when it
    // expects the FileSystem URL in the error text, and so do the faults set for that role.
    t[QStringLiteral("default")][QStringLiteral("default")] = base(emu, Role::FileSystem);
    t[QStringLiteral("mode")][QStringLiteral("bin")] = base(emu, Role::Download);
    t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = base(emu, Role::Upload);
    t[QStringLiteral("tasks")][QStringLiteral("tasks")] = base(emu, Role::Tasks);
    // The URLs, agent and device name are program-wide settings, made once before the first task.
    // genericFactoriesSendTheirUrlsAndHeaders() looks for the last two in the request headers.
    Mftp::set_base_url(t);
    Mftp::set_useragent("Test agent");
    Mftp::set_default_device("Test PC");

    // The st route answers with the status named in its path, the echo route returns the request
    // body. Both exist for GET and POST.
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST")}) {
      emu.route(std::nullopt, method, QStringLiteral("/mfs/st/{code}"),
                [this](const Request& req, Response& res) {
                  answer(req, res, req.param(QStringLiteral("code")), req.queryItem(QStringLiteral("cause")));
                });
      emu.route(std::nullopt, method, QStringLiteral("/mfs/echo/{rest*}"),
                [this](const Request& req, Response& res) {
                  if (!emu::mfs::admit(emu, req, res)) return;
                  res.setBody(req.body, "application/octet-stream");
                });
    }
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/big"),
              [](const Request&, Response& res) { res.setBody(QByteArray(200, 'b')); });
    // Lies outside /mfs and asks for no token; it is reached through a full URL.
    emu.route(Role::Api, "GET", QStringLiteral("/other"),
              [](const Request&, Response& res) { res.setBody("other"); });
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/chunks"), [](const Request&, Response& res) {
      res.setChunks({"one-", "two-", "three"});
    });
  }
  // Runs before each test and each data row. Resetting here and not at the end of a test matters
  // because a failed QCOMPARE returns at once and would leave its changes to the next test.
  void init() {
    emu.clearRequests();
    emu.clearFaults();
    TokenFixture::get().mode = TokenFixture::Grant;
    // Far longer than the tests wait, so the limit plays no part unless a test lowers it.
    Mftp::NetworkRequest::setTokenWaitLimit(120000);
  }

  // An empty text means that the message must be empty, and other texts except "*" are compared as
  // a prefix. The last column tells whether the body reached the task. Error types are stored as
  // int to fit the column.
  void statusTable_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");  // "*" for the service error text built from the body
    QTest::addColumn<bool>("parsed");
    QTest::newRow("200") << "200"
                         << "" << int(Error::NoError) << "" << true;
    QTest::newRow("201") << "201"
                         << "" << int(Error::NoError) << "" << true;
    QTest::newRow("206") << "206"
                         << "" << int(Error::NoError) << "" << true;
    QTest::newRow("204 is no success") << "204"
                                       << "" << int(Error::UnkownError) << "Http error 204 : " << false;
    // The emulator sends a body with 202, and the task must still leave data() empty: being a 2xx
    // status is not enough for success.
    QTest::newRow("202 is no success") << "202"
                                       << "" << int(Error::UnkownError) << "Http error 202 : " << false;
    QTest::newRow("401") << "401"
                         << "" << int(Error::AuthenticationError) << "" << false;
    QTest::newRow("404") << "404"
                         << "" << int(Error::DoesNotExist) << "" << false;
    QTest::newRow("409") << "409"
                         << "" << int(Error::UnkownError) << "Constraint violation" << false;
    QTest::newRow("460") << "460"
                         << "" << int(Error::CapacityError) << "" << false;
    QTest::newRow("507") << "507"
                         << "" << int(Error::CapacityError) << "" << false;
    QTest::newRow("480 payment") << "480"
                                 << "PAYMENT_LOCK" << int(Error::WritePaymentLock) << "" << false;
    QTest::newRow("480 expire") << "480"
                                << "EXPIRE_LOCK" << int(Error::WriteExpireLock) << "" << false;
    QTest::newRow("480 business") << "480"
                                  << "BUSINESS_LOCK" << int(Error::WriteBusinessLock) << "" << false;
    QTest::newRow("480 breach") << "480"
                                << "BREACH_LOCK" << int(Error::WriteBreachLock) << "" << false;
    // Causes are matched by exact case, so this one falls back to the general Locked.
    QTest::newRow("480 cause in lower case") << "480"
                                             << "breach_lock" << int(Error::Locked) << "" << false;
    QTest::newRow("480 without cause") << "480"
                                       << "" << int(Error::Locked) << "" << false;
    // The causes are those of 480, but under 481 they map to the read locks instead of the write
    // locks.
    QTest::newRow("481 payment") << "481"
                                 << "PAYMENT_LOCK" << int(Error::ReadPaymentLock) << "" << false;
    QTest::newRow("481 expire") << "481"
                                << "EXPIRE_LOCK" << int(Error::ReadExpireLock) << "" << false;
    QTest::newRow("481 business") << "481"
                                  << "BUSINESS_LOCK" << int(Error::ReadBusinessLock) << "" << false;
    QTest::newRow("481 breach") << "481"
                                << "BREACH_LOCK" << int(Error::ReadBrechLock) << "" << false;
    QTest::newRow("481 unknown cause") << "481"
                                       << "SOME_LOCK" << int(Error::Locked) << "" << false;
    QTest::newRow("482 client disabled") << "482"
                                         << "" << int(Error::MfsError) << "*" << false;
    QTest::newRow("500 with service error") << "500"
                                            << "" << int(Error::MfsError) << "*" << false;
    // Same status as the row above, but the body holds no service error, so the result is the
    // general HTTP error and not MfsError.
    QTest::newRow("500 with html") << "500html"
                                   << "" << int(Error::UnkownError) << "Http error 500 : " << false;
  }
  void statusTable() {
    QFETCH(QString, code);
    QFETCH(QString, cause);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    LogCapture log;
    Mftp::QStringHash items;
    if (!cause.isEmpty()) items.insert(QStringLiteral("cause"), cause);
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("st/") + code, manager.get(), items));
    // Get() returns a task that is already started. Its finished signal comes from the event loop,
    // which has not run yet, so a spy attached now does not miss it.
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(int(task->error().type()), type);
    QCOMPARE(task->httpStatus(), code.left(3).toInt());
    QCOMPARE(task->data().isEmpty(), !parsed);
    if (text == QLatin1String("*")) {
      // For 482 the message has to start with "[482 : emulator]" and end with two spaces and the
      // URL of st/482. The rows marked "*" have no cause, so the URL carries no query.
      const QString url = base(emu, Role::FileSystem) + QStringLiteral("/mfs/st/") + code.left(3);
      QVERIFY2(task->error().message().startsWith(QStringLiteral("[%1 : emulator]").arg(code.left(3))),
               qPrintable(task->error().message()));
      QVERIFY(task->error().message().endsWith(QStringLiteral("  ") + url));
      QCOMPARE(task->mfsError().code, code.left(3).toInt());
    } else if (text.isEmpty()) {
      QCOMPARE(task->error().message(), QString());
    } else {
      QVERIFY2(task->error().message().startsWith(text), qPrintable(task->error().message()));
    }
    // Applies to the two 480 rows whose cause was not recognised. The warning repeats the cause as
    // received, which may be empty.
    if (type == Error::Locked && code == QLatin1String("480")) {
      QCOMPARE(log.matching(QStringLiteral("MFTPR WARN No cause? %1").arg(cause)).size(), 1);
    }
    if (parsed) {
      QCOMPARE(task->data(), QByteArray("<ok/>"));
      QCOMPARE(task->responseHeaders().value(QStringLiteral("content-type")), QStringLiteral("text/xml"));
    }
    QCOMPARE(emu.requestCount(), 1);  // no retries for the generic tasks
  }

  void genericFactoriesSendTheirUrlsAndHeaders() {
    std::vector<std::unique_ptr<Mftp::NetworkRequest>> tasks;
    tasks.emplace_back(Mftp::Get(QStringLiteral("echo/x y"), manager.get(),
                                 {{QStringLiteral("mode"), QStringLiteral("list")},
                                  {QStringLiteral("v"), QStringLiteral("a+b?c%d e&f")}}));
    tasks.emplace_back(Mftp::Post(QStringLiteral("/echo/p"), manager.get(),
                                  {{QStringLiteral("mkDir"), QStringLiteral("true")}}));
    tasks.emplace_back(Mftp::PostData(QStringLiteral("echo/d"), manager.get(), "a=1&b=2", "text/plain", {}));
    tasks.emplace_back(Mftp::Stream(QStringLiteral("echo/s"), manager.get(), {}));
    // The query inside a full URL is discarded and the items passed separately take its place, so
    // the emulator sees /other?b=2.
    tasks.emplace_back(Mftp::Get(base(emu, Role::Api) + QStringLiteral("/other?dropped=1"), manager.get(),
                                 {{QStringLiteral("b"), QStringLiteral("2")}}));
    QVERIFY(emu.waitForRequests(5));
    // An arrived request is not yet a finished task, and data() is read further down, so both
    // waits are needed.
    QTRY_VERIFY(std::all_of(tasks.begin(), tasks.end(), [](const auto& t) { return t->isFinished(); }));

    // The requests run side by side and may arrive in any order. QMap sorts them by method and
    // target, so the expected list below has to be in sorted order.
    QMap<QByteArray, Request> byTarget;
    for (const Request& r : emu.requests()) byTarget.insert(r.method + " " + r.target, r);
    // The characters with a meaning in a query are escaped in the value: "a+b?c%d e&f" becomes
    // a%2Bb%3Fc%25d%20e%26f. Paths given with and without a leading slash both end up under /mfs/.
    QCOMPARE(byTarget.keys(),
             (QList<QByteArray>{"GET /mfs/echo/s", "GET /mfs/echo/x%20y?mode=list&v=a%2Bb%3Fc%25d%20e%26f",
                                "GET /other?b=2", "POST /mfs/echo/d", "POST /mfs/echo/p?mkDir=true"}));
    for (const Request& r : emu.requests()) {
      // The request to the full URL is no /mfs call, so the conventions and headers of the service
      // are not checked for it.
      if (r.role == Role::Api) continue;
      QCOMPARE(emu::mfs::conventionProblems(emu, r), QStringList());
      QCOMPARE(r.header("Authorization"), "Bearer " + TokenFixture::get().token);
      QCOMPARE(r.header("User-Agent"), QByteArray("Test agent"));
      QCOMPARE(QByteArray::fromBase64(r.header("X-Mfs-DeviceName-Base64")), QByteArray("Test PC"));
    }
    const Request form = byTarget.value("POST /mfs/echo/p?mkDir=true");
    // Post() puts its items into the URL and sends an empty body, though still with the form
    // content type.
    QCOMPARE(form.body, QByteArray());
    QCOMPARE(form.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    const Request data = byTarget.value("POST /mfs/echo/d");
    QCOMPARE(data.body, QByteArray("a=1&b=2"));
    QCOMPARE(data.header("Content-Type"), QByteArray("text/plain"));
    // The casts rely on the order in which the tasks were added: index 2 came from PostData(),
    // index 4 from Get().
    QCOMPARE(static_cast<Mftp::PostTask*>(tasks[2].get())->data(), QByteArray("a=1&b=2"));
    QCOMPARE(static_cast<Mftp::GetTask*>(tasks[4].get())->data(), QByteArray("other"));
    // toString() shows the path as it was passed in, without escaping and without the query items.
    QCOMPARE(tasks[0]->toString(), QStringLiteral("GET echo/x y"));
    QCOMPARE(tasks[3]->toString(), QStringLiteral("STREAM echo/s"));
  }

  void inactivityEndsTheTask() {
    LogCapture log;
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/st/{code}"), emu::Fault::stall());
    QuickGet task(QStringLiteral("st/200"), manager.get());
    QSignalSpy finished(&task, &Mftp::NetworkRequest::finished);
    // startTask() returns the pointer it was given, which lets other tests wrap the call in a
    // unique_ptr.
    QVERIFY(Mftp::startTask(&task) == &task);
    QCOMPARE(finishedCount(&task, finished, 6000), 1);
    QCOMPARE(task.error().type(), Error::Timeout);
    QVERIFY(task.timedOut());
    QCOMPARE(log.matching(QStringLiteral("MFTPR WARN Timeout ")).size(), 1);
  }

  // The limit is on inactivity, so data coming in has to restart it. Were it measured from the
  // start, this slow reply would end in a Timeout.
  void steadyProgressKeepsTheTaskAlive() {
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/big"), emu::Fault::slow(0, 40, 400));
    QuickGet task(QStringLiteral("big"), manager.get());
    QSignalSpy finished(&task, &Mftp::NetworkRequest::finished);
    Mftp::startTask(&task);
    QCOMPARE(finishedCount(&task, finished, 10000), 1);
    QCOMPARE(task.error().type(), Error::NoError);
    // Proves that the reply really was slow; a quick one would pass the checks above without
    // testing anything.
    QVERIFY(task.elapsed_milliseconds() > 1500);
  }

  void tokenFailureEndsTheTaskOnce() {
    TokenFixture::get().mode = TokenFixture::Fail;
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("st/200"), manager.get()));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(task->error().type(), Error::UnkownError);
    // The message of the token service becomes the message of the task, and without a token no
    // request goes out.
    QCOMPARE(task->error().message(), QStringLiteral("token service says no"));
    QCOMPARE(emu.requestCount(), 0);
  }

  void tokenThatNeverComesEndsInATimeout() {
    TokenFixture::get().mode = TokenFixture::Silent;
    // Has to be set before Post(), which starts the task. With the 120000 from init() the task
    // would outlast the 8000 ms that finishedCount() waits.
    Mftp::NetworkRequest::setTokenWaitLimit(200);
    std::unique_ptr<Mftp::PostTask> task(Mftp::Post(QStringLiteral("st/200"), manager.get()));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(task->error().type(), Error::Timeout);
    QCOMPARE(emu.requestCount(), 0);
  }

  void abortEndsOnceAsCancelled() {
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/st/{code}"), emu::Fault::stall());
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("st/200"), manager.get()));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    // Waits until the request has arrived, so that the abort meets a running transfer and not a
    // task still waiting for its token.
    QVERIFY(emu.waitForRequests(1));
    LogCapture log;
    task->abort();
    task->abort();  // only a warning on the debug output
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(task->error().type(), Error::Cancelled);
    QCOMPARE(log.matching(QStringLiteral("MFTPR TRACE Aborted GET st/200")).size(), 1);
  }

  // The event loop does not run between Post() and abort(), so the token has not been delivered
  // yet.
  void abortBeforeTheTokenSendsNothing() {
    std::unique_ptr<Mftp::PostTask> task(Mftp::Post(QStringLiteral("st/200"), manager.get()));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    task->abort();
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(task->error().type(), Error::Cancelled);
    // Gives a token that arrives late the time to start a request by mistake before the count is
    // taken.
    QTest::qWait(100);
    QCOMPARE(emu.requestCount(), 0);
  }

  void refusedAddressFailsAtTheStart() {
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("/u/../other"), manager.get()));
    // The path with ".." is refused while the task starts, so the error can be read at once. The
    // finished signal still comes later, and the spy attached after this line receives it.
    QCOMPARE(task->error().type(), Error::InvalidRequest);
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(emu.requestCount(), 0);
  }

  // A limit of 2 gives two retries; a POST that reached the service is not repeated.
  void retries_data() {
    QTest::addColumn<bool>("post");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("attempts");
    QTest::newRow("GET after 500") << false << 500 << 3;
    QTest::newRow("GET after 404") << false << 404 << 3;
    QTest::newRow("POST after 500") << true << 500 << 1;
    QTest::newRow("POST after 503: not carried out") << true << 503 << 3;
  }
  void retries() {
    QFETCH(bool, post);
    QFETCH(int, status);
    QFETCH(int, attempts);
    const QString path = QStringLiteral("st/%1").arg(status);
    std::unique_ptr<Mftp::NetworkRequest> task;
    // Points into the task, which the unique_ptr owns, so it is valid while the task lives. It is
    // needed because the common base class NetworkRequest has no such counter.
    int* starts = nullptr;
    if (post) {
      auto* t = new Retrying<Mftp::PostTask>(path, manager.get(), Mftp::QStringHash(), nullptr);
      starts = &t->starts;
      task.reset(Mftp::startTask(t));
    } else {
      auto* t = new Retrying<Mftp::GetTask>(path, manager.get(), Mftp::QStringHash(), nullptr);
      starts = &t->starts;
      task.reset(Mftp::startTask(t));
    }
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(*starts, attempts);
    QCOMPARE(emu.requestCount(), attempts);
    // retries() leaves out the first attempt: three attempts count as two retries.
    QCOMPARE(task->retries(), attempts - 1);
    QVERIFY(task->error().type() != Error::NoError);
    QCOMPARE(task->httpStatus(), status);
  }

  // An abort that comes after the reply has finished but before the attempt is over (the reply
  // is still being released) ends the task instead of starting another attempt.
  void abortAfterTheReplyEndedStopsTheRetries() {
    class AbortsAtTheEnd : public Retrying<Mftp::GetTask> {
     public:
      using Retrying::Retrying;

     protected:
      // Replaces the error handling of the base, so the outcome checked below comes from the abort
      // alone.
      void processError() override { abort(); }
    };
    auto* t = new AbortsAtTheEnd(QStringLiteral("st/500"), manager.get(), Mftp::QStringHash(), nullptr);
    std::unique_ptr<Mftp::NetworkRequest> task(Mftp::startTask(t));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    // With the same limit, a GET answered by 500 is started three times in retries(); the abort
    // must keep it at one.
    QCOMPARE(t->starts, 1);
    QCOMPARE(emu.requestCount(), 1);
    QCOMPARE(task->error().type(), Error::Cancelled);
  }

  // The first task shows one upload report and the echoed body. The second gets no token, so its
  // body is not sent and the callback must stay silent.
  void postFileReportsTheSendOnce() {
    FilePost task(manager.get(), "file bytes");
    QSignalSpy finished(&task, &Mftp::NetworkRequest::finished);
    Mftp::startTask(&task);
    QCOMPARE(finishedCount(&task, finished), 1);
    QCOMPARE(task.sent.size(), 1);
    QCOMPARE(task.sent.first().type(), Error::NoError);
    QCOMPARE(task.answer, QByteArray("file bytes"));
    QCOMPARE(emu.requests().first().header("Content-Type"), QByteArray("application/octet-stream"));

    TokenFixture::get().mode = TokenFixture::Fail;
    FilePost refused(manager.get(), "x");
    QSignalSpy refusedDone(&refused, &Mftp::NetworkRequest::finished);
    Mftp::startTask(&refused);
    QCOMPARE(finishedCount(&refused, refusedDone), 1);
    QCOMPARE(refused.sent.size(), 0);
    // Still the one request of the first task; the refused one added none.
    QCOMPARE(emu.requestCount(), 1);
  }

  // The holder may delete a task at any time; the network layer must not read the task's
  // upload source (its child) or reach the task after that.
  void deletingATaskWhileItsBodyIsSentIsSafe() {
    // A plain device (the network layer reads a QBuffer's bytes directly).
    struct Source : QIODevice {
      explicit Source(QObject* parent) : QIODevice(parent) {}
      // Large enough that the upload should still be under way when the task is deleted after a
      // few reads.
      QByteArray bytes = QByteArray(48 * 1024 * 1024, 'u');
      std::atomic<int> reads{0};
      qint64 size() const override { return bytes.size(); }
      qint64 readData(char* data, qint64 len) override {
        ++reads;
        // At the end of the data pos() equals the size and n becomes 0. The qMax() below keeps a
        // negative count from turning into a huge size_t.
        const qint64 n = qMin(len, qint64(bytes.size()) - pos());
        memcpy(data, bytes.constData() + pos(), size_t(qMax<qint64>(n, 0)));
        return n;
      }
      // Pure virtual in QIODevice, so it has to be defined although the device is opened for
      // reading.
      qint64 writeData(const char*, qint64) override { return -1; }
    };
    auto* task = new FilePost(manager.get(), QByteArray());
    auto* source = new Source(task);
    source->open(QIODevice::ReadOnly);
    // Takes the place of the QBuffer before the task starts. Both devices are children of the task
    // and go with it.
    task->buffer = source;
    QSignalSpy finished(task, &Mftp::NetworkRequest::finished);
    Mftp::startTask(task);
    // Several reads show that the upload has begun, so the deletion falls into the middle of it.
    QTRY_VERIFY_WITH_TIMEOUT(source->reads > 2, 5000);
    delete task;
    // Lets events still queued for the deleted task run, so that a late access to it would show.
    // The spy is separate from the task and can still be read.
    QTest::qWait(300);
    QCOMPARE(finished.count(), 0);

    // Also from within the handler of a piece, while the reply is emitting.
    QPointer<Mftp::StreamTask> stream(Mftp::Stream(QStringLiteral("chunks"), manager.get()));
    // The direct connection runs the handler inside the emission, so the task is deleted while its
    // own signal is being sent. The QPointer turns null at that moment, which the wait below looks
    // for.
    connect(
        stream.data(), &Mftp::NetworkRequest::streamed, this, [stream] { delete stream.data(); },
        Qt::DirectConnection);
    QTRY_VERIFY_WITH_TIMEOUT(stream.isNull(), 5000);
    QTest::qWait(100);
  }

  // The first attempt stalls until the limit of QuickGet ends it, the second gets a normal answer.
  // The timeout flag and the error of the first must not carry over into the final result.
  void retryAfterATimeoutHasItsOwnOutcome() {
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/st/{code}"), emu::Fault::stall(), 1, 1);
    auto* t = new Retrying<QuickGet>(QStringLiteral("st/200"), manager.get());
    std::unique_ptr<Mftp::NetworkRequest> task(Mftp::startTask(t));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished, 8000), 1);
    QCOMPARE(t->starts, 2);
    QCOMPARE(task->error().type(), Error::NoError);
    QVERIFY(!task->timedOut());
    QCOMPARE(t->data(), QByteArray("<ok/>"));
  }

  void emojiInAFailedUrl() {
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("st/500html/\U0001F600"), manager.get()));
    // Added after Get() but in time, since the request is not sent before the event loop runs. A
    // 500 from answerStatus() normally gives an MfsError; the emoji in the path changes the type.
    // The character takes two UTF-16 units in a QString.
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/st/500html/{name}"),
              [](const Request&, Response& res) { emu::mfs::answerStatus(res, 500); });
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(task->error().type(), Error::EmojiiInUrl);
  }

  // The network layer's error text names the whole URL; a web token or API key in its query
  // must reach neither the task's error nor the log.
  void secretsStayOutOfTheErrorText_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("web token") << "authToken";
    QTest::newRow("api key") << "APIKEY";
  }
  void secretsStayOutOfTheErrorText() {
    QFETCH(QString, item);
    // Created before the task, so the search at the end covers what is logged from its start on.
    LogCapture log;
    const QString secret = QStringLiteral("s3cret-value");
    // The html body leads to the general HTTP error, whose text is built from the network layer's
    // message. A service error body would give another text and miss the case.
    std::unique_ptr<Mftp::GetTask> task(
        Mftp::Get(QStringLiteral("st/500html"), manager.get(),
                  {{item, secret}, {QStringLiteral("mode"), QStringLiteral("list")}}));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QCOMPARE(task->error().type(), Error::UnkownError);
    QVERIFY2(task->error().message().startsWith(QStringLiteral("Http error 500 : ")),
             qPrintable(task->error().message()));
    QVERIFY2(!task->error().message().contains(secret), qPrintable(task->error().message()));
    // The rest of the URL has to be there still. Otherwise a message without a URL would pass the
    // check for the secret.
    QVERIFY(task->error().message().contains(QStringLiteral("/mfs/st/500html")));
    QCOMPARE(log.matching(secret), QStringList());
  }

  void streamHandsOnPiecesInOrder() {
    std::unique_ptr<Mftp::StreamTask> task(Mftp::Stream(QStringLiteral("chunks"), manager.get()));
    QSignalSpy pieces(task.get(), &Mftp::NetworkRequest::streamed);
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(task.get(), finished), 1);
    QByteArray all;
    // The transport may join or split the chunks, so the joined bytes are compared and not the
    // number of pieces.
    for (const auto& p : pieces) all += p.at(0).toByteArray();
    QCOMPARE(all, QByteArray("one-two-three"));
    QCOMPARE(pieces.last().at(0).toByteArray(), QByteArray());  // the rest at the end: nothing
    QCOMPARE(task->error().type(), Error::NoError);

    // The body of an error page is handed on in pieces too. A receiver therefore learns from the
    // error at the end, not from the pieces, whether they were the wanted data.
    std::unique_ptr<Mftp::StreamTask> missing(Mftp::Stream(QStringLiteral("st/404"), manager.get()));
    QSignalSpy errorPieces(missing.get(), &Mftp::NetworkRequest::streamed);
    QSignalSpy missingDone(missing.get(), &Mftp::NetworkRequest::finished);
    QCOMPARE(finishedCount(missing.get(), missingDone), 1);
    QCOMPARE(missing->error().type(), Error::DoesNotExist);
    QByteArray body;
    for (const auto& p : errorPieces) body += p.at(0).toByteArray();
    QVERIFY(body.contains("<code>404</code>"));
    QVERIFY(!errorPieces.last().at(0).toByteArray().isEmpty());  // no empty last piece after a failure
  }
  // An answer that never ends is cut off at the limit of its kind with an error that says so,
  // whether it is the answer or an error page; the attempt is not repeated, and the memory
  // taken stays near the limit however long the peer would go on.
  void endlessAnswersEndWithTheirError_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("task answer") << 200;
    QTest::newRow("error page") << 500;
  }
  void endlessAnswersEndWithTheirError() {
    QFETCH(int, status);
    // The tests add no route for this path; the fault itself supplies the answer.
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/endless"),
               emu::Fault::endless(status, "application/xml", "<?xml version=\"1.0\"?><r>"));
    // Taken before the task exists, so that the growth covers the whole transfer.
    const MemoryGrowth growth;
    // A retrying task is used because a plain GET is not repeated anyway. A 500 would normally
    // lead to three starts here, so the single start checked below shows that passing the limit
    // rules out a retry.
    std::unique_ptr<Retrying<Mftp::GetTask>> task(
        new Retrying<Mftp::GetTask>(QStringLiteral("endless"), manager.get(), Mftp::QStringHash()));
    QSignalSpy finished(task.get(), &Mftp::NetworkRequest::finished);
    Mftp::startTask(task.get());
    QCOMPARE(finishedCount(task.get(), finished, 30000), 1);
    // The same type is expected for both rows: passing the limit outweighs the status 500.
    QCOMPARE(task->error().type(), Error::InvalidRequest);
    QCOMPARE(
        task->error().message(),
        QStringLiteral("The answer from 127.0.0.1 passed its limit of %1 bytes").arg(ReplyLimit::Answer));
    // Nothing of the cut answer is handed on as data, although many bytes had arrived.
    QVERIFY(task->data().isEmpty());
    QCOMPARE(task->starts, 1);
    // The bound is a multiple of the limit because memory growth is a rough measure and the answer
    // may be held more than once.
    QVERIFY2(growth.below(8 * ReplyLimit::Answer), qPrintable(QString::number(growth.bytes())));
  }
};

MOLVO_TEST_MAIN(TestNetworkRequest)
#include "tst_networkrequest.moc"
