#include <QFileInfo>
#include <QMutex>

#include "auth/mauth.h"
#include "auth/token.h"
#include "emulator/emulator.h"
#include "profile.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

// The development seed and the finished-set-up profile, checked against the real sign-in
// service: the token the helper stores is one the service loads at start.
class TestProfile : public QObject {
  Q_OBJECT

  emu::Emulator* emu = nullptr;
  QMutex lock;
  QHash<QString, QByteArray> records;  // plain records by key, as the record store received them

  MolvoTest::RecordStore recorder() {
    return [this](const QString& key, const QByteArray& plain) {
      QMutexLocker l(&lock);
      records.insert(key, plain);
    };
  }

 private slots:
  void initTestCase() {
    MolvoTest::useClientNames();
    emu = new emu::Emulator;
    QString why;
    QVERIFY2(emu->account().load(MolvoTest::devSeed(), &why), qPrintable(why));
    QVERIFY2(emu->start(), qPrintable(emu->errorString()));
    MolvoTest::pointClientAt(*emu);
  }
  void cleanupTestCase() {
    mauth::shutdown();
    delete emu;
  }

  // The seed has the user, this device and backup folders with files.
  void theSeedHasThisDevice() {
    const MolvoTest::DevAccount a = MolvoTest::devAccount();
    QVERIFY(!a.username.isEmpty());
    QVERIFY(!a.password.isEmpty());
    QCOMPARE(a.customerGroup, QString("CUST"));
    QVERIFY(emu->account().folder(QStringLiteral("/") + a.device));
    QVERIFY(emu->account().file(QStringLiteral("/%1/Documents/readme.txt").arg(a.device)));
  }

  // A wrong password leaves the profile untouched: no record, set-up not completed, and the
  // reason names no secret.
  void aRefusedSignInLeavesNothing() {
    MolvoTest::DevAccount a = MolvoTest::devAccount();
    a.password = QStringLiteral("not-the-password-42");
    QString error;
    QVERIFY(!MolvoTest::prepareFinishedSetup(a, recorder(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(a.password));
    QVERIFY(records.isEmpty());
    QVERIFY(!MWSettings::instance()->hasSetupCompleted());
  }

  void profileIsAFinishedSetUp() {
    const MolvoTest::DevAccount a = MolvoTest::devAccount();
    QString error;
    QVERIFY2(MolvoTest::prepareFinishedSetup(a, recorder(), &error), qPrintable(error));
    MWSettings* s = MWSettings::instance();
    QVERIFY(s->hasSetupCompleted());
    QCOMPARE(s->uname(), a.username);
    QCOMPARE(s->devName(), a.device);
    const QFileInfo db(s->appDirLocation() + QStringLiteral("/db"));
    QVERIFY(db.isDir());
    // Where the client itself looks: its own names key the data folder.
    QVERIFY(s->appDirLocation().endsWith(QStringLiteral("/%1/%2").arg(WhiteLabel::Get()->organizationName(), WhiteLabel::Get()->applicationName())));
    QCOMPARE(int(db.permissions() & 0x0077), 0);  // nobody but the user
    // The settings file is where a client started with this HOME reads it.
    QVERIFY(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") +
                          QStringLiteral("/%1/%2.conf").arg(WhiteLabel::Get()->organizationName(), WhiteLabel::Get()->applicationName())));
    QVERIFY(!error.contains(a.password));

    // The real service takes the stored token at start.
    QVERIFY(records.contains(QStringLiteral("mauth.token")));
    QVERIFY(mauth::token::fromData(records.value(QStringLiteral("mauth.token")))->isValid());
    mauth::mauthconfig cfg;
    cfg.useragent = "tst";
    cfg.apihost = emu->url(emu::Role::Api).toString(QUrl::StripTrailingSlash);
    cfg.customergroup = QStringLiteral("CUST");
    auto load = [this](const QString& k) {
      QMutexLocker l(&lock);
      return records.value(k);
    };
    auto save = [this](const QString& k, const QByteArray& v) {
      QMutexLocker l(&lock);
      records.insert(k, v);
    };
    auto creds = [a] {
      auto c = std::make_shared<mauth::credentials>();
      c->username = a.username;
      return c;
    };
    auto mgr = mauth::initialize(load, save, creds, cfg, [] { return false; });
    QVERIFY(mgr);
    bool loaded = false;
    connect(mgr.get(), &mauth::manager::initial_token_loaded, this, [&](bool ok) { loaded = ok; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 20000);
  }
};

MOLVO_TEST_MAIN(TestProfile)
#include "tst_profile.moc"
