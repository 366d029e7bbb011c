#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/bookmarks.h"
#include "platform/foldericon.h"
#include "mountnamespace.h"
#include "testenv.h"

namespace {

// A stand-in for the gio tool that writes each argument it gets on a line of its own.
QString fakeTool(const QString& folder, int exitCode) {
  const QString script = folder + QStringLiteral("/fake-gio");
  if (!MolvoTest::writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" +
                                        QFile::encodeName(folder) + "/args\"; done\nexit " +
                                        QByteArray::number(exitCode) + "\n"))
    QTest::qFail("cannot write the stand-in tool", __FILE__, __LINE__);
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return script;
}

}  // namespace

class TestDesktopFiles : public QObject {
  Q_OBJECT

 private slots:
  void bookmarksFileFollowsXdgConfigHome() {
    QCOMPARE(Platform::Bookmarks().file(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/gtk-3.0/bookmarks");
  }

  void addPutsTheFolderFirstOnce() {
    const QString dir = MolvoTest::makeTempFolder("bm");
    const QString file = dir + "/gtk-3.0/bookmarks";
    QVERIFY(MolvoTest::writeFile(file, "file:///home/me/Music Music\nsftp://host/srv\n"));
    const Platform::Bookmarks bookmarks(file);
    const QUrl sync = QUrl::fromLocalFile(dir + "/Molvo Sync");
    QVERIFY(!bookmarks.contains(sync));
    QVERIFY(bookmarks.add(sync));
    QVERIFY(bookmarks.contains(sync));
    // The same folder with a trailing slash is the same bookmark.
    QVERIFY(bookmarks.contains(QUrl::fromLocalFile(dir + "/Molvo Sync/")));
    QVERIFY(bookmarks.add(QUrl::fromLocalFile(dir + "/Molvo Sync/")));
    const QList<QByteArray> lines = MolvoTest::readFile(file).split('\n');
    QCOMPARE(lines.size(), 4);  // three bookmarks and the final line end
    QCOMPARE(lines[0], QUrl::fromLocalFile(dir + "/Molvo Sync").toEncoded());
    QCOMPARE(lines[1], QByteArray("file:///home/me/Music Music"));
    QCOMPARE(lines[2], QByteArray("sftp://host/srv"));
    QVERIFY(bookmarks.contains(QUrl::fromLocalFile("/home/me/Music/")));
  }

  void addCreatesAMissingFile() {
    const QString file = MolvoTest::makeTempFolder("bm2") + "/nested/gtk-3.0/bookmarks";
    const Platform::Bookmarks bookmarks(file);
    QVERIFY(bookmarks.add(QUrl::fromLocalFile("/srv/sync")));
    QCOMPARE(MolvoTest::readFile(file), QByteArray("file:///srv/sync\n"));
    QVERIFY(!bookmarks.add(QUrl("https://example.org/")));
  }

  // On a full volume the new list cannot be written: the user's bookmarks stay as they were
  // and the failure is reported (Qt's save file alone answers true and leaves an empty file).
  void fullVolumeKeepsTheBookmarks() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    const QString dir = MolvoTest::makeTempFolder("bm3") + "/gtk-3.0";
    QVERIFY(QDir().mkpath(dir));
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4k", "tmpfs", dir}), 0);
    const QByteArray before = "file:///home/me/Music Music\n";
    QVERIFY(MolvoTest::writeFile(dir + "/bookmarks", before));  // the volume's one block
    const Platform::Bookmarks bookmarks(dir + "/bookmarks");
    QString why;
    QVERIFY(!bookmarks.add(QUrl::fromLocalFile("/srv/sync"), &why));
    QVERIFY2(why.contains("space", Qt::CaseInsensitive), qPrintable(why));
    QCOMPARE(MolvoTest::readFile(dir + "/bookmarks"), before);
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"bookmarks"});  // nothing left beside it
  }

  void folderIconPathsAreSingleArguments() {
    const QString dir = MolvoTest::makeTempFolder("icon");
    const QString folder = dir + "/a; touch pwned $(id) \"q\" 'x'";
    QVERIFY(QDir().mkpath(folder));
    Platform::setFolderIconTool(fakeTool(dir, 0));
    QVERIFY(Platform::setFolderIcon(folder, folder + "/Icon\r"));
    Platform::setFolderIconTool(QString());
    const QList<QByteArray> args = MolvoTest::readFile(dir + "/args").split('\n');
    QVERIFY(args.size() >= 4);
    QCOMPARE(args[0], QByteArray("set"));
    QCOMPARE(QFile::decodeName(args[1]), folder);
    QCOMPARE(args[2], QByteArray("metadata::custom-icon"));
    QCOMPARE(QUrl(QString::fromUtf8(args[3])).toLocalFile(), folder + "/Icon\r");
    QVERIFY(!QFile::exists(dir + "/pwned"));
    QVERIFY(!QFile::exists("pwned"));
  }

  void folderIconToolRefusingOrAbsent() {
    const QString dir = MolvoTest::makeTempFolder("icon2");
    Platform::setFolderIconTool(fakeTool(dir, 1));
    QVERIFY(!Platform::setFolderIcon(dir, dir + "/Icon\r"));
    // Without the tool there is nothing to tell; the folder simply keeps its usual icon.
    Platform::setFolderIconTool(dir + "/no-such-tool");
    QVERIFY(Platform::setFolderIcon(dir, dir + "/Icon\r"));
    Platform::setFolderIconTool(QString());
  }
};

MOLVO_TEST_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
