#include <QtTest>
#include "testenv.h"

#include "upload/engine/uploadobserver.h"

using namespace mupl;

namespace {

QString c(const Count& x) { return QStringLiteral("(%1,%2)").arg(x.files).arg(x.bytes); }

// Every signal of the engine observer as one line, in order.
struct Recorder {
  QStringList lines;
  explicit Recorder(uploadobserver* o) {
    QObject::connect(o, &uploadobserver::counts, [this](Count a, Count t) { lines << "counts " + c(a) + c(t); });
    QObject::connect(o, &uploadobserver::tags,
                     [this](tag_t g, Count a, Count t) { lines << QStringLiteral("tags %1 ").arg(g) + c(a) + c(t); });
    QObject::connect(o, &uploadobserver::completed_tag,
                     [this](tag_t g, Count t) { lines << QStringLiteral("completed_tag %1 ").arg(g) + c(t); });
    QObject::connect(o, &uploadobserver::completed, [this](Count t) { lines << "completed " + c(t); });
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

}  // namespace

class tst_uploadobserver : public QObject {
  Q_OBJECT

 private slots:
  void tagCountsAndCompletion_data() {
    QTest::addColumn<bool>("smallFails");
    QTest::addColumn<QStringList>("last");  // the signals of the last step
    QTest::newRow("both complete") << false
                                   << QStringList{"counts (2,150)(2,150)", "tags 1 (2,150)(2,150)", "tags 1 (0,0)(0,0)",
                                                  "completed_tag 1 (2,150)", "completed (2,150)",
                                                  "counts (0,0)(0,0)"};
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
      o.cancel(1, 1, 50);
      QCOMPARE(rec.take(), (QStringList{"tags 1 (0,0)(1,100)", "counts (0,0)(1,100)"}));
      o.rem(1, 1, 100);
    } else {
      o.rem(1, 1, 100);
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
    QVERIFY(!first.filter("completed (").size());
    o.rem(2, 1, 20);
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
    QCOMPARE(rec.take(), (QStringList{"added /f 1 100", "updated 6 50/100", "updated 5 0/100", "updated 2 0/100",
                                      "removed", "counts (0,0)(0,0)"}));
  }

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
