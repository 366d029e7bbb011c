/*
 * Checks how paths are sorted into local, external, remote or invalid, and how the host is cut out
 * of a mount source. The name conversions and the host parsing work on literal strings, while the
 * other slots ask the running system about a fresh temporary folder, so their results depend on
 * how that folder is mounted. No state is shared between the slots.
 */
#include <QDir>

#include "common/filesystem.h"
#include "machine.h"
#include "testenv.h"

class TestLocation : public QObject {
  Q_OBJECT

 private slots:
  void texts() {
    QCOMPARE(FileSystem::to_location_string(FileSystem::Local), QString("Local"));
    QCOMPARE(FileSystem::to_location_string(FileSystem::External), QString("External"));
    QCOMPARE(FileSystem::to_location_string(FileSystem::Remote), QString("Remote"));
    QCOMPARE(FileSystem::to_location_string(FileSystem::LocationType(7)), QString("Invalid"));
    QCOMPARE(FileSystem::from_location_string("Local"), FileSystem::Local);
    QCOMPARE(FileSystem::from_location_string("External"), FileSystem::External);
    QCOMPARE(FileSystem::from_location_string("Remote"), FileSystem::Remote);
    // Matching is case-sensitive, and an empty text is no location either: both give Invalid
    // instead of falling back to Local.
    QCOMPARE(FileSystem::from_location_string("local"), FileSystem::Invalid);
    QCOMPARE(FileSystem::from_location_string(""), FileSystem::Invalid);
  }

  void locationOfRealPaths() {
    const QString dir = MolvoTest::makeTempFolder("loc");
    QCOMPARE(FileSystem::GetLocation(dir), FileSystem::Local);
    // This folder is kept in memory, not on a disk, and still has to count as local. Systems
    // without it skip the check.
    if (QDir("/dev/shm").exists()) QCOMPARE(FileSystem::GetLocation("/dev/shm"), FileSystem::Local);
    QCOMPARE(FileSystem::GetLocation(dir + "/missing"), FileSystem::Invalid);
  }

  void serverAddressOfLocalPaths() {
    const QString dir = MolvoTest::makeTempFolder("ip");
    QCOMPARE(FileSystem::GetIpForPath(dir + "/missing"), Network::IPAddress());
    QCOMPARE(FileSystem::GetIpForPath(dir), Network::Localhost());
    QCOMPARE(Network::Localhost(), QString("127.0.0.1"));
    MOLVO_REQUIRE_MOUNT_OF(dir);  // the line names the volume that holds it
    QVERIFY(!getHostFromPath(dir).isEmpty());
  }

  void hostOfMountSources_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("host");
    // The user stays in front of the host: //anna@fileserver/team gives anna@fileserver, not
    // fileserver.
    QTest::newRow("smb with user") << "//anna@fileserver/team"
                                   << "anna@fileserver";
    QTest::newRow("smb slashes at both ends") << "//server/share/"
                                              << "server";
    QTest::newRow("nfs") << "nas:/export/photos"
                         << "nas";
    QTest::newRow("sshfs") << "me@build.example.org:/srv"
                           << "me@build.example.org";
    // Shell characters are data here: nothing interprets them.
    QTest::newRow("shell characters") << "//a;b$(id)`x`/share"
                                      << "a;b$(id)`x`";
  }
  void hostOfMountSources() {
    QFETCH(QString, source);
    QFETCH(QString, host);
    QCOMPARE(getIpFromHostName(source), host);
  }
};

MOLVO_TEST_MAIN(TestLocation)
#include "tst_location.moc"
