/*
 * Feeds small XML texts to the constructors of File, Folder, Mountpoint and Revision and compares
 * the resulting fields. The tests go through one helper, which owns the stream reader and can hand
 * back its error state, because a record built from broken input still exists and holds what was
 * read up to the break. Data-driven tests pin the conversion rules for numbers, times and the
 * deleted mark, and the rest cover nesting, order and damaged input.
 */
#include "protocol/types/chunk.h"
#include "protocol/types/file.h"
#include "protocol/types/folder.h"
#include "protocol/types/mountpoint.h"
#include "protocol/types/revision.h"
#include "testenv.h"

using namespace Mftp;

namespace {

// The record gets a reader that has not moved yet, so its constructor has to find its own start
// element; that is why a File can sit inside a reply element below. The reader dies with this
// call, so its error state is copied out here.
template <typename Record>
Record read(const QByteArray& xml, bool* readerError = nullptr) {
  QXmlStreamReader reader(xml);
  Record record(reader);
  if (readerError) {
    *readerError = reader.hasError();
  }
  return record;
}

}  // namespace

class TestFileTree : public QObject {
  Q_OBJECT

 private slots:
  void readsAFileWithItsRevisions() {
    const File file = read<File>(
        "<reply><file name=\"a.txt\" uuid=\"u-1\">"
        "<abspath>/alice/Molvo/Sync/docs/a.txt</abspath><path>/alice/Molvo/Sync/docs</path>"
        "<currentRevision><number>4</number><state>COMPLETED</state><size>11</size><md5>abc</md5>"
        "<created>2016-03-01-T12:30:00Z</created><mime>text/plain</mime><mstyle>x</mstyle>"
        "<chunk><start>0</start><length>11</length><checksum>c1</checksum></chunk><chunk/>"
        "</currentRevision>"
        "<latestRevision><number>5</number><state>UPLOADING</state></latestRevision>"
        "<revision><number>3</number></revision>"
        "</file></reply>");
    QCOMPARE(file.name, QStringLiteral("a.txt"));
    QCOMPARE(file.uuid, QStringLiteral("u-1"));
    QVERIFY(!file.deleted);
    QCOMPARE(file.abspath, QStringLiteral("/alice/Molvo/Sync/docs/a.txt"));
    QCOMPARE(file.fullPath(), QStringLiteral("/alice/Molvo/Sync/docs/a.txt"));
    // The current, latest and plain revision elements all go into one list in document order, so
    // index 0 is the current revision only because it comes first in this XML.
    QCOMPARE(file.revisions.size(), 3);
    const Revision& current = file.revisions[0];
    QCOMPARE(current.number, 4);
    QCOMPARE(current.size, qint64(11));
    QCOMPARE(current.mime, QStringLiteral("text/plain"));
    QCOMPARE(current.chunks.size(), 2);
    QCOMPARE(current.chunks[0].length, qint64(11));
    QCOMPARE(current.chunks[0].start, qint64(0));
    QCOMPARE(current.chunks[0].checksum, QStringLiteral("c1"));
    // An empty chunk element still makes an entry. Its length of -1 keeps "not given" apart from a
    // real length of 0.
    QCOMPARE(current.chunks[1].length, qint64(-1));
    QCOMPARE(file.currentRevision().number, 4);

    // A copy is independent of the record it came from.
    File copy = file;
    copy.revisions[0].number = 99;
    QCOMPARE(copy.path, file.path);
    QCOMPARE(file.revisions[0].number, 4);
  }

  void revisionFlags_data() {
    // The flags column has one character per revision in document order: C for current, L for
    // latest, - for neither. A currentNumber of 0 means that no revision is current, so a row
    // cannot use 0 as the number of a real current revision.
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("currentNumber");
    QTest::newRow("current then latest") << QByteArray(
                                                "<currentRevision><number>1</number></currentRevision>"
                                                "<latestRevision><number>2</number></latestRevision>")
                                         << "CL" << 1;
    QTest::newRow("plain revisions only")
        << QByteArray("<revision><number>7</number></revision><revision/>") << "--" << 0;
    // Both currentRevision elements keep their flag, but currentRevision() returns the first
    // flagged one. It passes over plain revision 1 and gives 2, not 3.
    QTest::newRow("first current wins") << QByteArray(
                                               "<revision><number>1</number></revision>"
                                               "<currentRevision><number>2</number></currentRevision>"
                                               "<currentRevision><number>3</number></currentRevision>")
                                        << "-CC" << 2;
    QTest::newRow("no revisions") << QByteArray() << "" << 0;
  }
  void revisionFlags() {
    QFETCH(QByteArray, children);
    QFETCH(QString, flags);
    QFETCH(int, currentNumber);
    const File file = read<File>("<file name=\"x\">" + children + "</file>");
    QString seen;
    for (const Revision& revision : file.revisions) {
      // No row expects a question mark, so a revision flagged both current and latest fails the
      // comparison.
      seen += revision.current ? (revision.latest ? '?' : 'C') : (revision.latest ? 'L' : '-');
    }
    QCOMPARE(seen, flags);
    QCOMPARE(file.currentRevision().number, currentNumber);
    // Without a current revision the caller still gets a Revision, a blank one with number 0, no
    // state and size 0, so there is no null case to handle.
    if (currentNumber == 0) {
      QCOMPARE(file.currentRevision().state, QString());
      QCOMPARE(file.currentRevision().size, qint64(0));
    }
  }

  void revisionValues_data() {
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<int>("number");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("md5");
    QTest::addColumn<QString>("state");
    QTest::newRow("state kept as sent") << QByteArray("<state>completed</state>") << 0 << qint64(0) << ""
                                        << "completed";
    // Text that is not a number is read as 0 and does not stop the parsing.
    QTest::newRow("letters as size") << QByteArray("<size>abc</size>") << 0 << qint64(0) << ""
                                     << "";
    // 4294967296 is 2^32, one more than the largest unsigned 32-bit value. It does not fit the
    // number field and must come out as 0.
    QTest::newRow("number above 32 bits") << QByteArray("<number>4294967296</number>") << 0 << qint64(0) << ""
                                          << "";
    // 9000000000 is beyond 32 bits too, but the size is a 64-bit value and has to survive
    // unchanged.
    QTest::newRow("large size") << QByteArray("<size>9000000000</size>") << 0 << qint64(9000000000) << ""
                                << "";
    // A later empty md5 element does not wipe the value already read. Times behave differently: in
    // serviceTimesAreUtc a later bad value does replace a good one.
    QTest::newRow("empty md5 keeps value") << QByteArray("<md5>aa</md5><md5/>") << 0 << qint64(0) << "aa"
                                           << "";
    // The stream reader may deliver plain text and CDATA as separate tokens, so the pieces a, b
    // and c have to be joined; keeping only the first or last token would lose part of the
    // checksum.
    QTest::newRow("md5 split by CDATA") << QByteArray("<md5>a<![CDATA[b]]>c</md5>") << 0 << qint64(0) << "abc"
                                        << "";
  }
  void revisionValues() {
    QFETCH(QByteArray, children);
    QFETCH(int, number);
    QFETCH(qint64, size);
    QFETCH(QString, md5);
    QFETCH(QString, state);
    const Revision revision = read<Revision>("<revision>" + children + "</revision>");
    QCOMPARE(revision.number, number);
    QCOMPARE(revision.size, size);
    QCOMPARE(revision.md5, md5);
    QCOMPARE(revision.state, state);
  }

  void serviceTimesAreUtc_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // The service puts a hyphen between the date and the T, which standard ISO 8601 does not, so
    // the usual ISO form in the next row must be refused.
    QTest::newRow("service form") << "2016-03-01-T12:30:00Z"
                                  << QDateTime(QDate(2016, 3, 1), QTime(12, 30), Qt::UTC);
    QTest::newRow("no hyphen before T") << "2016-03-01T12:30:00Z" << QDateTime();
    QTest::newRow("no Z") << "2016-03-01-T12:30:00" << QDateTime();
    QTest::newRow("not a date") << "2016-13-01-T12:30:00Z" << QDateTime();
    QTest::newRow("not a time") << "2016-03-01-T24:30:00Z" << QDateTime();
    QTest::newRow("letter in a field") << "2016-03-0a-T12:30:00Z" << QDateTime();
    // Qt's integer conversion accepts a leading plus sign, so "+016" would pass as the year 16 if
    // the field were merely converted. Each position has to be checked to be a digit.
    QTest::newRow("signed field") << "+016-03-01-T12:30:00Z" << QDateTime();
    QTest::newRow("other separators") << "2016/03/01-T12.30.00Z" << QDateTime();
    QTest::newRow("leap day") << "2016-02-29-T23:59:59Z"
                              << QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59), Qt::UTC);
  }
  void serviceTimesAreUtc() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // The first modified element is valid on purpose. If a bad second value were just ignored, the
    // field would still hold the year 2000 and the validity check below would fail; so a refused
    // time must reset the field.
    const Revision revision =
        read<Revision>("<revision><modified>2000-01-01-T00:00:00Z</modified><modified>" + text.toUtf8() +
                       "</modified></revision>");
    QCOMPARE(revision.modified.isValid(), expected.isValid());
    if (expected.isValid()) {
      // Comparing two QDateTime values compares instants, so a local time for the same moment
      // would pass the next line. The time spec is therefore checked by itself.
      QCOMPARE(revision.modified.timeSpec(), Qt::UTC);
      QCOMPARE(revision.modified, expected);
    }
  }

  void deletedAttribute_data() {
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("true") << QByteArray(" deleted=\"true\"") << true;
    QTest::newRow("false") << QByteArray(" deleted=\"false\"") << false;
    QTest::newRow("FALSE") << QByteArray(" deleted=\"FALSE\"") << false;
    // The presence of the attribute is what counts: an empty value or a date marks the record as
    // deleted, and only the word false, in either case tested here, does not.
    QTest::newRow("empty value") << QByteArray(" deleted=\"\"") << true;
    QTest::newRow("other value") << QByteArray(" deleted=\"2020-01-01\"") << true;
  }
  void deletedAttribute() {
    QFETCH(QByteArray, attribute);
    QFETCH(bool, deleted);
    QCOMPARE(read<File>("<file name=\"f\"" + attribute + "/>").deleted, deleted);
    QCOMPARE(read<Folder>("<folder name=\"d\"" + attribute + "/>").deleted, deleted);
  }

  void readsFolderTrees() {
    const Folder folder = read<Folder>(
        "<folder name=\"top\"><path>/alice</path><abspath>/alice/top</abspath>"
        "<folders><folder name=\"sub1\"><folders><folder name=\"deep\"/></folders></folder>"
        "<folder name=\"sub2\" deleted=\"true\"/></folders>"
        "<files><file name=\"f1\"><path>/alice/top</path></file></files>"
        "<folder name=\"after\"/>"
        "</folder>");
    QCOMPARE(folder.name, QStringLiteral("top"));
    QCOMPARE(folder.fullPath(), QStringLiteral("/alice/top"));
    QCOMPARE(folder.abspath, QStringLiteral("/alice/top"));
    // The two folders inside the folders element and the bare one named after share one list, in
    // document order: 2 + 1 = 3. The folder named deep belongs to sub1 and is not counted here.
    QCOMPARE(folder.folders.size(), 3);
    QCOMPARE(folder.folders[0].name, QStringLiteral("sub1"));
    QCOMPARE(folder.folders[0].folders.size(), 1);
    QCOMPARE(folder.folders[0].folders[0].name, QStringLiteral("deep"));
    QVERIFY(folder.folders[1].deleted);
    QCOMPARE(folder.folders[2].name, QStringLiteral("after"));
    QCOMPARE(folder.files.size(), 1);
    QCOMPARE(folder.files[0].path, QStringLiteral("/alice/top"));
  }

  // Parent and child use the same element name. The child's name and deleted mark must go to a
  // record of its own, and the path that follows the child's end tag must still reach the parent.
  void unwrappedSubFolderDoesNotOverwriteItsParent() {
    const Folder folder = read<Folder>(
        "<folder name=\"parent\"><folder name=\"child\" deleted=\"true\"/><path>/p</path></folder>");
    QCOMPARE(folder.name, QStringLiteral("parent"));
    QVERIFY(!folder.deleted);
    QCOMPARE(folder.path, QStringLiteral("/p"));
    QCOMPARE(folder.folders.size(), 1);
    QCOMPARE(folder.folders[0].name, QStringLiteral("child"));
  }

  void deeplyNestedFoldersAreRefused() {
    QByteArray xml;
    // Ten levels more than the limit. The XML has as many end tags as start tags and is well
    // formed, so the reader error checked below can come only from the depth limit.
    const int depth = Folder::MaxDepth + 10;
    for (int i = 0; i < depth; ++i) xml += "<folder name=\"n\">";
    for (int i = 0; i < depth; ++i) xml += "</folder>";
    bool readerError = false;
    const Folder folder = read<Folder>(xml, &readerError);
    QVERIFY(readerError);
    // The refusal does not empty the record: the outermost folder keeps the name it had read
    // before the limit was reached.
    QCOMPARE(folder.name, QStringLiteral("n"));
  }

  void readsMountpoints_data() {
    QTest::addColumn<QByteArray>("deletedPart");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("no deleted element") << QByteArray() << false;
    QTest::newRow("empty deleted element") << QByteArray("<deleted/>") << true;
    QTest::newRow("deleted true") << QByteArray("<deleted>true</deleted>") << true;
    QTest::newRow("deleted false") << QByteArray("<deleted>false</deleted>") << false;
  }
  void readsMountpoints() {
    QFETCH(QByteArray, deletedPart);
    QFETCH(bool, deleted);
    // The deleted attribute is set in every row, yet the first row expects false: for a mountpoint
    // only the child element counts, unlike File and Folder, which go by the attribute. An empty
    // deleted element means true.
    const Mountpoint mountpoint = read<Mountpoint>(
        "<mountPoint deleted=\"true\">" + deletedPart +
        "<name>Documents</name><path>/alice/Mac</path><abspath>/alice/Mac/Documents</abspath>"
        "<size>2048</size><modified>2017-05-02-T08:00:00Z</modified><device>Mac</device><user>alice</user>"
        "<folders><folder name=\"a\"/></folders><files><file name=\"b\"/></files></mountPoint>");
    QCOMPARE(mountpoint.deleted, deleted);
    QCOMPARE(mountpoint.name, QStringLiteral("Documents"));
    QCOMPARE(mountpoint.size, qint64(2048));
    QCOMPARE(mountpoint.modified, QDateTime(QDate(2017, 5, 2), QTime(8, 0), Qt::UTC));
    QCOMPARE(mountpoint.device, QStringLiteral("Mac"));
    QCOMPARE(mountpoint.user, QStringLiteral("alice"));
    QCOMPARE(mountpoint.folders.size(), 1);
    QCOMPARE(mountpoint.files.size(), 1);
  }

  // An element the file does not know is not skipped as a whole. Its children are read as if they
  // were the file's own, so a path nested in meta sets the path of the file.
  void pathInsideAnotherChildIsTaken() {
    const File file = read<File>("<file name=\"x\"><meta><path>/inner</path></meta></file>");
    QCOMPARE(file.path, QStringLiteral("/inner"));
  }

  void truncatedFileKeepsWhatWasRead() {
    bool readerError = false;
    // The input breaks off inside a tag name. The second revision's start tag is already complete,
    // so it counts as an entry, which makes two, although its number was never read. The reader's
    // error is the only sign that the record is incomplete.
    const File file = read<File>(
        "<file name=\"a\" uuid=\"u\"><currentRevision><number>2</number></currentRevision><revision><num",
        &readerError);
    QVERIFY(readerError);
    QCOMPARE(file.name, QStringLiteral("a"));
    QCOMPARE(file.uuid, QStringLiteral("u"));
    QCOMPARE(file.revisions.size(), 2);
    QCOMPARE(file.revisions[0].number, 2);
  }
};

MOLVO_TEST_MAIN(TestFileTree)
#include "tst_filetree.moc"
