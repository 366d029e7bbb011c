/*
 * Exercises certificate trust at two levels: a PEM bundle is parsed on demand into the trust list,
 * and single certificates are judged against such a list. The bundle tests reach process-wide
 * state, namely Qt's default SSL configuration and the verifier shared through
 * MNetworkAccessManager. The verifier tests build an sslverify of their own and hand it the
 * emulator's root. LogCapture counts log lines to show how often parsing ran.
 */
#include <QSslConfiguration>

#include "common/mnetworkaccessmanager.h"
#include "common/sslverify.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "logcapture.h"
#include "testenv.h"

using emu::Emulator;
using emu::Security;

class TestTlsConfig : public QObject {
  Q_OBJECT

 private slots:
  void commentOnlyBundleIsInvalidAndRetried() {
    LogCapture log;
    TLSConfig config("## Certificate list\n## nothing but comments\nTitle line\n");
    QVERIFY(!config.isValid());
    QCOMPARE(log.matching(QStringLiteral("TLSCFG WARN Invalid certificate bundle")).size(), 1);
    // The state stays undetermined, so the next call parses again.
    QVERIFY(!config.isValid());
    // The capture keeps the first warning, so a total of 2 means that the second call added
    // exactly one more.
    QCOMPARE(log.matching(QStringLiteral("Invalid certificate bundle")).size(), 2);
  }

  void compiledBundleBecomesTheOnlyTrust() {
    const QByteArray bundle = TLSConfig::compiledBundle();
    const QList<QSslCertificate> certs = QSslCertificate::fromData(bundle, QSsl::Pem);
    QVERIFY(certs.size() > 50);  // the machine's public CA list
#ifdef MOLVO_DEV_BUILD
    // The emulator's root belongs to the bundle of a development build only; in other builds its
    // presence would make test servers trusted.
    QVERIFY(certs.contains(Emulator::caCertificate()));
#else
    QVERIFY(!certs.contains(Emulator::caCertificate()));
#endif
    LogCapture log;
    TLSConfig config(bundle);
    QVERIFY(config.isValid());
    QVERIFY(config.isValid());
    QCOMPARE(log.matching(QStringLiteral("TLSCFG INFO Version : OpenSSL")).size(), 1);  // parsed once
    // Equal sizes show that the bundle takes the place of the default list; certificates added to
    // an existing list would give a larger number.
    QCOMPARE(QSslConfiguration::defaultConfiguration().caCertificates().size(), certs.size());
    // The same list reached the chain check.
    QVERIFY(MNetworkAccessManager::verifier()->verify(certs.first()));
  }

  void verifierCases_data() {
    QTest::addColumn<QSslCertificate>("cert");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("error");
    QTest::newRow("trusted root itself") << Emulator::caCertificate() << true << QString();
    QTest::newRow("leaf issued by the root")
        << Emulator::serverCertificate(Security::Tls) << true << QString();
    QTest::newRow("intermediate with missing issuer")
        << Emulator::orphanIntermediateCertificate() << false
        << QStringLiteral("unable to get local issuer certificate");
    QTest::newRow("leaf of an unknown CA") << Emulator::serverCertificate(Security::UntrustedTls) << false
                                           << QStringLiteral("unable to get local issuer certificate");
    QTest::newRow("expired leaf") << Emulator::serverCertificate(Security::ExpiredTls) << false
                                  << QStringLiteral("certificate has expired");
  }
  void verifierCases() {
    QFETCH(QSslCertificate, cert);
    QFETCH(bool, passes);
    QFETCH(QString, error);
    // A fresh verifier for each row keeps a certificate cached by one row from answering for the
    // next.
    sslverify v;
    v.initialize({Emulator::caCertificate()});
    QCOMPARE(v.verify(cert), passes);
    QCOMPARE(v.last_error(), error);
    // Only what passed is cached; an equal copy is recognised.
    const QSslCertificate copy(cert.toPem());
    // The copy is parsed anew from PEM text, so it can only be recognised by its content, not by
    // sharing data with the original.
    QCOMPARE(v.is_verified(copy), passes);
  }

  void verifierWithoutTrustRefuses() {
    sslverify v;
    QVERIFY(!v.verify(Emulator::caCertificate()));
    QVERIFY(!v.last_error().isEmpty());
  }

  void cachedCertificateIsJudgedAgainAfterItsValidityEnds() {
    sslverify v;
    v.initialize({Emulator::caCertificate()});
    const QSslCertificate leaf = Emulator::serverCertificate(Security::Tls);
    QVERIFY(v.verify(leaf));
    QVERIFY(v.is_verified(leaf));
    const QDateTime later = leaf.expiryDate().addDays(1);
    // The clock moves only after the leaf has been cached, to one day past its expiry. A cache
    // that looked at the certificate alone would still accept it here, so is_verified has to check
    // the dates as well.
    v.set_clock([later] { return later; });
    QVERIFY(!v.is_verified(leaf));
    QVERIFY(!v.verify(leaf));
    QCOMPARE(v.last_error(), QStringLiteral("certificate has expired"));
  }

  void digests() {
    const QSslCertificate ca = Emulator::caCertificate();
    const QString hex = QString::fromLatin1(ca.digest(QCryptographicHash::Sha1).toHex());
    QCOMPARE(sslverify::pretty_print(ca), hex);
    QCOMPARE(cert_to_string(ca), hex);
    // The same certificate is passed twice: depth is the position in the list, counted from 0, and
    // duplicates are not merged.
    QVERIFY(certificate_chain_to_string({ca, ca}).startsWith(QStringLiteral("Certificate depth: 0 \n")));
    QVERIFY(certificate_chain_to_string({ca, ca}).contains(QStringLiteral("Certificate depth: 1 \n")));
  }
};

MOLVO_TEST_MAIN(TestTlsConfig)
#include "tst_tlsconfig.moc"
