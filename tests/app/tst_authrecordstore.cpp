/*
 * Checks how a sign-in record is kept in the settings and in a file, and how the two are read,
 * repaired and cleared. Most cases write through the store and then change one copy behind its
 * back: its mode, its content or its existence. The next read shows how the store copes with that.
 * Which copy answers depends on the set-up state in the settings singleton, so that state is put
 * back before each case.
 */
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
    // A failed stat gives -1, which no expected mode can equal, so a missing path fails the
    // comparison. The mask drops the file type bits and keeps the permissions alone.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
  }
  // Forty hexadecimal digits, the form of name that the store turns into a file.
  const QString name = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

 private slots:
  // Runs before every case and every data row, so a row that marks the set-up incomplete does not
  // affect what follows.
  void init() { MWSettings::instance()->setupCompleted(); }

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

  // After set-up the two copies are answered in turn, the settings copy first; before it the
  // settings copy answers every time (a file there is an earlier set-up's).
  void differingCopiesAlternate_data() {
    QTest::addColumn<bool>("setupCompleted");
    QTest::addColumn<QList<QByteArray>>("seen");
    QTest::newRow("set up: settings, file, settings, file")
        << true << QList<QByteArray>{"in-settings", "in-file", "in-settings", "in-file"};
    QTest::newRow("not set up: the settings copy alone")
        << false << QList<QByteArray>{"in-settings", "in-settings", "in-settings", "in-settings"};
  }
  void differingCopiesAlternate() {
    QFETCH(bool, setupCompleted);
    QFETCH(QList<QByteArray>, seen);
    if (setupCompleted)
      MWSettings::instance()->setupCompleted();
    else
      MWSettings::instance()->setupIncomplete();
    // write() puts the same value into both copies; replacing only the file afterwards makes them
    // differ.
    AuthRecordStore::write(name, "in-settings");
    QVERIFY(MolvoTest::writeFile(AuthRecordStore::filePath(name), "in-file"));
    QList<QByteArray> read;
    // Each read can move the turn on, so the order matters: after set-up, four reads give
    // settings, file, settings, file.
    for (int i = 0; i < seen.size(); ++i) read << AuthRecordStore::read(name);
    QCOMPARE(read, seen);
  }

  void missingFileGivesTheSettingsCopy() {
    AuthRecordStore::write(name, "kept");
    QVERIFY(QFile::remove(AuthRecordStore::filePath(name)));
    QCOMPARE(AuthRecordStore::read(name), QByteArray("kept"));
  }

  void namesThatAreNotDigestsNeverBecomeFiles() {
    // The separator in this name would lead out of the records folder if it were used as a path.
    AuthRecordStore::write(QStringLiteral("../escape"), "x");
    QVERIFY(!QFile::exists(AuthRecordStore::folder() + "/../escape"));
  }

  void clearAllRemovesEveryCopy() {
    AuthRecordStore::write(name, "old-token");
    const QString other = QStringLiteral("fedcba9876543210fedcba9876543210fedcba98");
    AuthRecordStore::write(other, "registration");
    // Placed beside the records to show that clearing selects files by name and does not empty the
    // folder.
    QVERIFY(MolvoTest::writeFile(AuthRecordStore::folder() + "/sm.db", "not a record"));
    AuthRecordStore::clearAll();
    QVERIFY(!QFile::exists(AuthRecordStore::filePath(name)));
    QVERIFY(!QFile::exists(AuthRecordStore::filePath(other)));
    QVERIFY(MWSettings::instance()->getAuth(name).isEmpty());
    // With both copies gone, a read gives an empty value.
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
