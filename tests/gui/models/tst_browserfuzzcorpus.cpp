/*
 * Turns each file in the corpus and seed folders into a data row of its own, then feeds its bytes
 * and variants of them to the harness function for its target, which must return true each time.
 */
#include <QDir>
#include <QFile>

#include "../../../fuzz/browser_harness.h"
#include "testenv.h"

// Replays every input the browser's fuzz targets found a fault with, and their seeds, each with
// its first byte varied and cut short at many places.
class TestBrowserFuzzCorpus : public QObject {
  Q_OBJECT

 private slots:
  void replays_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    for (const QString& target : {QStringLiteral("mwfolder"), QStringLiteral("mwfile"), QStringLiteral("search")}) {
      for (const QString& folder : {QStringLiteral(MOLVO_TEST_DATA_DIR "/../../data/fuzz/") + target,
                                    QStringLiteral(MOLVO_TEST_DATA_DIR "/../../../../fuzz/seeds/") + target}) {
        const QDir dir(QDir::cleanPath(folder));
        // A folder that does not exist lists no files and so adds no rows.
        for (const QString& name : dir.entryList(QDir::Files))
          QTest::newRow(qPrintable(target + QLatin1Char('/') + name)) << target << dir.filePath(name);
      }
    }
  }
  void replays() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    auto run = [&target](const QByteArray& in) {
      if (target == QLatin1String("mwfolder")) return MolvoFuzz::mwFolder(in);
      if (target == QLatin1String("mwfile")) return MolvoFuzz::mwFile(in);
      // Every name other than the two above lands here, so a new target in replays_data() needs
      // its own branch.
      return MolvoFuzz::searchReply(in);
    };
    QVERIFY(run(input));
    // A 20-byte input is cut to 0, 7 and 14 bytes; the first failure ends this row only.
    for (int cut = 0; cut < input.size(); cut += 7) QVERIFY(run(input.left(cut)));
    // Values 0 to 63 replace the first byte while the rest stays.
    for (int seed = 0; seed < 64; ++seed) {
      QByteArray variant = input;
      variant[0] = char(seed);
      QVERIFY(run(variant));
    }
  }
};

MOLVO_TEST_MAIN(TestBrowserFuzzCorpus)
#include "tst_browserfuzzcorpus.moc"
