// The first link of a sync folder that already holds more files than the upload engine is given
// at a time: the real client starts with no sync database, its full check uploads every file a
// window at a time, and the check ends, with every file on the account and nothing left to do.
#include <QtTest>

#include "e2eworld.h"
#include "testenv.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

using MolvoTest::E2EWorld;

class TestE2EFirstLink : public QObject {
  Q_OBJECT

  std::unique_ptr<E2EWorld> world;

  void keepLog() {
    const QString log = qEnvironmentVariable("MOLVO_CHILD_LOG");
    if (!log.isEmpty()) MolvoTest::writeFile(log, world->allRuns());
  }

 private slots:
  void initTestCase() {
    world = std::make_unique<E2EWorld>(QStringLiteral(MOLVO_WORLD_PROGRAM));
    QString why;
    QVERIFY2(world->start(&why), qPrintable(why));
  }
  void cleanupTestCase() {
    if (world && world->running()) world->kill9();
    world.reset();
  }

  // Two and a half windows' worth: the check's batch starts the first window, refills it as
  // answers come back, and ends once the last file is answered. The folders' own events are
  // no longer needed by then (the uploads made the folders), and the check still says it
  // completed.
  void moreFilesThanTheUploadWindow() {
    const int files = 2600;
    for (int i = 0; i < files; ++i)
      QVERIFY(E2EWorld::write(world->sync(QStringLiteral("d%1/f%2.txt").arg(i / 100).arg(i)),
                              QByteArray("there before the first link, number ") + QByteArray::number(i) + '\n'));
    world->noteVersions();
    QString why;
    QVERIFY2(world->launch(&why), qPrintable(why));
    const bool ended = world->waitForOutput("Completed confirm event", 240000);
    if (!ended) keepLog();
    QVERIFY2(ended, qPrintable(QStringLiteral("the check did not end; the client's last lines:\n") +
                               QString::fromUtf8(world->output().right(4000))));
    QVERIFY2(world->settle(&why, 120000), qPrintable(why));
    QCOMPARE(world->remoteSyncTree().size(), files);
    const QStringList wrong = world->problems();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // The database the link left holds every file as synced: a restart finds nothing to do.
    QVERIFY2(world->quit(&why), qPrintable(why));
    QVERIFY2(world->launch(&why), qPrintable(why));
    QVERIFY(world->waitForOutput("UP TO DATE as per", 120000));
    QVERIFY2(world->quit(&why), qPrintable(why));
  }
};

MOLVO_TEST_MAIN(TestE2EFirstLink)
#include "tst_e2efirstlink.moc"
