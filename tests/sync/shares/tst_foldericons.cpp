// Folder icons of the sync folder and of shared folders, and the tree walk of the folder mover.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "common/filesystem.h"
#include "hostiletree.h"
#include "platform/confined.h"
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

  // "Icon\r" of the sync folder and of a shared folder inside it, with a link planted at the
  // name (to a file outside, to a file of another root), with the desktop refusing the icon
  // (after which the client takes back only a file of its own), and with the shared folder
  // swapped for a link as the icon is written: the outside files keep their bytes, the links
  // stay, and the next folder gets its icon.
  void linksAtTheIconNameAreLeftAlone_data() {
    QTest::addColumn<QString>("hostile");
    QTest::addColumn<bool>("shared");
    for (bool shared : {false, true}) {
      const char* where = shared ? "shared folder" : "sync folder";
      QTest::newRow(qPrintable(QStringLiteral("%1, link out").arg(where))) << "link out" << shared;
      QTest::newRow(qPrintable(QStringLiteral("%1, link into another root").arg(where))) << "link other" << shared;
      QTest::newRow(qPrintable(QStringLiteral("%1, link out, icon refused").arg(where))) << "link refused" << shared;
    }
    QTest::newRow("shared folder swapped for a link") << "way swapped" << true;
  }
  void linksAtTheIconNameAreLeftAlone() {
    QFETCH(QString, hostile);
    QFETCH(bool, shared);
    const QString outside = m_dir + "/outside", other = m_dir + "/other", root = m_dir + "/Sync";
    QVERIFY(MolvoTest::writeFile(outside + "/authorized_keys", "ssh-ed25519 AAAA me\n"));
    QVERIFY(MolvoTest::writeFile(other + "/Icon\r", "another root's icon"));
    QVERIFY(QDir().mkpath(root + "/Team"));
    FileSystem::add_confined_root(root);
    FileSystem::add_confined_root(other);
    const QString folder = shared ? root + "/Team" : root;
    if (hostile.startsWith("link"))
      QVERIFY(MolvoTest::makeLink(hostile == "link other" ? other + "/Icon\r" : outside + "/authorized_keys",
                                  folder + "/Icon\r"));
    if (hostile == "link refused") Platform::setFolderIconTool("/bin/false");
    if (hostile == "way swapped") {
      Platform::setConfinedStepHook([&](const QString& name) {
        if (name != "Team" || QFileInfo(folder).isSymLink()) return;
        QDir().rename(folder, folder + ".away");
        MolvoTest::makeLink(outside, folder);
      });
    }
    const QByteArray before = MolvoTest::treeSnapshot(outside) + MolvoTest::treeSnapshot(other);
    // The sync folder's icon is set as set_sync_folder_icon sets it at every sync start.
    const bool set = MSync::set_shared_folder_icon(
        folder, shared ? MSync::sharedFolderIconResource() : MSync::syncFolderIconResource());
    Platform::setConfinedStepHook({});
    Platform::setFolderIconTool(SharesTest::fakeIconTool(m_tool));
    QVERIFY(!set);
    QCOMPARE(MolvoTest::treeSnapshot(outside) + MolvoTest::treeSnapshot(other), before);
    QVERIFY(QFileInfo(folder + (hostile == "way swapped" ? "" : "/Icon\r")).isSymLink());
    QVERIFY(!MSync::reset_shared_folder_icon(folder));
    QVERIFY(QFileInfo(folder + (hostile == "way swapped" ? "" : "/Icon\r")).isSymLink());
    QCOMPARE(MolvoTest::treeSnapshot(outside) + MolvoTest::treeSnapshot(other), before);

    QVERIFY(QDir().mkpath(root + "/Plain"));
    QVERIFY(MSync::set_shared_folder_icon(root + "/Plain", MSync::sharedFolderIconResource()));
    QVERIFY(QFileInfo(root + "/Plain/Icon\r").isFile());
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
