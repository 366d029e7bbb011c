/*
 * Loads provider configurations from the emulator and counts the requests it receives, which tells
 * a fetch from an answer out of memory. A load asks twice: the lookup names the realm's URL, and
 * discovery returns the realm's document. The emulator, its realms and the network manager are set
 * up once and shared by the tests. A brand that has loaded stays in memory, so a test that needs a
 * real fetch has to use a brand that no earlier test or row has loaded with success.
 */
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>

#include "auth/openidcconfigmaintainer.h"
#include "auth/providersettings.h"
#include "common/mnetworkaccessmanager.h"
#include "logcapture.h"
#include "signinemulator.h"
#include "testenv.h"

using namespace mauth;
using emu::OidcProvider;

// Provider discovery per brand against the emulator over HTTPS.
class TestDiscovery : public QObject {
  Q_OBJECT

  SignInEmulator* emu = nullptr;
  std::shared_ptr<MNetworkAccessManager> nam;

  // ok is false both after a failed load and when no answer came in time; done tells the two
  // apart.
  struct Result {
    bool done = false;
    bool ok = false;
    std::shared_ptr<openidcconfig> cfg;
  };

  // Turns the callback into a plain return value by waiting up to 10 seconds for it. The callback
  // may also run before load returns, as it does for a brand in memory; done is then already set
  // when the wait begins.
  Result load(const QString& brand, int port = 0) {
    Result r;
    openidcconfigmaintainer::create()->load(
        nam, brand,
        [&r](std::shared_ptr<openidcconfig> cfg, bool ok) {
          r.done = true;
          r.ok = ok;
          r.cfg = cfg;
        },
        port);
    emu::Emulator::waitFor([&r] { return r.done; }, 10000);
    return r;
  }

  OidcProvider& provider() { return emu->provider(); }

 private slots:
  void initTestCase() {
    emu = new SignInEmulator;
    emu->useForClient();
    for (const QString brand :
         {"PARTNER_A", "PARTNER_B", "PARTNER_C", "PARTNER_D", "PARTNER_E", "PARTNER_F", "PARTNER_G"}) {
      // These brands share one realm, so an override of that realm's discovery document reaches
      // all of them. PARTNER_H and PARTNER_I get realms of their own.
      provider().addRealm(brand, "molvocloud");
    }
    provider().addRealm("PARTNER_I", "partner-i");
    provider().addRealm("PARTNER_H", "partner-h");
    nam = std::make_shared<MNetworkAccessManager>();
  }
  void cleanupTestCase() {
    nam.reset();
    // Deleted here and not left to the end of the process, because the destructor fails the
    // running test if a secret was logged.
    delete emu;
  }

  void defaultAndPartnerBrandsLoadOnce() {
    for (const QString brand : {"CUST", "PARTNER_H"}) {
      // The provider counts across all tests, so only the difference from these values says
      // something about this one.
      const int lookups = provider().count(OidcProvider::Lookup);
      const int docs = provider().count(OidcProvider::Discovery);
      const Result first = load(brand);
      QVERIFY(first.ok);
      QCOMPARE(first.cfg->ptr->issuer, provider().realmUrl(brand == "CUST" ? "molvocloud" : "partner-h"));
      QCOMPARE(first.cfg->ptr->token_endpoint, first.cfg->ptr->issuer + "/protocol/openid-connect/token");
      QCOMPARE(first.cfg->clientid, QString("desktop"));
      QCOMPARE(provider().count(OidcProvider::Lookup), lookups + 1);
      QCOMPARE(provider().count(OidcProvider::Discovery), docs + 1);

      bool sync = false;
      std::shared_ptr<openidcconfig> again;
      openidcconfigmaintainer::create()->load(
          nam, brand,
          [&](std::shared_ptr<openidcconfig> cfg, bool ok) {
            sync = ok;
            again = cfg;
          },
          5);
      QVERIFY(sync);  // answered from memory, before load returns
      QCOMPARE(again.get(), first.cfg.get());
      // The port is written into the shared object: asking with 5 changes it for everyone who
      // holds this configuration, and the plain load below sets it back to 0, again without a
      // fetch.
      QCOMPARE(again->port, 5);
      QCOMPARE(provider().count(OidcProvider::Lookup), lookups + 1);
      QCOMPARE(load(brand).cfg->port, 0);
    }
  }

  // At the client's start the sign-in service loads its brand on its own thread while the
  // set-up loads it on the main thread: both get the configuration with its document, and the
  // document that arrives second does not replace the first one, which the other may be using.
  void loadsFromTwoThreadsAtOnce() {
    // No other test uses this brand, so neither thread finds it in memory when the test begins.
    provider().addRealm("PARTNER_K", "partner-k");
    const int docs = provider().count(OidcProvider::Discovery);
    QThread worker;
    worker.start();
    QObject context;
    // Functions invoked through this object run on the worker's event loop.
    context.moveToThread(&worker);
    std::shared_ptr<MNetworkAccessManager> theirNam;
    std::atomic<bool> theirsDone{false};
    std::shared_ptr<openidcconfig> theirs;
    std::shared_ptr<identityobj> theirDocument;
    QMetaObject::invokeMethod(&context, [&] {
      // A network manager belongs to the thread that creates it, so the worker makes its own and
      // does not borrow the shared one.
      theirNam = std::make_shared<MNetworkAccessManager>();
      openidcconfigmaintainer::create()->load(
          theirNam, "PARTNER_K",
          [&](std::shared_ptr<openidcconfig> cfg, bool ok) {
            theirs = ok ? cfg : nullptr;
            // Kept as it was at the moment of the callback. Comparing it later with the document
            // in the configuration shows whether a second arrival replaced it.
            theirDocument = cfg->ptr;
            theirsDone = true;
          },
          0);
    });
    const Result mine = load("PARTNER_K");
    QVERIFY(emu::Emulator::waitFor([&] { return theirsDone.load(); }, 10000));
    // The manager has to be destroyed on its own thread while that thread's event loop still runs,
    // so this call blocks until it is gone, and only then is the worker told to quit.
    QMetaObject::invokeMethod(&context, [&] { theirNam.reset(); }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
    QVERIFY(mine.ok);
    QVERIFY(theirs);
    QCOMPARE(theirs.get(), mine.cfg.get());
    QVERIFY(theirDocument);
    QVERIFY(!mine.cfg->ptr->token_endpoint.isEmpty());
    // Whichever document came first is the one both read, then and now.
    QCOMPARE(theirDocument.get(), mine.cfg->ptr.get());
    // How many documents are fetched depends on how the two loads meet, so only the lower limit is
    // checked.
    QVERIFY(provider().count(OidcProvider::Discovery) >= docs + 1);
  }

  void unknownBrandAnswersAtOnce() {
    // Brand names are case-sensitive: CUST loads in an earlier test, while cust is unknown.
    for (const QString brand : {"cust", "NOPE"}) {
      bool called = false, ok = true;
      openidcconfigmaintainer::create()->load(
          nam, brand,
          [&](std::shared_ptr<openidcconfig> cfg, bool loaded) {
            called = true;
            // The callback gets a configuration object even when the brand is unknown; without
            // one, reading cfg->loaded would crash.
            ok = loaded || cfg->loaded;
          },
          0);
      // There is no wait before this check, so the callback must have run before load returned.
      QVERIFY(called);
      QVERIFY(!ok);
    }
  }

  // Every row has a brand of its own, because the second load in the test succeeds. A later row
  // with the same brand would be answered from memory and never meet its fault.
  void failuresLeaveTheBrandUnloaded_data() {
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("endpoint");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("lookup fails") << QString("PARTNER_A") << int(OidcProvider::Lookup) << 500
                                  << QByteArray("{}");
    QTest::newRow("lookup without realm")
        << QString("PARTNER_D") << int(OidcProvider::Lookup) << 200 << QByteArray("{\"x\":1}");
    QTest::newRow("lookup not JSON") << QString("PARTNER_E") << int(OidcProvider::Lookup) << 200
                                     << QByteArray("<html/>");
    QTest::newRow("discovery missing")
        << QString("PARTNER_F") << int(OidcProvider::Discovery) << 404 << QByteArray("{}");
    QTest::newRow("discovery not JSON")
        << QString("PARTNER_G") << int(OidcProvider::Discovery) << 200 << QByteArray("<html>proxy</html>");
    QTest::newRow("discovery empty") << QString("PARTNER_I") << int(OidcProvider::Discovery) << 200
                                     << QByteArray();
  }
  void failuresLeaveTheBrandUnloaded() {
    QFETCH(QString, brand);
    QFETCH(int, endpoint);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    provider().failNext(OidcProvider::Endpoint(endpoint),
                        emu::Fault::withStatus(status, body, "application/json"));
    QVERIFY(!load(brand).ok);
    // Nothing was cached: the next load asks again and succeeds.
    const int lookups = provider().count(OidcProvider::Lookup);
    QVERIFY(load(brand).ok);
    QCOMPARE(provider().count(OidcProvider::Lookup), lookups + 1);
  }

  // An empty column leaves that part as the provider normally serves it. %BASE% is filled in by
  // the test, since the emulator's address is known only at run time.
  void documentsOutsideTheRealmAreRefused_data() {
    QTest::addColumn<QString>("realmUrl");
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("realm on plain http") << "http://203.0.113.9/auth/realms/molvocloud" << QByteArray();
    // The host is right and only the realm differs, so a check of the host alone would let this
    // document through.
    QTest::newRow("issuer of another realm")
        << QString()
        << QByteArray(
               "{\"issuer\":\"%BASE%/auth/realms/other\","
               "\"token_endpoint\":\"%BASE%/auth/realms/other/protocol/openid-connect/token\"}");
    QTest::newRow("token endpoint elsewhere")
        << QString()
        << QByteArray(
               "{\"issuer\":\"%BASE%/auth/realms/molvocloud\","
               "\"token_endpoint\":\"https://evil.test/auth/realms/molvocloud/token\"}");
    // Issuer and token endpoint are both good here, so the row fails only if the end session
    // address is checked as well.
    QTest::newRow("end session on http")
        << QString()
        << QByteArray(
               "{\"issuer\":\"%BASE%/auth/realms/molvocloud\","
               "\"token_endpoint\":\"%BASE%/auth/realms/molvocloud/protocol/openid-connect/token\","
               "\"end_session_endpoint\":\"http://evil.test/auth/realms/molvocloud/logout\"}");
    QTest::newRow("no token endpoint")
        << QString() << QByteArray("{\"issuer\":\"%BASE%/auth/realms/molvocloud\"}");
  }
  void documentsOutsideTheRealmAreRefused() {
    QFETCH(QString, realmUrl);
    QFETCH(QByteArray, document);
    if (!realmUrl.isEmpty()) provider().overrideRealmUrl("PARTNER_B", realmUrl);
    if (!document.isEmpty()) {
      document.replace("%BASE%", provider().base().toLatin1());
      provider().overrideDiscovery("molvocloud", document);
    }
    const int docs = provider().count(OidcProvider::Discovery);
    // One brand serves all the rows, because a refused document leaves nothing in memory.
    QVERIFY(!load("PARTNER_B").ok);
    if (!realmUrl.isEmpty()) QCOMPARE(provider().count(OidcProvider::Discovery), docs);  // never fetched
    // Overrides stay with the shared provider, so they are cleared before the next row or test.
    provider().clearOverrides();
  }

  // The marker is an empty file in the home directory; that it exists is enough. It has to be
  // there during the load and is removed before the checks, since a failed check leaves the method
  // at once.
  void developmentMarkerAsksForTheDevelopmentRealm() {
    const QString marker = QDir::homePath() + "/.use_keycloak_dev";
    QFile f(marker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The refused lookup is still recorded, which is all this test needs, and PARTNER_C stays
    // unloaded for the test that follows.
    provider().failNext(OidcProvider::Lookup, OidcProvider::errorReply(500, "x"));
    load("PARTNER_C");
    QFile::remove(marker);
    const auto items = provider().requests(OidcProvider::Lookup).last().query.queryItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).first, QString("APIKEY"));
    QCOMPARE(items.at(1), qMakePair(QString("idp"), QString("dev")));
  }

  void loggedUrlsHoldNoApiKey() {
    LogCapture log;
    provider().failNext(OidcProvider::Lookup, OidcProvider::errorReply(403, "forbidden"));
    QVERIFY(!load("PARTNER_C").ok);
    // Shows that the failure was logged at all; without that line, finding no key would prove
    // nothing.
    QVERIFY(log.contains("unable to lookup"));
    // Neither the key's value nor the name of its query parameter may appear, so the whole query
    // has to stay out of the log.
    QVERIFY(log.linesWithAny({providersettings::current().brandlinksapikey, "APIKEY"}).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestDiscovery)
#include "tst_discovery.moc"
