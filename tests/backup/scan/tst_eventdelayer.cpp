/*
 * Drives EventDelayer with a clock the test sets itself, so ages are exact and nothing sleeps.
 * Events go in through add, whose result tells whether the name is kept, and come out through take
 * once old enough. Each test builds its own delayer, so none depends on another.
 */
#include <QtTest>

#include "backup/scan/eventdelayer.h"
#include "testenv.h"

class TestEventDelayer : public QObject {
  Q_OBJECT
 private slots:
  void holdsUntilOldEnoughAndMergesRepeats() {
    qint64 now = 1000;
    EventDelayer d([&now] { return now; });
    QVERIFY(d.add(Event(false, 1, Event::Updated, "/r/a")));
    now += 4000;
    QVERIFY(d.add(Event(false, 1, Event::Added, "/r/b")));
    QVERIFY(d.add(Event(false, 1, Event::Updated, "/r/a")));  // timed from its last change
    // Now is 15000 and both changes date from 5000: an age of exactly 10000 is still held, 10001
    // is released.
    now += 10000;
    QVERIFY(d.take().isEmpty());
    now += 1;
    const QList<Event> out = d.take();
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(0).path, QStringLiteral("/r/b"));
    QCOMPARE(out.at(1).path, QStringLiteral("/r/a"));
    QCOMPARE(d.size(), 0);
  }

  void suppressedNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept");
    QTest::newRow("finder file") << "/r/.DS_Store" << false;
    QTest::newRow("journal") << "/r/db.sqlite-journal" << false;
    QTest::newRow("copy side file") << "/r/.molvopart-12" << false;
    QTest::newRow("move side file") << "/r/.molvomove-3" << false;
    QTest::newRow("plain") << "/r/journal.txt" << true;
  }
  void suppressedNames() {
    QFETCH(QString, path);
    QFETCH(bool, kept);
    EventDelayer d([] { return qint64(0); });
    QCOMPARE(d.add(Event(false, 1, Event::Added, path)), kept);
  }

  void sideFileInstalledUnderItsNameIsKept() {
    EventDelayer d([] { return qint64(0); });
    // A suppressed source name must not drop a move whose target is an ordinary name.
    QVERIFY(d.add(Event(false, 1, Event::Moved, "/r/.molvopart-1", "/r/photo.jpg")));
  }
};

MOLVO_TEST_MAIN(TestEventDelayer)
#include "tst_eventdelayer.moc"
