/*
 * Checks how upload progress is counted per tag and overall, and how it is thinned out on its way
 * to a consumer. The tests feed an uploadobserver with add, update, rem and cancel and compare the
 * resulting text lines, order included. Recorder listens to its signals directly, so its lines are
 * there as soon as a call returns. Consumer goes through an observer, whose callbacks arrive later
 * on the event loop, so those tests turn the loop or wait first. Reading the lines also empties
 * them, so each comparison covers only the steps since the last one.
 */
#include <QElapsedTimer>
#include <QtTest>

#include "testenv.h"
#include "upload/engine/uploadobserver.h"

using namespace mupl;

namespace {

// A pair such as (1,100)(2,150) in the expected lines reads as 1 of 2 files and 100 of 150 bytes
// done.
QString c(const Count& x) { return QStringLiteral("(%1,%2)").arg(x.files).arg(x.bytes); }

// Every signal of the engine observer as one line, in order.
struct Recorder {
  // The connected lambdas append here through this, so a Recorder must stay where it was built for
  // as long as the observer can emit.
  QStringList lines;
  explicit Recorder(uploadobserver* o) {
    QObject::connect(o, &uploadobserver::counts, [this](Count a, Count t) { lines << "counts " + c(a) + c(t); });
    QObject::connect(o, &uploadobserver::tags,
                     [this](tag_t g, Count a, Count t) { lines << QStringLiteral("tags %1 ").arg(g) + c(a) + c(t); });
    QObject::connect(o, &uploadobserver::completed_tag,
                     [this](tag_t g, Count t) { lines << QStringLiteral("completed_tag %1 ").arg(g) + c(t); });
    QObject::connect(o, &uploadobserver::completed, [this](Count t) { lines << "completed " + c(t); });
    // The id is left out of the line, so the expected texts don't depend on how ids are numbered.
    QObject::connect(o, &uploadobserver::added, [this](upload_id_t, QString p, Action a, qlonglong s) {
      lines << QStringLiteral("added %1 %2 %3").arg(p).arg(int(a)).arg(s);
    });
    QObject::connect(o, &uploadobserver::updated, [this](upload_id_t, Action a, qlonglong done, qlonglong t) {
      lines << QStringLiteral("updated %1 %2/%3").arg(int(a)).arg(done).arg(t);
    });
    QObject::connect(o, &uploadobserver::removed, [this](upload_id_t) { lines << "removed"; });
  }
  QStringList take() {
    QStringList out = lines;
    lines.clear();
    return out;
  }
};

// What a consumer's callbacks receive, one line each, in order.
struct Consumer {
  QStringList lines;
  std::shared_ptr<observer> o;
  // Completion comes from a signal of the observer, while everything else comes through the
  // callbacks set here. Both write to the same list, so their relative order can be checked.
  explicit Consumer(const std::shared_ptr<uploadobserver>& engine) : o(std::make_shared<observer>(engine)) {
    o->setAdded([this](int, QString p, Action a, qint64 s) {
       lines << QStringLiteral("added %1 %2 %3").arg(p).arg(int(a)).arg(s);
     })
        ->setUpdated([this](int, Action a, qint64 done, qint64 t) {
          lines << QStringLiteral("updated %1 %2/%3").arg(int(a)).arg(done).arg(t);
        })
        ->setRemoved([this](int) { lines << "removed"; })
        ->setCounts([this](Count a, Count t) { lines << "counts " + c(a) + c(t); })
        ->setTags(
            [this](int g, Count a, Count t) { lines << QStringLiteral("tags %1 ").arg(g) + c(a) + c(t); });
    QObject::connect(o.get(), &observer::completed,
                     [this](tag_t g, Count t) { lines << QStringLiteral("completed %1 ").arg(g) + c(t); });
  }
  // What arrived on the loop's next turns, without waiting for any timer.
  QStringList nextTurn() {
    // More than one pass, because handling one queued event may post another that is only
    // delivered on the next pass.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QStringList out = lines;
    lines.clear();
    return out;
  }
  // Unlike nextTurn(), this turns no events and returns only what has already arrived.
  QStringList take() {
    QStringList out = lines;
    lines.clear();
    return out;
  }
};

}  // namespace

class tst_uploadobserver : public QObject {
  Q_OBJECT

 private slots:
  void tagCountsAndCompletion_data() {
    QTest::addColumn<bool>("smallFails");
    QTest::addColumn<QStringList>("last");  // the signals of the last step
    // When done reaches total, the tag is reported full, then reset to zero, and only then
    // completed. The completion lines carry the totals from before the reset.
    QTest::newRow("both complete") << false
                                   << QStringList{"counts (2,150)(2,150)", "tags 1 (2,150)(2,150)", "tags 1 (0,0)(0,0)",
                                                  "completed_tag 1 (2,150)", "completed (2,150)",
                                                  "counts (0,0)(0,0)"};
    // The failed 50 bytes leave the total, so the remaining file alone completes the tag with
    // (1,100).
    QTest::newRow("the small one fails first")
        << true
        << QStringList{"counts (1,100)(1,100)", "tags 1 (1,100)(1,100)", "tags 1 (0,0)(0,0)",
                       "completed_tag 1 (1,100)", "completed (1,100)", "counts (0,0)(0,0)"};
  }
  void tagCountsAndCompletion() {
    QFETCH(bool, smallFails);
    QFETCH(QStringList, last);
    uploadobserver o;
    Recorder rec(&o);
    o.add(1, 1, 100);
    o.add(1, 1, 50);
    QCOMPARE(rec.take(), (QStringList{"counts (0,0)(1,100)", "tags 1 (0,0)(1,100)", "counts (0,0)(2,150)",
                                      "tags 1 (0,0)(2,150)"}));
    if (smallFails) {
      // Cancelling lowers the total from (2,150) to (1,100) and leaves done at zero, so nothing
      // completes yet. The tag is reported before the overall counts, the reverse of add.
      o.cancel(1, 1, 50);
      QCOMPARE(rec.take(), (QStringList{"tags 1 (0,0)(1,100)", "counts (0,0)(1,100)"}));
      o.rem(1, 1, 100);
    } else {
      o.rem(1, 1, 100);
      // A finished file reports the overall counts twice, before and after the tag. On the last
      // file the second report shows the values after the reset.
      QCOMPARE(rec.take(),
               (QStringList{"counts (1,100)(2,150)", "tags 1 (1,100)(2,150)", "counts (1,100)(2,150)"}));
      o.rem(1, 1, 50);
    }
    QCOMPARE(rec.take(), last);
  }

  void everyFileFailingNeverCompletes() {
    uploadobserver o;
    Recorder rec(&o);
    o.add(1, 1, 100);
    rec.take();
    // The total falls back to zero with nothing done, and that must not be taken for a completion.
    o.cancel(1, 1, 100);
    QCOMPARE(rec.take(), (QStringList{"tags 1 (0,0)(0,0)", "counts (0,0)(0,0)"}));
  }

  void twoTagsCompleteSeparately() {
    uploadobserver o;
    Recorder rec(&o);
    o.add(1, 1, 10);
    o.add(2, 1, 20);
    rec.take();
    o.rem(1, 1, 10);
    const QStringList first = rec.take();
    QVERIFY(first.contains("completed_tag 1 (1,10)"));
    // The space and bracket matter: "completed_tag 1 (" doesn't match this filter, so it finds
    // only the overall completion.
    QVERIFY(!first.filter("completed (").size());
    o.rem(2, 1, 20);
    // The overall count keeps the tag that ended earlier: (1,10) and (1,20) make (2,30).
    QVERIFY(rec.take().contains("completed (2,30)"));
  }

  void perFileRecords() {
    uploadobserver o;
    Recorder rec(&o);
    o.add(QStringLiteral("/f"), Queued, 100);
    o.update(QStringLiteral("/f"), Upload, 50, 100);
    o.update(QStringLiteral("/f"), Upload, 40, 100);  // backwards in one stage: dropped
    o.update(QStringLiteral("/f"), Allocate, 0, 100);  // a new stage: kept
    o.add(QStringLiteral("/f"), Checksum, 100);       // observed already: no second added
    o.update(QStringLiteral("/nobody"), Upload, 1, 2);
    o.rem(QStringLiteral("/f"));
    o.rem(QStringLiteral("/f"));
    // The second add shows up as an update to stage 2 with nothing done. The unknown path leaves
    // no line, and removing the file twice gives one "removed".
    QCOMPARE(rec.take(), (QStringList{"added /f 1 100", "updated 6 50/100", "updated 5 0/100", "updated 2 0/100",
                                      "removed", "counts (0,0)(0,0)"}));
  }

  // Everything the engine says between two reports reaches the consumer as its latest state, in
  // one go; a file that came and went in between reaches nobody.
  void reportsHoldTheLatest() {
    auto engine = std::make_shared<uploadobserver>();
    Consumer consumer(engine);
    engine->add(QStringLiteral("/seen"), Queued, 1000);
    QCOMPARE(consumer.nextTurn(), QStringList{"added /seen 1 1000"});
    for (qint64 done = 0; done <= 1000; done += 10) {
      engine->update(QStringLiteral("/seen"), Upload, done, 1000);
      // Only the first pass adds a file and its 1000 bytes; the other hundred add zero, so the
      // total stays at (1,1000) however often it is reported.
      engine->add(1, done == 0 ? 1 : 0, done == 0 ? 1000 : 0);
    }
    engine->add(QStringLiteral("/brief"), Queued, 5);
    engine->update(QStringLiteral("/brief"), Upload, 5, 5);
    engine->rem(QStringLiteral("/brief"));
    engine->rem(QStringLiteral("/seen"));
    QTRY_VERIFY(!consumer.lines.isEmpty());
    // Of 101 updates only the last is delivered. Removing a path doesn't count as a finished file
    // of the tag, so done is still zero.
    QCOMPARE(consumer.take(),
             (QStringList{"updated 6 1000/1000", "removed", "tags 1 (0,0)(1,1000)", "counts (0,0)(1,1000)"}));
  }

  // The first change after a quiet time and the end of a tag are not held back, even right after
  // a report; the first change after that report is.
  void startAndEndAtOnce() {
    auto engine = std::make_shared<uploadobserver>();
    Consumer consumer(engine);
    engine->add(1, 1, 100);
    engine->add(QStringLiteral("/f"), Queued, 100);
    // Lines for files come before tags and counts, although the tag was added first.
    QCOMPARE(consumer.nextTurn(),
             (QStringList{"added /f 1 100", "tags 1 (0,0)(1,100)", "counts (0,0)(1,100)"}));
    // Finishing the only file ends the tag, and that report must arrive without waiting for a
    // timer.
    engine->rem(1, 1, 100);
    engine->rem(QStringLiteral("/f"));
    QCOMPARE(consumer.nextTurn(),
             (QStringList{"removed", "tags 1 (0,0)(0,0)", "completed 1 (1,100)", "counts (0,0)(0,0)"}));
  }

  // A large transfer reports every few kilobytes; its consumer hears of it at most about ten
  // times a second, and always of the latest values.
  void progressIsCoalesced() {
    auto engine = std::make_shared<uploadobserver>();
    Consumer consumer(engine);
    engine->add(QStringLiteral("/big"), Upload, 1000000);
    consumer.nextTurn();
    QElapsedTimer clock;
    clock.start();
    qint64 done = 0;
    int reports = 0;
    // Runs for at least a second and at least 100 reports, so a slow machine still produces enough
    // updates to be merged.
    while (clock.elapsed() < 1000 || reports < 100) {
      done = qMin<qint64>(done + 1000, 1000000);
      engine->update(QStringLiteral("/big"), Upload, done, 1000000);
      ++reports;
      QTest::qWait(1);
    }
    const qint64 ms = clock.elapsed();
    // Longer than the roughly 100 ms between reports, so the last value has time to arrive.
    QTest::qWait(150);
    const QStringList got = consumer.take();
    // For 1000 ms this allows 1000 / 100 + 2 = 12 lines. The lower bound below makes sure that
    // progress is reported at all.
    QVERIFY2(got.size() <= ms / 100 + 2, qPrintable(QStringLiteral("%1 in %2 ms").arg(got.size()).arg(ms)));
    QVERIFY(got.size() >= 2);
    QCOMPARE(got.last(), QStringLiteral("updated 6 %1/1000000").arg(done));
  }

  // The engine in a thread of its own, as in the program: the reports cross to the consumer's.
  void reportsCrossThreads() {
    QThread thread;
    thread.start();
    auto engine = std::make_shared<uploadobserver>();
    engine->moveToThread(&thread);
    Consumer consumer(engine);
    // The functor runs in the thread the engine was moved to, and its copy of the shared pointer
    // keeps the engine alive until then.
    QMetaObject::invokeMethod(engine.get(), [engine] {
      engine->add(2, 1, 10);
      engine->add(QStringLiteral("/t"), Queued, 10);
      engine->rem(2, 1, 10);
      engine->rem(QStringLiteral("/t"));
    });
    QTRY_VERIFY(consumer.lines.contains("counts (0,0)(0,0)"));
    QVERIFY(consumer.lines.contains("completed 2 (1,10)"));
    // A QThread must not be destroyed while it is still running, so the loop is ended and waited
    // for before the locals go.
    thread.quit();
    thread.wait();
  }

  // There is nothing to compare; the test passes if reports without a receiver do no harm.
  void consumerWithoutCallbacksSwallowsEverything() {
    auto engine = std::make_shared<uploadobserver>();
    observer consumer(engine);
    engine->add(QStringLiteral("/f"), Queued, 1);
    engine->add(3, 1, 1);
    engine->rem(3, 1, 1);
    QCoreApplication::processEvents();
  }
};

MOLVO_TEST_MAIN(tst_uploadobserver)
#include "tst_uploadobserver.moc"
