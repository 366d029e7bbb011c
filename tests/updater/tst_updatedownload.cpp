#include <signal.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/updatechannel.h"
#include "logcapture.h"
#include "testenv.h"
#include "updater/clientupdater.h"

using emu::UpdateChannel;

namespace {

QString md5Of(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A stand-in for the update script: records each run and its arguments ($0, the script itself,
// and the four after it) in `record`, checks the
// binary's digest, prints a line to its log and exits with `exitCode`; or, with `pidFile`, writes
// its process id there and waits.
QByteArray standInScript(const QString& record, const QByteArray& binary, int exitCode = 0,
                         const QString& pidFile = QString()) {
  QByteArray s = "#!/bin/sh\n";
  s += "rec='" + record.toUtf8() + "'\n";
  s += "{ echo run; printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> \"$rec\"\n";
  s += "[ \"$(md5sum \"$4\" | cut -d' ' -f1)\" = \"" + md5Of(binary).toLatin1() + "\" ] || exit 3\n";
  if (!pidFile.isEmpty()) s += "echo $$ > '" + pidFile.toUtf8() + "'\nsleep 30\n";
  s += "echo \"installed from $4\"\n";
  s += "exit " + QByteArray::number(exitCode) + "\n";
  return s;
}

}  // namespace

// The updater against the emulator's update channel over HTTPS, in an isolated home: what it
// fetches, what it refuses, what it installs and how it stops.
class TestUpdateDownload : public QObject {
  Q_OBJECT

  emu::Emulator e;
  std::unique_ptr<TLSConfig> tls;
  QByteArray binary = QByteArray("linux client package 3.3.0.0\n").repeated(200);
  QString record;
  bool networkDisabled = false;

  UpdateChannel& channel() { return UpdateChannel::of(e); }

  std::unique_ptr<ClientUpdater> makeUpdater(const QString& tempFolder) {
    auto u = std::make_unique<ClientUpdater>(ClientVersion::fromString(QStringLiteral("3.2.104.1160")),
                                             QStringLiteral("molvo"), QStringLiteral("release"), tempFolder,
                                             "Molvo updater test", [] { return QStringLiteral("anna"); });
    u->setDownloadRetryDelay(100);
    UpdateWorker::Tuning tuning;
    tuning.stallMs = 1000;
    tuning.networkRetryMaxMs = 2000;
    u->setWorkerTuning(tuning);
    return u;
  }

  int fileRequests(const QString& name) {
    int n = 0;
    for (const emu::Request& r : e.requests())
      if (r.path == QStringLiteral("/update-files/") + name) ++n;
    return n;
  }

  // Waits for the next report and returns it.
  static bool report(QSignalSpy& spy, bool* newer, ClientVersion* version, int timeoutMs = 15000) {
    const int before = spy.count();
    if (!QTest::qWaitFor([&] { return spy.count() > before; }, timeoutMs)) return false;
    *newer = spy.at(before).at(0).toBool();
    *version = spy.at(before).at(1).value<ClientVersion>();
    return true;
  }

  QStringList recordedRuns() {
    return QString::fromUtf8(MolvoTest::readFile(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

 private slots:
  void initTestCase() {
    QVERIFY(e.start());
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    // The software host is a service host of the settings, here the emulator.
    qputenv("MOLVO_HOST_CRASHREPORT", e.hostAndPort(emu::Role::Api).toUtf8());
    qputenv("MOLVO_HOST_NEWCLIENT", e.hostAndPort(emu::Role::Api).toUtf8());
  }

  void init() {
    e.clearFaults();
    e.clearRequests();
    channel() = UpdateChannel();
    channel().version = QStringLiteral("3.3.0.0");
    channel().linuxBin.content = binary;
    record = MolvoTest::makeTempFolder() + QStringLiteral("/record.txt");
    channel().linuxScript.content = standInScript(record, binary);
  }

  // A newer answer fetches this system's two entries (never those of the others) into the update's own
  // private folder and is reported once verified, with the channel's forced flag.
  void aNewerVersionIsReportedOnceVerified_data() {
    QTest::addColumn<QString>("forceHeader");
    QTest::addColumn<bool>("forced");
    QTest::newRow("offered") << QString() << false;
    QTest::newRow("forced") << QStringLiteral("true") << true;
  }
  void aNewerVersionIsReportedOnceVerified() {
    QFETCH(QString, forceHeader);
    QFETCH(bool, forced);
    channel().forceUpdate = forceHeader;
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    QSignalSpy progress(u.get(), &ClientUpdater::downloadProgress);
    QList<bool> hook;
    QList<int> reportedBeforeHook;
    u->setNewVersionHook([&](bool newer, ClientVersion) {
      hook << newer;
      reportedBeforeHook << reports.count();
    });
    u->poke();
    bool newer = false;
    ClientVersion v;
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(newer);
    QCOMPARE(v.toString(), QStringLiteral("3.3.0.0"));
    QCOMPARE(v.forced(), forced);
    // The answer is told before the download: nothing was reported then.
    QCOMPARE(hook, QList<bool>{true});
    QCOMPARE(reportedBeforeHook, QList<int>{0});
    QVERIFY(u->hasDownloadedUpdate());
    QCOMPARE(channel().asked, QStringList{QStringLiteral("molvo/release")});
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")), 1);
    QCOMPARE(fileRequests(QStringLiteral("update.sh")), 1);
    QCOMPARE(fileRequests(QStringLiteral("client.exe")) + fileRequests(QStringLiteral("client.bat")), 0);
    QVERIFY(!progress.isEmpty());
    const Count last = progress.last().at(0).value<Count>();
    QCOMPARE(last.files, 2);
    QCOMPARE(MolvoTest::readFile(u->updateFolder() + QStringLiteral("/client.tar.gz")), binary);
    QCOMPARE(MolvoTest::readFile(u->updateFolder() + QStringLiteral("/update.sh")),
             channel().linuxScript.content);
    QCOMPARE(QFileInfo(u->updateFolder()).permissions() & 0x0077, QFileDevice::Permissions());
    for (const emu::Request& r : e.requests())
      QCOMPARE(r.header("User-Agent"), QByteArray("Molvo updater test"));

    // Checked again: the verified download stands, nothing is fetched again.
    e.clearRequests();
    u->poke();
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(newer);
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")) + fileRequests(QStringLiteral("update.sh")), 0);
    // Another version is another download, verified on its own.
    channel().version = QStringLiteral("3.4.0.0");
    channel().linuxBin.content = binary + "more";
    channel().linuxScript.content = standInScript(record, channel().linuxBin.content);
    u->poke();
    QVERIFY(report(reports, &newer, &v));
    QCOMPARE(v.toString(), QStringLiteral("3.4.0.0"));
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")), 1);
    QCOMPARE(MolvoTest::readFile(u->updateFolder() + QStringLiteral("/client.tar.gz")),
             channel().linuxBin.content);
  }

  // An answer that is not newer is reported as such, with no download.
  void anEqualVersionIsNotAnUpdate() {
    channel().version = QStringLiteral("3.2.104.1160");
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    bool newer = true;
    ClientVersion v;
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(!newer);
    QCOMPARE(v.toString(), QStringLiteral("3.2.104.1160"));
    QTest::qWait(100);
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")), 0);
  }

  // A newer version released for the other systems only: nothing is fetched (the macOS script
  // would otherwise reach /bin/sh here), nothing is offered, and no retry follows; a later
  // release with this system's files is offered as usual.
  void aVersionWithoutThisSystemsFilesIsNotOffered() {
    channel().linuxBin.listed = false;
    channel().linuxScript.listed = false;
    channel().macScript.content = standInScript(record, binary);
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    QList<bool> hook;
    u->setNewVersionHook([&](bool newer, ClientVersion) { hook << newer; });
    u->poke();
    bool newer = true;
    ClientVersion v;
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(!newer);
    QCOMPARE(hook, QList<bool>{false});
    QCOMPARE(v.toString(), QStringLiteral("3.2.104.1160"));
    QCOMPARE(u->newversion().toString(), QStringLiteral("3.2.104.1160"));
    QTest::qWait(500);  // five retry pauses of this updater
    QCOMPARE(reports.count(), 1);
    for (const emu::Request& r : e.requests())
      QVERIFY2(!r.path.startsWith(QLatin1String("/update-files/")), qPrintable(r.path));
    QVERIFY(!u->hasDownloadedUpdate());
    u->update();
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(record));
    QVERIFY(!QFileInfo::exists(u->updateFolder() + QStringLiteral("/update-mac.sh")));

    channel().linuxBin.listed = true;
    channel().linuxScript.listed = true;
    u->poke();
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(newer);
    QCOMPARE(v.toString(), QStringLiteral("3.3.0.0"));
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")), 1);
    QCOMPARE(fileRequests(QStringLiteral("update-mac.sh")) + fileRequests(QStringLiteral("client.pkg")), 0);
  }

  // While network access is reported disabled, no answer is given and the whole check is
  // repeated after pauses that double up to the check interval; once through, it is answered.
  void aDisabledNetworkRepeatsTheCheck() {
    LogCapture log;
    networkDisabled = true;
    // A channel of its own, whose host says what Qt says while network access is off.
    e.route(std::nullopt, "GET", QStringLiteral("/update/offline/{channel}"),
            [this](const emu::Request&, emu::Response& res) {
              if (networkDisabled) {
                res.setStatus(503, "Network access is disabled");
                return;
              }
              res.setXml("<channel><version>3.2.104.1160</version></channel>");
            });
    auto u = std::make_unique<ClientUpdater>(ClientVersion::fromString(QStringLiteral("3.2.104.1160")),
                                             QStringLiteral("offline"), QStringLiteral("release"),
                                             MolvoTest::makeTempFolder(), "ua", [] { return QString(); });
    UpdateWorker::Tuning tuning;
    tuning.networkRetryMs = 100;
    tuning.networkRetryMaxMs = 500;
    u->setWorkerTuning(tuning);
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    QTRY_VERIFY_WITH_TIMEOUT(log.matching(QStringLiteral("checking again in")).size() >= 5, 15000);
    QCOMPARE(reports.count(), 0);
    QStringList delays;
    for (const QString& line : log.matching(QStringLiteral("checking again in")).mid(0, 5))
      delays << line.section(QStringLiteral("checking again in "), 1).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(delays, (QStringList{"100", "200", "400", "500", "500"}));
    // Each repetition is a whole check, the new-client stage included.
    QVERIFY(log.matching(QStringLiteral("Starting patch check!!!")).size() >= 5);
    networkDisabled = false;
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
    QVERIFY(!reports.at(0).at(0).toBool());
  }

  // A restart after a verified download reads the files again and keeps them: no request. A
  // file found changed is fetched again.
  void aRestartVerifiesWhatIsThere() {
    const QString folder = MolvoTest::makeTempFolder();
    {
      auto first = makeUpdater(folder);
      QSignalSpy reports(first.get(), &ClientUpdater::updateAvailiable);
      first->poke();
      QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
      first->shutdown();
    }
    LogCapture log;
    e.clearRequests();
    auto second = makeUpdater(folder);
    QSignalSpy reports(second.get(), &ClientUpdater::updateAvailiable);
    second->poke();
    bool newer = false;
    ClientVersion v;
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(newer);
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")) + fileRequests(QStringLiteral("update.sh")), 0);
    QCOMPARE(log.matching(QStringLiteral("Exists and matched")).size(), 2);
    second->shutdown();

    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/update/client.tar.gz"), "changed"));
    auto third = makeUpdater(folder);
    QSignalSpy again(third.get(), &ClientUpdater::updateAvailiable);
    third->poke();
    QVERIFY(report(again, &newer, &v));
    QVERIFY(newer);
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")), 1);
    QCOMPARE(fileRequests(QStringLiteral("update.sh")), 0);
    QCOMPARE(MolvoTest::readFile(folder + QStringLiteral("/update/client.tar.gz")), binary);
    QVERIFY(!log.matching(QStringLiteral("Diff ")).isEmpty());
  }

  // A file that does not match is never reported ready; once the host serves it right, the next
  // try replaces it exactly.
  void aTamperedFileIsRefused_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("longerOldFile");
    QTest::newRow("wrong bytes") << int(UpdateChannel::FileFault::WrongBytes) << false;
    QTest::newRow("short body") << int(UpdateChannel::FileFault::ShortBody) << false;
    QTest::newRow("stalled") << int(UpdateChannel::FileFault::Stall) << false;
    QTest::newRow("404") << int(UpdateChannel::FileFault::NotFound) << false;
    QTest::newRow("a longer old file on disk") << int(UpdateChannel::FileFault::None) << true;
  }
  void aTamperedFileIsRefused() {
    QFETCH(int, fault);
    QFETCH(bool, longerOldFile);
    const QString folder = MolvoTest::makeTempFolder();
    if (longerOldFile)
      QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/update/client.tar.gz"),
                                   binary + QByteArray(5000, 'T')));
    channel().faults[QStringLiteral("client.tar.gz")] = UpdateChannel::FileFault(fault);
    auto u = makeUpdater(folder);
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    if (fault != int(UpdateChannel::FileFault::None)) {
      // Tried and retried, never reported, never in place.
      QTRY_VERIFY_WITH_TIMEOUT(fileRequests(QStringLiteral("client.tar.gz")) >= 2, 15000);
      QCOMPARE(reports.count(), 0);
      QVERIFY(!u->hasDownloadedUpdate());
      QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/update/client.tar.gz")));
      channel().faults.clear();
    }
    bool newer = false;
    ClientVersion v;
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(newer);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(MolvoTest::readFile(folder + QStringLiteral("/update/client.tar.gz")), binary);
    // Nothing else is left in the folder: no partial file beside the verified ones.
    QCOMPARE(QDir(folder + QStringLiteral("/update")).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("client.tar.gz"), QStringLiteral("update.sh")}));
  }

  // A download that keeps failing is tried again after pauses that double up to the check
  // interval, not every few seconds for ever.
  void failedDownloadsBackOff() {
    LogCapture log;
    channel().faults[QStringLiteral("client.tar.gz")] = UpdateChannel::FileFault::NotFound;
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    u->setCheckInterval(2);
    u->setDownloadRetryDelay(300);
    u->poke();
    QTRY_VERIFY_WITH_TIMEOUT(log.matching(QStringLiteral("Retrying soon")).size() >= 4, 20000);
    QStringList delays;
    for (const QString& line : log.matching(QStringLiteral("Retrying soon")).mid(0, 4))
      delays << line.section(QStringLiteral("(in "), 1).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(delays, (QStringList{"300", "600", "1200", "2000"}));
    u->shutdown();
  }

  // Entries that would leave the software host or the folder are refused, not fetched; nothing
  // is written outside the update's folder.
  void unsafeEntriesAreRefused_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("redirect");
    const QString port = QString::number(e.port(emu::Role::Api));
    QTest::newRow("user info moves the host")
        << QStringLiteral("@localhost:%1/update-files/client.tar.gz").arg(port) << "client.tar.gz" << false;
    QTest::newRow("a redirect to another host") << QString() << "client.tar.gz" << true;
    QTest::newRow("a name that climbs")
        << QStringLiteral("/update-files/client.tar.gz") << "../client.tar.gz" << false;
    QTest::newRow("a name with a folder")
        << QStringLiteral("/update-files/client.tar.gz") << "sub/client.tar.gz" << false;
    QTest::newRow("dot dot") << QStringLiteral("/update-files/client.tar.gz") << ".." << false;
  }
  void unsafeEntriesAreRefused() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    QFETCH(bool, redirect);
    LogCapture log;
    channel().linuxBin.url = url;
    channel().linuxBin.name = name;
    if (redirect) {
      channel().linuxBin.name = QStringLiteral("client.tar.gz");
      channel().faults[QStringLiteral("client.tar.gz")] = UpdateChannel::FileFault::RedirectAway;
      // The emulator itself under another name: followed, it would answer.
      channel().redirectTo = QStringLiteral("https://localhost:%1/elsewhere").arg(e.port(emu::Role::Api));
    }
    const QString folder = MolvoTest::makeTempFolder();
    auto u = makeUpdater(folder);
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    if (redirect) {
      // Each try fails at the redirect, and is tried again later.
      QTRY_VERIFY_WITH_TIMEOUT(log.matching(QStringLiteral("Download of update failed")).size() >= 2, 15000);
      QCOMPARE(reports.count(), 0);
    } else {
      // Refused before anything is asked: the check finds nothing it could install.
      QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
      QVERIFY(!reports.at(0).at(0).toBool());
      QVERIFY(!log.matching(QStringLiteral("Refusing update file")).isEmpty());
    }
    QVERIFY(!u->hasDownloadedUpdate());
    for (const emu::Request& r : e.requests()) {
      QVERIFY2(!r.path.startsWith(QLatin1String("/elsewhere")), qPrintable(r.path));
      if (!redirect) QVERIFY2(r.path != QLatin1String("/update-files/client.tar.gz"), qPrintable(r.path));
    }
    QStringList written;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) written << QDir(folder).relativeFilePath(it.next());
    QCOMPARE(written, QStringList{QStringLiteral("update/update.sh")});
    u->shutdown();
  }

  // An entry without a real MD5 or size ends the download for good: the check is answered as
  // finding nothing, and no retry follows.
  void anIncompleteEntryIsNotFetched_data() {
    QTest::addColumn<QString>("md5");
    QTest::addColumn<qint64>("size");
    QTest::newRow("no md5") << "x" << qint64(-1);
    QTest::newRow("size 0") << QString() << qint64(0);
    QTest::newRow("negative size") << QString() << qint64(-5);
    QTest::newRow("upper-case md5") << "ABCDEF0123456789ABCDEF0123456789" << qint64(-1);
  }
  void anIncompleteEntryIsNotFetched() {
    QFETCH(QString, md5);
    QFETCH(qint64, size);
    channel().linuxBin.md5 = md5;
    if (size != -1) channel().linuxBin.size = size;
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    bool newer = true;
    ClientVersion v;
    QVERIFY(report(reports, &newer, &v));
    QVERIFY(!newer);
    QVERIFY(!v.isValid());
    QCOMPARE(fileRequests(QStringLiteral("client.tar.gz")), 0);
    QTest::qWait(400);
    QCOMPARE(reports.count(), 1);
  }

  // update() installs once: the verified script gets the five arguments, each as one argument
  // however many spaces and quotes the folder holds. A later failure is reported and may be
  // tried again.
  void installRunsTheVerifiedScriptOnce() {
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/a b 'c\" d");
    auto u = makeUpdater(folder);
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    QSignalSpy errors(u.get(), &ClientUpdater::updateError);
    u->update();  // nothing downloaded yet
    u->poke();
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
    u->update();
    u->update();
    QTRY_VERIFY_WITH_TIMEOUT(
        MolvoTest::readFile(u->updateFolder() + QStringLiteral("/update.log")).contains("installed"), 15000);
    QTest::qWait(300);
    QDir app(QCoreApplication::applicationDirPath());
    const QString bundle = app.absolutePath();
    app.cdUp();
    QCOMPARE(recordedRuns(),
             (QStringList{QStringLiteral("run"), u->updateFolder() + QStringLiteral("/update.sh"),
                          QString::number(QCoreApplication::applicationPid()), bundle, app.absolutePath(),
                          u->updateFolder() + QStringLiteral("/client.tar.gz")}));
    QCOMPARE(
        MolvoTest::readFile(u->updateFolder() + QStringLiteral("/update.log")),
        QByteArray("installed from ") + (u->updateFolder() + QStringLiteral("/client.tar.gz")).toUtf8() + "\n");
    QCOMPARE(errors.count(), 0);
  }

  void aFailingScriptIsReported() {
    channel().linuxScript.content = standInScript(record, binary, 7);
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    QSignalSpy errors(u.get(), &ClientUpdater::updateError);
    u->poke();
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
    u->update();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 15000);
    QVERIFY2(errors.at(0).at(0).value<Error>().errorString().contains("exit code 7"),
             qPrintable(errors.at(0).at(0).value<Error>().errorString()));
    QVERIFY(u->hasDownloadedUpdate());
    u->update();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, 15000);
    QCOMPARE(recordedRuns().count(QStringLiteral("run")), 2);
  }

  // A file changed after its verification: nothing runs, and the update is fetched again.
  void aFileChangedAfterVerificationRunsNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("binary") << "client.tar.gz";
    QTest::newRow("script") << "update.sh";
  }
  void aFileChangedAfterVerificationRunsNothing() {
    QFETCH(QString, file);
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    QSignalSpy errors(u.get(), &ClientUpdater::updateError);
    u->poke();
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
    const QString path = u->updateFolder() + QLatin1Char('/') + file;
    const QByteArray verified = MolvoTest::readFile(path);
    QVERIFY(MolvoTest::writeFile(path, "#!/bin/sh\necho swapped > '" + record.toUtf8() + "'\n"));
    e.clearRequests();
    u->update();
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 15000);
    QCOMPARE(errors.at(0).at(0).value<Error>().type(), Error::DataChanged);
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 2, 15000);
    QVERIFY(reports.at(1).at(0).toBool());
    QCOMPARE(fileRequests(file), 1);
    QCOMPARE(MolvoTest::readFile(path), verified);
    QVERIFY(!QFileInfo::exists(record));
  }

  // Shutdown while the script runs: the wait ends, the thread is gone, the script (whose job is
  // to end this client) goes on by itself.
  void shutdownDuringTheScriptIsClean() {
    const QString pidFile = MolvoTest::makeTempFolder() + QStringLiteral("/pid");
    channel().linuxScript.content = standInScript(record, binary, 0, pidFile);
    auto u = makeUpdater(MolvoTest::makeTempFolder());
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
    u->update();
    QTRY_VERIFY_WITH_TIMEOUT(!MolvoTest::readFile(pidFile).trimmed().isEmpty(), 15000);
    const pid_t script = pid_t(MolvoTest::readFile(pidFile).trimmed().toInt());
    QElapsedTimer t;
    t.start();
    u->shutdown();
    QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
    QVERIFY(!u->workerThreadRunning());
    QCOMPARE(::kill(script, 0), 0);
    ::kill(-script, SIGKILL);
    u.reset();
  }
};

MOLVO_TEST_MAIN(TestUpdateDownload)
#include "tst_updatedownload.moc"
