// Folder icons of the sync folder and of shared folders, and the tree walk of the folder mover.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "sharesfixture.h"
#include "sync/shares/foldericons.h"

class TestFolderIcons : public QObject {
  Q_OBJECT

  QString m_dir;
  QString m_tool;

  int toolCalls() const { return MolvoTest::readFile(m_tool + "/gio.log").count('\n'); }

 private slots:
  void init() {
    m_dir = MolvoTest::makeTempFolder("icons");
    m_tool = MolvoTest::makeTempFolder("tool");
    Platform::setFolderIconTool(SharesTest::fakeIconTool(m_tool));
  }
  void cleanup() { Platform::setFolderIconTool(QString()); }

  void iconIsWrittenOnEveryCall() {
    QVERIFY(MSync::set_shared_folder_icon(m_dir, MSync::sharedFolderIconResource()));
    QVERIFY(MolvoTest::writeFile(m_dir + "/Icon\r", "stale"));
    QVERIFY(MSync::set_shared_folder_icon(m_dir, MSync::sharedFolderIconResource()));
    QCOMPARE(toolCalls(), 2);
    QFile resource(MSync::sharedFolderIconResource());
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QCOMPARE(MolvoTest::readFile(m_dir + "/Icon\r"), resource.readAll());
  }

  void failuresAndMissingIcons() {
    QVERIFY(!MSync::set_shared_folder_icon(m_dir, ":/no/such/icon"));
    QVERIFY(!MSync::set_shared_folder_icon(m_dir + "/missing", MSync::sharedFolderIconResource()));
    QCOMPARE(toolCalls(), 0);
    // Without an icon file, unset changes nothing and says so; reset still writes the icon.
    QVERIFY(MolvoTest::writeFile(m_dir + "/keep", "k"));
    QVERIFY(!MSync::unset_shared_folder_icon(m_dir));
    QCOMPARE(QDir(m_dir).entryList(QDir::Files | QDir::Hidden), QStringList{"keep"});
    QVERIFY(MSync::reset_shared_folder_icon(m_dir));
    QVERIFY(QFile::exists(m_dir + "/Icon\r"));
    QVERIFY(MSync::unset_shared_folder_icon(m_dir));
    QVERIFY(!QFile::exists(m_dir + "/Icon\r"));
  }

  void walksTheTreeDepthFirstWithoutLinks() {
    QVERIFY(QDir().mkpath(m_dir + "/a/b/c"));
    QVERIFY(MolvoTest::writeFile(m_dir + "/a/b/c/f", "f"));
    QVERIFY(MolvoTest::writeFile(m_dir + "/a/.hidden", "h"));
    const QString outside = MolvoTest::makeTempFolder("outside");
    QVERIFY(MolvoTest::writeFile(outside + "/secret", "s"));
    QVERIFY(QFile::link(outside, m_dir + "/a/link"));
    QStringList folders{"kept"}, files;
    QVERIFY(MSync::get_all_subfolders(QDir(m_dir), folders, files));
    QCOMPARE(folders, (QStringList{"kept", m_dir + "/a", m_dir + "/a/b", m_dir + "/a/b/c"}));
    files.sort();
    QCOMPARE(files, (QStringList{m_dir + "/a/.hidden", m_dir + "/a/b/c/f"}));
  }

  void iconFileNames() {
    QVERIFY(MSync::is_iconfile("/s/Icon\r"));
    QVERIFY(MSync::is_iconfile("/s/MyIcon\r"));
    QVERIFY(!MSync::is_iconfile("/s/Icon"));
    QVERIFY(!MSync::is_iconfile("/s/icon\r"));
  }
};

MOLVO_TEST_MAIN(TestFolderIcons)
#include "tst_foldericons.moc"
