#include <QThread>
#include <QTimer>

#include "download/queue/downloadviewrelay.h"
#include "testenv.h"

namespace {
DownloadModelItem::Data row(int id, int state = DownloadModelItem::Data::New) {
  DownloadModelItem::Data d;
  d.identifier = id;
  d.state = state;
  d.total = 100;
  return d;
}

// Everything the relay hands on, in order, one line per signal.
struct Log : QObject {
  QStringList lines;
  explicit Log(DownloadViewRelay* relay) {
    auto note = [this](const QString& line) { lines << line; };
    connect(relay, &DownloadViewRelay::added, this, [note](DownloadModelItem::Data d) { note(QStringLiteral("added %1").arg(d.identifier)); });
    connect(relay, &DownloadViewRelay::updated, this,
            [note](DownloadModelItem::Data d) { note(QStringLiteral("updated %1 state %2").arg(d.identifier).arg(d.state)); });
    connect(relay, &DownloadViewRelay::progressed, this,
            [note](int id, qlonglong bytes, qlonglong) { note(QStringLiteral("progress %1 %2").arg(id).arg(bytes)); });
    connect(relay, &DownloadViewRelay::totalsChanged, this,
            [note](Count done, Count total) { note(QStringLiteral("totals %1/%2").arg(done.files).arg(total.files)); });
    connect(relay, &DownloadViewRelay::removed, this, [note](int id) { note(QStringLiteral("removed %1").arg(id)); });
    connect(relay, &DownloadViewRelay::all_downloads_completed, this,
            [note](Count done, Count) { note(QStringLiteral("all completed %1").arg(done.files)); });
  }
};
}  // namespace

// What the download list is told, batched: nothing reordered, no row's arrival or removal lost,
// only values that a later one replaced before they were handed on.
class TestDownloadViewRelay : public QObject {
  Q_OBJECT

 private slots:
  void aBatchKeepsOrderAndOnlyTheLatestValues() {
    DownloadViewRelay relay;
    Log log(&relay);
    relay.add(row(1));
    relay.add(row(2));
    relay.update(row(1, DownloadModelItem::Data::Downloading));
    relay.progress(1, 10, 100);
    relay.totals(Count(0, 0), Count(2, 200));
    relay.progress(1, 20, 100);
    relay.update(row(2, DownloadModelItem::Data::Downloading));
    relay.progress(2, 5, 100);
    relay.remove(2);
    relay.totals(Count(1, 100), Count(2, 200));
    relay.allCompleted(Count(1, 100), Count());
    QVERIFY(log.lines.isEmpty());  // handed on in a later turn of the event loop, not inside the calls
    QTRY_COMPARE(log.lines, (QStringList{"added 1", "added 2", "updated 1 state 2", "progress 1 20", "removed 2",
                                         "totals 1/2", "all completed 1"}));

    // What comes after a delivery within the interval waits for it, and its latest value comes.
    log.lines.clear();
    relay.progress(1, 30, 100);
    relay.progress(1, 40, 100);
    relay.remove(1);
    relay.add(row(3));
    relay.progress(3, 1, 100);
    QTRY_COMPARE(log.lines, (QStringList{"removed 1", "added 3", "progress 3 1"}));
    relay.progress(3, 2, 100);
    relay.flush();
    QCOMPARE(log.lines.last(), QString("progress 3 2"));
  }

  // Reports from another thread, as the download worker sends them, arrive in their order in
  // the relay's thread: every row added and removed, and the last bytes and totals.
  void reportsFromAnotherThread() {
    DownloadViewRelay relay;
    Log log(&relay);
    QStringList order;
    connect(&relay, &DownloadViewRelay::added, &log, [&](DownloadModelItem::Data d) { order << QStringLiteral("+%1").arg(d.identifier); });
    connect(&relay, &DownloadViewRelay::removed, &log, [&](int id) { order << QStringLiteral("-%1").arg(id); });
    QStringList expected;
    constexpr int Rows = 500;
    for (int id = 0; id < Rows; ++id) expected << QStringLiteral("+%1").arg(id) << QStringLiteral("-%1").arg(id);
    std::unique_ptr<QThread> worker(QThread::create([&relay] {
      for (int id = 0; id < Rows; ++id) {
        relay.add(row(id));
        for (int b = 1; b <= 4; ++b) relay.progress(id, b, 4);
        relay.remove(id);
        relay.totals(Count(id + 1, 0), Count(Rows, 0));
      }
      relay.progress(Rows, 7, 8);  // a row still running at the end
    }));
    worker->start();
    QVERIFY(worker->wait(30000));
    QTRY_COMPARE(order.size(), 2 * Rows);
    QTRY_VERIFY(log.lines.contains("progress 500 7"));
    QCOMPARE(order, expected);
    QCOMPARE(log.lines.filter("totals").last(), QString("totals 500/500"));
  }
};

MOLVO_TEST_MAIN(TestDownloadViewRelay)
#include "tst_downloadviewrelay.moc"
