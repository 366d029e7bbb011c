// The facade: stubs made before and after the engine starts, each stub relaying only its own
// requests (or all of them), aborts across stubs, and the engine's start and stop.

#include <QElapsedTimer>
#include <QtTest>

#include "../uploadfixture.h"

class tst_uploadstub : public QObject {
  Q_OBJECT

  std::unique_ptr<UploadFixture> fx;

  static QMap<mupl::upload_id_t, Error> listen(mupl::uploadstub* s, QMap<mupl::upload_id_t, Error>* into) {
    QObject::connect(s, &mupl::uploadstub::finished,
                     [into](std::shared_ptr<mupl::uploadrequest> r, Error e) { into->insert(r->id, e); });
    return {};
  }

 private slots:
  // Before the engine starts, a stub still answers every request.
  void initTestCase() {
    auto early = mupl::uploadstub::create();
    QMap<mupl::upload_id_t, Error> got;
    listen(early.get(), &got);
    auto d = std::make_shared<mupl::uploaddata>();
    d->localpath = QStringLiteral("/l");
    d->remotepath = QStringLiteral("/r");
    const auto a = early->start(d);
    const auto b = early->post(d);
    QVERIFY(emu::Emulator::waitFor([&] { return got.size() == 2; }));
    QCOMPARE(got.value(a).type(), Error::NotAvailiable);
    QCOMPARE(got.value(b).type(), Error::NotAvailiable);

    fx = std::make_unique<UploadFixture>();
    QVERIFY(fx->setUp());
    QCOMPARE(mupl::initializeuploader(QStringLiteral("/x"), QStringLiteral("https://x")).type(), Error::AlreadyStarted);
  }

  void stubsRelayTheirOwnAndAbortsCrossStubs() {
    auto one = mupl::uploadstub::create();
    auto two = mupl::uploadstub::create();
    auto all = mupl::uploadstub::create();
    all->receive_all = true;
    QMap<mupl::upload_id_t, Error> gotOne, gotTwo, gotAll;
    listen(one.get(), &gotOne);
    listen(two.get(), &gotTwo);
    listen(all.get(), &gotAll);
    fx->service().holdData = true;
    MolvoTest::writeFile(fx->local("s1"), "one");
    MolvoTest::writeFile(fx->local("s2"), "two");
    auto d1 = mupl::uploaddata::create(fx->root, fx->local("s1"));
    auto d2 = mupl::uploaddata::create(fx->root, fx->local("s2"));
    d1->tag = d2->tag = 77;
    const auto a = one->start(d1);
    const auto b = two->start(d2);
    QVERIFY(emu::Emulator::waitFor([&] { return fx->service().heldAnswers.size() == 2; }));
    one->aborttag(77);
    QVERIFY(emu::Emulator::waitFor([&] { return gotOne.size() == 1 && gotTwo.size() == 1 && gotAll.size() == 2; }));
    QCOMPARE(gotOne.keys(), QList<mupl::upload_id_t>{a});
    QCOMPARE(gotTwo.keys(), QList<mupl::upload_id_t>{b});
    QCOMPARE(gotOne.value(a).type(), Error::Cancelled);
    QCOMPARE(gotTwo.value(b).type(), Error::Cancelled);
    QTest::qWait(100);
    QCOMPARE(gotOne.size(), 1);
    QCOMPARE(gotAll.size(), 2);
    fx->service().holdData = false;
    fx->service().release();
  }

  // Staged requests wait in the stub and go to the engine together on flush, each answered as
  // start would answer it; an abort of a staged request flushes it first, so it is cancelled
  // rather than started after its abort.
  void stagedRequestsGoTogetherOnFlush() {
    auto stub = mupl::uploadstub::create();
    QMap<mupl::upload_id_t, Error> got;
    listen(stub.get(), &got);
    MolvoTest::writeFile(fx->local("b1"), "one");
    MolvoTest::writeFile(fx->local("b2"), "two");
    const auto a = stub->stage(mupl::uploaddata::create(fx->root, fx->local("b1")));
    const auto bad = stub->stage(std::make_shared<mupl::uploaddata>());
    const auto b = stub->stage(mupl::uploaddata::create(fx->root, fx->local("b2")));
    QVERIFY(a != b && a != bad && b != bad);
    QTest::qWait(100);
    QVERIFY(got.isEmpty());
    QVERIFY(!fx->service().complete.contains(fx->remote("b1")));
    stub->flush();
    QVERIFY(emu::Emulator::waitFor([&] { return got.size() == 3; }));
    QCOMPARE(got.value(a).type(), Error::NoError);
    QCOMPARE(got.value(b).type(), Error::NoError);
    QCOMPARE(got.value(bad).type(), Error::InvalidRequest);
    QVERIFY(fx->service().complete.contains(fx->remote("b1")) && fx->service().complete.contains(fx->remote("b2")));

    fx->service().holdData = true;
    MolvoTest::writeFile(fx->local("b3"), "three");
    const auto c = stub->stage(mupl::uploaddata::create(fx->root, fx->local("b3")));
    stub->abort(c);
    QVERIFY(emu::Emulator::waitFor([&] { return got.contains(c); }));
    QCOMPARE(got.value(c).type(), Error::Cancelled);
    fx->service().holdData = false;
    fx->service().release();
  }

  // Each request of a stub is relayed once, whatever the order its answers come in and however
  // often one comes; an id the stub never drew is not relayed.
  void eachRequestIsRelayedOnce() {
    auto stub = mupl::uploadstub::create();
    QMap<mupl::upload_id_t, int> relayed;
    QObject::connect(stub.get(), &mupl::uploadstub::finished,
                     [&relayed](std::shared_ptr<mupl::uploadrequest> r, Error) { ++relayed[r->id]; });
    auto answer = [&](mupl::upload_id_t id) {
      auto req = std::make_shared<mupl::uploadrequest>();
      req->id = id;
      QVERIFY(QMetaObject::invokeMethod(stub.get(), "finished_internal", Qt::DirectConnection,
                                        Q_ARG(std::shared_ptr<mupl::uploadrequest>, req), Q_ARG(Error, Error())));
    };
    QList<mupl::upload_id_t> ids;
    for (int i = 0; i < 64; ++i) ids << stub->stage(std::make_shared<mupl::uploaddata>());
    // Every third from the end, then the rest from the front, each twice.
    QList<mupl::upload_id_t> order;
    for (int i = ids.size() - 1; i >= 0; i -= 3) order << ids[i];
    for (const auto id : ids)
      if (!order.contains(id)) order << id;
    for (int i = 0; i < order.size(); ++i) {
      answer(order[i]);
      if (i % 2) answer(order[i - 1]);
      if (i == 40) ids << stub->stage(std::make_shared<mupl::uploaddata>());
    }
    answer(ids.last());
    answer(ids.last() + 1000);
    // The staged requests are refused on flush, through a call the stub posts to itself.
    stub->flush();
    QCoreApplication::sendPostedEvents(stub.get(), QEvent::MetaCall);
    QCOMPARE(relayed.size(), ids.size());
    for (const auto id : ids) QCOMPARE(relayed.value(id), 1);
  }

  void shutdownDoesNotWaitForTransfers() {
    fx->service().holdData = true;
    MolvoTest::writeFile(fx->local("s3"), "three");
    fx->start("s3");
    QVERIFY(emu::Emulator::waitFor([&] { return fx->service().heldAnswers.size() == 1; }));
    QElapsedTimer t;
    t.start();
    mupl::shutdown();
    QVERIFY(t.elapsed() < 1000);
    fx->service().holdData = false;
    fx->service().release();
  }
};

MOLVO_TEST_MAIN(tst_uploadstub)
#include "tst_uploadstub.moc"
