// The records the state checks compare in hash sets, and the pairing of case-only renames.
#include <QTemporaryDir>
#include "testenv.h"
#include <QtTest>

#include "sync/check/confirmfile.h"
#include "sync/check/renamelocator.h"
#include "sync/database/msyncfile.h"

using namespace MSync;

namespace {
// Builds state check records from hand-filled listing entries, database rows and a real file, and
// checks which fields make two of them equal. The makers local() and remote() fill just the fields
// a test cares about. The later tests hand sets of paths or records to
// CaseInsensitiveRenameLocator, which splits them into renames and the leftovers of either set.
// The last one compares it with a slow pairing written out in the test.
MConfirmFile local(const QString& path, qint64 size, qint64 modified) {
  SyncManagerMessage::SyncFile f;
  f.localpath = path;
  f.size = size;
  f.modified = static_cast<uint>(modified);
  return MConfirmFile(f);
}
// Takes a local path and a revision as well, so that a test can vary them and show that they do
// not count in the comparison.
MConfirmFileNoModified remote(const QString& path, qint64 size, const QString& md5, const QString& localPath = {},
                              int revision = 1) {
  SyncManagerMessage::SyncFile f;
  f.remotepath = path;
  f.localpath = localPath;
  f.size = size;
  f.checksum = md5;
  f.revision = revision;
  return MConfirmFileNoModified(f);
}
}  // namespace

class TestConfirmRecords : public QObject {
  Q_OBJECT
 private slots:
  void digestKeepsFieldsApart_data() {
    QTest::addColumn<QString>("pathA");
    QTest::addColumn<qint64>("sizeA");
    QTest::addColumn<qint64>("timeA");
    QTest::addColumn<QString>("pathB");
    QTest::addColumn<qint64>("sizeB");
    QTest::addColumn<qint64>("timeB");
    QTest::addColumn<bool>("equal");
    // Written one after the other, 12 and 345 give the same digits as 123 and 45, so a digest
    // without a boundary between size and time would call these equal.
    QTest::newRow("size and time run together") << "/s/a" << qint64(12) << qint64(345) << "/s/a" << qint64(123)
                                                << qint64(45) << false;
    // Both paths are nine UTF-16 units long with equal size and time, so only the letters can tell
    // them apart.
    QTest::newRow("cyrillic names of one length")
        << QString::fromUtf8("/s/привет") << qint64(1) << qint64(1) << QString::fromUtf8("/s/пока12") << qint64(1)
        << qint64(1) << false;
    // The letter e with a combining acute and the single character U+00E9 are canonically the same
    // name, so the two spellings must make one record.
    QTest::newRow("decomposed and composed name") << QString::fromUtf8("/s/e\u0301") << qint64(1) << qint64(1)
                                                  << QString::fromUtf8("/s/\u00e9") << qint64(1) << qint64(1) << true;
    // Case stays significant in a record, unlike in the locator's key: a name that changed only
    // its case has to show up as a difference before it can be paired.
    QTest::newRow("letter case counts") << "/s/a" << qint64(1) << qint64(1) << "/s/A" << qint64(1) << qint64(1)
                                        << false;
  }
  void digestKeepsFieldsApart() {
    QFETCH(QString, pathA);
    QFETCH(qint64, sizeA);
    QFETCH(qint64, timeA);
    QFETCH(QString, pathB);
    QFETCH(qint64, sizeB);
    QFETCH(qint64, timeB);
    QFETCH(bool, equal);
    QCOMPARE(local(pathA, sizeA, timeA) == local(pathB, sizeB, timeB), equal);
    // Equal records must also hash alike, otherwise the set would keep both and have size 2 where
    // 1 is expected.
    QCOMPARE(QSet<MConfirmFile>({local(pathA, sizeA, timeA), local(pathB, sizeB, timeB)}).size(), equal ? 1 : 2);
  }

  void remoteRecordIgnoresTimesLocalPathAndChecksumCase() {
    const auto a = remote("/u/Molvo/Sync/r", 5, "ABCDEF", "/l/r", 1);
    // Differs from a in checksum case, local path and revision, 1 against 7, and must still be
    // equal.
    QCOMPARE(a, remote("/u/Molvo/Sync/r", 5, "abcdef", "/elsewhere", 7));
    QVERIFY(a != remote("/u/Molvo/Sync/r", 5, "abcdee"));
    // Path and checksum are separate fields: moving characters between them changes the record.
    QVERIFY(remote("/u/Molvo/Sync/ra", 5, "b") != remote("/u/Molvo/Sync/r", 5, "ab"));
  }

  void databaseRowKeepsPendingTargetOnlyWhileMoving() {
    MSyncFile row;
    row.mLocalPath = "/l/a";
    row.mNewPath = "/l/b";
    row.mLocalSize = 3;
    row.mModified = 9;
    row.mLocalState = MovingFileState;
    QCOMPARE(MConfirmFile(row).newPath, QString("/l/b"));
    // The row still holds "/l/b" in mNewPath; outside the moving state the record must leave it
    // out.
    row.mLocalState = UpdatedFileState;
    QCOMPARE(MConfirmFile(row).newPath, QString());
    // A record made from a row equals one made from a listing entry with the same path, size and
    // time, so both kinds can meet in one set.
    QCOMPARE(MConfirmFile(row), local("/l/a", 3, 9));
  }

  void fileOnDisk() {
    QTemporaryDir dir;
    QFile f(dir.filePath("x.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("hello");
    // Closing flushes the buffered bytes; before that the size read from disk could still be 0.
    f.close();
    const MConfirmFile rec{QFileInfo(f.fileName())};
    QCOMPARE(rec.size, qint64(5));
    // Records hold whole seconds, so the fraction of the file's time is dropped on both sides.
    QCOMPARE(rec.modified, QFileInfo(f.fileName()).lastModified().toSecsSinceEpoch());
    QCOMPARE(rec.state, 0);
  }

  void locatorPairsCaseOnlyRenames() {
    {
      CaseInsensitiveRenameLocator<QString> loc({}, {"/s/a", "/s/b"});
      QVERIFY(loc.renames.isEmpty() && loc.unmatchedFirst.isEmpty());
      QCOMPARE(loc.unmatchedSecond.size(), 2);
    }
    {
      CaseInsensitiveRenameLocator<QString> loc({"/Sync/Photos"}, {"/Sync/photos"});
      QCOMPARE(loc.renames.size(), 1);
      QCOMPARE(loc.renames.first(), qMakePair(QString("/Sync/Photos"), QString("/Sync/photos")));
      QVERIFY(loc.unmatchedFirst.isEmpty() && loc.unmatchedSecond.isEmpty());
    }
    {
      // One name faces two candidates. A set has no fixed order, so the test does not say which is
      // taken, only that the one left over is the other.
      CaseInsensitiveRenameLocator<QString> loc({"/Sync/foo"}, {"/Sync/Foo", "/Sync/FOO"});
      QCOMPARE(loc.renames.size(), 1);
      QCOMPARE(loc.unmatchedSecond.size(), 1);
      QVERIFY(loc.unmatchedSecond.first() != loc.renames.first().second);
    }
    {
      // For local records the size and time must match as well: 100 against 101 keeps these apart
      // though the names fold alike.
      CaseInsensitiveRenameLocator<MConfirmFile> differ({local("/Sync/a.TXT", 10, 100)}, {local("/Sync/A.txt", 10, 101)});
      QCOMPARE(differ.renames.size(), 0);
      CaseInsensitiveRenameLocator<MConfirmFile> same({local("/Sync/a.TXT", 10, 100)}, {local("/Sync/A.txt", 10, 100)});
      QCOMPARE(same.renames.size(), 1);
    }
    {
      CaseInsensitiveRenameLocator<MConfirmFileNoModified> same({remote("/Sync/Report.pdf", 4, "aa")},
                                                                {remote("/Sync/report.pdf", 4, "AA")});
      QCOMPARE(same.renames.size(), 1);
      CaseInsensitiveRenameLocator<MConfirmFileNoModified> changed({remote("/Sync/Report.pdf", 4, "aa")},
                                                                   {remote("/Sync/report.pdf", 4, "bb")});
      QCOMPARE(changed.renames.size(), 0);
      // Records that do not pair are not dropped; each ends up among the leftovers of its own set.
      QCOMPARE(changed.unmatchedFirst.size() + changed.unmatchedSecond.size(), 2);
    }
  }

  // Names pair as caseKey has them (composed form, then simple case folding), whichever way
  // each side is written; ASCII names, folded by hand, meet non-ASCII ones that fold alike.
  void locatorPairsMixedNames_data() {
    QTest::addColumn<QString>("appeared");
    QTest::addColumn<QString>("vanished");
    QTest::addColumn<bool>("pair");
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QTest::newRow("ascii") << "/s/Notes.TXT" << "/s/notes.txt" << true;
    QTest::newRow("ascii, other letters") << "/s/Notes.TXT" << "/s/notes.txs" << false;
    QTest::newRow("ascii, other length") << "/s/a" << "/s/A " << false;
    // Each of these signs lies 0x20 below its counterpart, as "A" does below "a" ("@" is 0x40, "`"
    // is 0x60), so folding by that bit without a range check would pair them.
    QTest::newRow("ascii beside the letters") << "/s/@[^" << "/s/`{~" << false;
    QTest::newRow("decomposed and composed") << u("/s/E\u0301cole") << u("/s/\u00e9cole") << true;
    // U+212A is canonically equal to the letter K, so one side is not ASCII as written but its key
    // is.
    QTest::newRow("kelvin sign and k") << u("/s/\u212a.txt") << "/s/k.txt" << true;
    QTest::newRow("angstrom sign and a ring") << u("/s/\u212b") << u("/s/\u00e5") << true;
    QTest::newRow("cyrillic") << u("/s/\u041f\u0440\u0438\u0432\u0435\u0442")
                              << u("/s/\u043f\u0420\u0418\u0412\u0415\u0422") << true;
    // Lowercasing would leave the final sigma and the ordinary one different; case folding brings
    // both to the same letter.
    QTest::newRow("final and capital sigma") << u("/s/\u03bf\u03b4\u03bf\u03c2")
                                             << u("/s/\u039f\u0394\u039f\u03a3") << true;
    // Simple folding maps one character to one character; turning the sharp s into "ss" belongs to
    // full folding.
    QTest::newRow("sharp s is not ss") << u("/s/stra\u00dfe") << "/s/STRASSE" << false;
    QTest::newRow("fullwidth letter is not ascii") << u("/s/\uff21") << "/s/a" << false;
    QTest::newRow("accent counts") << u("/s/\u00e9cole") << "/s/ecole" << false;
  }
  void locatorPairsMixedNames() {
    QFETCH(QString, appeared);
    QFETCH(QString, vanished);
    QFETCH(bool, pair);
    // The key is checked before the locator, so a wrong fold fails here and a failure further down
    // points to the pairing.
    QCOMPARE(caseKey(appeared) == caseKey(vanished), pair);
    CaseInsensitiveRenameLocator<QString> names({appeared}, {vanished});
    QCOMPARE(names.renames.size(), pair ? 1 : 0);
    CaseInsensitiveRenameLocator<MConfirmFile> files({local(appeared, 7, 70)}, {local(vanished, 7, 70)});
    QCOMPARE(files.renames.size(), pair ? 1 : 0);
    // The checksums differ in case only, so the result again depends on the names alone.
    CaseInsensitiveRenameLocator<MConfirmFileNoModified> listed({remote(appeared, 7, "ABC0")}, {remote(vanished, 7, "abc0")});
    QCOMPARE(listed.renames.size(), pair ? 1 : 0);
    QCOMPARE(listed.unmatchedFirst.size(), pair ? 0 : 1);
    QCOMPARE(listed.unmatchedSecond.size(), pair ? 0 : 1);
  }

  // A key is compared field by field: text moved between a listed checksum and the path after
  // it (a separator inside a checksum) makes another key, not the same joined text.
  void locatorKeepsKeyFieldsApart() {
    // Joined with 0x1f between checksum and path, both sides would read x, 0x1f, /a, 0x1f, /b, and
    // two unrelated records would pair.
    CaseInsensitiveRenameLocator<MConfirmFileNoModified> loc({remote("/b", 1, "x\x1f/a")}, {remote("/a\x1f/b", 1, "x")});
    QVERIFY(loc.renames.isEmpty());
    QCOMPARE(loc.unmatchedFirst.size(), 1);
    QCOMPARE(loc.unmatchedSecond.size(), 1);
  }

  // Many names with case variants, some without a partner: the pairing is exactly that of
  // taking each appeared name in the first set's order and giving it the first still unpaired
  // vanished name with its key in the second set's order; nothing is lost or given twice.
  void locatorMatchesFirstUnpairedInOrder() {
    const QStringList stems = {"Report", QString::fromUtf8("\u00c9t\u00e9"), "k", QString::fromUtf8("\u212a"),
                               "Data", QString::fromUtf8("e\u0301t\u00c9")};
    QSet<QString> appeared, vanished;
    for (int i = 0; i < 300; ++i) {
      const QString stem = stems.at(i % stems.size());
      const QString dir = QStringLiteral("/s/%1/").arg(i % 40);
      // The differing moduli leave gaps on both sides. For i = 5 only the appeared name is added,
      // so it finds no partner; for i = 12 "REPORT0" faces both "report0" and "Report0" in /s/12/,
      // and one of them stays over.
      if (i % 7 != 0) appeared.insert(dir + stem.toUpper() + QString::number(i % 3));
      if (i % 5 != 0) vanished.insert(dir + stem.toLower() + QString::number(i % 3));
      if (i % 4 == 0) vanished.insert(dir + stem + QString::number(i % 3));
    }
    // The order of a QSet is arbitrary but holds while the set is unchanged, so the expected
    // pairing must come from these same sets, not from equal ones built anew.
    const QList<QString> first = appeared.values(), second = vanished.values();
    QList<QPair<QString, QString>> pairs;
    QList<QString> lonelyFirst, lonelySecond;
    // Marks the vanished names already given away, so that none is used twice.
    QVector<bool> taken(second.size(), false);
    for (const QString& a : first) {
      int j = 0;
      while (j < second.size() && (taken[j] || caseKey(second[j]) != caseKey(a))) ++j;
      // Reaching the end means that no free name has this key.
      if (j == second.size()) {
        lonelyFirst << a;
        continue;
      }
      taken[j] = true;
      pairs << qMakePair(a, second[j]);
    }
    for (int j = 0; j < second.size(); ++j)
      if (!taken[j]) lonelySecond << second[j];
    // Makes sure the generated names produce all three outcomes; otherwise a comparison below
    // could hold between empty lists.
    QVERIFY(!pairs.isEmpty() && !lonelyFirst.isEmpty() && !lonelySecond.isEmpty());

    CaseInsensitiveRenameLocator<QString> loc(appeared, vanished);
    // These are list comparisons, so the order of the results is checked along with their content.
    QCOMPARE(loc.renames, pairs);
    QCOMPARE(loc.unmatchedFirst, lonelyFirst);
    QCOMPARE(loc.unmatchedSecond, lonelySecond);
  }
};

MOLVO_TEST_MAIN(TestConfirmRecords)
#include "tst_confirmrecords.moc"
