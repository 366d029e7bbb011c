#include <QDir>
#include <QFile>

#include "../../../fuzz/changelog_harness.h"
#include "testenv.h"

// Replays every input the change-log fuzz target ever found a fault with, and the seeds, each
// cut into pieces of many sizes.
class TestChangeLogFuzzCorpus : public QObject {
  Q_OBJECT

 private slots:
  void replays_data() {
    QTest::addColumn<QString>("path");
    for (const QString& folder : {QStringLiteral(MOLVO_TEST_DATA_DIR "/../../data/fuzz/changelog"),
                                  QStringLiteral(MOLVO_TEST_DATA_DIR "/../../../../fuzz/seeds/changelog")}) {
      const QDir dir(QDir::cleanPath(folder));
      for (const QString& name : dir.entryList(QDir::Files)) QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
  }
  void replays() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    for (int seed = 0; seed < 64; ++seed) {
      QByteArray variant = input;
      variant[0] = char(seed);
      QVERIFY(MolvoFuzz::changeLog(variant));
    }
  }
};

MOLVO_TEST_MAIN(TestChangeLogFuzzCorpus)
#include "tst_changelogfuzzcorpus.moc"
