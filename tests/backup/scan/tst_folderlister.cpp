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
};

MOLVO_TEST_MAIN(TestFolderLister)
#include "tst_folderlister.moc"
