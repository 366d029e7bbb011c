// The state-file and push-frame readers on their fuzz seeds and on hostile inputs; every
// input a fuzzer ever crashed them with is kept under fuzz/seeds and replayed here.
#include <QDir>
#include <QDirIterator>

#include "../../../fuzz/sync_harness.h"
#include "testenv.h"

// Replays stored and built inputs through the same harness functions the fuzzers use, so a crash
// or a broken promise shows up in an ordinary test run. Each data row names a reader and its
// bytes, and seeds() hands the bytes to that reader and expects true.
class TestSyncReaders : public QObject {
  Q_OBJECT

 private slots:
  void seeds_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("input");
    const QString root = QDir::cleanPath(QStringLiteral(MOLVO_TEST_DATA_DIR) + "/../../../../fuzz/seeds") + "/";
    for (const QString& reader : {QStringLiteral("syncstate"), QStringLiteral("pushframe")}) {
      QDirIterator it(root + reader, QDir::Files);
      while (it.hasNext()) {
        // Rows come from the folder's contents, so a new seed file is replayed without a change
        // here.
        const QString path = it.next();
        QTest::newRow(qPrintable(reader + '/' + QFileInfo(path).fileName())) << reader << MolvoTest::readFile(path);
      }
    }
    for (const QString& reader : {QStringLiteral("syncstate"), QStringLiteral("pushframe")}) {
      QTest::newRow(qPrintable(reader + " empty")) << reader << QByteArray();
      // A parser that recurses once per bracket without a limit would run out of stack on this
      // input.
      QTest::newRow(qPrintable(reader + " deep nesting")) << reader << QByteArray(100000, '[');
      // The length is given because the constructor would otherwise stop at the NUL inside the
      // text.
      QTest::newRow(qPrintable(reader + " nul bytes")) << reader << QByteArray("{\"EVENT\":{\"T\":\"PA\0TH\"}}", 24);
      QTest::newRow(qPrintable(reader + " numbers for texts"))
          << reader << QByteArray(R"({"EVENT":{"T":1,"ST":[],"uuid":{},"D":5},"local":7,"remote":null})");
    }
    // Just the state file has root paths, so this row is not repeated for the push frames.
    QTest::newRow("syncstate dot dot roots") << "syncstate" << QByteArray(R"({"local":"/l/..","remote":"/r/../..","username":"u"})");
  }
  void seeds() {
    QFETCH(QString, reader);
    QFETCH(QByteArray, input);
    QVERIFY(reader == "syncstate" ? MolvoFuzz::syncState(input) : MolvoFuzz::pushFrame(input));
  }
};

MOLVO_TEST_MAIN(TestSyncReaders)
#include "tst_syncreaders.moc"
