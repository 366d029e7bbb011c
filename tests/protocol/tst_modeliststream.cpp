/*
 * Feeds mode-list XML to a streaming parser, whole or cut into pieces, and checks the files,
 * folders, totals and error it ends up with. Valid input comes from XML fixtures on disk, damaged
 * or unfinished input from literals in the tests. For the split tests a parse is flattened to
 * lines of text, so that a whole and a cut parse can be compared at once. Every parse starts with
 * a new parser, so no state passes from one test to the next.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "protocol/types/modeliststream.h"
#include "testenv.h"

using namespace Mftp;

namespace {

// Reads the raw bytes without newline translation, so that cut positions match the file. A missing
// fixture ends the run through qFatal() and cannot pass for an empty body.
QByteArray fixture(const QString& name) {
  QFile file(QStringLiteral(MOLVO_TEST_DATA_DIR "/liststream/") + name);
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("missing fixture %s", qPrintable(name));
  }
  return file.readAll();
}

// Everything a result holds, as text, so two results compare in one QCOMPARE.
QStringList describe(const ModeListStreamParser& parser) {
  const ModeListStreamResult& r = *parser.result();
  QStringList lines;
  for (const ModeListFile& file : r.files) {
    lines << file.toString();
  }
  for (const QString& folder : r.folders) {
    lines << QStringLiteral("folder ") + folder;
  }
  // Counted and announced totals are listed beside the files, so a cut that keeps the files right
  // but upsets a counter still shows.
  lines << QStringLiteral("count %1 %2 folders %3")
               .arg(r.fileCount.files)
               .arg(r.fileCount.bytes)
               .arg(r.folderCount);
  lines << QStringLiteral("expected %1 %2 folders %3")
               .arg(r.expectedFileCount.files)
               .arg(r.expectedFileCount.bytes)
               .arg(r.expectedFolderCount);
  // Keep this line last: sameResultForEverySplit() reads it with last() and expects "error 0".
  lines << QStringLiteral("error %1").arg(parser.hasError().type());
  return lines;
}

// The cuts are byte offsets from the start in ascending order, not lengths. Cuts 2 and 5 in a body
// of 9 bytes give the pieces 0-1, 2-4 and 5-8.
QStringList parseInPieces(const QByteArray& bytes, const QList<int>& cuts) {
  ModeListStreamParser parser;
  int from = 0;
  for (int cut : cuts) {
    parser.parseData(bytes.mid(from, cut - from));
    from = cut;
  }
  // Without cuts this is the whole body; with a cut at the very end it is an empty piece.
  parser.parseData(bytes.mid(from));
  return describe(parser);
}

// Built in UTC so that the expected values do not depend on the time zone of the machine. Unsigned
// seconds cannot hold a date before 1970.
quint32 utc(int y, int mo, int d, int h, int mi, int s) {
  return quint32(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch());
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot it
// is named after, which then runs once per row.
class TestModeListStream : public QObject {
  Q_OBJECT

 private slots:
  void readsFilesFoldersAndTotals() {
    ModeListStreamParser parser;
    parser.parseData(fixture(QStringLiteral("two_files.xml")));
    QCOMPARE(parser.hasError().type(), Error::NoError);
    const ModeListStreamResult& r = *parser.result();
    QCOMPARE(r.files.size(), 2);
    QCOMPARE(r.files[0].path, QStringLiteral("/Sync/a/b.txt"));
    QCOMPARE(r.files[0].size, qint64(5));
    QCOMPARE(r.files[0].revision, 3);
    QCOMPARE(r.files[0].md5, QStringLiteral("0cc175b9c0f1b6a831c399e269772661"));
    QCOMPARE(r.files[0].created, utc(2016, 3, 1, 12, 30, 0));
    QCOMPARE(r.files[0].modified, utc(2016, 3, 2, 8, 0, 0));
    QCOMPARE(r.files[1].path, QStringLiteral("/Sync/a/c.txt"));
    // A missing size is reported as -1, which keeps it apart from an empty file.
    QCOMPARE(r.files[1].size, qint64(-1));
    QCOMPARE(r.folders, std::set<QString>{QStringLiteral("/Sync/a")});
    QCOMPARE(r.folderCount, 1);
    // A file without a size is counted but adds no bytes.
    QCOMPARE(r.fileCount.files, 2);
    QCOMPARE(r.fileCount.bytes, qint64(5));
    QCOMPARE(r.expectedFileCount.files, 2);
    QCOMPARE(r.expectedFileCount.bytes, qint64(0));
    QCOMPARE(r.expectedFolderCount, 1);
  }

  // The first file of this fixture has a revision, an md5 and times, the second has none. A record
  // reused without being reset would show revision 3 here.
  void fieldsAreNotInheritedFromThePreviousFile() {
    ModeListStreamParser parser;
    parser.parseData(fixture(QStringLiteral("two_files.xml")));
    const ModeListFile& second = parser.result()->files[1];
    QCOMPARE(second.revision, -1);
    QCOMPARE(second.md5, QString());
    QCOMPARE(second.created, ModeListFile::UnknownTime);
    QCOMPARE(second.modified, ModeListFile::UnknownTime);
  }

  void readsTextsEntitiesZonesAndOddValues() {
    ModeListStreamParser parser;
    parser.parseData(fixture(QStringLiteral("mixed.xml")));
    QCOMPARE(parser.hasError().type(), Error::NoError);
    const ModeListStreamResult& r = *parser.result();
    QCOMPARE(r.files.size(), 4);
    QCOMPARE(r.files[0].path, QStringLiteral("/Sync/Fotos/Ålesund/snø & is <1>.jpg"));
    // Too large for 32 bits, so a size that passed through an int would show.
    QCOMPARE(r.files[0].size, qint64(123456789012));
    QCOMPARE(r.files[0].created, utc(2020, 6, 1, 8, 0, 0));
    QCOMPARE(r.files[0].modified, utc(2020, 6, 1, 9, 15, 30));
    QCOMPARE(r.files[1].path, QStringLiteral("/Sync/Fotos/Ålesund/abc.png"));
    QCOMPARE(r.files[1].created, ModeListFile::UnknownTime);
    QCOMPARE(r.files[2].path, QStringLiteral("/Sync/日本語/😀 emoji.txt"));
    // Before 1970 cannot be held in unsigned seconds.
    QCOMPARE(r.files[2].modified, ModeListFile::UnknownTime);
    QCOMPARE(r.files[3].path, QStringLiteral("/Sync/no-size"));
    QCOMPARE(r.fileCount.bytes, qint64(123456789012 + 0 + 7));
    QCOMPARE(r.folderCount, 4);
    QCOMPARE(int(r.folders.size()), 4);
    QCOMPARE(*r.folders.begin(), QStringLiteral("/Sync"));
    // The announced count is 5 while 4 folders were found, and the error above is still NoError:
    // the parser does not turn such a difference into an error.
    QCOMPARE(r.expectedFolderCount, 5);
  }

  // The rows come from the directory, so a new .xml fixture there is tested without a change here.
  // It has to parse without error.
  void sameResultForEverySplit_data() {
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(QStringLiteral(MOLVO_TEST_DATA_DIR "/liststream")).entryList({"*.xml"});
    for (const QString& name : names) {
      QTest::newRow(qPrintable(name)) << name;
    }
  }
  void sameResultForEverySplit() {
    QFETCH(QString, name);
    const QByteArray bytes = fixture(name);
    const QStringList whole = parseInPieces(bytes, {});
    // Without this check, a fixture that fails the same way whole and cut would pass.
    QVERIFY(whole.last() == QStringLiteral("error 0"));
    // Both ends are included, which gives an empty first and an empty last piece. Cuts may fall
    // inside a tag, an entity or a character of several bytes. The body is parsed again for each
    // cut, so the time grows with the square of its size.
    for (int cut = 0; cut <= bytes.size(); ++cut) {
      const QStringList split = parseInPieces(bytes, {cut});
      if (split != whole) {
        // The arg() with two strings fills %2 and %3 in one pass, so a percent sign in the first
        // text is not taken for a place marker.
        QFAIL(qPrintable(QStringLiteral("cut at byte %1 differs:\n%2\nvs\n%3")
                             .arg(cut)
                             .arg(split.join('\n'), whole.join('\n'))));
      }
    }
    // Cuts at 1, 2 and 3 split 4 bytes into four pieces of one byte.
    QList<int> everyByte;
    for (int i = 1; i < bytes.size(); ++i) {
      everyByte << i;
    }
    QCOMPARE(parseInPieces(bytes, everyByte), whole);
  }

  void damagedRepliesAreXmlErrors_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty body") << QByteArray();
    QTest::newRow("cut inside a file") << QByteArray("<listing><file><path>/a</path><filename>b");
    QTest::newRow("cut before the root end") << QByteArray("<listing><file><path>/a</path></file>");
    QTest::newRow("mismatched tags") << QByteArray("<listing><file></listing></file>");
    QTest::newRow("junk after the root") << QByteArray("<listing/><listing/>");
  }
  void damagedRepliesAreXmlErrors() {
    QFETCH(QByteArray, body);
    ModeListStreamParser parser;
    parser.parseData(body);
    // No call marks the end of the body, so a document still open when hasError() is asked counts
    // as an XmlError. Ask after the last piece.
    QCOMPARE(parser.hasError().type(), Error::XmlError);
    QVERIFY(!parser.hasError().message().isEmpty());
  }

  void whatFollowsTheDocumentInALaterPiece_data() {
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("white space") << QByteArray("\n  \r\n") << false;
    QTest::newRow("comment") << QByteArray("<!-- done -->") << false;
    QTest::newRow("another element") << QByteArray("<listing/>") << true;
    QTest::newRow("text") << QByteArray("oops") << true;
    // XML white space is space, tab, carriage return and line feed, so a form feed counts as text.
    QTest::newRow("form feed") << QByteArray("\f") << true;
  }
  void whatFollowsTheDocumentInALaterPiece() {
    QFETCH(QByteArray, later);
    QFETCH(bool, damaged);
    ModeListStreamParser parser;
    // The root is closed within this piece, so the parser has to go on checking after a complete
    // document.
    parser.parseData("<listing><file><path>/a</path><filename>b</filename></file></listing>");
    parser.parseData(later);
    QCOMPARE(parser.hasError().type() == Error::XmlError, damaged);
    // The file read before the damage stays in the result, so a filled list does not mean that the
    // reply was whole.
    QCOMPARE(parser.result()->files.size(), 1);
  }

  // A file joins the result when its end tag arrives, even if its fields were complete before
  // that.
  void unfinishedFileIsNotEmitted() {
    ModeListStreamParser parser;
    parser.parseData("<listing><file><path>/a</path><filename>b</filename><size>4</size>");
    QCOMPARE(parser.result()->files.size(), 0);
    parser.parseData("</file></listing>");
    QCOMPARE(parser.result()->files.size(), 1);
    QCOMPARE(parser.result()->files[0].size, qint64(4));
    QCOMPARE(parser.hasError().type(), Error::NoError);
  }
};

// The moc output is included below because the class with Q_OBJECT is defined in a .cpp file.
MOLVO_TEST_MAIN(TestModeListStream)
#include "tst_modeliststream.moc"
