/*
 * Checks how MWFile and MWFolder turn XML from a QXmlStreamReader into records, and how a file's
 * time reaches a tree row. Most tests come as a pair: the function ending in _data lists the rows,
 * and Qt Test runs the slot of the same name once per row. QFETCH finds columns by name and type,
 * so the two halves must change together. Parsing happens in the constructors, which use up the
 * reader, so each object gets a new one and the checks look only at the fields left behind.
 */
#include <QDateTime>
#include <QXmlStreamReader>
#include <ctime>
#include <memory>

#include "gui/models/mwfile.h"
#include "gui/models/mwfolder.h"
#include "gui/models/treeitem.h"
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
    // Without a currentRevision there is no size to read, and the field stays at -1, which keeps
    // an unknown size apart from a real size of 0.
    QTest::newRow("not shared") << QByteArray("<file name=\"a\"><path>/u</path></file>") << true << "" << qint64(-1);
    QTest::newRow("not a file") << QByteArray("<folder name=\"a\"/>") << false << "" << qint64(-1);
    // The input ends before the closing file tag. The share path read until then stays in the
    // record, so callers have to look at valid before they use other fields.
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
    // With both elements present publicLink() returns the URI, not the share path.
    QTest::newRow("both") << QByteArray("<publicSharePath>/p/a</publicSharePath><publicURI>https://s/p</publicURI>")
                          << true << "https://s/p";
    QTest::newRow("neither") << QByteArray() << false << "";
    // The single space is trimmed away, so an element that is present but blank does not count as
    // a link.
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
    // The outer folder is left open here; each row adds its entries and closes it, except the cut
    // off one.
    const QByteArray head = "<folder name=\"Docs\"><path>/u/d</path><abspath>/u/d/Docs</abspath>";
    QTest::newRow("plain") << head + "<folder name=\"Sub\"/><file name=\"a\"/></folder>" << QStringList{"Sub", "a"} << 0
                           << false;
    // Two folders and one file are refused, hence 3 dropped, while b after them is still read. A
    // dropped name does not set error.
    QTest::newRow("dot names") << head + "<folder name=\".\"/><folder name=\"..\"/><file name=\"..\"/><file name=\"b\"/></folder>"
                               << QStringList{"b"} << 3 << false;
    QTest::newRow("empty and slash") << head + "<folder name=\"\"/><file name=\"x/y\"/><folder name=\"ok\"/></folder>"
                                     << QStringList{"ok"} << 2 << false;
    // XML forbids a reference to character 0, so the parser itself fails. That damages the whole
    // listing, which is why error is set and dropped stays 0.
    QTest::newRow("NUL") << head + "<file name=\"a&#0;b\"/></folder>" << QStringList{} << 0 << true;
    // These 40 nested elements are well-formed, so the error has to come from a limit on depth and
    // not from the XML syntax.
    QTest::newRow("too deep") << head + QByteArray("<x>").repeated(40) + QByteArray("</x>").repeated(40) + "</folder>"
                              << QStringList{} << 0 << true;
    // Sub was complete before the input ended and is kept; file a never got its end tag and is
    // left out.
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
    // Folders are collected before files, so the expected names must be in that order too,
    // whatever the order in the XML.
    for (const auto& file : f.files) got << file.name;
    QCOMPARE(got, names);
    QCOMPARE(f.dropped, dropped);
    QCOMPARE(f.error, error);
    // Handed over one by one as they are read, the same files arrive, and none is kept.
    QXmlStreamReader again(xml);
    QStringList streamed;
    // With a callback each file is moved out to the caller as it is parsed. Folders still gather
    // in the object, so the two lists are joined below, for example Sub from g.folders and a from
    // streamed.
    const MWFolder g(&again, [&](MWFile&& file) { streamed << file.name; });
    QStringList gotStreamed;
    for (const auto& e : g.folders) gotStreamed << e.name;
    QCOMPARE(gotStreamed + streamed, names);
    QVERIFY(g.files.isEmpty());
    QCOMPARE(g.dropped, dropped);
    QCOMPARE(g.error, error);
  }

  // The revision's texts and numbers come out as the reader's own element text gives them,
  // trimmed and read by QString, whatever form the service or a hostile peer writes them in.
  void revisionFieldsAsQStringReadsThem_data() {
    QTest::addColumn<QByteArray>("element");  // a child of currentRevision
    QTest::addColumn<QByteArray>("text");
    const QList<QByteArray> numbers{"size", "number", "modified", "created"};
    const QList<QPair<const char*, QByteArray>> texts{
        {"plain", "1700000000"},
        {"spaces", " \n\t42  "},
        {"plus", "+17"},
        {"minus", "-5"},
        {"zero padded", "000123"},
        {"eighteen digits", "123456789012345678"},
        {"nineteen digits", "9223372036854775807"},
        {"overflow", "99999999999999999999"},
        {"int overflow", "2147483648"},
        {"empty", ""},
        {"sign only", "-"},
        {"trailing letters", "12abc"},
        {"exponent", "1e3"},
        {"hex", "0x10"},
        {"inner space", "1 2"},
        {"entity", "1&#50;3"},
        {"cdata", "<![CDATA[77]]>"},
        {"comment", "4<!-- x -->5"},
        {"child element", "6<b>9</b>7"},
        {"iso date", "2023-11-14T22:13:20Z"},
        {"arabic digits", "\xd9\xa3"},
    };
    // Each element is crossed with each text: 4 by 21 gives 84 rows here, and the 3 text elements
    // below add 63. A failing row is named like "size: plus".
    for (const QByteArray& n : numbers)
      for (const auto& t : texts) QTest::newRow((n + ": " + t.first).constData()) << n << t.second;
    for (const char* n : {"state", "md5", "mime"})
      for (const auto& t : texts) QTest::newRow((QByteArray(n) + ": " + t.first).constData()) << QByteArray(n) << t.second;
  }
  void revisionFieldsAsQStringReadsThem() {
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, text);
    // The text goes in unescaped on purpose, so that entities, CDATA, comments and child elements
    // reach the parser as markup.
    const QByteArray xml = "<file name=\"a\"><currentRevision><" + element + ">" + text + "</" + element +
                           "></currentRevision></file>";
    // The reference: the element text as QXmlStreamReader gives it.
    QXmlStreamReader ref(xml);
    while (!(ref.isStartElement() && ref.name() == QString::fromLatin1(element))) ref.readNext();
    // Skipping children turns 6<b>9</b>7 into 67, and trimming leaves 42 of the padded text.
    const QString t = ref.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    // A plain number wins over a date, and negatives become 0, so -5 gives 0. Only text that is no
    // number is tried as an ISO date: 2023-11-14T22:13:20Z gives 1700000000. Anything else gives
    // 0.
    const qint64 time = ok ? qMax<qint64>(0, n) : iso.isValid() ? qMax<qint64>(0, iso.toSecsSinceEpoch()) : 0;

    QXmlStreamReader reader(xml);
    const MWFile f(&reader);
    QVERIFY(f.valid);
    QCOMPARE(f.revisions.size(), 1);
    const MWFileRevision& r = f.revisions.first();
    // A negative size, one that is no number and one too large for 64 bits all end as -1; an empty
    // element does too.
    if (element == "size") QCOMPARE(r.size, ok && n >= 0 ? n : qint64(-1));
    // toInt() returns 0 when it fails, so 2147483648, one above the largest int, is expected as 0.
    if (element == "number") QCOMPARE(r.number, t.toInt());
    if (element == "modified") QCOMPARE(r.modified, time);
    if (element == "created") QCOMPARE(r.created, time);
    if (element == "state") QCOMPARE(r.state, t);
    if (element == "md5") QCOMPARE(r.md5, t);
    if (element == "mime") QCOMPARE(r.mime, t);
  }

  // A row shows the local wall-clock time of its file, also on the days the clocks change and
  // on either side of the change (the offset of a day is kept while reading many rows).
  void rowTimesAreLocalAcrossAClockChange() {
    qputenv("TZ", "Europe/Berlin");
    // The C library keeps the zone it has read; tzset() makes it read TZ again.
    tzset();
    const qint64 summer = 1688212800;  // 2023-07-01 12:00 UTC
    // Berlin is two hours ahead of UTC in July. Another offset means the zone could not be loaded,
    // and the comparisons below would prove nothing.
    if (QDateTime::fromSecsSinceEpoch(summer).offsetFromUtc() != 7200) QSKIP("no time zone data for Europe/Berlin");
    const qint64 springChange = 1679792400, autumnChange = 1698541200;  // 2023-03-26 and 2023-10-29, 01:00 UTC
    // The list covers the first and last second of the UTC day of the spring change, the seconds
    // around the change itself and the noon before. The offset goes from 3600 to 7200 there, so
    // local time jumps from 01:59:59 to 03:00:00. The last entry returns to the spring day after
    // other dates, which a remembered offset must survive.
    for (qint64 t : {qint64(1679788800), springChange - 1, springChange, springChange + 1, qint64(1679875199),
                     qint64(1679745600), autumnChange - 1, autumnChange, autumnChange + 3600, summer, qint64(1673784000),
                     springChange - 1}) {
      MWFile f;
      f.name = QStringLiteral("a");
      f.modified = t;
      // fromFile() hands back a bare pointer; the unique_ptr frees the row at the end of each
      // pass.
      std::unique_ptr<treeItem> row(treeItem::fromFile(f, false));
      // The row holds seconds already moved by the local offset, not UTC: 1688212800 in summer is
      // expected as 1688220000.
      QCOMPARE(qint64(row->modifiedTime()), t + QDateTime::fromSecsSinceEpoch(t).offsetFromUtc());
    }
    qunsetenv("TZ");
    tzset();
  }

  // Records read one after another share the texts they repeat, and never mix them up.
  void repeatedTextsStayTheirOwn() {
    // Files a and b have the same path but different states, and c returns to the state of a with
    // a new path. Reusing the previous text without comparing it would show up in one of the
    // checks.
    QXmlStreamReader reader(
        "<folder name=\"D\"><file name=\"a\"><path>/u/d</path><currentRevision><state>COMPLETED</state></currentRevision>"
        "</file><file name=\"b\"><path>/u/d</path><currentRevision><state>INCOMPLETE</state></currentRevision></file>"
        "<file name=\"c\"><path>/u/e</path><currentRevision><state>COMPLETED</state></currentRevision></file></folder>");
    const MWFolder f(&reader);
    QCOMPARE(f.files.size(), 3);
    QCOMPARE(f.files.at(0).path, QString("/u/d"));
    QCOMPARE(f.files.at(1).path, QString("/u/d"));
    QCOMPARE(f.files.at(2).path, QString("/u/e"));
    QCOMPARE(f.files.at(0).state, QString("COMPLETED"));
    QCOMPARE(f.files.at(1).state, QString("INCOMPLETE"));
    QVERIFY(f.files.at(1).isIncomplete());
    QCOMPARE(f.files.at(2).state, QString("COMPLETED"));
  }

  void longTextsAreBounded() {
    const QByteArray name(100000, 'n');
    QXmlStreamReader reader("<file name=\"a\"><path>" + name + "</path></file>");
    const MWFile f(&reader);
    QVERIFY(f.valid);
    // A path of 100000 characters is cut to the limit, and the record stays valid instead of being
    // refused.
    QCOMPARE(f.path.size(), MWXml::kMaxText);
  }
};

MOLVO_TEST_MAIN(TestMWFile)
#include "tst_mwfile.moc"
