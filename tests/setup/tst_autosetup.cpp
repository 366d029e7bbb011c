/*
 * Checks how the configuration of an automatic setup is obtained, parsed and refused. The
 * argument, or the file it points to, yields base64 text; once decoded, that JSON goes to
 * autosetupconfig::create(), which gives a configuration or nothing. From the result come the
 * token, the folder keys, the folders they stand for and a list of problems. The last test runs
 * the setup itself without a usable configuration and checks that the existing data folder is left
 * as it was.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include "common/molvohelpers.h"
#include "setup/appdir.h"
#include "setup/autosetup.h"
#include "lib/login_rpc/devicename.h"
#include "setup/autosetupconfig.h"
#include "testenv.h"

class TestAutoSetup : public QObject {
  Q_OBJECT

 private slots:
  void configurationReading_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("one-time token wins") << QByteArray(R"({"one-time-token":"a","token":"b"})") << "a" << QStringList();
    QTest::newRow("empty one-time token falls back")
        << QByteArray(R"({"one-time-token":"","token":"b"})") << "b" << QStringList();
    // The nested list beats the top-level one, but only when it has entries: an empty list counts
    // as absent, as the next row shows.
    QTest::newRow("lookup's folders first")
        << QByteArray(R"({"configurable-options":{"default-backup-folders":["documents"]},"default-folders":["pictures"]})")
        << "" << QStringList{"documents"};
    QTest::newRow("empty lookup folders fall back")
        << QByteArray(R"({"configurable-options":{"default-backup-folders":[]},"default-folders":["pictures"]})") << ""
        << QStringList{"pictures"};
    QTest::newRow("fallback must be an array") << QByteArray(R"({"default-folders":"documents"})") << ""
                                               << QStringList();
    // Of six entries three remain. Order and duplicates are kept at this stage; the duplicates are
    // not an error here.
    QTest::newRow("only non-empty strings")
        << QByteArray(R"({"default-folders":["desktop",1,null,"","documents","documents"]})") << ""
        << QStringList{"desktop", "documents", "documents"};
  }
  void configurationReading() {
    QFETCH(QByteArray, json);
    QFETCH(QString, token);
    QFETCH(QStringList, keys);
    const auto c = autosetupconfig::create(json);
    // Stops the row before the result is dereferenced, as create() gives nothing for input it
    // rejects.
    QVERIFY(c);
    QCOMPARE(c->onetimetoken, token);
    QCOMPARE(c->folderkeys, keys);
  }

  void configurationValues() {
    // An array, a null, a truncated object and empty input: only a complete JSON object is
    // accepted.
    for (const QByteArray& notObject : {QByteArray("[1]"), QByteArray("null"), QByteArray("{"), QByteArray()})
      QVERIFY(!autosetupconfig::create(notObject));
    const auto c = autosetupconfig::create(R"({"default-folders":["Documents","music","desktop","documents"],
                                               "one-time-token":"ott-value-never-shown"})");
    // Keys match by exact case, so "Documents" is passed over and only "desktop" and "documents"
    // turn into folders under the home directory.
    QCOMPARE(c->backupfolders(), (QStringList{QDir::homePath() + "/Desktop", QDir::homePath() + "/Documents"}));
    // The JSON has no device name, so one is proposed from the computer's name.
    QCOMPARE(c->devicename(), devicename::proposed(Molvo::getComputerName()));
    // "Documents" and "music" name no folder: said, as the wizard would not take them either.
    QCOMPARE(c->problems().size(), 2);
    // Problems follow the order of the keys: index 0 is for "Documents", index 1 for "music".
    QVERIFY(c->problems().at(1).contains("\"music\" names no folder"));
    // The readable form must leave the token out, while the data form must carry it, or it would
    // be lost on reading back.
    QVERIFY(!c->toString().contains("ott-value-never-shown"));
    QVERIFY(c->toData().contains("ott-value-never-shown"));
    // Written and read back: e-mail, token, device name and keys survive.
    autosetupconfig a;
    a.email = "e@x";
    a.onetimetoken = "t";
    a.device_name = "pc";
    a.folderkeys = QStringList{"pictures"};
    a.username = "u";
    const auto back = autosetupconfig::create(a.toData());
    QCOMPARE(back->email, a.email);
    QCOMPARE(back->onetimetoken, a.onetimetoken);
    QCOMPARE(back->device_name, a.device_name);
    QCOMPARE(back->folderkeys, a.folderkeys);
    // The user name was set above but does not survive the round trip, unlike the other four
    // fields.
    QVERIFY(back->username.isEmpty());
  }

  // The argument itself, or a file of the user's own that no one else may read.
  void argumentSources() {
    QString why;
    // The text comes back as given; decoding is left to the caller.
    QCOMPARE(autosetup::readArgument("e30=", &why), QByteArray("e30="));
    const QString dir = MolvoTest::makeTempFolder();
    const QString file = dir + "/cfg";
    QVERIFY(MolvoTest::writeFile(file, "e30=\n"));
    // Set explicitly, because the default mode of a new file may let the group read it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(autosetup::readArgument("@" + file, &why), QByteArray("e30=\n"));
    // Read access for the group alone is enough to have the file refused.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    why.clear();
    QVERIFY(autosetup::readArgument("@" + file, &why).isEmpty());
    QVERIFY(!why.isEmpty());
    // Emptied again so that the reason checked below can only come from this call.
    why.clear();
    QVERIFY(autosetup::readArgument("@" + dir + "/missing", &why).isEmpty());
    QVERIFY(!why.isEmpty());
    // Wrapped base64, as the base64 tool writes it, still reads.
    const QByteArray wrapped = QByteArray(R"({"username":"u","token":"t","device-name":"pc"})").toBase64().insert(8, '\n');
    // fromBase64() skips characters outside its alphabet by default, so the newline put in at
    // position 8 does no harm.
    QVERIFY(autosetupconfig::create(QByteArray::fromBase64(wrapped)));
  }

  // An unreadable configuration is refused with 8 before anything is touched.
  void unreadableLeavesTheFolderAlone() {
    // Created before the folder calls below, so that they already run under those names.
    autosetup setup;  // sets the brand's names
    QVERIFY(settings::appdir::ensure());
    // A marker file: if the refused run cleared the folder, it would be gone.
    const QString kept = settings::appdir::location() + "/db/keep";
    QVERIFY(MolvoTest::writeFile(kept, "x"));
    QCOMPARE(setup.startcreatetoken(*QCoreApplication::instance()), int(autosetup::ConfigurationUnreadable));
    QVERIFY(QFile::exists(kept));
    // A refused configuration must not keep the program from starting normally either.
    QVERIFY(!autosetup::prevent_startup());
  }
};

MOLVO_TEST_MAIN(TestAutoSetup)
#include "tst_autosetup.moc"
