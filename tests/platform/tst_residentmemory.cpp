// What the system says of this process's memory and of the memory it could still have.
#include <QtTest>

#include "platform/residentmemory.h"
#include "testenv.h"

class TestResidentMemory : public QObject {
  Q_OBJECT

 private slots:
  void availableMemoryIsRead_data() {
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<qint64>("bytes");
    // The kernel's kB means 1024 bytes: 9654320 kB are 9886023680 bytes. That exceeds 32 bits, so
    // the multiplication is done in qint64.
    QTest::newRow("as the kernel writes it") << QByteArray("MemTotal:       16316412 kB\nMemFree:         1172124 kB\n"
                                                           "MemAvailable:    9654320 kB\nBuffers:  1 kB\n")
                                             << qint64(9654320) * 1024;
    QTest::newRow("an older kernel without the line") << QByteArray("MemTotal: 1 kB\nMemFree: 1 kB\n") << qint64(-1);
    // A unit other than kB is refused with -1, the same answer as for a missing line, and is not
    // converted.
    QTest::newRow("another unit") << QByteArray("MemAvailable: 12 MB\n") << qint64(-1);
  }
  void availableMemoryIsRead() {
    QFETCH(QByteArray, meminfo);
    QFETCH(qint64, bytes);
    const QString file = MolvoTest::makeTempFolder(QStringLiteral("proc")) + QStringLiteral("/meminfo");
    QVERIFY(MolvoTest::writeFile(file, meminfo));
    QCOMPARE(Platform::availableMemoryBytes(file), bytes);
  }

  // Without an argument the system's own figures are read; -1 for "not known" would fail here too.
  void thisMachineTells() { QVERIFY(Platform::availableMemoryBytes() > 0); }
};

MOLVO_TEST_MAIN(TestResidentMemory)
#include "tst_residentmemory.moc"
