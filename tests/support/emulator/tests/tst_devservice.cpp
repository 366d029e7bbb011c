/*
 * Launches the built devservice program as a child process and checks it from outside: by the
 * files it writes, the answers it serves, its error output and its exit code. Two tests keep it
 * running and wait for its ports file before they connect; the other two expect it to stop by
 * itself. Nothing is shared between the tests, since each starts its own process and takes a new
 * folder where it needs files.
 */
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>

#include "emulator/emulator.h"
#include "settings/servicehosts.h"
#include "testenv.h"

namespace {

// The scheme is put in front so that QUrl splits host and port; for the Api host this gives 18447.
// A host without a port would make port() return -1, which the cast turns into 65535.
quint16 brandPort(const char* role) {
  return quint16(QUrl(QStringLiteral("https://") + ServiceHosts::defaultHost(QLatin1String(role))).port());
}

}  // namespace

// The standalone program: command line, seed file, ports file.
class TestDevService : public QObject {
  Q_OBJECT

 private slots:
  void startsSeededAndReportsItsPorts() {
    const QString dir = MolvoTest::makeTempFolder();
    QFile seed(dir + "/seed.json");
    QVERIFY(seed.open(QIODevice::WriteOnly));
    seed.write(R"({"user": {"username": "ann"}, "devices": [{"name": "pc"}]})");
    // Closing flushes the seed to disk before the other process opens it; fileName() stays valid
    // afterwards.
    seed.close();

    QProcess p;
    // A failing QVERIFY returns from the function at once, so the child is stopped by a guard. The
    // guard is declared after the process and therefore runs before the QProcess is destroyed.
    auto stop = qScopeGuard([&] {
      p.kill();
      p.waitForFinished();
    });
    p.start(QStringLiteral(DEVSERVICE_PATH), {"--base-port", "0", "--seed", seed.fileName(), "--ports-file",
                                              dir + "/ports.json", "--write-ca", dir + "/ca.pem"});
    QVERIFY(p.waitForStarted());
    // A started process need not be listening yet, so the ports file serves as the sign to go on.
    QVERIFY(emu::Emulator::waitFor([&] { return QFile::exists(dir + "/ports.json"); }, 10000));
    QFile portsFile(dir + "/ports.json");
    QVERIFY(portsFile.open(QIODevice::ReadOnly));
    const QJsonObject ports = QJsonDocument::fromJson(portsFile.readAll()).object();
    QCOMPARE(ports.keys().size(), emu::allRoles().size());
    const QUrl tls(ports.value("api").toObject().value("tls").toString());
    // QUrl::port() is -1 when the URL names none, and the 0 passed as base port must not be
    // reported back either.
    QVERIFY(tls.port() > 0);

    QFile ca(dir + "/ca.pem");
    QVERIFY(ca.open(QIODevice::ReadOnly));
    // The certificate written by the child has to equal the one this process holds, because
    // clientConfiguration() below comes from this process and must accept the child's listener.
    QCOMPARE(QSslCertificate(ca.readAll()), emu::Emulator::caCertificate());

    QNetworkAccessManager nam;
    QNetworkRequest req(tls.resolved(QUrl("/index.html")));
    req.setSslConfiguration(emu::Emulator::clientConfiguration());
    QNetworkReply* reply = nam.get(req);
    QVERIFY(emu::Emulator::waitFor([&] { return reply->isFinished(); }));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    delete reply;
  }

  void defaultPortsAreTheBrandsServiceHosts() {
    // A loopback address of its own, so that a client or emulator running on 127.0.0.1 with
    // these fixed ports cannot get in the way.
    const QString dir = MolvoTest::makeTempFolder();
    QProcess p;
    auto stop = qScopeGuard([&] {
      p.kill();
      p.waitForFinished();
    });
    p.start(QStringLiteral(DEVSERVICE_PATH),
            {"--address", "127.0.0.3", "--no-plain", "--ports-file", dir + "/ports.json"});
    QVERIFY(p.waitForStarted());
    // An early exit also ends the wait, so a failed start does not cost ten seconds; opening the
    // ports file below then fails and shows the program's error output.
    QVERIFY2(emu::Emulator::waitFor(
                 [&] { return QFile::exists(dir + "/ports.json") || p.state() != QProcess::Running; }, 10000),
             p.readAllStandardError().constData());
    QFile portsFile(dir + "/ports.json");
    QVERIFY2(portsFile.open(QIODevice::ReadOnly), p.readAllStandardError().constData());
    const QJsonObject ports = QJsonDocument::fromJson(portsFile.readAll()).object();
    // The keys of the ports file are not always the constants' names: "signin" belongs to
    // Identity.
    const QList<QPair<QString, const char*>> primary = {{"filesystem", ServiceHosts::FileSystem},
                                                        {"upload", ServiceHosts::Upload},
                                                        {"download", ServiceHosts::Download},
                                                        {"tasks", ServiceHosts::Tasks},
                                                        {"api", ServiceHosts::Api},
                                                        {"signin", ServiceHosts::Identity},
                                                        {"push", ServiceHosts::Push}};
    for (const auto& [role, host] : primary) {
      QCOMPARE(QUrl(ports.value(role).toObject().value("tls").toString()).port(), int(brandPort(host)));
    }
    // The loop takes its expected ports from ServiceHosts itself, so one literal is pinned here to
    // notice a changed default.
    QCOMPARE(brandPort(ServiceHosts::Api), quint16(18447));

    // The brand's second names of a service answer too.
    QNetworkAccessManager nam;
    for (const char* host : {ServiceHosts::Listing, ServiceHosts::IdentityDev, ServiceHosts::CrashReport}) {
      QNetworkRequest req(QUrl(QStringLiteral("https://127.0.0.3:%1/index.html").arg(brandPort(host))));
      req.setSslConfiguration(emu::Emulator::clientConfiguration());
      req.setPeerVerifyName(QStringLiteral("127.0.0.1"));
      std::unique_ptr<QNetworkReply> reply(nam.get(req));
      QVERIFY(emu::Emulator::waitFor([&] { return reply->isFinished(); }));
      QVERIFY2(reply->error() == QNetworkReply::NoError, host);
    }
  }

  // The development brand's ports held by another program: one line naming the port and the
  // switch that chooses others. The port is held only for the moment the program starts.
  void aTakenPortSaysWhichAndHowToChooseOthers() {
    QTcpServer holder;
    holder.listen(QHostAddress(QStringLiteral("127.0.0.1")), brandPort(ServiceHosts::FileSystem));  // or another has it
    QProcess p;
    p.start(QStringLiteral(DEVSERVICE_PATH), {"--no-plain"});
    QVERIFY(p.waitForFinished(10000));
    holder.close();
    // A taken port ends with 1, whereas the refused seed in rejectsABadSeed ends with 2.
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("port 18443 (filesystem) is taken by another program; choose other ports with --base-port N"),
             err.constData());
  }

  void rejectsABadSeed() {
    const QString dir = MolvoTest::makeTempFolder();
    QFile seed(dir + "/seed.json");
    QVERIFY(seed.open(QIODevice::WriteOnly));
    // The slash makes the device name invalid, as a slash separates the parts of account paths
    // such as /pc/Sync.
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
