#include <QDir>
#include <QFile>

#include "../../fuzz/protocol_harness.h"
#include "testenv.h"

// Replays every input a fuzz target ever found a fault with (data/fuzz/<target>/<case>).
class TestFuzzCorpus : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The record readers write a debug line for every reader error; these inputs are full of them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type != QtDebugMsg) fprintf(stderr, "%s\n", qPrintable(message));
    });
  }

  void replays_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    const QDir root(QStringLiteral(MOLVO_TEST_DATA_DIR "/fuzz"));
    for (const QString& target : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      const QDir dir(root.filePath(target));
      for (const QString& name : dir.entryList(QDir::Files)) {
        QTest::newRow(qPrintable(target + "/" + name)) << target << dir.filePath(name);
      }
    }
  }
  void replays() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();
    bool known = false;
    for (const MolvoFuzz::Harness& harness : MolvoFuzz::harnesses) {
      if (target == QLatin1String(harness.name)) {
        known = true;
        QVERIFY(harness.run(input));
      }
    }
    QVERIFY2(known, qPrintable("no fuzz target named " + target));
  }
};

MOLVO_TEST_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
