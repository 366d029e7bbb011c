/*
 * Exercises the path, listing, locking and folder icon helpers, the first group on plain strings
 * and the rest on real files. Tests that touch the disk start from a temp folder of their own, so
 * they do not see each other's files. The icon test also reaches outside its folder: it swaps the
 * external icon tool for a script and reads the trash and the bookmarks below the XDG directories
 * named in the environment.
 */
#include <QDir>
#include <QFile>
#include <QtConcurrent>

#include "common/molvohelpers.h"
#include "common/mutil.h"
#include "common/shellutil.h"
#include "platform/foldericon.h"
#include "testenv.h"

namespace {

// Stands in for the gio tool and records the folder it was asked about.
QString fakeGio(const QString& dir) {
  const QString script = dir + "/gio";
  // The script appends its second argument to gio.log, one line for each call. The folder is
  // written into the script between double quotes, so it must not contain characters that a shell
  // expands there. qFail marks the test as failed but does not leave the caller.
  if (!MolvoTest::writeFile(
          script, "#!/bin/sh\nprintf '%s\\n' \"$2\" >> \"" + QFile::encodeName(dir) + "/gio.log\"\n"))
    QTest::qFail("cannot write the stand-in tool", __FILE__, __LINE__);
  // Without the execute bit the script could not be started as a program.
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return script;
}

}  // namespace

class TestMolvoHelpers : public QObject {
  Q_OBJECT

 private slots:
  void moveRoot_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("rootFrom");
    QTest::addColumn<QString>("rootTo");
    // Equal names are taken off the end of both paths while they match: f.txt, then c. The first
    // difference, b against x, is the folder that really moved.
    QTest::newRow("middle folder") << "/a/b/c/f.txt"
                                   << "/a/x/c/f.txt"
                                   << "/a/b"
                                   << "/a/x";
    // The last names b and c already differ, so nothing is taken off, even though one path lies
    // inside the other.
    QTest::newRow("prefix") << "/a/b"
                            << "/a/b/c"
                            << "/a/b"
                            << "/a/b/c";
    QTest::newRow("case counts") << "/a/b/c"
                                 << "/a/B/c"
                                 << "/a/b"
                                 << "/a/B";
    // Identical paths have no difference to stop at and come back whole instead of being stripped
    // to nothing.
    QTest::newRow("equal") << "/a"
                           << "/a"
                           << "/a"
                           << "/a";
    QTest::newRow("file renamed") << "/a/f"
                                  << "/a/g"
                                  << "/a/f"
                                  << "/a/g";
  }
  void moveRoot() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    const Molvo::PathPair root = Molvo::PathPair(from, to).GetMoveRoot();
    // QTEST compares with the column of that name in the current data row.
    QTEST(root.from, "rootFrom");
    QTEST(root.to, "rootTo");
  }

  void numberedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Report"
                           << "Report (1)";
    QTest::newRow("next") << "Report (2)"
                          << "Report (3)";
    // The spaces on both sides of the number are carried over, while the number may gain a digit.
    QTest::newRow("spaces kept") << "Report ( 9 )"
                                 << "Report ( 10 )";
    // The sign belongs to the number, so -1 counts up to 0.
    QTest::newRow("negative") << "Report (-1)"
                              << "Report (0)";
    QTest::newRow("only group") << "(5)"
                                << "(6)";
    // Just the group that closes the name is counted up; an earlier one is ordinary text. In the
    // next row the extension follows the group, so a new one is added.
    QTest::newRow("last group") << "a(1)b(2)"
                                << "a(1)b(3)";
    QTest::newRow("not at end") << "file (2).txt"
                                << "file (2).txt (1)";
    // 99999999999 lies beyond the 32-bit limit of 2147483647. The group is then kept as text and a
    // new one is started.
    QTest::newRow("too big") << "x (99999999999)"
                             << "x (99999999999) (1)";
    // Seven spaces go in and six come out, the limit that num_ws sets.
    QTest::newRow("at most six spaces") << "x (       4)"
                                        << "x (      5)";
  }
  void numberedNames() {
    QFETCH(QString, name);
    QTEST(Molvo::increase_or_add_path_num(name), "expected");
  }

  void smallHelpers() {
    // Empty parts are dropped, both between two separators and after the last one.
    QCOMPARE(Molvo::ToStringList(QString("a,,b,"), ","), QStringList({"a", "b"}));
    QCOMPARE(Molvo::ToStringList(QVariant(QString("x;y")), ";"), QStringList({"x", "y"}));
    // A variant that holds a map has no reading as a list and gives an empty one, not an error.
    QVERIFY(Molvo::ToStringList(QVariant::fromValue(QVariantMap{{"k", 1}}), ",").isEmpty());
    QCOMPARE(num_ws(0), QString());
    QCOMPARE(num_ws(5), QString(5, ' '));
    // Counts above six are cut to six, and a negative count gives six as well, not an empty
    // string.
    QCOMPARE(num_ws(9), QString(6, ' '));
    QCOMPARE(num_ws(-2), QString(6, ' '));
    QCOMPARE(checkFlags(), 0x611B);
    QCOMPARE(Molvo::get_drive_type("/x"), 4);
    QVERIFY(MUtil::is_iconfile("/a/Icon\r") && !MUtil::is_iconfile("/a/Icon"));
    QVERIFY(MUtil::is_dotfile("/a/b.molvocloud"));
    QCOMPARE(Molvo::getDefaultSyncLocation("Molvo Sync"), QDir::homePath() + "/Molvo Sync");
    // The unit is 1048576 bytes: 1049600 divided by it is 1.00098, shown as 1.00. With units of
    // 1000000 the text would start with 1.05.
    QCOMPARE(MUtil::hrSpeedFromBps(1049600, false), QString("1.00 MB/"));
    // The offset itself depends on the machine, so the test settles for divisibility by 60.
    QCOMPARE(MUtil::get_time_zone_offset() % 60, 0);
  }

  void drives() {
    const QString dir = MolvoTest::makeTempFolder("drive");
    QVERIFY(Molvo::is_local_drive(dir));
    QVERIFY(Molvo::is_internal_drive(dir));
    QVERIFY(!Molvo::is_local_drive(dir + "/missing"));
    QVERIFY(!Molvo::is_internal_drive(dir + "/missing"));
    const auto inode = Molvo::get_inode_for_path(dir);
    // The first member tells whether the lookup worked; the inode number in the second counts only
    // then.
    QVERIFY(inode.first && inode.second > 0);
    QVERIFY(!Molvo::get_inode_for_path(dir + "/missing").first);
  }

  void listings() {
    const QString dir = MolvoTest::makeTempFolder("list");
    QVERIFY(MolvoTest::writeFile(dir + "/a/b/f1", "1"));
    QVERIFY(MolvoTest::writeFile(dir + "/a/.hidden", "2"));
    QVERIFY(MolvoTest::writeFile(dir + "/top", "3"));
    // A link to a folder inside the same tree. If the listing followed it, b and f1 would turn up
    // a second time below link.
    QVERIFY(QFile::link(dir + "/a", dir + "/link"));
    // The list starts with an entry to show that results are appended and the caller's content is
    // kept.
    QStringList folders{"kept"}, files;
    QVERIFY(Molvo::get_all_subfolders(QDir(dir), folders, files));
    // The order of a directory listing is not fixed, so both lists are sorted before they are
    // compared.
    folders.sort();
    files.sort();
    QCOMPARE(folders, QStringList({dir + "/a", dir + "/a/b", "kept"}));
    QCOMPARE(files, QStringList({dir + "/a/.hidden", dir + "/a/b/f1", dir + "/top"}));
    QVERIFY(QDir().mkpath(dir + "/onlylink"));
    QVERIFY(QFile::link(dir + "/top", dir + "/onlylink/l"));
    // Links do not count as content: a folder that holds nothing but a link is reported as empty.
    QVERIFY(Molvo::dir_is_empty(QDir(dir + "/onlylink")));
    QVERIFY(!Molvo::dir_is_empty(QDir(dir + "/a")));
  }

  void openFiles() {
    const QString dir = MolvoTest::makeTempFolder("open");
    QVERIFY(MolvoTest::writeFile(dir + "/f", "12345"));
    QFile f(dir + "/f");
    // Locking works on the descriptor of an open file, so a closed one is refused.
    QVERIFY(!MUtil::lock_open_file(f));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(MUtil::lock_open_file(f));
    QVERIFY(MUtil::unlock_open_file(f));
    // These two take the raw descriptor and report success as 0, unlike the wrappers above, which
    // return true.
    QCOMPARE(ReadLock(f.handle()), 0);
    QCOMPARE(UnLock(f.handle()), 0);
    // The file is renamed while it is open. The path is found through the descriptor, so it must
    // give the new name g, although the QFile still remembers f.
    QVERIFY(QFile::rename(dir + "/f", dir + "/g"));
    QCOMPARE(MUtil::get_real_path(f.handle()), dir + "/g");
    f.close();
    QCOMPARE(MUtil::get_real_path(-1), QString(""));
    QCOMPARE(MUtil::get_size(dir + "/g"), qint64(5));
    // A missing file has size 0, the same as an empty one, so the size cannot be used to test for
    // existence.
    QCOMPARE(MUtil::get_size(dir + "/none"), qint64(0));

    // A closed file is opened for the change and closed again; an open one only on request.
    QFile g(dir + "/g");
    QVERIFY(MUtil::SetFileVisible(g, false, false));
    QVERIFY(!g.isOpen());
    QVERIFY(g.open(QIODevice::ReadOnly));
    QVERIFY(MUtil::SetFileVisible(g, true, false));
    QVERIFY(g.isOpen());
    QVERIFY(MUtil::SetFileVisible(g, true, true));
    QVERIFY(!g.isOpen());
    // The parent folder does not exist, so the file cannot be opened for the change and the call
    // reports failure.
    QFile missing(dir + "/missing/x");
    QVERIFY(!MUtil::SetFileVisible(missing, true, false));
  }

  void freeDiscSpace() {
    const QString dir = MolvoTest::makeTempFolder("free");
    // Quotes, a semicolon and $( ) would change the meaning of a command line, so the path must
    // reach the query as plain data.
    const QString odd = dir + "/a \"b\" ;c $(d)";
    QVERIFY(QDir().mkpath(odd));
    QVERIFY(MUtil::getFreeDiscSpace(odd) > 0);
    // Failure is a negative number, which callers must check before using the value as space. A
    // plain file is refused in the same way as a missing folder.
    QCOMPARE(MUtil::getFreeDiscSpace(dir + "/missing"), -3.0f);
    QVERIFY(MolvoTest::writeFile(dir + "/file", "x"));
    QCOMPARE(MUtil::getFreeDiscSpace(dir + "/file"), -3.0f);
  }

  void folderIcons() {
    const QString dir = MolvoTest::makeTempFolder("icons");
    Platform::setFolderIconTool(fakeGio(dir));
    const QString folder = dir + "/Shared";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(Molvo::set_shared_folder_icon(folder, ":/images/appicons/finder_shared_icns"));
    // The file name ends in a carriage return. The first four bytes of an ICNS image are the
    // letters icns.
    const QByteArray icon = MolvoTest::readFile(folder + "/Icon\r");
    QVERIFY(icon.startsWith("icns"));
    QCOMPARE(icon, MolvoTest::readFile(":/images/appicons/finder_shared_icns"));
    // A comparison with the complete log shows that the tool ran once and was given the folder,
    // not the icon file.
    QCOMPARE(MolvoTest::readFile(dir + "/gio.log"), QFile::encodeName(folder) + "\n");

    // An icon already there stays untouched.
    QVERIFY(MolvoTest::writeFile(folder + "/Icon\r", "mine"));
    // Success is reported although nothing was written, so a true result does not prove that the
    // requested icon is in place.
    QVERIFY(Molvo::set_shared_folder_icon(folder, ":/images/appicons/finder_icns"));
    QCOMPARE(MolvoTest::readFile(folder + "/Icon\r"), QByteArray("mine"));
    // Reset: the old icon goes to the trash, the shared icon comes in.
    QVERIFY(Molvo::reset_shared_folder_icon(folder));
    QCOMPARE(MolvoTest::readFile(folder + "/Icon\r"),
             MolvoTest::readFile(":/images/appicons/finder_shared_icns"));
    QCOMPARE(MolvoTest::readFile(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/Icon\r"),
             QByteArray("mine"));
    QVERIFY(Molvo::unset_shared_folder_icon(folder));
    QVERIFY(!QFileInfo::exists(folder + "/Icon\r"));
    // There is no icon left to remove, and that counts as failure.
    QVERIFY(!Molvo::unset_shared_folder_icon(folder));

    QVERIFY(!Molvo::set_shared_folder_icon(folder, ":/no/such/icon"));
    QVERIFY(!Molvo::set_shared_folder_icon(dir + "/missing", ":/images/appicons/finder_icns"));

    // The sync folder: the side bar entry and its own icon.
    const QString sync = dir + "/Molvo Sync";
    QVERIFY(QDir().mkpath(sync));
    QVERIFY(Molvo::set_sync_folder_icon(sync));
    QCOMPARE(MolvoTest::readFile(sync + "/Icon\r"), MolvoTest::readFile(":/images/appicons/finder_icns"));
    const QByteArray bookmarks =
        MolvoTest::readFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/gtk-3.0/bookmarks");
    // The file holds this one line, so the shared folder above added no entry. The address is
    // written encoded, with the space in the folder name as %20.
    QCOMPARE(bookmarks, QUrl::fromLocalFile(sync).toEncoded() + "\n");
    // Characters that mean something in an address are part of the folder's name.
    const QString odd = dir + "/C# 100%25 ?Sync";
    QVERIFY(QDir().mkpath(odd));
    QVERIFY(Molvo::set_sync_folder_icon(odd));
    QVERIFY(shellutil::finderSideBarHasUrl(QUrl::fromLocalFile(odd)));
    // Joined into an address without encoding, the # would start a fragment and leave a path that
    // ends in /C. This entry must therefore not exist.
    QVERIFY(!shellutil::finderSideBarHasUrl(QUrl::fromLocalFile(dir + "/C")));
    // The tool setting outlives this function, so the path into the temp folder is taken out
    // again.
    Platform::setFolderIconTool(QString());
  }
};

MOLVO_TEST_MAIN(TestMolvoHelpers)
#include "tst_molvohelpers.moc"
