#include <QXmlStreamReader>

#include "gui/models/mwfile.h"
#include "testenv.h"

// The share command builds its link from the record's public share path.
class TestMWFile : public QObject {
  Q_OBJECT

 private slots:
  void readsTheRecord_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("share");
    QTest::addColumn<qint64>("size");
    QTest::newRow("shared file")
        << QByteArray("<?xml version=\"1.0\"?><file name=\"a.txt\" uuid=\"7\"><path>/u/dev/Docs</path>"
                      "<abspath>/u/dev/Docs/a.txt</abspath><currentRevision><size>12</size></currentRevision>"
                      "<publicSharePath>/p/abc123</publicSharePath></file>")
        << true << "/p/abc123" << qint64(12);
    QTest::newRow("not shared") << QByteArray("<file name=\"a\"><path>/u</path></file>") << true << "" << qint64(-1);
    QTest::newRow("not a file") << QByteArray("<folder name=\"a\"/>") << false << "" << qint64(-1);
    QTest::newRow("cut off") << QByteArray("<file name=\"a\"><publicSharePath>/p/x</publicSharePath>") << false
                             << "/p/x" << qint64(-1);
  }
  void readsTheRecord() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, valid);
    QFETCH(QString, share);
    QFETCH(qint64, size);
    QXmlStreamReader reader(xml);
    const MWFile f(&reader);
    QCOMPARE(f.valid, valid);
    QCOMPARE(f.publicSharePath, share);
    QCOMPARE(f.size, size);
  }
};

MOLVO_TEST_MAIN(TestMWFile)
#include "tst_mwfile.moc"
