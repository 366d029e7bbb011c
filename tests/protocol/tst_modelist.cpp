/*
 * Checks the parsers that turn XML folder listings into files, folders and totals, and the helpers
 * that map listed paths to local ones. Listings are fed to a parser both whole and in pieces, and
 * the outcome must be the same, since data from the network may be split at any byte. The path
 * cases check that a listed name cannot lead out of the local root and that a refusal comes with
 * an error. Each case builds its own parsers, so the cases depend on each other for nothing but
 * the listing fixture that several of them read.
 */
#include <QFile>
#include <QFileInfo>

#include "protocol/types/fileparser.h"
#include "protocol/types/memptyfolder.h"
#include "protocol/types/modelist.h"
#include "protocol/types/pathfix.h"
#include "testenv.h"

using namespace Mftp;

namespace {

// A missing file ends the whole program: QVERIFY cannot be used in a function that returns a
// value, and an empty array would look like a parser failure.
QByteArray fixture(const QString& name) {
  QFile file(QStringLiteral(MOLVO_TEST_DATA_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) {
    qFatal("missing fixture %s", qPrintable(name));
  }
  return file.readAll();
}

// The user name has to be known to the parser because the path fixer rewrites paths to that
// spelling.
std::unique_ptr<ModeListParser> listingParser() {
  auto parser = std::make_unique<ModeListParser>();
  parser->setUsername(QStringLiteral("alice"));
  parser->addPathFixers({&fix_username_case_bork});
  return parser;
}

// Flattens a parser's result into lines so that two runs can be compared with ==. The error type
// is included, so a run that yields the same entries but ends in an error still differs.
QStringList describe(const ModeListParser& parser) {
  const ModeListResult& r = *parser.result();
  QStringList lines;
  for (const File& file : r.files) {
    lines << QStringLiteral("file %1 %2 %3 %4")
                 .arg(file.abspath, file.path)
                 .arg(file.deleted)
                 .arg(file.currentRevision().size);
  }
  for (const ModeListFolder& folder : r.folders) {
    // The deleted flag is added as 0 or 1.
    lines << folder.toString() + QString::number(folder.deleted);
  }
  lines << r.toString() << QString::number(r.deletedFileCount.files) << QString::number(r.deletedFolderCount)
        << QString::number(parser.hasError().type());
  return lines;
}

}  // namespace

class TestModeList : public QObject {
  Q_OBJECT

 private slots:
  void pathFixer_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("other case") << "/ALICE/Molvo/Sync/docs/a.txt"
                                << "/alice/Molvo/Sync/docs/a.txt";
    QTest::newRow("right name") << "/alice/Molvo/Sync/x"
                                << "/alice/Molvo/Sync/x";
    // Paths outside Molvo/Sync keep their spelling, even when the first folder is not the user's
    // name.
    QTest::newRow("outside the sync folder") << "/Bob/Molvo/Backup/x"
                                             << "/Bob/Molvo/Backup/x";
    QTest::newRow("every occurrence") << "/ALICE/Molvo/Sync/ALICE/Molvo/Sync"
                                      << "/alice/Molvo/Sync/alice/Molvo/Sync";
    QTest::newRow("no slash") << "plain"
                              << "plain";
  }
  void pathFixer() {
    QFETCH(QString, path);
    QFETCH(QString, fixed);
    // Changes the path in place; "/ALICE/Molvo/Sync/docs/a.txt" becomes
    // "/alice/Molvo/Sync/docs/a.txt".
    fix_username_case_bork(path, QStringLiteral("alice"));
    QCOMPARE(path, fixed);
  }

  void readsAChangeListing() {
    auto parser = listingParser();
    parser->parseData(fixture(QStringLiteral("modelist/listing.xml")));
    QCOMPARE(parser->hasError().type(), Error::NoError);
    const ModeListResult& r = *parser->result();

    QStringList files;
    for (const File& file : r.files) files << file.abspath;
    // Files whose current revision is not COMPLETED (or that have none) are left out.
    QCOMPARE(files, QStringList({"/alice/Molvo/Sync/a.txt", "/alice/Molvo/Sync/old.txt",
                                 "/alice/Molvo/Sync/kept.txt", "/alice/Molvo/Sync/Fotos/snø.jpg"}));
    // The list holds four files, but the totals are split: three live ones with 10 + 6 + 1000 =
    // 1016 bytes, and one deleted with 4 bytes.
    QCOMPARE(r.fileCount.files, 3);
    QCOMPARE(r.fileCount.bytes, qint64(10 + 6 + 1000));
    QCOMPARE(r.deletedFileCount.files, 1);
    QCOMPARE(r.deletedFileCount.bytes, qint64(4));

    QStringList folders;
    for (const ModeListFolder& folder : r.folders)
      folders << folder.path + (folder.deleted ? " (deleted)" : "");
    QCOMPARE(folders,
             QStringList({"/alice/Molvo/Sync", "/alice/Molvo/Sync/Fotos", "/alice/Molvo/Sync/Gone (deleted)",
                          "/alice/Molvo/Sync/Here", "/alice/Molvo/Sync/Blank"}));
    // Five folders are listed, one of them deleted. The summary text below counts the live ones
    // only.
    QCOMPARE(r.folderCount, 4);
    QCOMPARE(r.deletedFolderCount, 1);
    QCOMPARE(r.toString(), QStringLiteral("Files: %1 Folders: 4").arg(r.fileCount.toString()));
  }

  void resultIsValid_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("folders");
    QTest::addColumn<bool>("valid");
    const QByteArray listing = fixture(QStringLiteral("modelist/listing.xml"));
    // The expected totals include deleted entries: 3 + 1 files and 4 + 1 folders.
    QTest::newRow("matching totals") << listing << 4 << 5 << true;
    QTest::newRow("dropped incomplete files counted by the service") << listing << 6 << 5 << false;
    QTest::newRow("folder total differs") << listing << 4 << 6 << false;
    // A total of -1 is no wildcard; it is compared like any other number and differs from 0.
    QTest::newRow("minus one on an empty result") << QByteArray("<folder/>") << -1 << -1 << false;
    QTest::newRow("empty result, zero totals") << QByteArray("<folder/>") << 0 << 0 << true;
    // The cut comes just before the folder Gone, and the totals are those of the entries ahead of
    // it, so it is the unfinished document that makes the result invalid.
    QTest::newRow("cut short") << listing.left(listing.indexOf("<folder name=\"Gone\"")) << 4 << 2 << false;
    QTest::newRow("not well-formed") << QByteArray("<folder><path>/a</path></file>") << 0 << 1 << false;
  }
  void resultIsValid() {
    QFETCH(QByteArray, body);
    QFETCH(int, files);
    QFETCH(int, folders);
    QFETCH(bool, valid);
    auto parser = listingParser();
    parser->parseData(body);
    // The byte total is given as 0 although the listing holds more, and matching rows are still
    // valid: only the number of files is compared, not their size.
    parser->setExpected(Count(files, 0), folders);
    QCOMPARE(parser->resultIsValid(), valid);
    QCOMPARE(parser->result()->expectedFolderCount, folders);
  }

  void sameListingForEverySplit() {
    const QByteArray bytes = fixture(QStringLiteral("modelist/listing.xml"));
    auto whole = listingParser();
    whole->parseData(bytes);
    const QStringList expected = describe(*whole);
    // Both ends are included, so an empty first piece and an empty second piece are tried as well.
    // Between them the cuts fall inside tags, attribute values and entities, and inside any
    // character that takes several bytes.
    for (int cut = 0; cut <= bytes.size(); ++cut) {
      auto split = listingParser();
      // The first piece alone is an incomplete document. The parser must wait for more instead of
      // settling on an error, or the error type in describe would differ.
      split->parseData(bytes.left(cut));
      split->parseData(bytes.mid(cut));
      QVERIFY2(describe(*split) == expected, qPrintable(QStringLiteral("cut at %1").arg(cut)));
    }
  }

  // The bounds hold a name, a text or one record, never the document: a listing many times the
  // bound reads the same whole and in pieces, a long name well below the bound passes, and one
  // past it fails the listing whether it arrives whole or in pieces.
  void boundsArePerPieceNotPerDocument_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("valid");
    // Each record takes about 95 bytes, so this listing is well over 4 MB, several times the
    // longest name used in the other rows.
    QTest::newRow("50000 files") << 50000 << 10 << true;
    QTest::newRow("a name of 900 KiB") << 3 << 900 * 1024 << true;
    QTest::newRow("a name of 1.2 MiB") << 3 << 1200 * 1024 << false;
  }
  void boundsArePerPieceNotPerDocument() {
    QFETCH(int, files);
    QFETCH(int, nameLength);
    QFETCH(bool, valid);
    QByteArray body = "<?xml version=\"1.0\"?><folder name=\"Docs\"><path>/alice/laptop</path>";
    for (int i = 0; i < files; ++i) {
      // The index keeps the names apart and adds only a few bytes to their length.
      body += "<file name=\"" + QByteArray(nameLength, 'n') + QByteArray::number(i) +
              "\"><currentRevision><state>COMPLETED</state></currentRevision></file>";
    }
    body += "</folder>";
    // In pieces of 4096 bytes a name of 900 KiB is spread over some 225 calls, so its length has
    // to be added up across calls for the bound to hold.
    for (const int piece : {int(body.size()), 4096}) {
      auto parser = listingParser();
      // Feeding goes on after a failure, and the parser must still report it at the end. The last
      // piece may be shorter, as mid stops at the end of the data.
      for (int at = 0; at < body.size(); at += piece) parser->parseData(body.mid(at, piece));
      QVERIFY2((parser->hasError().type() == Error::NoError) == valid,
               qPrintable(parser->hasError().errorString()));
      QCOMPARE(parser->failed(), !valid);
      if (valid) QCOMPARE(parser->result()->files.size(), files);
    }
  }

  void fileListsInPiecesAndAtOnce() {
    // The second file has no path and no uuid, so a record with only attributes must be accepted
    // too.
    const QByteArray body =
        "<files><file name=\"a\" uuid=\"1\"><path>/p</path></file><file name=\"b\" "
        "deleted=\"true\"/></files>";
    for (int cut = 0; cut <= body.size(); ++cut) {
      FileParser parser;
      parser.parseData(body.left(cut));
      parser.parseData(body.mid(cut));
      // The error is asked for after the last piece; the same kind of stop halfway counts as an
      // XmlError in the truncated case below.
      QCOMPARE(parser.hasError().type(), Error::NoError);
      QCOMPARE(parser.result()->size(), 2);
      QCOMPARE(parser.result()->at(0).path, QStringLiteral("/p"));
      QVERIFY(parser.result()->at(1).deleted);
    }
    QXmlStreamReader reader(body);
    // Reads the document in its constructor, so count and error can be asked right away.
    const MIncomplete incomplete(reader);
    QCOMPARE(incomplete.count(), 2);
    QVERIFY(!incomplete.error());

    // The first 40 bytes end just after the "<" of "</path>", so the data stops inside a tag with
    // three elements still open.
    QXmlStreamReader cut(body.left(40));
    const MIncomplete damaged(cut);
    QVERIFY(damaged.error());
    QVERIFY(!damaged.errorString().isEmpty());
    FileParser truncated;
    truncated.parseData(body.left(40));
    QCOMPARE(truncated.hasError().type(), Error::XmlError);
  }

  void emptyFolderProbe_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("deleted");
    // Any child element makes the folder count as not empty, even a files element with nothing in
    // it.
    QTest::newRow("empty files element")
        << QByteArray("<folder name=\"x\"><files/></folder>") << false << true << false;
    QTest::newRow("only the folder tag") << QByteArray("<folder name=\"x\"/>") << true << true << false;
    QTest::newRow("deleted folder") << QByteArray("<folder deleted=\"true\"><folders/></folder>") << false
                                    << true << true;
    QTest::newRow("deleted false") << QByteArray("<folder deleted=\"false\"/>") << true << true << false;
    // Another root element is reported as empty but not valid, so isEmpty means something only
    // when isValid is true.
    QTest::newRow("no folder") << QByteArray("<other/>") << true << false << false;
  }
  void emptyFolderProbe() {
    QFETCH(QByteArray, body);
    QFETCH(bool, empty);
    QFETCH(bool, valid);
    QFETCH(bool, deleted);
    QXmlStreamReader reader(body);
    const MEmptyFolder probe(&reader);
    QCOMPARE(probe.isEmpty(), empty);
    QCOMPARE(probe.isValid(), valid);
    QCOMPARE(probe.isDeleted(), deleted);
  }

  void pathHashes() {
    const auto sha1 = [](const char* text) {
      return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
    };
    // A bare file name is hashed with its directory, which is "." here, so "a.txt" becomes
    // "./a.txt".
    QCOMPARE(file_path_hash(QFileInfo(QStringLiteral("a.txt"))), sha1("./a.txt"));
    // Only the directory goes into this hash, so files in the same folder share it.
    QCOMPARE(path_hash(QFileInfo(QStringLiteral("/Users/x/y.txt"))), sha1("/Users/x"));
    QCOMPARE(file_path_hash(QFileInfo(QStringLiteral("/Users/x/y.txt"))).size(), 40);
  }

  void localPathsStayBelowTheirRoot_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("local");
    QTest::newRow("plain") << "Team/Docs"
                           << "/home/a/Sync/Team/Docs";
    QTest::newRow("leading slash") << "/Team"
                                   << "/home/a/Sync/Team";
    QTest::newRow("dots in names") << "..a/b..c/..."
                                   << "/home/a/Sync/..a/b..c/...";
    // Below /home/a/Sync this would climb to /home/a/etc. The path is refused as a whole rather
    // than resolved.
    QTest::newRow("parent segment") << "Team/../../etc" << QString();
    QTest::newRow("only parent") << ".." << QString();
    QTest::newRow("dot segment") << "./Team" << QString();
    // One leading slash is accepted, but an empty segment anywhere else is refused, including the
    // one after a trailing slash.
    QTest::newRow("empty segment") << "Team//Docs" << QString();
    QTest::newRow("trailing slash") << "Team/" << QString();
    QTest::newRow("nothing") << "" << QString();
    QTest::newRow("only slash") << "/" << QString();
    // Put together from parts because a plain literal would end at the NUL, just as a file system
    // call would and then use "Te" as the name.
    QTest::newRow("NUL") << QString("Te") + QChar(0) + "am" << QString();
  }
  void localPathsStayBelowTheirRoot() {
    QFETCH(QString, relative);
    QFETCH(QString, local);
    Error error;
    // The root is passed with a trailing slash, which must not be doubled in the result.
    QCOMPARE(localPathBelow(QStringLiteral("/home/a/Sync/"), relative, &error), local);
    // Path and error go together: an empty path always comes with an error, and a usable one never
    // does.
    QCOMPARE(error.type() == Error::NoError, !local.isEmpty());
    if (local.isEmpty()) {
      QVERIFY(error.message().contains(QStringLiteral("Refused")));
    }
  }

  void listingPathsMapBelowTheLocalRoot_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local");
    // The root itself maps to the local root, although localPathBelow refuses an empty relative
    // path.
    QTest::newRow("the root") << "/Molvo/Sync"
                              << "/home/a/Sync";
    QTest::newRow("below") << "/Molvo/Sync/a/b.txt"
                           << "/home/a/Sync/a/b.txt";
    // Shares the first 11 characters with "/Molvo/Sync", so the match has to end at a slash or at
    // the end of the path.
    QTest::newRow("same prefix, other folder") << "/Molvo/Synced/x" << QString();
    QTest::newRow("outside") << "/Molvo/Backup/x" << QString();
    QTest::newRow("climbs out") << "/Molvo/Sync/../Backup/x" << QString();
  }
  void listingPathsMapBelowTheLocalRoot() {
    QFETCH(QString, remote);
    QFETCH(QString, local);
    Error error;
    // The remote root has a trailing slash here and the local one has none; neither may affect the
    // result.
    QCOMPARE(localPathFor(QStringLiteral("/home/a/Sync"), QStringLiteral("/Molvo/Sync/"), remote, &error),
             local);
    QCOMPARE(error.type() == Error::NoError, !local.isEmpty());
  }
};

MOLVO_TEST_MAIN(TestModeList)
#include "tst_modelist.moc"
