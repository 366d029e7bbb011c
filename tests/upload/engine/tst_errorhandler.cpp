/*
 * Drives delay_error_handler with a clock moved by hand, so waits of up to 500 seconds are checked
 * without sleeping. Requests go in through handle() and come back from ready(), either due for a
 * retry or cancelled by an abort. Handler and clock live as long as the test object, so rows share
 * them and init() has to empty the handler.
 */
#include <QtTest>
#include "testenv.h"

#include "upload/engine/errorhandler.h"

using namespace mupl;

class tst_errorhandler : public QObject {
  Q_OBJECT

  qint64 now = 1000000;
  delay_error_handler handler{[this] { return now; }};

  static std::shared_ptr<uploadrequest> request(int attempts, tag_t tag = 1) {
    auto d = std::make_shared<uploaddata>();
    d->tag = tag;
    auto r = std::make_shared<uploadrequest>(d);
    r->attempts = attempts;
    return r;
  }

 private slots:
  // Aborted requests stay queued until ready() hands them back, so the last call drops them;
  // otherwise they would show up in the next test. A test using a tag other than 1 or 2 needs its
  // own abortall() here.
  void init() {
    handler.abortall(1);
    handler.abortall(2);
    handler.ready();
  }

  void delaysGrowWithTheAttempts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<qint64>("delay");  // -1: not claimed
    // The wait is a step times the attempts: 3 * 10000 = 30000 for changed data, 3 * 5000 = 15000
    // for a timeout. Attempt 50 is still claimed, 51 is not.
    QTest::newRow("changed, first") << int(Error::DataChanged) << 1 << qint64(10000);
    QTest::newRow("changed, third") << int(Error::DataChanged) << 3 << qint64(30000);
    QTest::newRow("timeout, third") << int(Error::Timeout) << 3 << qint64(15000);
    QTest::newRow("changed, fiftieth") << int(Error::DataChanged) << 50 << qint64(500000);
    QTest::newRow("changed, fifty-first") << int(Error::DataChanged) << 51 << qint64(-1);
    QTest::newRow("cancelled") << int(Error::Cancelled) << 1 << qint64(-1);
    QTest::newRow("capacity") << int(Error::CapacityError) << 1 << qint64(-1);
    QTest::newRow("unknown") << int(Error::UnkownError) << 1 << qint64(-1);
    QTest::newRow("no error") << int(Error::NoError) << 1 << qint64(-1);
  }
  void delaysGrowWithTheAttempts() {
    QFETCH(int, type);
    QFETCH(int, attempts);
    QFETCH(qint64, delay);
    auto r = request(attempts);
    const handle_result h = handler.handle(r, Error(Error::ErrorType(type), QString()));
    QCOMPARE(h.claimed, delay >= 0);
    if (delay < 0) return;
    QCOMPARE(h.action, ChecksumBlock);
    now += delay;
    QVERIFY(handler.ready().empty());  // exactly at the due time it stays
    now += 1;
    const auto back = handler.ready();
    QCOMPARE(back.size(), size_t(1));
    QVERIFY(back.front()->retry);
    QCOMPARE(back.front()->error.type(), Error::NoError);
    QCOMPARE(back.front()->request, r);
  }

  void abortsHandBackCancelled() {
    QVERIFY(handler.ready().empty());
    auto a = request(1);
    QVERIFY(!handler.abort(a->id));
    handler.handle(a, Error(Error::DataChanged, QString()));
    QVERIFY(handler.abort(a->id));
    std::vector<std::shared_ptr<uploadrequest>> tagged;
    for (int i = 0; i < 3; ++i) {
      tagged.push_back(request(1, 2));
      handler.handle(tagged.back(), Error(Error::Timeout, QString()));
    }
    QCOMPARE(handler.abortall(2), 3);
    // Requests already cancelled are not counted again, even before ready() has collected them.
    QCOMPARE(handler.abortall(2), 0);
    const auto back = handler.ready();
    // One aborted by id plus three by tag, handed back without the clock moving.
    QCOMPARE(back.size(), size_t(4));
    for (const auto& h : back) {
      QVERIFY(!h->retry);
      QCOMPARE(h->error.type(), Error::Cancelled);
    }
    QCOMPARE(back.front()->request, a);
  }
};

MOLVO_TEST_MAIN(tst_errorhandler)
#include "tst_errorhandler.moc"
