/*
 * Checks the message shown for each kind of account lock: whether there is one, its buttons, their
 * links and the wording. The links come from a source function registered once in initTestCase(),
 * and the tests steer it by changing the links member before they ask for a message. No
 * ApplicationState object is created, as the static functions used here work without one.
 */
#include "server/applicationstate.h"
#include "settings/whitelabel.h"
#include "testenv.h"

using Molvo::ApplicationState;

class TestLockErrorMessage : public QObject {
  Q_OBJECT

  MolvoLinks links;

 private slots:
  void initTestCase() {
    // Returns a copy of the member at the time of the call, so a later change of links takes
    // effect without registering again. The lambda holds this, so the test object has to outlive
    // its use.
    ApplicationState::setLinksSource([this] { return links; });
  }

  // Locks that a payment can lift offer two buttons, and the second one has no link. Type 44 leads
  // to the upgrade link, types 45, 48 and 49 to the card link. Types 46 and 47 can only be closed.
  void messages_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("buttonLinks");
    QTest::newRow("44 write payment") << 44 << true << QStringList{"Change payment card", "Not now"}
                                      << QStringList{"https://up", ""};
    QTest::newRow("45 write expire") << 45 << true << QStringList{"Register payment card", "Not now"}
                                     << QStringList{"https://card", ""};
    QTest::newRow("46 business") << 46 << true << QStringList{"Close"} << QStringList{""};
    QTest::newRow("47 breach") << 47 << true << QStringList{"Close"} << QStringList{""};
    QTest::newRow("48 read payment") << 48 << true << QStringList{"Change payment card", "Not now"}
                                     << QStringList{"https://card", ""};
    QTest::newRow("49 read expire") << 49 << true << QStringList{"Register payment card", "Not now"}
                                    << QStringList{"https://card", ""};
    // Types without a message give an invalid result with no buttons, title or text.
    for (int t : {0, 50, 51, 52, 53, 54})
      QTest::newRow(qPrintable(QStringLiteral("%1 no message").arg(t))) << t << false << QStringList() << QStringList();
  }
  void messages() {
    QFETCH(int, type);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, buttonLinks);
    links = MolvoLinks();
    links.set(MolvoLinks::UpgradeLink, QStringLiteral("https://up"));
    links.set(MolvoLinks::ChangeCreditCardLink, QStringLiteral("https://card"));
    const Molvo::LockErrorMessage m = ApplicationState::GetErrorStringForLock(Error(Error::ErrorType(type), QString()));
    QTEST(m.valid, "valid");
    QStringList gotLabels, gotLinks;
    for (const auto& b : m.buttons) {
      gotLabels << b.label;
      gotLinks << b.link;
      // Has to be callable on every button, including those without a link.
      b.action();  // does nothing
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotLinks, buttonLinks);
    if (!m.valid) QVERIFY(m.title.isEmpty() && m.text.isEmpty());
    if (m.valid) QCOMPARE(m.title, QStringLiteral("Your account is locked"));
  }

  void businessTextNamesTheProductTwice() {
    const QString p = WhiteLabel::Get()->productDisplayName();
    const Molvo::LockErrorMessage m = ApplicationState::GetErrorStringForLock(Error(Error::WriteBusinessLock, {}));
    // Checked first, because counting an empty name would not count mentions of the product.
    QVERIFY(!p.isEmpty());
    QCOMPARE(m.text.count(p), 2);
    QCOMPARE(m.summary.count(p), 1);
    QVERIFY(!m.text.contains(QStringLiteral("%1")));
  }

  // The support address wins over the page and becomes a mailto link. A page is used only with the
  // https scheme; with another scheme, or with neither value set, the link stays in the text but
  // its href is empty. Double quotes turn into &quot;, since a raw one would end the attribute
  // early.
  void breachLinkPrefersTheSupportAddress_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("href");
    QTest::newRow("e-mail") << "help@example.invalid" << "https://support" << "mailto:help@example.invalid";
    QTest::newRow("page") << QString() << "https://support" << "https://support";
    QTest::newRow("nothing") << QString() << QString() << QString();
    QTest::newRow("quote escaped") << QString() << "https://x\"onclick=\"y" << "https://x&quot;onclick=&quot;y";
    QTest::newRow("script refused") << QString() << "javascript:alert(1)" << QString();
    QTest::newRow("plain http refused") << QString() << "http://support" << QString();
    QTest::newRow("local file refused") << QString() << "file:///etc/passwd" << QString();
  }
  void breachLinkPrefersTheSupportAddress() {
    QFETCH(QString, email);
    QFETCH(QString, page);
    QFETCH(QString, href);
    links = MolvoLinks();
    // An empty column leaves the link unset instead of storing an empty value, so the row tests a
    // missing entry.
    if (!email.isEmpty()) links.set(MolvoLinks::SupportEmail, email);
    if (!page.isEmpty()) links.set(MolvoLinks::SupportLink, page);
    const Molvo::LockErrorMessage m = ApplicationState::GetErrorStringForLock(Error(Error::WriteBreachLock, {}));
    QVERIFY2(m.text.contains(QStringLiteral("<a href=\"%1\">").arg(href)), qPrintable(m.text));
  }
};

MOLVO_TEST_MAIN(TestLockErrorMessage)
#include "tst_lockerrormessage.moc"
