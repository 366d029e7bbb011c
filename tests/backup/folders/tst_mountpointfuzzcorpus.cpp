/*
 * Feeds each file of three corpus folders to the fuzz harness as a test row of its own, so a
 * failure names the input.
 */
#include <QDir>
#include <QtTest>

#include "../../../fuzz/backup_harness.h"
#include "testenv.h"

// Replays the fuzz seeds and every input a fuzzer found a fault with.
class TestMountpointFuzzCorpus : public QObject {
  Q_OBJECT

 private slots:
  void corpus_data();
  void corpus();
};

void TestMountpointFuzzCorpus::corpus_data() {
  QTest::addColumn<QString>("file");
  // The test data folder lies four levels below the root that holds the seeds.
  const QString root = QStringLiteral(MOLVO_TEST_DATA_DIR) + QStringLiteral("/../../../..");
  for (const QString& dir : {root + QStringLiteral("/fuzz/seeds/filetree"), root + QStringLiteral("/fuzz/seeds/backupmountpoint"),
                             QStringLiteral(MOLVO_TEST_DATA_DIR) + QStringLiteral("/fuzz/backupmountpoint")}) {
    for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
      QTest::newRow(qPrintable(f.fileName())) << f.absoluteFilePath();
  }
}

void TestMountpointFuzzCorpus::corpus() {
  QFETCH(QString, file);
  QFile f(file);
  QVERIFY(f.open(QIODevice::ReadOnly));
  // The harness returns false when one of its checks on the input fails; a crash ends the run at
  // this row.
  QVERIFY(MolvoFuzz::backupMountpoint(f.readAll()));
}

MOLVO_TEST_MAIN(TestMountpointFuzzCorpus)
#include "tst_mountpointfuzzcorpus.moc"
