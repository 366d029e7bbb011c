// The holding stage on a test clock: repeats swallowed, different changes kept whole, new
// folders listed once they settle.
#include <QDir>
#include <QSet>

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

// Plays the event source: buffered events are offered, what is released is offered again in
// the same tick, and the clock moves on by a tick.
struct Stage {
  qint64 now = 0;
  std::vector<EventPtr> buffer, ready;
  QStringList delivered;
  QList<qint64> deliveredAt;
  EventFilter filter{[this](EventPtr e) { ready.push_back(e); }, [this](EventPtr e) { buffer.push_back(e); }};
  Stage() {
    filter.setClock([this] { return now; });
  }
  void offer(const EventPtr& e) { buffer.push_back(e); }
  void claimBuffer() {
    auto b = std::move(buffer);
    buffer.clear();
    for (auto& e : b)
      if (!filter.claim(e)) ready.push_back(e);
  }
  void tick() {
    claimBuffer();
    filter.push();
    claimBuffer();
    for (auto& e : ready) {
      delivered << text(e);
      deliveredAt << now;
    }
    ready.clear();
    now += 50;
  }
  void run(int ticks = 60) {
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

  // A change moves on once its path has been quiet for the hold; a repeat starts that again.
  void heldUntilItsPathIsQuiet() {
    Stage s;
    s.offer(ev(Event::Added, "/f"));
    s.tick();  // claimed at 0
    s.run(2);
    s.offer(ev(Event::Updated, "/f"));  // claimed at 150
    s.run(10);
    QCOMPARE(s.delivered, QStringList{"A /f"});
    QCOMPARE(s.deliveredAt, QList<qint64>{400});
  }

  // A file written without pause still moves after the longest hold, and what came after it
  // waits for it rather than overtaking it.
  void aBusyPathGoesAtTheLongestHold() {
    Stage s;
    s.offer(ev(Event::Added, "/busy"));
    s.offer(ev(Event::Added, "/quiet"));
    for (int i = 0; i < 30; ++i) {
      s.offer(ev(Event::Updated, "/busy"));
      s.tick();
    }
    QCOMPARE(s.delivered.mid(0, 2), (QStringList{"A /busy", "A /quiet"}));
    QCOMPARE(s.deliveredAt.mid(0, 2), (QList<qint64>{1050, 1050}));
    // The writes after the release are a new change, held in their turn.
    s.run(10);
    QCOMPARE(s.delivered.mid(2), QStringList{"U /busy"});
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
    s.run();
    QCOMPARE(s.delivered, (QStringList{"A " + dir + "/empty", "A " + dir + "/d", "A " + dir + "/d/sub", "A " + dir + "/d/sub/f"}));
  }

  // A copy into a new folder is listed once nothing new has come inside it for the hold, and
  // no later than the longest hold however long the copy goes on.
  void newFolderIsListedOnceTheCopySettles() {
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(QDir().mkpath(dir + "/d"));
    QVERIFY(MolvoTest::writeFile(dir + "/d/f", "x"));
    Stage s;
    s.offer(ev(Event::Added, dir + "/d", true));
    s.run(6);  // released at 250: the pusher now holds /d
    QVERIFY(s.delivered.isEmpty());
    for (int i = 0; i < 4; ++i) {  // the copy goes on
      s.offer(ev(Event::Updated, dir + "/d/f"));
      s.tick();
    }
    QVERIFY(s.delivered.isEmpty());
    s.run(6);
    QCOMPARE(s.delivered, (QStringList{"A " + dir + "/d", "A " + dir + "/d/f"}));
    QCOMPARE(s.deliveredAt.first(), qint64(650));

    Stage busy;
    busy.offer(ev(Event::Added, dir + "/d", true));
    busy.run(6);
    for (int i = 0; i < 30 && busy.delivered.isEmpty(); ++i) {
      busy.offer(ev(Event::Updated, dir + "/d/f"));
      busy.tick();
    }
    QCOMPARE(busy.delivered.value(0), "A " + dir + "/d");
    QCOMPARE(busy.deliveredAt.first(), qint64(1250));
  }

  // What leaves a folder that is about to be listed would vanish with it; it arrives as new
  // at its destination.
  void moveOutOfAListedFolderArrivesAtItsDestination() {
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(QDir().mkpath(dir + "/d"));
    QVERIFY(MolvoTest::writeFile(dir + "/d/keep", "x"));
    Stage s;
    s.offer(ev(Event::Added, dir + "/d", true));
    s.run(6);  // the pusher now holds /d
    QVERIFY(MolvoTest::writeFile(dir + "/out", "x"));
    s.offer(std::make_shared<Event>(false, 1, Event::Moved, dir + "/d/gone", dir + "/out"));
    s.run();
    QVERIFY2(s.delivered.contains("A " + dir + "/out"), qPrintable(s.delivered.join('|')));
    QVERIFY(!s.delivered.join('|').contains("gone"));
  }

  // The listing cannot tell of what went from the folder while it waited: the delete of a
  // synced item inside is kept and comes after the listing, at the new place of a folder above
  // whose move went ahead; the delete of anything else (a copy's temporary file) and of a
  // synced item made again since are replaced by the listing, and so is every delete inside
  // when no rule says what is synced.
  void deleteOfASyncedItemInsideAFolderToListIsKept_data() {
    QTest::addColumn<bool>("ruled");
    QTest::addColumn<bool>("moved");
    QTest::newRow("synced") << true << false;
    QTest::newRow("synced, the folder then moved") << true << true;
    QTest::newRow("no rule") << false << false;
  }
  void deleteOfASyncedItemInsideAFolderToListIsKept() {
    QFETCH(bool, ruled);
    QFETCH(bool, moved);
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(QDir().mkpath(dir + "/d/c"));
    QVERIFY(MolvoTest::writeFile(dir + "/d/back", "x"));
    Stage s;
    if (ruled)
      s.filter.setSyncedRule([](const QString& path, bool) {
        return path.endsWith(QLatin1String("/synced")) || path.endsWith(QLatin1String("/back"));
      });
    s.offer(ev(Event::Added, dir + "/d", true));
    s.tick();
    // Held behind the folder's arrival, then taken by the folder's stand-in; the folder's move
    // is not inside it, and goes on to the engine before the listing.
    s.offer(ev(Event::Deleted, dir + "/d/c/synced"));
    s.offer(ev(Event::Added, dir + "/d/tmp"));
    s.offer(ev(Event::Deleted, dir + "/d/tmp"));
    s.offer(ev(Event::Deleted, dir + "/d/back"));
    if (moved) s.offer(ev(Event::Moved, dir + "/d", true, dir + "/e"));
    s.run(6);  // the stand-in holds /d, the move has gone on
    if (moved) QVERIFY(QDir().rename(dir + "/d", dir + "/e"));
    s.run();
    const QString kept = "D " + dir + (moved ? "/e" : "/d") + "/c/synced";
    QCOMPARE(s.delivered.filter(QStringLiteral("D ")), ruled ? QStringList{kept} : QStringList());
    if (ruled) QCOMPARE(s.delivered.last(), kept);
    if (moved) QVERIFY(s.delivered.indexOf("M " + dir + "/d > " + dir + "/e") < s.delivered.indexOf("A " + dir + "/d"));
    QCOMPARE(s.filter.heldCount(), 0);
  }

  // A move of a synced item inside a folder still to be listed reaches the engine as a move:
  // one inside goes ahead of the listing, from where the row is, and one out goes on at once,
  // each behind the making of a folder the engine knows (the echo of its own); the moves of
  // anything else are replaced by the listing (or, out of the folder, by a new item where it
  // went). A synced item moved and then deleted is deleted where its row is.
  void moveOfASyncedItemInsideAFolderToList_data() {
    QTest::addColumn<QStringList>("changes");  // "M from to", "D path" or "A folder", below the test folder
    QTest::addColumn<QStringList>("expected");  // what comes, but the listing
    QTest::newRow("renamed") << QStringList{"M d/c/synced d/c/moved"} << QStringList{"M d/c/synced > d/c/moved"};
    QTest::newRow("its folder renamed") << QStringList{"A d/c", "M d/c d/e"} << QStringList{"A d/c", "M d/c > d/e"};
    QTest::newRow("its folder moved out") << QStringList{"A d/c", "M d/c out"} << QStringList{"A d/c", "M d/c > out"};
    QTest::newRow("a copy's file renamed") << QStringList{"M d/tmp d/final"} << QStringList{};
    QTest::newRow("a copy's file moved out") << QStringList{"M d/tmp out"} << QStringList{"A out"};
    QTest::newRow("renamed twice") << QStringList{"M d/c/synced d/c/m1", "M d/c/m1 d/c/m2"} << QStringList{"M d/c/synced > d/c/m2"};
    QTest::newRow("renamed, then deleted") << QStringList{"M d/c/synced d/c/m1", "D d/c/m1"} << QStringList{"D d/c/synced"};
    QTest::newRow("its folder renamed, then the file deleted")
        << QStringList{"M d/c d/e", "D d/e/synced"} << QStringList{"M d/c > d/e", "D d/e/synced"};
  }
  void moveOfASyncedItemInsideAFolderToList() {
    QFETCH(QStringList, changes);
    QFETCH(QStringList, expected);
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(QDir().mkpath(dir + "/d/c"));
    QVERIFY(MolvoTest::writeFile(dir + "/d/c/synced", "x"));
    QVERIFY(MolvoTest::writeFile(dir + "/d/tmp", "x"));
    Stage s;
    const QSet<QString> rows{dir + "/d/c", dir + "/d/c/synced"};
    s.filter.setSyncedRule([rows](const QString& path, bool) { return rows.contains(path); });
    s.offer(ev(Event::Added, dir + "/d", true));
    s.tick();
    for (const QString& change : changes) {
      const QStringList w = change.split(' ');
      const QString from = dir + '/' + w[1];
      const bool isDir = QFileInfo(from).isDir();
      if (w[0] == "A") {
        s.offer(ev(Event::Added, from, isDir));
      } else if (w[0] == "M") {
        QVERIFY(QDir().rename(from, dir + '/' + w[2]));
        s.offer(ev(Event::Moved, from, isDir, dir + '/' + w[2]));
      } else {
        QVERIFY(QFile::remove(from));
        s.offer(ev(Event::Deleted, from, isDir));
      }
    }
    s.run();
    QStringList got;
    const int listing = s.delivered.indexOf("A " + dir + "/d");
    QVERIFY(listing >= 0);
    for (int i = 0; i < s.delivered.size(); ++i)
      if (i < listing || !s.delivered[i].startsWith("A " + dir + "/d")) got << QString(s.delivered[i]).replace(dir + '/', QString());
    QCOMPARE(got, expected);
    // The rows are where the listing finds the items.
    for (const QString& line : s.delivered)
      if (line.startsWith("M ")) {
        const int added = s.delivered.indexOf("A " + line.section(" > ", 1));
        QVERIFY2(added == -1 || s.delivered.indexOf(line) < added, qPrintable(s.delivered.join('|')));
      }
    QCOMPARE(s.filter.heldCount(), 0);
  }
};

MOLVO_TEST_MAIN(TestEventFilter)
#include "tst_eventfilter.moc"
