// The fuzz corpus of the name-fix rules, kept as fixtures: every file must pass the harness.
#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include "../../../fuzz/transforms_harness.h"
#include "testenv.h"

class TestTransformCorpus : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { transforms::set_ignore_root(QString()); }

  void fixtures() {
    const QDir dir(QStringLiteral(MOLVO_TEST_DATA_DIR "/fuzz"));
    const QStringList files = dir.entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files) QVERIFY2(MolvoFuzz::transformFixes(MolvoTest::readFile(dir.filePath(name))), qPrintable(name));
  }

  void randomPaths() {
    // Names built from the characters the rules care about, plus ordinary ones.
    const QString alphabet = QString::fromUtf8(" a\t\x01:?*<>|\"\\/.e\xcc\x81\xc3\xa9\x7f\n");
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    for (int i = 0; i < 2000; ++i) {
      QString text;
      const int length = int(random.bounded(12));
      for (int c = 0; c < length; ++c) text += alphabet.at(int(random.bounded(alphabet.size())));
      QVERIFY2(MolvoFuzz::transformFixes(text.toUtf8()),
               qPrintable(QStringLiteral("seed %1 input [%2]").arg(seed).arg(text)));
    }
  }
};

MOLVO_TEST_MAIN(TestTransformCorpus)
#include "tst_transformcorpus.moc"
