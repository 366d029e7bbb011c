#include <QtTest>
#include <unistd.h>

#include "backup/scan/folderlister.h"
#include "testenv.h"

// A folder read ahead on the lister's thread gives what a read on the spot gives: files and
// folders with their sizes, no links, no hidden names unless asked; a folder that cannot be
// opened is reported so either way, and a lister left with reads pending goes without a hang.
class TestFolderLister : public QObject {
  Q_OBJECT
  QString m_dir;

  static QStringList describe(FolderLister::Entries entries) {
    QStringList out;
    for (const auto& e : entries)
      out << QStringLiteral("%1 %2 %3").arg(e.name()).arg(e.dir ? "dir" : "file").arg(e.dir ? 0 : e.size);
    out.sort();
    return out;
  }

 private slots:
  void initTestCase() {
    m_dir = MolvoTest::makeTempFolder(QStringLiteral("lister"));
    for (int i = 0; i < 20; ++i) {
      const QString folder = QStringLiteral("%1/f%2").arg(m_dir).arg(i);
      QVERIFY(QDir().mkpath(folder + "/sub"));
      QVERIFY(MolvoTest::writeFile(folder + "/a.txt", QByteArray(i, 'x')));
      QVERIFY(MolvoTest::writeFile(folder + "/.hidden", "h"));
      QCOMPARE(::symlink("a.txt", QFile::encodeName(folder + "/link").constData()), 0);
    }
  }

  void readAheadMatchesReadNow_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("ahead");
    QTest::newRow("read now") << false << false;
    QTest::newRow("read ahead") << false << true;
    QTest::newRow("hidden, read ahead") << true << true;
  }
  void readAheadMatchesReadNow() {
    QFETCH(bool, hidden);
    QFETCH(bool, ahead);
    FolderLister lister(hidden);
    if (ahead)
      for (int i = 0; i < 20; ++i) lister.prefetch(QStringLiteral("%1/f%2").arg(m_dir).arg(i));
    for (int i = 0; i < 20; ++i) {
      FolderLister::Entries got;
      QVERIFY(lister.take(QStringLiteral("%1/f%2").arg(m_dir).arg(i), &got));
      QStringList want{QStringLiteral("a.txt file %1").arg(i), QStringLiteral("sub dir 0")};
      if (hidden) want << QStringLiteral(".hidden file 1");
      want.sort();
      QCOMPARE(describe(got), want);
    }
  }

  void missingFolderIsReported() {
    FolderLister lister(false);
    const QString gone = m_dir + "/gone";
    FolderLister::Entries got;
    QVERIFY(!lister.take(gone, &got));
    lister.prefetch(gone);
    QVERIFY(!lister.take(gone, &got));
    QVERIFY(got.empty());
  }

  void droppedWithReadsPending() {
    for (int round = 0; round < 20; ++round) {
      FolderLister lister(false);
      for (int i = 0; i < 20; ++i) lister.prefetch(QStringLiteral("%1/f%2").arg(m_dir).arg(i));
    }
  }

  // A folder swapped between its parent's listing and its own read, for a link to a folder
  // outside or for another folder, is not read: its entries would not be the backup's. A folder
  // left as it was reads as before.
  void folderSwappedAfterItsParentsListing_data() {
    QTest::addColumn<QString>("swap");
    QTest::newRow("left alone") << "none";
    QTest::newRow("for a link to a folder outside") << "link";
    QTest::newRow("for another folder") << "folder";
  }
  void folderSwappedAfterItsParentsListing() {
    QFETCH(QString, swap);
    const QString root = MolvoTest::makeTempFolder(QStringLiteral("swap"));
    const QString outside = MolvoTest::makeTempFolder(QStringLiteral("outside"));
    QVERIFY(MolvoTest::writeFile(outside + "/foreign.txt", "not in the backup"));
    QVERIFY(MolvoTest::writeFile(root + "/sub/own.txt", "own"));
    FolderLister lister(false);
    FolderLister::Entries top;
    QVERIFY(lister.take(root, &top));
    QCOMPARE(describe(top), QStringList{QStringLiteral("sub dir 0")});
    const QString sub = root + "/sub";
    if (swap != QLatin1String("none")) QVERIFY(QDir().rename(sub, root + "/sub.away"));
    if (swap == QLatin1String("link")) QCOMPARE(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(sub).constData()), 0);
    if (swap == QLatin1String("folder")) QVERIFY(MolvoTest::writeFile(sub + "/planted.txt", "planted"));
    FolderLister::Entries below;
    const bool read = lister.take(sub, &below);
    QCOMPARE(read, swap == QLatin1String("none"));
    if (read) QCOMPARE(describe(below), QStringList{QStringLiteral("own.txt file 3")});
    else QVERIFY(below.empty());
  }
};

MOLVO_TEST_MAIN(TestFolderLister)
#include "tst_folderlister.moc"
