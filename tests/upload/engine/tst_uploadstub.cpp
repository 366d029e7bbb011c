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
