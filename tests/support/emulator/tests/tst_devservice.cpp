#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScopeGuard>

#include "emulator/emulator.h"
#include "testenv.h"

// The standalone program: command line, seed file, ports file.
class TestDevService : public QObject {
  Q_OBJECT

 private slots:
  void startsSeededAndReportsItsPorts() {
    const QString dir = MolvoTest::makeTempFolder();
    QFile seed(dir + "/seed.json");
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write(R"({"user": {"username": "ann"}, "devices": [{"name": "pc"}]})");
    seed.close();

    QProcess p;
    auto stop = qScopeGuard([&] {
      p.kill();
      p.waitForFinished();
    });
    p.start(QStringLiteral(DEVSERVICE_PATH), {"--base-port", "0", "--seed", seed.fileName(), "--ports-file",
                                              dir + "/ports.json", "--write-ca", dir + "/ca.pem"});
    QVERIFY(p.waitForStarted());
    QVERIFY(emu::Emulator::waitFor([&] { return QFile::exists(dir + "/ports.json"); }, 10000));
    QFile portsFile(dir + "/ports.json");
    QVERIFY(portsFile.open(QIODevice::ReadOnly));
    const QJsonObject ports = QJsonDocument::fromJson(portsFile.readAll()).object();
    QCOMPARE(ports.keys().size(), emu::allRoles().size());
    const QUrl tls(ports.value("api").toObject().value("tls").toString());
    QVERIFY(tls.port() > 0);

    QFile ca(dir + "/ca.pem");
    QVERIFY(ca.open(QIODevice::ReadOnly));
    QCOMPARE(QSslCertificate(ca.readAll()), emu::Emulator::caCertificate());

    QNetworkAccessManager nam;
    QNetworkRequest req(tls.resolved(QUrl("/index.html")));
    req.setSslConfiguration(emu::Emulator::clientConfiguration());
    QNetworkReply* reply = nam.get(req);
    QVERIFY(emu::Emulator::waitFor([&] { return reply->isFinished(); }));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    delete reply;
  }

  void rejectsABadSeed() {
    const QString dir = MolvoTest::makeTempFolder();
    QFile seed(dir + "/seed.json");
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write(R"({"devices": [{"name": "a/b"}]})");
    seed.close();
    QProcess p;
    p.start(QStringLiteral(DEVSERVICE_PATH), {"--base-port", "0", "--seed", seed.fileName()});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("seed file rejected"));
  }
};

MOLVO_TEST_MAIN(TestDevService)
#include "tst_devservice.moc"
