/*
 * Checks small values and tables in memory, with no server behind them: phone number tests and
 * country codes, documents of links and errors read from XML literals, and the module
 * configuration. Three of the cases are table driven: a _data method fills rows, and the method of
 * the same name fetches its columns once per row. The links cases follow one type from parsing,
 * through a broken document, to a trip over the class's own signal. The configuration case reads
 * process-wide state and then changes it, so its first checks hold just as long as nothing has
 * initialised the module earlier in the run.
 */
#include <QSignalSpy>
#include <QXmlStreamReader>

#include "protocol/tasks/mftpconfig.h"
#include "protocol/tasks/molvolinks.h"
#include "protocol/tasks/opinerror.h"
#include "protocol/tasks/phonenumbers.h"
#include "testenv.h"

using Mftp::PhoneNumbers;

// The plain values and tables that the protocol tasks hand out.
class TestTaskValues : public QObject {
  Q_OBJECT

 signals:
  // Exists for the queued connection test. The argument goes by value, because a queued call has
  // to keep its own copy until the event loop delivers it.
  void carry(MolvoLinks links);

 private slots:
  void phoneNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // An empty text is accepted, so a true answer does not mean that there is a number to use.
    // Callers that need one have to test for emptiness themselves.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("digits") << "4712345678" << true;
    QTest::newRow("leading plus") << "+4712345678" << true;
    // The escapes are the digits 4, 7, 1 and 2 in Arabic-Indic script: the check accepts digits
    // outside ASCII.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0664\u0667\u0661\u0662") << true;
    QTest::newRow("plus later") << "47+12345678" << false;
    QTest::newRow("blank") << "47 12" << false;
    QTest::newRow("hyphen") << "47-12" << false;
  }
  void phoneNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(PhoneNumbers::isPhoneNumber(text), accepted);
  }

  void plusBecomesTwoZeros() {
    QCOMPARE(PhoneNumbers::normalised(QStringLiteral("+4712")), QStringLiteral("004712"));
    // A plus is replaced wherever it stands, without a check of the text: "47+12" gives "47", "00"
    // and "12", though isPhoneNumber refuses a plus in that place.
    QCOMPARE(PhoneNumbers::normalised(QStringLiteral("47+12")), QStringLiteral("470012"));
  }

  void countryCodes_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    // The country part of the locale is looked up and "00" is put before the table's number: NO
    // has 47, so the code is 0047.
    QTest::newRow("Norway") << "nb_NO"
                            << "0047";
    QTest::newRow("United States") << "en_US"
                                   << "001";
    QTest::newRow("Finland") << "fi_FI"
                             << "00358";
    QTest::newRow("C") << "C"
                       << "";
    QTest::newRow("no country") << "en"
                                << "";
    // CA has the code 1 in the full table, as countryTables shows, yet the lookup gives nothing,
    // just as for an unknown country.
    QTest::newRow("shared code left out") << "en_CA"
                                          << "";
    QTest::newRow("unknown country") << "xx_QQ"
                                     << "";
  }
  void countryCodes() {
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(PhoneNumbers::countryCode(locale), code);
  }

  void countryTables() {
    const auto all = PhoneNumbers::contryCodes(false);
    // With true, the table leaves out 233 - 205 = 28 countries that the full one holds, CA among
    // them.
    const auto unique = PhoneNumbers::contryCodes(true);
    QCOMPARE(all.size(), 233);
    QCOMPARE(unique.size(), 205);
    QCOMPARE(all.value(QStringLiteral("CA")), QStringLiteral("1"));
    QVERIFY(!unique.contains(QStringLiteral("CA")));
    for (const char* shared : {"CC", "CX", "KZ", "VA", "SJ", "PR", "VI"})
      QVERIFY2(!unique.contains(QLatin1String(shared)), shared);
    // Even the reduced table holds some codes twice: RE and YT both have 262, MA and EH 212, FI
    // and AX 358. It can't be turned round into a map from code to country without losing entries.
    const QHash<QString, QString> telling{{"US", "1"},   {"RU", "7"},   {"IT", "39"},  {"NO", "47"},
                                          {"AU", "61"},  {"MA", "212"}, {"RE", "262"}, {"FI", "358"},
                                          {"YT", "262"}, {"EH", "212"}, {"AX", "358"}, {"GB", "44"},
                                          {"DE", "49"},  {"SE", "46"},  {"CN", "86"},  {"IN", "91"}};
    for (auto it = telling.begin(); it != telling.end(); ++it) QCOMPARE(unique.value(it.key()), it.value());
    for (auto it = all.begin(); it != all.end(); ++it) {
      QCOMPARE(it.key().size(), 2);
      QVERIFY(it.key() == it.key().toUpper());
      QVERIFY(it.value().size() >= 1 && it.value().size() <= 3);
      // The two tables must agree on each country they share, so dropping entries may not alter
      // the rest.
      if (unique.contains(it.key())) QCOMPARE(unique.value(it.key()), it.value());
    }
  }

  void linksDocument() {
    // The host element has text but must give no entry. Of the two upgradeLink elements, the
    // second, directly under the root, is the one whose text is kept.
    QXmlStreamReader reader(QByteArrayLiteral(
        "<links>\n  <faqLink>https://faq</faqLink>\n  <forumLink>https://forum</forumLink>\n"
        "  <supportEmail>help@x</supportEmail>\n  <host>not read</host>\n"
        "  <deep><upgradeLink>first</upgradeLink></deep><upgradeLink>second</upgradeLink>\n"
        "  <supportLink/>\n</links>"));
    const MolvoLinks links(&reader);
    QVERIFY(links.Valid());
    QCOMPARE(links.Get(MolvoLinks::FaqLink), QStringLiteral("https://faq"));
    QCOMPARE(links.Get(MolvoLinks::ForumLink), QStringLiteral("https://forum"));
    QCOMPARE(links.Get(MolvoLinks::SupportEmail), QStringLiteral("help@x"));
    QCOMPARE(links.Get(MolvoLinks::UpgradeLink), QStringLiteral("second"));
    QVERIFY(links.Supports(MolvoLinks::ForumLink));
    QVERIFY(!links.Supports(MolvoLinks::Host));
    QVERIFY(!links.Supports(MolvoLinks::SupportLink));  // an empty element gives no entry
    // Get answers an absent link with an empty string, so Supports is the way to tell absent from
    // empty.
    QCOMPARE(links.Get(MolvoLinks::PhotosHost), QString());
  }

  void brokenLinksDocumentKeepsWhatWasRead() {
    // The wrong end tag comes after the text "s" was read. The finished faqLink stays, while the
    // supportLink that was never closed properly is dropped.
    QXmlStreamReader reader(QByteArrayLiteral("<links><faqLink>f</faqLink><supportLink>s</oops>"));
    const MolvoLinks links(&reader);
    QVERIFY(!links.Valid());
    QVERIFY(!links.ErrorString().isEmpty());
    QCOMPARE(links.Get(MolvoLinks::FaqLink), QStringLiteral("f"));
    QVERIFY(!links.Supports(MolvoLinks::SupportLink));
  }

  void linksTravelThroughQueuedSignals() {
    // Qt can store the argument of a queued call just for a registered metatype, so this comes
    // before the connection is made.
    qRegisterMetaType<MolvoLinks>();
    MolvoLinks links;
    QCOMPARE(links.toString(), QStringLiteral("{\n}\n"));
    // An empty value set by hand does make an entry, unlike an empty element in a document.
    links.set(MolvoLinks::PhotosHost, QString());
    links.set(MolvoLinks::Host, QStringLiteral("https://web"));
    links.setValid(true);
    MolvoLinks received;
    connect(
        this, &TestTaskValues::carry, this, [&received](MolvoLinks l) { received = l; },
        Qt::QueuedConnection);
    emit carry(links);
    // The lambda runs when this wait turns the event loop, and the wait ends on the valid flag.
    // Without setValid(true) on the sent value it would run out.
    QTRY_VERIFY(received.Valid());
    QVERIFY(received.Supports(MolvoLinks::PhotosHost));
    QCOMPARE(received.Get(MolvoLinks::Host), QStringLiteral("https://web"));
    QVERIFY(received.toString().contains(QStringLiteral("\"9\": \"https://web\"")));
  }

  void opinErrors_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::newRow("whitespace between tags")
        << QByteArray(
               "<error>\n  <responseCode>403</responseCode>\n  <errorId>LOCKED</errorId>\n"
               "  <message>Account locked</message>\n</error>")
        << true << "403 - LOCKED - Account locked";
    // One unreadable code makes the whole error invalid: the text shows nothing of the errorId
    // that could be read.
    QTest::newRow("code not a number")
        << QByteArray("<error> <responseCode>x</responseCode> <errorId>E</errorId></error>") << false
        << "Invalid Error";
    // This body is well-formed XML and still refused. It has neither text between the error tag
    // and the code nor an errorId.
    QTest::newRow("code right after the parent tag")
        << QByteArray("<error><responseCode>500</responseCode></error>") << false << "Invalid Error";
    QTest::newRow("not xml") << QByteArray("oops") << false << "Invalid Error";
    QTest::newRow("empty") << QByteArray() << false << "Invalid Error";
  }
  void opinErrors() {
    QFETCH(QByteArray, body);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QXmlStreamReader reader(body);
    const MFTP::OPINError error(reader);
    QCOMPARE(error.valid, valid);
    QCOMPARE(error.toString(), text);
  }

  void moduleConfiguration() {
    QVERIFY(!MFTP::GetConfig().isValid());
    QVERIFY(!MFTP::GetMainThread());
    MFTP::Config config;
    // An empty configuration is refused, but the call still records the calling thread as the main
    // thread.
    QVERIFY(!MFTP::InitializeWithConfig(config));
    QCOMPARE(MFTP::GetMainThread(), QThread::currentThread());
    config.baseUrl = QStringLiteral("https://api.example.invalid");
    config.statusPath = QStringLiteral("status");
    QVERIFY(MFTP::InitializeWithConfig(config));
    QCOMPARE(MFTP::GetConfig().statusPath, QStringLiteral("status"));
  }
};

MOLVO_TEST_MAIN(TestTaskValues)
#include "tst_taskvalues.moc"
