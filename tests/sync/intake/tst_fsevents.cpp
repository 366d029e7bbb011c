// The sync folder's change source on a real folder: what it hands on, before any rule of the
// engine looks at it.
#include <QDir>
#include <QFile>

#include "common/partialfile.h"
#include "machine.h"
#include "sync/intake/eventfilter.h"
#include "sync/intake/fsevents.h"
#include "testenv.h"

using namespace MSync;

class TestFSEvents : public QObject {
  Q_OBJECT

  static bool rename(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
  }

 private slots:
  void initTestCase() { MOLVO_REQUIRE_FILE_EVENTS(); }

  // A download's partial file is written and renamed into place by the engine itself: none of
  // its changes is handed on, while a real file moved to such a name, and a folder so named,
  // still are.
  void partialDownloadsAreNeverHandedOn() {
    const QString root = MolvoTest::makeTempFolder(QStringLiteral("watched"));
    FSEvents source;
    source.setTickInterval(40);
    source.holdingStage()->setHoldMs(100);
    QStringList seen;
    QCOMPARE(source.watch(root, [&](std::shared_ptr<Event> e) {
                      QString line = e->toString();
                      seen << line.replace(root + '/', QString());
                    }).type(),
             Error::NoError);

    const QString partial = PartialFile::pathFor(root + "/a.txt");
    QVERIFY(MolvoTest::writeFile(partial, "downloaded"));
    QVERIFY(rename(partial, root + "/a.txt"));
    const QString stale = PartialFile::pathFor(root + "/gone.txt");
    QVERIFY(MolvoTest::writeFile(stale, "given up"));
    QVERIFY(QFile::remove(stale));
    QVERIFY(MolvoTest::writeFile(root + "/real.txt", "mine"));
    QVERIFY(QTest::qWaitFor([&] { return seen.contains("Added file [real.txt]"); }, 5000));
    QVERIFY(rename(root + "/real.txt", PartialFile::pathFor(root + "/real.txt")));
    QVERIFY(QDir().mkdir(root + "/folder" + PartialFile::suffix()));
    QVERIFY(MolvoTest::writeFile(root + "/last.txt", "l"));
    QVERIFY(QTest::qWaitFor([&] { return seen.contains("Added file [last.txt]"); }, 5000));
    source.stop();

    QVERIFY2(seen.filter("a.txt").isEmpty(), qPrintable(seen.join('|')));
    QVERIFY2(seen.filter("gone.txt").isEmpty(), qPrintable(seen.join('|')));
    QVERIFY2(seen.contains("Moved file [real.txt] to ]real.txt" + PartialFile::suffix() + "]"), qPrintable(seen.join('|')));
    QVERIFY2(seen.contains("Added dir [folder" + PartialFile::suffix() + "]"), qPrintable(seen.join('|')));
  }
};

MOLVO_TEST_MAIN(TestFSEvents)
#include "tst_fsevents.moc"
