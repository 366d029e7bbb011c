/*
 * Sends links and remote paths through the tray's request handler and checks the URL that comes
 * out. Two table-driven tests share one running tray, started before the first test, and a Browser
 * object records what reaches QDesktopServices. The last test builds its own handler with the
 * token source, opener and brand hosts replaced, so that it decides when each token arrives.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include "gui/tray/mwsystemtray.h"
#include "gui/tray/requesthandler.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

namespace {

// Catches what would go to the browser.
class Browser : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  // Called through the string "open" in initTestCase(), so a rename here still compiles and breaks
  // only at run time.
  void open(const QUrl& url) { opened << url; }
};

// The text goes into the XML unescaped, so it must not contain a less-than sign or an ampersand.
MToken token(const QString& text) {
  QXmlStreamReader r(QStringLiteral("<token><authToken>%1</authToken><username>anna</username></token>").arg(text));
  return MToken(&r);
}

QString brandHost() { return QUrl::fromUserInput(WhiteLabel::Get()->brandWebHost()).host(); }

}  // namespace

class TestRequestHandler : public QObject {
  Q_OBJECT

  Browser m_browser;

 private slots:
  void initTestCase() {
    MWSettings::instance()->setUname(QStringLiteral("anna"));
    // Schemes that must be refused are registered too: one let through by mistake lands in
    // m_browser and fails the test instead of starting a program.
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript", "smb", "molvo"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_browser, "open");
    Tray::start();
    MolvoLinks links;
    links.set(MolvoLinks::Host, QStringLiteral("https://web.account.example"));
    links.setValid(true);
    Tray::ComponentPointer()->receiveLinks(links);
    // Answers inside the call itself; queuedLinks() covers tokens that come later.
    Tray::ComponentPointer()->requestHandler()->setTokenSource(
        [](QObject*, std::function<void(MToken, Error)> done) { done(token(QStringLiteral("s3cr+t/=")), Error()); });
  }
  void cleanupTestCase() { Tray::stop(); }
  // Runs before every data row too, so a list size of 1 counts only the current link.
  void init() { m_browser.opened.clear(); }

  // The token goes only to the brand's own https pages; other links open bare, mail at once,
  // and anything else is refused. The link is what reaches the desktop's handler.
  void linksByKind_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");  // "" refused; "token"; otherwise the exact bare link
    const QString brand = brandHost();
    QTest::newRow("brand web host") << QStringLiteral("https://%1/account").arg(brand) << "token";
    QTest::newRow("links host (key 9)") << "https://web.account.example/p?x=1" << "token";
    QTest::newRow("host in upper case") << "https://WEB.Account.example/p" << "token";
    QTest::newRow("brand host over http") << QStringLiteral("http://%1/account").arg(brand)
                                          << QStringLiteral("http://%1/account").arg(brand);
    QTest::newRow("other host") << "https://elsewhere.example/a" << "https://elsewhere.example/a";
    // The host begins with the brand's name but belongs to evil.example, so matching only the
    // beginning would give the token away.
    QTest::newRow("brand name as a subdomain") << QStringLiteral("https://%1.evil.example/").arg(brand)
                                               << QStringLiteral("https://%1.evil.example/").arg(brand);
    // Everything before the @ is user info, so the host is evil.example; the opened link is
    // expected without that part.
    QTest::newRow("brand name as user info") << QStringLiteral("https://%1@evil.example/").arg(brand)
                                             << "https://evil.example/";
    QTest::newRow("mail") << "mailto:help@example.com" << "mailto:help@example.com";
    QTest::newRow("empty mail") << "mailto:" << "";
    QTest::newRow("local file") << "file:///etc/passwd" << "";
    QTest::newRow("ftp") << "ftp://example.com/x" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("a program's scheme") << "molvo://open" << "";
    // QUrl reads this as a relative path with neither scheme nor host.
    QTest::newRow("no scheme") << "www.example.com" << "";
  }
  void linksByKind() {
    QFETCH(QString, link);
    QFETCH(QString, expected);
    MTray::RequestHandler* handler = Tray::ComponentPointer()->requestHandler();
    QSignalSpy refused(handler, &MTray::RequestHandler::refused);
    Tray::openUrl(QUrl(link));
    QCoreApplication::processEvents();
    if (expected.isEmpty()) {
      QCOMPARE(refused.count(), 1);
      QVERIFY(m_browser.opened.isEmpty());
      return;
    }
    QTRY_COMPARE(m_browser.opened.size(), 1);
    const QUrl got = m_browser.opened.first();
    const QUrlQuery query(got);
    if (expected == QLatin1String("token")) {
      QCOMPARE(got.host(), QUrl(link).host().toLower());
      QCOMPARE(got.path(), QUrl(link).path());
      // FullyDecoded turns %2B back into +, so the values match whether or not the handler
      // percent-encoded them.
      QCOMPARE(query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded), QString("anna"));
      QCOMPARE(query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QString("s3cr+t/="));
    } else {
      QCOMPARE(got.toString(), expected);
      QVERIFY(!got.toString().contains(QLatin1String("s3cr")));
    }
  }

  // A remote path of the signed-in user becomes its page on the account's web host; a path of
  // another user whose name only begins like this one's is not turned into one.
  void remotePathsOfTheUser_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("page");  // "" when nothing opens
    QTest::newRow("absolute") << "/anna/Laptop/Photos" << "https://web.account.example/anna/Laptop/Photos";
    QTest::newRow("relative") << "anna/Laptop" << "https://web.account.example/anna/Laptop";
    QTest::newRow("the account itself") << "/anna" << "https://web.account.example/anna";
    // "/annabel" starts with "/anna", but the next character is a letter, not a slash or the end.
    QTest::newRow("a longer name") << "/annabel/Laptop" << "";
    QTest::newRow("a name inside") << "/x/anna/Laptop" << "";
  }
  void remotePathsOfTheUser() {
    QFETCH(QString, path);
    QFETCH(QString, page);
    Tray::ComponentPointer()->openUrl(path);
    if (page.isEmpty()) {
      // Gives an opening that comes late the time to show up before the list is checked.
      QTest::qWait(20);
      QVERIFY(m_browser.opened.isEmpty());
      return;
    }
    QTRY_COMPARE(m_browser.opened.size(), 1);
    QUrl got = m_browser.opened.first();
    QVERIFY(QUrlQuery(got).hasQueryItem(QStringLiteral("token")));
    // A null query removes the question mark as well, which leaves the bare page address to
    // compare.
    got.setQuery(QString());
    QCOMPARE(got.toString(), page);
  }

  // Links wait for their token one at a time; the same link twice is opened once, and a link
  // whose token does not come opens without one.
  void queuedLinks() {
    MTray::RequestHandler handler;
    QList<std::function<void(MToken, Error)>> waiting;
    handler.setTokenSource([&](QObject*, std::function<void(MToken, Error)> done) { waiting << done; });
    QList<QUrl> opened;
    handler.setOpener([&](const QUrl& u) {
      opened << u;
      return true;
    });
    handler.setBrandHosts([] { return QStringList{QStringLiteral("brand.example")}; });
    const QUrl a(QStringLiteral("https://brand.example/a")), b(QStringLiteral("https://brand.example/b"));
    handler.addRequest(a);
    handler.addRequest(a);  // the one being handled
    handler.addRequest(b);
    handler.addRequest(b);  // one already queued
    // Of the four requests, the first is waiting for its token, the first b is queued and both
    // repeats are dropped. The link being handled does not count as queued, hence 1 and 1.
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(handler.queued(), 1);
    // takeFirst() removes the callback before it runs, because the answer makes the handler ask
    // for b's token, which appends to the same list.
    waiting.takeFirst()(token(QStringLiteral("t1")), Error());
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(QUrlQuery(opened.at(0)).queryItemValue(QStringLiteral("token")), QString("t1"));
    QCOMPARE(waiting.size(), 1);
    // With an error in place of a token, b must open exactly as it was added, with no query.
    waiting.takeFirst()(MToken(), Error(Error::Timeout, QStringLiteral("no answer")));
    QTRY_COMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1), b);
    QCOMPARE(handler.queued(), 0);
  }
};

MOLVO_TEST_MAIN(TestRequestHandler)
#include "tst_requesthandler.moc"
