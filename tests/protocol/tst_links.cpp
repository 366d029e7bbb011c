/*
 * Checks the two parsers for service links, which read much the same XML but settle repeated
 * elements in opposite ways, and the JSON form of DownloadFileMetadata. Both parsers take their
 * data through the constructor, and the user name one is also fed through addData. Each reports a
 * damaged document through hasError(), which callers have to consult because links read before the
 * damage stay in place.
 */
#include <QJsonObject>

#include "protocol/types/downloadfilemetadata.h"
#include "protocol/types/links.h"
#include "testenv.h"

using namespace Mftp;

class TestLinks : public QObject {
  Q_OBJECT

 private slots:
  void userNameAnswerKeepsTheLastValue() {
    const LinksByUsernameResult links(
        "<links><faqLink>first</faqLink><faqLink>second</faqLink>"
        "<supportLink>s</supportLink><supportLink/><supportEmail>help@x</supportEmail>"
        "<forgotPasswordURL>ignored</forgotPasswordURL><photosHost>photos</photosHost></links>");
    QCOMPARE(links.faqLink, QStringLiteral("second"));
    // The last element wins even when it is empty, so the second supportLink clears the value s.
    QCOMPARE(links.supportLink, QString());
    QCOMPARE(links.supportEmail, QStringLiteral("help@x"));
    QCOMPARE(links.photosHost, QStringLiteral("photos"));
  }

  void brandAnswerKeepsTheFirstValue() {
    // Here the first value that is not empty wins: the empty host does not block h, and the empty
    // supportLink does not clear s. White space inside an element does count as a value, so
    // country keeps its line break and two spaces untrimmed.
    const LinksByCustomerGroupResult links(
        "<links>\n  <country>\n  </country>\n  <faqLink>first</faqLink><faqLink>second</faqLink>"
        "<supportLink>s</supportLink><supportLink/><supportEmail>ignored</supportEmail>"
        "<forgotPasswordURL>https://forgot</forgotPasswordURL><host/><host>h</host></links>");
    QCOMPARE(links.faqLink, QStringLiteral("first"));
    QCOMPARE(links.supportLink, QStringLiteral("s"));
    QCOMPARE(links.forgotPasswordURL, QStringLiteral("https://forgot"));
    QCOMPARE(links.host, QStringLiteral("h"));
    QCOMPARE(links.country, QStringLiteral("\n  "));
  }

  void whiteSpaceBetweenElementsIsNoValue() {
    const LinksByCustomerGroupResult brand("<links><country></country>\n  <host>h</host></links>");
    QCOMPARE(brand.country, QString());
    // An element that follows its parent's start tag directly is read like any other.
    const LinksByUsernameResult user("<links><country>NO</country><host>h</host></links>");
    QCOMPARE(user.country, QStringLiteral("NO"));
    QCOMPARE(user.host, QStringLiteral("h"));
  }

  void eachPieceIsADocumentOfItsOwn() {
    LinksByUsernameResult links;
    // The first piece ends inside upgradeLink, so its u is never stored, while faqLink was already
    // closed and stays. The second piece starts with text outside any element and fails as a
    // document, so homePageLink is not read either. A caller must therefore collect the whole body
    // before handing it over.
    links.addData("<links><faqLink>f</faqLink><upgradeLink>u");
    links.addData("p</upgradeLink><homePageLink>h</homePageLink></links>");
    QCOMPARE(links.faqLink, QStringLiteral("f"));
    QCOMPARE(links.upgradeLink, QString());
    QCOMPARE(links.homePageLink, QString());
  }

  // A 200 answer that is not a whole XML document is no set of links: the task must be able
  // to tell it from a short but complete answer.
  void damagedAnswersAreXmlErrors_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("whole") << QByteArray("<links><faqLink>f</faqLink></links>") << false;
    // No bytes at all is damage, whereas a bare links element, as used further down, is a complete
    // answer without links.
    QTest::newRow("empty body") << QByteArray() << true;
    QTest::newRow("cut short") << QByteArray("<links><faqLink>f</faqLink>") << true;
    QTest::newRow("mismatched tags") << QByteArray("<links><faqLink>f</links>") << true;
  }
  void damagedAnswersAreXmlErrors() {
    QFETCH(QByteArray, body);
    QFETCH(bool, damaged);
    const LinksByUsernameResult user(body);
    const LinksByCustomerGroupResult brand(body);
    const Error::ErrorType expected = damaged ? Error::XmlError : Error::NoError;
    QCOMPARE(user.hasError().type(), expected);
    QCOMPARE(brand.hasError().type(), expected);
    // A later whole answer counts for itself.
    LinksByUsernameResult again(body);
    // The error belongs to the latest piece of data and not to the object, so a good answer clears
    // it.
    again.addData("<links/>");
    QCOMPARE(again.hasError().type(), Error::NoError);
  }

  void downloadMetadataJson() {
    DownloadFileMetadata metadata;
    metadata.uri = QStringLiteral("https://dl/x");
    metadata.localpath = QStringLiteral("/tmp/x");
    metadata.checksum = QStringLiteral("abc");
    metadata.size = 5000000000;
    metadata.created = -5;
    metadata.modified = 1600000000;
    metadata.revision = 3;
    const QJsonObject json = metadata.toJson();
    QCOMPARE(json.size(), 7);
    QCOMPARE(json.value("uri").toString(), metadata.uri);
    QCOMPARE(json.value("localpath").toString(), metadata.localpath);
    QCOMPARE(json.value("checksum").toString(), metadata.checksum);
    QCOMPARE(qint64(json.value("size").toDouble()), qint64(5000000000));
    QCOMPARE(json.value("created").toInt(), -5);
    QCOMPARE(json.value("modified").toInt(), 1600000000);
    QCOMPARE(json.value("revision").toInt(), 3);
  }
};

MOLVO_TEST_MAIN(TestLinks)
#include "tst_links.moc"
