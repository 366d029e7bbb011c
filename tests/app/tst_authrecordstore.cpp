#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "app/authrecordstore.h"
#include "settings/mwsettings.h"
#include "testenv.h"

// The sign-in records: two private copies, written whole, read back alternately when they differ.
class TestAuthRecordStore : public QObject {
  Q_OBJECT

  static int modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
  }
  const QString name = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

 private slots:
  void bothCopiesArePrivate() {
    AuthRecordStore::write(name, "value-1");
    QCOMPARE(MWSettings::instance()->getAuth(name), QByteArray("value-1"));
    QCOMPARE(MolvoTest::readFile(AuthRecordStore::filePath(name)), QByteArray("value-1"));
    QCOMPARE(modeOf(AuthRecordStore::filePath(name)), 0600);
    QCOMPARE(modeOf(AuthRecordStore::folder()), 0700);
    QCOMPARE(AuthRecordStore::read(name), QByteArray("value-1"));
    // A copy an earlier version left readable by others is narrowed when read.
    QCOMPARE(::chmod(QFile::encodeName(AuthRecordStore::filePath(name)).constData(), 0644), 0);
    QCOMPARE(AuthRecordStore::read(name), QByteArray("value-1"));
    QCOMPARE(modeOf(AuthRecordStore::filePath(name)), 0600);
  }

  void differingCopiesAlternate_data() {
    QTest::addColumn<int>("reads");
    QTest::newRow("file, settings, file, settings") << 4;
  }
  void differingCopiesAlternate() {
    QFETCH(int, reads);
    AuthRecordStore::write(name, "in-settings");
    QVERIFY(MolvoTest::writeFile(AuthRecordStore::filePath(name), "in-file"));
    QList<QByteArray> seen;
    for (int i = 0; i < reads; ++i) seen << AuthRecordStore::read(name);
    QCOMPARE(seen, (QList<QByteArray>{"in-file", "in-settings", "in-file", "in-settings"}));
  }

  void missingFileGivesTheSettingsCopy() {
    AuthRecordStore::write(name, "kept");
    QVERIFY(QFile::remove(AuthRecordStore::filePath(name)));
    QCOMPARE(AuthRecordStore::read(name), QByteArray("kept"));
  }

  void namesThatAreNotDigestsNeverBecomeFiles() {
    AuthRecordStore::write(QStringLiteral("../escape"), "x");
    QVERIFY(!QFile::exists(AuthRecordStore::folder() + "/../escape"));
  }

  void clearAllRemovesEveryCopy() {
    AuthRecordStore::write(name, "old-token");
    const QString other = QStringLiteral("fedcba9876543210fedcba9876543210fedcba98");
    AuthRecordStore::write(other, "registration");
    QVERIFY(MolvoTest::writeFile(AuthRecordStore::folder() + "/sm.db", "not a record"));
    AuthRecordStore::clearAll();
    QVERIFY(!QFile::exists(AuthRecordStore::filePath(name)));
    QVERIFY(!QFile::exists(AuthRecordStore::filePath(other)));
    QVERIFY(MWSettings::instance()->getAuth(name).isEmpty());
    QVERIFY(AuthRecordStore::read(name).isEmpty());
    // Only records go: the databases beside them stay.
    QVERIFY(QFile::exists(AuthRecordStore::folder() + "/sm.db"));
  }

  void encryptedRecordsRoundTrip() {
    AuthRecordStore::storeRecord(QStringLiteral("mauth.token"), "{\"access_token\":\"a\"}");
    QCOMPARE(AuthRecordStore::loadRecord(QStringLiteral("mauth.token")), QByteArray("{\"access_token\":\"a\"}"));
    const QString file = AuthRecordStore::filePath(AuthRecordStore::makeObfuscator()->name(QStringLiteral("mauth.token")));
    QVERIFY(QFile::exists(file));
    QVERIFY(!MolvoTest::readFile(file).contains("access_token"));
  }
};

MOLVO_TEST_MAIN(TestAuthRecordStore)
#include "tst_authrecordstore.moc"
