/*
 * Checks the client's configuration: the user agent, the device record with its request headers,
 * the table of service addresses, the ping target, the service keys and the description of the
 * operating system. Hosts and keys are looked up by name at each call, first in the environment,
 * then in the stored settings, then among the built-in values. Because that state belongs to the
 * whole process, init() clears the settings and variables before each test and data row. Config's
 * own record is not reset there, so values set by one test can still be present in the next.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QThread>

#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/servicehosts.h"
#include "settings/servicekeys.h"
#include "settings/systeminfo.h"
#include "settingsfixture.h"
#include "testenv.h"

using Molvo::Config;

namespace {
// The file is closed, and its buffer written out, when the local QFile is destroyed on return, so
// the reader finds the full text.
QString fixture(const QByteArray& text) {
  const QString path = MolvoTest::makeTempFolder() + QStringLiteral("/os-release");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}
}  // namespace

class TestMolvoConfig : public QObject {
  Q_OBJECT

 private slots:
  // Has to run before the first use of the store and of the user agent: the brand names select the
  // store, and the version set here is part of the expected agent text. The replaced source makes
  // the client id the same on any machine.
  void initTestCase() {
    useBrandNames();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3.4"));
    MWSettings::setMachineIdentifierSource([] { return QByteArray("\"0123-ABCD\"\n"); });
  }

  void init() {
    MWSettings::instance()->clearSettings();
    // A variable that is left set, by a test or by the calling shell, would override the stored
    // and built-in values that most tests compare with.
    for (const QString& role : ServiceHosts::roles())
      qunsetenv(ServiceHosts::environmentName(role).toLatin1());
    for (const QString& name : ServiceKeys::names()) qunsetenv(ServiceKeys::environmentName(name).toLatin1());
  }

  // Only the product part is rewritten: its blanks become underscores, while the blank in "Sys x"
  // stays. A small o with stroke becomes a plain o. The capital one is kept as the single Latin-1
  // byte 0xd8, and a character that Latin-1 lacks becomes a question mark.
  void userAgentText_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("agent");
    QTest::newRow("two words") << "Example Cloud" << QByteArray("Desktop_Example_Cloud 1.0 Sys x");
    QTest::newRow("o with stroke") << QString::fromUtf8("Sky\u00f8 Cloud")
                                   << QByteArray("Desktop_Skyo_Cloud 1.0 Sys x");
    QTest::newRow("capital O with stroke stays")
        << QString::fromUtf8("\u00d8ye") << QByteArray("Desktop_\xd8ye 1.0 Sys x");
    QTest::newRow("outside Latin-1") << QString::fromUtf8("Cloud \u4e91")
                                     << QByteArray("Desktop_Cloud_? 1.0 Sys x");
  }
  void userAgentText() {
    QFETCH(QString, product);
    QFETCH(QByteArray, agent);
    QCOMPARE(Config::makeUserAgent(product, QStringLiteral("1.0"), QStringLiteral("Sys x")), agent);
  }

  // Six threads ask for the agent at the same time and must get the same complete text.
  void userAgentIsBuiltOnceAcrossThreads() {
    // Sized before the threads start and not shared with another vector, so writing an element
    // causes no copy, and each thread has an element to itself.
    QVector<QByteArray> seen(6);
    QList<QThread*> threads;
    for (int i = 0; i < seen.size(); ++i)
      threads << QThread::create([&seen, i] { seen[i] = Config::Get().Useragent(); });
    for (QThread* t : threads) t->start();
    for (QThread* t : threads) {
      t->wait();
      delete t;
    }
    const QByteArray expected = "Desktop_Molvo_Cloud 1.2.3.4 " + Molvo::systemArchitechture().toLatin1();
    for (const QByteArray& agent : seen) QCOMPARE(agent, expected);
  }

  void initAndDeviceInfo() {
    Config::Init(QStringLiteral("https://127.0.0.1:18443/mfs"));
    // The source delivers 0123-ABCD in double quotes with a line end. The opening quote and the
    // line end are removed and the closing quote remains part of the id, in the text and in the
    // byte form alike.
    QCOMPARE(Config::Get().ClientID(), QStringLiteral("0123-ABCD\""));
    QCOMPARE(Config::Get().ClientIDB(), QByteArray("0123-ABCD\""));
    // Stores the server id and the device name twice, in the shared record and in the settings.
    // The client id is checked in the record only.
    Config::UpdateDeviceinfo(QStringLiteral("cid"), QStringLiteral("sid-7"), QStringLiteral("Laptop"));
    const Config c = Config::Get();
    QCOMPARE(c.ClientID(), QStringLiteral("cid"));
    QCOMPARE(c.ServerID(), QStringLiteral("sid-7"));
    QCOMPARE(c.Devicename(), QStringLiteral("Laptop"));
    QCOMPARE(MWSettings::instance()->sid(), QStringLiteral("sid-7"));
    QCOMPARE(MWSettings::instance()->devName(), QStringLiteral("Laptop"));
    // Neither Init() nor UpdateDeviceinfo() marks the client as logged in.
    QVERIFY(!c.LoggedIn());
    Config::setLoggedIn(true);
    // Asks for the record anew, because c is a copy taken before the flag was set.
    QVERIFY(Config::Get().LoggedIn());
  }

  void deviceInfoReceiversMayReadTheRecord() {
    // settingsChanged reaches its receivers directly; one of them reads the record (here from
    // another thread, so that a lock still held shows as a wait instead of a hang).
    QStringList seen;
    // Keeps the threads so that one that timed out can still be joined after the update has
    // returned.
    QList<QThread*> threads;
    const QMetaObject::Connection c = connect(
        MWSettings::instance(), &MWSettings::settingsChanged, this,
        [&] {
          // Shared with the thread, so the string still exists if the wait below gives up and the
          // thread writes to it later.
          auto name = std::make_shared<QString>();
          QThread* t = QThread::create([name] { *name = Config::Get().Devicename(); });
          threads << t;
          t->start();
          // The name is read only after the thread has ended; after a timeout it may still be
          // being written, so a fixed word is logged instead.
          seen << (t->wait(2000) ? *name : QStringLiteral("waited"));
        },
        Qt::DirectConnection);
    Config::UpdateDeviceinfo(QStringLiteral("cid"), QStringLiteral("sid-8"), QStringLiteral("Desk"));
    // The lambda refers to locals of this test, so it must not be called by a later change of the
    // settings.
    disconnect(c);
    for (QThread* t : threads) {
      t->wait();
      delete t;
    }
    // Two entries, since storing the server id and the device name sends one signal each. Both
    // already read "Desk", so the record is complete before the first setting is written.
    QCOMPARE(seen, QStringList({QStringLiteral("Desk"), QStringLiteral("Desk")}));
  }

  // Two headers are always set, the agent and the API version; the device name adds a third when
  // something is left of it. Control characters are removed, so a line end in the name cannot
  // begin a header of its own, and "\n\t\x7f" shrinks to nothing and is left out. Other characters
  // go out as UTF-8.
  void headers_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("no device name") << QString() << 2 << QByteArray();
    QTest::newRow("a with ring") << QString::fromUtf8("Ann\u00e5") << 3 << QByteArray("Ann\xc3\xa5");
    QTest::newRow("line ends stripped")
        << QStringLiteral("box\r\nX-Evil: 1") << 3 << QByteArray("boxX-Evil: 1");
    QTest::newRow("only control characters") << QStringLiteral("\n\t\x7f") << 2 << QByteArray();
  }
  void headers() {
    QFETCH(QString, device);
    QFETCH(int, count);
    QFETCH(QByteArray, header);
    Config::UpdateDeviceinfo(QStringLiteral("c"), QStringLiteral("s"), device);
    QNetworkRequest request;
    QVERIFY(Config::Get().setHeaders(&request));
    QCOMPARE(request.rawHeaderList().size(), count);
    QCOMPARE(request.rawHeaderList().at(0), QByteArray("User-Agent"));
    QCOMPARE(request.rawHeader("User-Agent"), Config::Get().Useragent());
    QCOMPARE(request.rawHeader("X-MolvoAPIVersion"), QByteArray("2.2"));
    QCOMPARE(request.rawHeader("X-Mfs-DeviceName"), header);
    QCOMPARE(MWSettings::instance()->devName(), device);  // the stored name is kept as given
  }

  void sanitize_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain host") << "files.example.com"
                                << "https://files.example.com";
    QTest::newRow("host with port") << "files.example.com:8080"
                                    << "https://files.example.com:8080";
    QTest::newRow("loopback with port") << "localhost:8080"
                                        << "https://localhost:8080";
    QTest::newRow("explicit https kept") << "https://127.0.0.1:18443"
                                         << "https://127.0.0.1:18443";
    QTest::newRow("http loopback with port") << "http://127.0.0.1:18080"
                                             << "http://127.0.0.1:18080";
    QTest::newRow("http localhost with port") << "http://localhost:18080"
                                              << "http://localhost:18080";
    QTest::newRow("http ipv6 loopback") << "http://[::1]:18080"
                                        << "http://[::1]:18080";
    QTest::newRow("http loopback without port") << "http://127.0.0.1"
                                                << "https://127.0.0.1";
    QTest::newRow("http remote host") << "http://files.example.com:80"
                                      << "https://files.example.com:80";
    QTest::newRow("http host named like loopback") << "http://127.0.0.1.example.com:80"
                                                   << "https://127.0.0.1.example.com:80";
    QTest::newRow("empty") << ""
                           << "";
  }
  void sanitize() {
    QFETCH(QString, host);
    QFETCH(QString, url);
    // The leading colons are needed: inside the class the plain name finds this slot, which takes
    // no argument.
    QCOMPARE(::sanitize(host), url);
  }

  // The table is keyed by an outer and an inner name. These rows name its six outer keys and seven
  // entries, with "mode" holding two. The entries for "api" and "brand" lead to the same host.
  void urlTable_data() {
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("url");
    QTest::newRow("mode/bin") << "mode"
                              << "bin"
                              << "https://127.0.0.1:18445";
    QTest::newRow("umode/nomultipart") << "umode"
                                       << "nomultipart"
                                       << "https://127.0.0.1:18444";
    QTest::newRow("default/default") << "default"
                                     << "default"
                                     << "https://127.0.0.1:18443";
    QTest::newRow("tasks/tasks") << "tasks"
                                 << "tasks"
                                 << "https://127.0.0.1:18446";
    QTest::newRow("api/api") << "api"
                             << "api"
                             << "https://127.0.0.1:18447";
    QTest::newRow("mode/liststream2") << "mode"
                                      << "liststream2"
                                      << "https://127.0.0.1:18448";
    QTest::newRow("brand/default") << "brand"
                                   << "default"
                                   << "https://127.0.0.1:18447";
  }
  void urlTable() {
    QFETCH(QString, outer);
    QFETCH(QString, inner);
    QFETCH(QString, url);
    // Built from the current settings at each call; with the stored values cleared by init() it
    // shows the built-in hosts.
    const Config::Urls urls = Config::LoadUrls();
    QCOMPARE(urls.error.type(), Error::NoError);
    QCOMPARE(urls.table.size(), 6);
    QCOMPARE(urls.table.value(outer).value(inner), url);
  }

  // The variable beats the stored host, and an empty stored host brings back the built-in one. A
  // host stored with its scheme and port is taken over unchanged. Setting the Api host moves the
  // "api" and "brand" entries together, and host() returns the bare value, to which LoadUrls()
  // adds the scheme.
  void hostsFromSettingsAndEnvironment() {
    ServiceHosts::setStored(ServiceHosts::Download, QStringLiteral("dl.example.com"));
    ServiceHosts::setStored(ServiceHosts::Api, QStringLiteral("https://api.example.com:8443"));
    QCOMPARE(Config::LoadUrls().table.value("mode").value("bin"), QStringLiteral("https://dl.example.com"));
    QCOMPARE(Config::LoadUrls().table.value("brand").value("default"),
             QStringLiteral("https://api.example.com:8443"));
    qputenv("MOLVO_HOST_DOWNLOAD", "env.example.com");
    QCOMPARE(Config::LoadUrls().table.value("mode").value("bin"), QStringLiteral("https://env.example.com"));
    qunsetenv("MOLVO_HOST_DOWNLOAD");
    ServiceHosts::setStored(ServiceHosts::Download, QString());
    QCOMPARE(ServiceHosts::host(ServiceHosts::Download), QStringLiteral("127.0.0.1:18445"));
  }

  // The text after the colon is the port. Without one it is 80, and a port that is no number
  // becomes 0 while the address is still used.
  void pingTargetIsASetting_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("built in") << QString() << QString::fromLatin1(Net::molvoclouddotcom) << 80;
    QTest::newRow("address and port") << "127.0.0.1:18453"
                                      << "127.0.0.1" << 18453;
    QTest::newRow("address alone") << "10.1.2.3"
                                   << "10.1.2.3" << 80;
    QTest::newRow("bad port") << "10.1.2.3:x"
                              << "10.1.2.3" << 0;
  }
  void pingTargetIsASetting() {
    QFETCH(QString, stored);
    QFETCH(QString, host);
    QFETCH(int, port);
    ServiceHosts::setStored(ServiceHosts::Ping, stored);
    const Net::PingConfig c = ServiceHosts::pingConfig();
    ServiceHosts::setStored(ServiceHosts::Ping, QString());
    QCOMPARE(c.host, host);
    QCOMPARE(c.port, port);
    // A stored target replaces host and port only; the timeout keeps its default.
    QCOMPARE(c.connectTimeoutMs, Net::PingConfig().connectTimeoutMs);
  }

  // Two cases of a missing entry differ. When the whole outer key is gone, the configured host is
  // returned, without a scheme. When the outer key exists but lacks the expected inner key, the
  // result is empty.
  void apiAndMfsHostFallbacks() {
    Config::Urls urls = Config::LoadUrls();
    QCOMPARE(urls.apiHost(), QStringLiteral("https://127.0.0.1:18447"));
    QCOMPARE(urls.mfsHost(), QStringLiteral("https://127.0.0.1:18443"));
    urls.table.remove(QStringLiteral("api"));
    urls.table.remove(QStringLiteral("default"));
    QCOMPARE(urls.apiHost(), QStringLiteral("127.0.0.1:18447"));
    QCOMPARE(urls.mfsHost(), QStringLiteral("127.0.0.1:18443"));
    // The index operator creates the outer key again, this time holding nothing but "other".
    urls.table[QStringLiteral("api")][QStringLiteral("other")] = QStringLiteral("x");
    urls.table[QStringLiteral("default")][QStringLiteral("other")] = QStringLiteral("x");
    QCOMPARE(urls.apiHost(), QString());
    QCOMPARE(urls.mfsHost(), QString());
  }

  void urlTableAsJson() {
    const QJsonObject json = QJsonDocument::fromJson(Config::LoadUrls().toString().toUtf8()).object();
    // One member for each table entry, named by outer and inner key joined with a colon; the six
    // outer keys hold seven entries.
    QCOMPARE(json.size(), 7);
    QCOMPARE(json.value(QStringLiteral("mode:bin")).toString(), QStringLiteral("https://127.0.0.1:18445"));
    // The text is the indented form of JSON, with four spaces before each member.
    QVERIFY(Config::LoadUrls().toString().contains(QLatin1String("\n    \"")));
  }

  // The path is appended to the Api host after its trailing slashes are cut, so no double slash
  // appears. The plain http row shows that the host passes through the same https rule as the
  // table.
  void allocationUrl_data() {
    QTest::addColumn<QString>("apiHost");
    QTest::addColumn<QString>("url");
    QTest::newRow("default") << QString() << "https://127.0.0.1:18447/files/v1/allocate";
    QTest::newRow("trailing slashes") << "https://api.example.com///"
                                      << "https://api.example.com/files/v1/allocate";
    QTest::newRow("plain http upgraded") << "http://api.example.com"
                                         << "https://api.example.com/files/v1/allocate";
  }
  void allocationUrl() {
    QFETCH(QString, apiHost);
    QFETCH(QString, url);
    // An empty value counts as not stored, which gives the first row the built-in host.
    ServiceHosts::setStored(ServiceHosts::Api, apiHost);
    QCOMPARE(Config::allocateurl(), url);
  }

  // The text is the name with blanks turned into underscores, the version, a dot, and the build
  // id. Without a build id the code name takes its place. A key that is not found leaves its
  // placeholder word in the result.
  void osDescription_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("description");
    QTest::newRow("debian")
        << QByteArray("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nVERSION_CODENAME=bookworm\n")
        << "Debian_GNU/Linux 12.bookworm";
    QTest::newRow("build id preferred")
        << QByteArray("NAME=My OS\nVERSION_ID=3\nBUILD_ID=b7\nVERSION_CODENAME=x\n") << "My_OS 3.b7";
    QTest::newRow("missing keys") << QByteArray("ID=rolling\n")
                                  << "productName productUserVisibleVersion.productBuildVersion";
    // Reading stops at the first line that is not a key and value, so the VERSION_ID after it is
    // ignored while the name before it is kept.
    QTest::newRow("broken file keeps what came first")
        << QByteArray("NAME=Arch Linux\n<garbage>\nVERSION_ID=1\n")
        << "Arch_Linux productUserVisibleVersion.productBuildVersion";
  }
  void osDescription() {
    QFETCH(QByteArray, text);
    QFETCH(QString, description);
    QCOMPARE(get_osx_os_info(fixture(text)), description);
  }

  void osDescriptionWithoutFile() {
    // A file that cannot be opened gives this one fixed text, not the placeholders. The spelling
    // is part of the comparison.
    QCOMPARE(get_osx_os_info(QStringLiteral("/nonexistent/os-release")), QStringLiteral("Uknown os version"));
  }

  // The value differs between machines, so only its form is checked: not empty, without a line
  // end, and the last word of the full system text that also closes the user agent.
  void architecture() {
    const QString arch = get_osx_arch();
    QVERIFY(!arch.isEmpty());
    QVERIFY(!arch.contains(QLatin1Char('\n')));
    QVERIFY(Molvo::systemArchitechture().endsWith(QLatin1Char(' ') + arch));
  }

  // Keys follow the same order as hosts: the variable, then the stored value, then the built-in
  // one. For most keys only the length is compared. Storing an empty text removes the override,
  // and a name that is not in the list gives an empty value instead of an error.
  void serviceKeys() {
    QCOMPARE(ServiceKeys::value(ServiceKeys::BrandLinksApiKey), QStringLiteral("TRUVSELD"));
    QCOMPARE(ServiceKeys::value(ServiceKeys::ServiceApiKey),
             QStringLiteral("Qw7rTz2Lm9Xc4Vb8Nk3Hs6Jd1Fg5Rp0Ye2Ua"));
    QCOMPARE(ServiceKeys::value(ServiceKeys::ServiceLinksApiKey).size(), 30);
    QCOMPARE(ServiceKeys::value(ServiceKeys::StatisticsApiKey).size(), 20);
    QCOMPARE(ServiceKeys::value(ServiceKeys::CrashLoggerApiKey).size(), 32);
    QCOMPARE(ServiceKeys::value(ServiceKeys::DefaultClientSecret).size(), 36);
    // The brand object has to deliver the same key as the lookup by name.
    QCOMPARE(WhiteLabel::Get()->brandLinksApiKey(), QStringLiteral("TRUVSELD"));
    ServiceKeys::setStored(ServiceKeys::BrandLinksApiKey, QStringLiteral("STOREDKY"));
    QCOMPARE(ServiceKeys::value(ServiceKeys::BrandLinksApiKey), QStringLiteral("STOREDKY"));
    qputenv("MOLVO_KEY_BRAND_LINKS_API_KEY", "ENVKEYAA");
    QCOMPARE(ServiceKeys::value(ServiceKeys::BrandLinksApiKey), QStringLiteral("ENVKEYAA"));
    qunsetenv("MOLVO_KEY_BRAND_LINKS_API_KEY");
    ServiceKeys::setStored(ServiceKeys::BrandLinksApiKey, QString());
    QCOMPARE(ServiceKeys::value(ServiceKeys::BrandLinksApiKey), QStringLiteral("TRUVSELD"));
    QCOMPARE(ServiceKeys::value(QStringLiteral("no_such_key")), QString());
  }
};

// The test class is defined in a .cpp file, so the output of moc is included after it.
MOLVO_TEST_MAIN(TestMolvoConfig)
#include "tst_molvoconfig.moc"
