// The records the state checks compare in hash sets, and the pairing of case-only renames.
#include <QTemporaryDir>
#include "testenv.h"
#include <QtTest>

#include "sync/check/confirmfile.h"
#include "sync/check/renamelocator.h"
#include "sync/database/msyncfile.h"

using namespace MSync;

namespace {
MConfirmFile local(const QString& path, qint64 size, qint64 modified) {
  SyncManagerMessage::SyncFile f;
  f.localpath = path;
  f.size = size;
  f.modified = static_cast<uint>(modified);
  return MConfirmFile(f);
}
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
    QTest::newRow("size and time run together") << "/s/a" << qint64(12) << qint64(345) << "/s/a" << qint64(123)
                                                << qint64(45) << false;
    QTest::newRow("cyrillic names of one length")
        << QString::fromUtf8("/s/привет") << qint64(1) << qint64(1) << QString::fromUtf8("/s/пока12") << qint64(1)
        << qint64(1) << false;
    QTest::newRow("decomposed and composed name") << QString::fromUtf8("/s/e\u0301") << qint64(1) << qint64(1)
                                                  << QString::fromUtf8("/s/\u00e9") << qint64(1) << qint64(1) << true;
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
    QCOMPARE(QSet<MConfirmFile>({local(pathA, sizeA, timeA), local(pathB, sizeB, timeB)}).size(), equal ? 1 : 2);
  }

  void remoteRecordIgnoresTimesLocalPathAndChecksumCase() {
    const auto a = remote("/u/Molvo/Sync/r", 5, "ABCDEF", "/l/r", 1);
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
    row.mLocalState = UpdatedFileState;
    QCOMPARE(MConfirmFile(row).newPath, QString());
    QCOMPARE(MConfirmFile(row), local("/l/a", 3, 9));
  }

  void fileOnDisk() {
    QTemporaryDir dir;
    QFile f(dir.filePath("x.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("hello");
    f.close();
    const MConfirmFile rec{QFileInfo(f.fileName())};
    QCOMPARE(rec.size, qint64(5));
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
      CaseInsensitiveRenameLocator<QString> loc({"/Sync/foo"}, {"/Sync/Foo", "/Sync/FOO"});
      QCOMPARE(loc.renames.size(), 1);
      QCOMPARE(loc.unmatchedSecond.size(), 1);
      QVERIFY(loc.unmatchedSecond.first() != loc.renames.first().second);
    }
    {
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
      QCOMPARE(changed.unmatchedFirst.size() + changed.unmatchedSecond.size(), 2);
    }
  }
};

MOLVO_TEST_MAIN(TestConfirmRecords)
#include "tst_confirmrecords.moc"
