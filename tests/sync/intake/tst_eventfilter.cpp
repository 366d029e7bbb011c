// The holding stage on a test clock: repeats swallowed, different changes kept whole, new
// folders listed once they settle.
#include <QDir>

#include "sync/intake/eventfilter.h"
#include "testenv.h"

namespace {
EventPtr ev(Event::Type t, const QString& p, bool dir = false, const QString& to = QString()) {
  return std::make_shared<Event>(dir, 1, t, p, to);
}
QString text(const EventPtr& e) {
  static const QHash<int, QString> names{{1, "A"}, {2, "U"}, {4, "D"}, {8, "M"}};
  return names.value(e->type) + ' ' + e->path + (e->destination.isEmpty() ? QString() : " > " + e->destination);
}
}  // namespace

// Plays the event source: buffered events are offered, what is released comes back next tick.
struct Stage {
  qint64 now = 0;
  std::vector<EventPtr> buffer, ready;
  QStringList delivered;
  EventFilter filter{[this](EventPtr e) { ready.push_back(e); }, [this](EventPtr e) { buffer.push_back(e); }};
  Stage() {
    filter.setClock([this] { return now; });
  }
  void offer(const EventPtr& e) { buffer.push_back(e); }
  void tick() {
    auto b = std::move(buffer);
    buffer.clear();
    for (auto& e : b)
      if (!filter.claim(e)) ready.push_back(e);
    filter.push();
    for (auto& e : ready) delivered << text(e);
    ready.clear();
    now += 600;
  }
  void run(int ticks = 6) {
    for (int i = 0; i < ticks; ++i) tick();
  }
};

class TestEventFilter : public QObject {
  Q_OBJECT

 private slots:
  void compaction_data() {
    QTest::addColumn<QList<EventPtr>>("events");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("three updates") << QList<EventPtr>{ev(Event::Updated, "/f"), ev(Event::Updated, "/f"), ev(Event::Updated, "/f")}
                                   << QStringList{"U /f"};
    QTest::newRow("added then updated") << QList<EventPtr>{ev(Event::Added, "/f"), ev(Event::Updated, "/f")} << QStringList{"A /f"};
    QTest::newRow("updated then added") << QList<EventPtr>{ev(Event::Updated, "/f"), ev(Event::Added, "/f")}
                                        << QStringList{"U /f", "A /f"};
    // Only a repeat of the latest held change is swallowed: the file exists at the end.
    QTest::newRow("added deleted added") << QList<EventPtr>{ev(Event::Added, "/f"), ev(Event::Deleted, "/f"), ev(Event::Added, "/f")}
                                         << QStringList{"A /f", "D /f", "A /f"};
    QTest::newRow("moves to two places") << QList<EventPtr>{ev(Event::Moved, "/a", false, "/b"), ev(Event::Moved, "/a", false, "/c")}
                                         << QStringList{"M /a > /b", "M /a > /c"};
    QTest::newRow("the same move twice") << QList<EventPtr>{ev(Event::Moved, "/a", false, "/b"), ev(Event::Moved, "/a", false, "/b")}
                                         << QStringList{"M /a > /b"};
  }
  void compaction() {
    QFETCH(QList<EventPtr>, events);
    QFETCH(QStringList, expected);
    Stage s;
    for (const auto& e : events) s.offer(e);
    s.run();
    QCOMPARE(s.delivered, expected);
    QCOMPARE(s.filter.heldCount(), 0);
  }

  void heldLongerThanTheHoldTime() {
    Stage s;
    s.offer(ev(Event::Updated, "/f"));
    s.tick();  // claimed at t=0
    s.tick();  // t=600: not yet
    QVERIFY(s.delivered.isEmpty());
    s.tick();  // t=1200: put back
    s.tick();  // delivered
    QCOMPARE(s.delivered, QStringList{"U /f"});
  }

  void newFolderIsListedDepthFirst() {
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(QDir().mkpath(dir + "/d/sub"));
    QVERIFY(MolvoTest::writeFile(dir + "/d/sub/f", "x"));
    QVERIFY(QFile::link(dir + "/d/sub/f", dir + "/d/link"));
    QVERIFY(QDir().mkpath(dir + "/empty"));
    Stage s;
    s.offer(ev(Event::Added, dir + "/d", true));
    s.offer(ev(Event::Added, dir + "/d/sub/f"));  // swallowed: the listing reports it
    s.offer(ev(Event::Added, dir + "/empty", true));
    s.run(8);
    QCOMPARE(s.delivered, (QStringList{"A " + dir + "/empty", "A " + dir + "/d", "A " + dir + "/d/sub", "A " + dir + "/d/sub/f"}));
  }

  // What leaves a folder that is about to be listed would vanish with it; it arrives as new
  // at its destination.
  void moveOutOfAListedFolderArrivesAtItsDestination() {
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(QDir().mkpath(dir + "/d"));
    QVERIFY(MolvoTest::writeFile(dir + "/d/keep", "x"));
    Stage s;
    s.offer(ev(Event::Added, dir + "/d", true));
    s.run(3);  // the pusher now holds /d
    QVERIFY(MolvoTest::writeFile(dir + "/out", "x"));
    s.offer(std::make_shared<Event>(false, 1, Event::Moved, dir + "/d/gone", dir + "/out"));
    s.run(6);
    QVERIFY2(s.delivered.contains("A " + dir + "/out"), qPrintable(s.delivered.join('|')));
    QVERIFY(!s.delivered.join('|').contains("gone"));
  }
};

MOLVO_TEST_MAIN(TestEventFilter)
#include "tst_eventfilter.moc"
