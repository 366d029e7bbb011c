/*
 * Drives Mftp::stub against an emulator on real connections and checks when, where and how often
 * its callbacks run. Calls are made on the test's thread or on a StubThread, while a separate
 * request thread does the transfers. Qt Test runs the slots in the order they are declared, and
 * that order matters: the first test needs the request thread not to be started yet, the second
 * counts request ids from one, and the last one shuts the thread down for good. Routes live for
 * the whole run, whereas faults are cleared before each test.
 */
#include <QSignalSpy>
#include <QThread>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "emulator/listingfaults.h"
#include "testenv.h"
#include "tokenfixture.h"

using emu::Emulator;
using emu::Request;
using emu::Response;
using emu::Role;

namespace {

QString base(const Emulator& e, Role role) {
  QString u = e.url(role).toString();
  while (u.endsWith(QLatin1Char('/'))) u.chop(1);
  return u;
}

// What one callback was given. Callbacks without a last flag are recorded with last set to true,
// and thread is filled in only where the test compares threads.
struct Call {
  QByteArray data;
  bool last = false;
  Error err;
  QThread* thread = nullptr;
};

// A thread with an event loop and a stub made in it.
class StubThread {
 public:
  // By the time this body runs, the mover member has already moved anchor to the thread. Were
  // anchor still in the calling thread, the blocking call below would deadlock.
  StubThread() {
    thread.start();
    QMetaObject::invokeMethod(
        &anchor, [this] { stub = Mftp::stub::create(); }, Qt::BlockingQueuedConnection);
  }
  // The stub is released in the thread it was made in. That needs a running event loop, so quit()
  // comes after it, and wait() makes sure the thread has ended before the QThread object is
  // destroyed.
  ~StubThread() {
    QMetaObject::invokeMethod(
        &anchor, [this] { stub.reset(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
  }
  // Runs f in the thread and waits for it.
  void run(const std::function<void()>& f) {
    // Since the call blocks, f may capture the caller's locals by reference. It must not be used
    // from within the thread itself, which would then wait for itself.
    QMetaObject::invokeMethod(&anchor, f, Qt::BlockingQueuedConnection);
  }

  QThread thread;
  QObject anchor;
  std::shared_ptr<Mftp::stub> stub;

  // Members are initialised in the order of declaration, so mover has to stay below thread and
  // anchor, which it uses.
  struct Mover {
    Mover(QObject* o, QThread* t) { o->moveToThread(t); }
  } mover{&anchor, &thread};
};

}  // namespace

class TestStub : public QObject {
  Q_OBJECT

  Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  // Answers that the hold route has left open. A growing size tells a test that its request has
  // reached the server, and isOpen() later shows whether the client dropped the connection.
  QList<std::shared_ptr<emu::ResponseStream>> held;

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = std::make_unique<TLSConfig>(Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    TokenFixture::get().install();
    Mftp::UrlTable t;
    // With this base, a name such as "body" given to a stub is requested as /mfs/body.
    t[QStringLiteral("default")][QStringLiteral("default")] = base(emu, Role::FileSystem);
    Mftp::set_base_url(t);
    Mftp::set_useragent("Stub test");
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/body"), [](const Request&, Response& res) {
      res.setBody("<file name=\"a.txt\"><path>/d/m</path></file>", "application/xml");
    });
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/pieces"), [](const Request&, Response& res) {
      res.setChunks({"aaaa", "bbbb", "cccc", "dddd"});
    });
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/hold"),
              [this](const Request&, Response& res) { held.append(res.defer()); });
    // The status wanted is part of the address, so status/404 and status/482 share this route, for
    // reading as well as posting.
    emu.route(std::nullopt, "", QStringLiteral("/mfs/status/{code}"), [](const Request& req, Response& res) {
      emu::mfs::answerStatus(res, req.param(QStringLiteral("code")).toInt());
    });
  }
  // Only faults are reset. Held answers and the request count carry over, so tests that depend on
  // them clear them first.
  void init() { emu.clearFaults(); }

  // Must run before the first initialize_stubs(). The error arrives through the event loop, which
  // QTRY_VERIFY keeps running, and no request goes out.
  void stubBeforeTheThreadFailsLater() {
    auto s = Mftp::stub::create();
    Call got;
    bool called = false;
    s->get_data(QStringLiteral("body"), [&](QByteArray d, Error e) {
      called = true;
      got.data = d;
      got.err = e;
    });
    QVERIFY(!called);  // never inside the call
    QTRY_VERIFY(called);
    QCOMPARE(got.err.type(), Error::NotSetup);
    QCOMPARE(emu.requestCount(), 0);
  }

  // The ids 1 and 2 show that the call refused in the test before took no number, that the second
  // start did not reset the counter, and that different stubs draw from the same one.
  void startsOnceAndNumbersFromOne() {
    Mftp::initialize_stubs();
    auto before = Mftp::stub::create();
    Mftp::initialize_stubs();  // a second start changes nothing
    auto after = Mftp::stub::create();
    QList<Call> calls;
    const auto first = before->get_data(QStringLiteral("body"), [&](QByteArray d, Error e) {
      calls.append({d, true, e});
    });
    const auto second = after->get_data(QStringLiteral("body"), [&](QByteArray d, Error e) {
      calls.append({d, true, e});
    });
    QCOMPARE(first->ids(), std::vector<long long>{1});
    QCOMPARE(second->ids(), std::vector<long long>{2});
    QTRY_COMPARE(calls.size(), 2);
    // The two answers may arrive in either order, so each is checked alike.
    for (const Call& c : calls) {
      QCOMPARE(c.err.type(), Error::NoError);
      QVERIFY(c.data.startsWith("<file"));
    }
  }

  // Each thread makes 20 requests. A set of 40 ids means none was given twice, and the recorded
  // thread shows that each callback ran where its request was made.
  void idsAreUniqueAcrossThreadsAndCallbacksRunOnTheCaller() {
    StubThread other;
    auto mine = Mftp::stub::create();
    QMutex lock;
    QSet<long long> ids;
    QList<Call> calls;
    // The callback runs on two threads that append to the same list, hence the lock.
    auto record = [&](QByteArray d, Error e) {
      QMutexLocker l(&lock);
      calls.append({d, true, e, QThread::currentThread()});
    };
    other.run([&] {
      for (int i = 0; i < 20; ++i) {
        const long long id = other.stub->get_data(QStringLiteral("body"), record)->ids().front();
        QMutexLocker l(&lock);
        ids.insert(id);
      }
    });
    for (int i = 0; i < 20; ++i) ids.insert(mine->get_data(QStringLiteral("body"), record)->ids().front());
    QCOMPARE(ids.size(), 40);
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                               QMutexLocker l(&lock);
                               return calls.size() == 40;
                             })(),
                             10000);
    int onOther = 0;
    // All 40 calls are in by now, so nothing appends to the list any more and it can be read
    // without the lock.
    for (const Call& c : calls) {
      QCOMPARE(c.err.type(), Error::NoError);
      QVERIFY(c.thread == &other.thread || c.thread == QThread::currentThread());
      if (c.thread == &other.thread) ++onOther;
    }
    QCOMPARE(onOther, 20);
  }

  void noCallbackAfterAbort() {
    auto s = Mftp::stub::create();
    held.clear();
    int called = 0;
    const auto handle = s->get_data(QStringLiteral("hold"), [&](QByteArray, Error) { ++called; });
    // Waiting for the server to hold the request makes sure that a transfer is really under way
    // when it is cancelled.
    QTRY_COMPARE(held.size(), 1);
    auto stream = s->get_stream_data(QStringLiteral("hold"), [&](QByteArray, bool, Error) {
      ++called;
      return true;
    });
    QTRY_COMPARE(held.size(), 2);
    // After this the handle covers both requests, so the single cancel() below has to end the
    // stream as well.
    handle->add(stream);
    handle->cancel();
    // This has to be set before the second cancel(). It also makes the warning compulsory, because
    // Qt Test fails a test whose expected message does not appear.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Double cancel: 0x[0-9a-f]+ object is invalidated$")));
    handle->cancel();
    s->abort(123456);  // never issued: ignored
    QTest::qWait(300);
    QCOMPARE(called, 0);
    for (const auto& h : held) QVERIFY(!h->isOpen());  // the worker aborted both transfers
  }

  // A stream gives its data in calls with last unset and then makes one closing call with last
  // set, no data and the final error.
  void streamCallbackProtocol() {
    auto s = Mftp::stub::create();
    QList<Call> calls;
    s->get_stream_data(QStringLiteral("pieces"), [&](QByteArray d, bool last, Error e) {
      calls.append({d, last, e});
      return true;
    });
    QTRY_VERIFY(!calls.isEmpty() && calls.last().last);
    // The network may split or join the chunks, so the pieces are put together and compared as a
    // whole instead of counted.
    QByteArray all;
    for (int i = 0; i < calls.size() - 1; ++i) {
      QVERIFY(!calls[i].last);
      QCOMPARE(calls[i].err.type(), Error::NoError);
      all += calls[i].data;
    }
    QCOMPARE(all, QByteArray("aaaabbbbccccdddd"));
    QCOMPARE(calls.last().data, QByteArray());
    QCOMPARE(calls.last().err.type(), Error::NoError);

    // Declining the first piece: one final call with Cancelled, nothing after it.
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/pieces"), emu::Fault::slow(0, 4, 100));
    QList<Call> declined;
    s->get_stream_data(QStringLiteral("pieces"), [&](QByteArray d, bool last, Error e) {
      declined.append({d, last, e});
      return false;
    });
    QTRY_COMPARE(declined.size(), 2);
    // The size is already 2 here; the wait gives a wrong third call time to show up.
    QTest::qWait(600);
    QCOMPARE(declined.size(), 2);
    QVERIFY(!declined[0].last);
    QVERIFY(declined[1].last);
    QCOMPARE(declined[1].data, QByteArray());
    QCOMPARE(declined[1].err.type(), Error::Cancelled);

    // With an error status the body is still handed on in pieces, and the status itself becomes
    // the error of the closing call.
    QList<Call> failed;
    s->get_stream_data(QStringLiteral("status/404"), [&](QByteArray d, bool last, Error e) {
      failed.append({d, last, e});
      return true;
    });
    QTRY_VERIFY(!failed.isEmpty() && failed.last().last);
    QCOMPARE(failed.last().err.type(), Error::DoesNotExist);
    QByteArray body;
    for (const Call& c : failed) body += c.data;
    QVERIFY(body.contains("<code>404</code>"));
  }

  // An answer that comes faster than its reader takes it in waits in the network, not in this
  // process: while the reader's thread is busy, the request thread hands on no more than a
  // window of it; once the reader goes on, so does the stream.
  void aStreamWaitsForItsReader() {
    // Has no effect if an earlier test did it, but lets this test be run on its own.
    Mftp::initialize_stubs();
    auto s = Mftp::stub::create();
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/endless"), [](const Request&, Response& res) { res.setBody("", "text/xml"); });
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/endless"), emu::listing::endless(QStringLiteral("liststream")), 1, -1);
    qint64 got = 0;
    bool ended = false;
    const auto handle = s->get_stream_data(QStringLiteral("endless"), [&](QByteArray d, bool last, Error) {
      got += d.size();
      ended = ended || last;
      // Ends the endless stream from the reader's side once 64 MiB (67108864 bytes) have come in.
      return !last && got < (qint64(64) << 20);
    });
    QTRY_VERIFY_WITH_TIMEOUT(got > 0, 20000);
    QThread::msleep(2000);  // the reader takes nothing in meanwhile
    // The event loop did not run during the sleep, so got has not moved. What the one
    // processEvents() call then adds is just what had been queued for this thread.
    const qint64 before = got;
    QCoreApplication::processEvents();  // what was handed on for it
    const qint64 burst = got - before;
    constexpr qint64 kBound = qint64(12) << 20;  // the window, a read buffer's worth and slack
    QVERIFY2(burst < kBound, qPrintable(QStringLiteral("%1 bytes waited for the reader").arg(burst)));
    // The 16 MiB asked for here are more than the 12 MiB that may have been waiting, so they can
    // be reached only if the stream really went on.
    QTRY_VERIFY_WITH_TIMEOUT(got > before + (qint64(16) << 20), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
  }

  // A holder may let go of its stub from within a callback: what the stub still does after
  // the callback returns must not touch it.
  void stubReleasedInsideItsStreamCallback() {
    Mftp::initialize_stubs();
    auto holder = Mftp::stub::create();
    // Becomes null when the stub is destroyed, which shows that no other reference kept it alive.
    QPointer<QObject> alive(holder.get());
    int calls = 0;
    bool wasLast = true;
    holder->get_stream_data(QStringLiteral("pieces"), [&](QByteArray, bool last, Error) {
      ++calls;
      wasLast = last;
      holder.reset();  // the handle returned was not kept: this was the last reference
      return false;
    });
    QTRY_VERIFY(!holder);
    QVERIFY(alive.isNull());
    QVERIFY(!wasLast);  // a piece, not the end
    QTest::qWait(300);
    // Returning false normally brings a closing call with Cancelled. Here the stub is gone by
    // then, so the count has to stay at one.
    QCOMPARE(calls, 1);
  }

  // One request answered with 482 makes every stub emit client_disabled once, even a stub in
  // another thread that asked for nothing, while the caller gets its own error too.
  void disabledClientIsAnnouncedOnEveryStub() {
    StubThread other;
    auto mine = Mftp::stub::create();
    QSignalSpy here(mine.get(), &Mftp::stub::client_disabled);
    // The connection below has no receiver object, so the lambda runs in the thread that emits the
    // signal while this thread reads the counter.
    std::atomic<int> there{0};
    other.run([&] { QObject::connect(other.stub.get(), &Mftp::stub::client_disabled, [&] { ++there; }); });
    Call got;
    bool called = false;
    mine->post(QStringLiteral("status/482"), [&](QByteArray d, Error e) {
      called = true;
      got = {d, true, e};
    });
    QTRY_VERIFY(called);
    QTRY_COMPARE(here.count(), 1);
    QTRY_COMPARE(there.load(), 1);
    QCOMPARE(got.err.type(), Error::MfsError);
  }

  // The XML answer is turned into a File. On failure the callback still runs, with the error and a
  // File without a name, and the results are told apart by error because their order is not fixed.
  void getReadsOneRemoteFile() {
    auto s = Mftp::stub::create();
    QList<QPair<Mftp::File, Error>> got;
    s->get(QStringLiteral("body"), [&](Mftp::File f, Error e) { got.append({f, e}); });
    s->get(QStringLiteral("status/404"), [&](Mftp::File f, Error e) { got.append({f, e}); });
    QTRY_COMPARE(got.size(), 2);
    for (const auto& g : got) {
      if (g.second.type() == Error::NoError) {
        QCOMPARE(g.first.name, QStringLiteral("a.txt"));
      } else {
        QCOMPARE(g.second.type(), Error::DoesNotExist);
        QVERIFY(g.first.name.isEmpty());
      }
    }
  }

  // Even a download that cannot begin has to report through its callback, exactly once and without
  // any request. The log is cleared first, as the count would otherwise include earlier tests.
  void downloadThatCannotStartCallsBackOnce() {
    auto s = Mftp::stub::create();
    emu.clearRequests();
    int calls = 0;
    Error got;
    Mftp::DownloadFileMetadata nothing;  // no address, no local path
    s->download_file(nothing, [&](Error e) {
      ++calls;
      got = e;
    });
    QTRY_COMPARE(calls, 1);
    QTest::qWait(100);
    QCOMPARE(calls, 1);
    QVERIFY(got.type() != Error::NoError);
    QCOMPARE(emu.requestCount(), 0);
  }

  // Last: the request thread does not come back.
  void shutdownAbortsAndReturnsQuickly() {
    auto s = Mftp::stub::create();
    held.clear();
    int called = 0;
    // The server never answers this request, so shutdown() can return within a second only by
    // aborting it instead of waiting.
    s->get_data(QStringLiteral("hold"), [&](QByteArray, Error) { ++called; });
    QTRY_COMPARE(held.size(), 1);
    QElapsedTimer t;
    t.start();
    Mftp::stub::shutdown();
    QVERIFY(t.elapsed() < 1000);
    QTest::qWait(300);
    // The callback is dropped, not called with an error, and the closed connection shows that the
    // transfer itself was ended.
    QCOMPARE(called, 0);
    QVERIFY(!held.first()->isOpen());
  }
};

MOLVO_TEST_MAIN(TestStub)
#include "tst_stub.moc"
