#include <QXmlStreamReader>

#include "gui/models/mwfile.h"
#include "gui/models/mwfolder.h"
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

  // Either element of a public link marks the file shared.
  void sharedMark_data() {
    QTest::addColumn<QByteArray>("links");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<QString>("link");
    QTest::newRow("share path") << QByteArray("<publicSharePath>/p/a</publicSharePath>") << true << "/p/a";
    QTest::newRow("uri") << QByteArray("<publicURI>https://s.example/p/a</publicURI>") << true << "https://s.example/p/a";
    QTest::newRow("both") << QByteArray("<publicSharePath>/p/a</publicSharePath><publicURI>https://s/p</publicURI>")
                          << true << "https://s/p";
    QTest::newRow("neither") << QByteArray() << false << "";
    QTest::newRow("empty") << QByteArray("<publicURI> </publicURI>") << false << "";
  }
  void sharedMark() {
    QFETCH(QByteArray, links);
    QFETCH(bool, shared);
    QFETCH(QString, link);
    QXmlStreamReader reader("<file name=\"a.txt\"><path>/u/d</path>" + links + "</file>");
    const MWFile f(&reader);
    QVERIFY(f.valid);
    QCOMPARE(f.shared, shared);
    QCOMPARE(f.publicLink(), link);
  }

  // Names the tree cannot hold are dropped, the rest of the listing kept; texts are bounded and
  // nesting ends the listing as damaged.
  void listingSafety_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("error");
    const QByteArray head = "<folder name=\"Docs\"><path>/u/d</path><abspath>/u/d/Docs</abspath>";
    QTest::newRow("plain") << head + "<folder name=\"Sub\"/><file name=\"a\"/></folder>" << QStringList{"Sub", "a"} << 0
                           << false;
    QTest::newRow("dot names") << head + "<folder name=\".\"/><folder name=\"..\"/><file name=\"..\"/><file name=\"b\"/></folder>"
                               << QStringList{"b"} << 3 << false;
    QTest::newRow("empty and slash") << head + "<folder name=\"\"/><file name=\"x/y\"/><folder name=\"ok\"/></folder>"
                                     << QStringList{"ok"} << 2 << false;
    QTest::newRow("NUL") << head + "<file name=\"a&#0;b\"/></folder>" << QStringList{} << 0 << true;
    QTest::newRow("too deep") << head + QByteArray("<x>").repeated(40) + QByteArray("</x>").repeated(40) + "</folder>"
                              << QStringList{} << 0 << true;
    QTest::newRow("cut off") << head + "<folder name=\"Sub\"/><file name=\"a\">" << QStringList{"Sub"} << 0 << true;
  }
  void listingSafety() {
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, names);
    QFETCH(int, dropped);
    QFETCH(bool, error);
    QXmlStreamReader reader(xml);
    const MWFolder f(&reader);
    QStringList got;
    for (const auto& e : f.folders) got << e.name;
    for (const auto& file : f.files) got << file.name;
    QCOMPARE(got, names);
    QCOMPARE(f.dropped, dropped);
    QCOMPARE(f.error, error);
  }

  void longTextsAreBounded() {
    const QByteArray name(100000, 'n');
    QXmlStreamReader reader("<file name=\"a\"><path>" + name + "</path></file>");
    const MWFile f(&reader);
    QVERIFY(f.valid);
    QCOMPARE(f.path.size(), MWXml::kMaxText);
  }
};

MOLVO_TEST_MAIN(TestMWFile)
#include "tst_mwfile.moc"
