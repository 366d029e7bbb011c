/*
 * Exercises new_desktop_patcher both alone and inside a ClientUpdater, with a local emulator
 * answering the requests. One emulator serves the whole class: initTestCase starts it and points
 * the host variables at it, and init puts its state back before a test or table row runs. The
 * tests then bend that state through host(), start the updater with poke and wait for one of two
 * signals, the offer of the new client or the report of the normal check. Files the emulator, the
 * script and the patcher leave behind are the other evidence.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>

#include "common/mnetworkaccessmanager.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/newclienthost.h"
#include "emulator/updatechannel.h"
#include "logcapture.h"
#include "testenv.h"
#include "updater/clientupdater.h"
#include "updater/new_desktop_patcher.h"

using emu::NewClientHost;

namespace {

// Marks the output as coming from macOS whatever system the tests run on, so that the version text
// alone decides.
Platform::ProductVersionOutput macOS(const QByteArray& output) {
  Platform::ProductVersionOutput out;
  out.isMacOS = true;
  out.output = output;
  return out;
}

}  // namespace

// The offer of the new desktop application: the system check, the three requests against the
// emulator, the offer, the user's answer and the patch script.
class TestNewDesktopPatcher : public QObject {
  Q_OBJECT

  emu::Emulator e;
  std::unique_ptr<TLSConfig> tls;
  // Path of the patch script that makeUpdater gives the patcher in place of the compiled-in one.
  QString scriptSource;
  // File the script writes its arguments to; that it exists proves the script ran.
  QString record;

  // Returns a reference into the emulator's own state, so a test changes the host's behaviour by
  // plain assignment.
  NewClientHost& host() { return NewClientHost::of(e); }

  // Builds an updater ready for poke. The tuning and the patcher setup are in place before it is
  // returned, so a check started by the caller already uses them.
  std::unique_ptr<ClientUpdater> makeUpdater(const QString& tempFolder,
                                             const QString& user = QStringLiteral("anna")) {
    auto u = std::make_unique<ClientUpdater>(ClientVersion::fromString(QStringLiteral("3.2.104.1160")),
                                             QStringLiteral("molvo"), QStringLiteral("release"), tempFolder,
                                             "ua", [user] { return user; });
    // A stalled request is given up after 800 ms, which keeps the stall rows short.
    UpdateWorker::Tuning tuning;
    tuning.stallMs = 800;
    tuning.patchWaitMs = 200;
    u->setWorkerTuning(tuning);
    // Copied into a local so that the lambda holds the path itself and not a pointer to the test
    // object.
    const QString script = scriptSource;
    u->setPatcherSetup([script](new_desktop_patcher& p) {
      // 11.2.3 passes the system check, so the updater goes on to the requests. The application
      // path lies in the test home, where a test can create and remove it.
      p.setVersionSource([] { return macOS("ProductName:\tmacOS\nProductVersion:\t11.2.3\n"); });
      p.setScriptSource(script);
      p.setInstalledApplicationPath(MolvoTest::homePath() + QStringLiteral("/Applications/Molvocloud.app"));
    });
    return u;
  }

  int packageRequests() {
    return e.requests(emu::Role::Api, QStringLiteral("/desktop/download/data/{rest*}")).size();
  }

 private slots:
  // The order matters: the host and port put into the environment are those of the started
  // emulator.
  void initTestCase() {
    QVERIFY(e.start());
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    qputenv("MOLVO_HOST_CRASHREPORT", e.hostAndPort(emu::Role::Api).toUtf8());
    qputenv("MOLVO_HOST_NEWCLIENT", e.hostAndPort(emu::Role::Api).toUtf8());
    record = MolvoTest::makeTempFolder() + QStringLiteral("/patch-run.txt");
    scriptSource = MolvoTest::makeTempFolder() + QStringLiteral("/patch.sh");
    // The script prints the number of its arguments and then one argument per line. A single
    // argument /t/p.pkg would leave the lines "1" and "/t/p.pkg".
    QVERIFY(MolvoTest::writeFile(
        scriptSource, "#!/bin/bash\nprintf '%s\\n' \"$#\" \"$@\" > '" + record.toUtf8() + "'\nexit 0\n"));
  }

  // Qt Test calls this before each table row too, so a row cannot inherit a fault, a stall or a
  // changed answer from the one before.
  void init() {
    e.clearFaults();
    e.clearRequests();
    host() = NewClientHost();
    emu::UpdateChannel::of(e) = emu::UpdateChannel();
    // A record left by a "yes" row would look like a script run in the rows that expect none.
    QFile::remove(record);
    // The row for an installed application creates a folder here; left in place, it would keep
    // later rows from asking the host.
    QDir(MolvoTest::homePath() + QStringLiteral("/Applications")).removeRecursively();
  }

  // What "sw_vers" says decides whether anything is asked at all.
  void systemCheck_data() {
    QTest::addColumn<bool>("isMacOS");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("warning");
    QTest::newRow("not macOS") << false << QByteArray() << false << QString();
    QTest::newRow("10.14.6") << true << QByteArray("ProductName:\tMac OS X\nProductVersion:\t10.14.6\n")
                             << false << "OS version: 10.14";
    QTest::newRow("10.15") << true << QByteArray("ProductVersion:\t10.15\n") << true << QString();
    QTest::newRow("11.0") << true << QByteArray("ProductVersion:\t11.0\n") << true << QString();
    // The major number decides first: 20 is above 15, but 9 is below 10. The version was read, so
    // the warning is expected as well.
    QTest::newRow("9.20") << true << QByteArray("ProductVersion:\t9.20\n") << false << "OS version: 9.20";
    QTest::newRow("two tabs") << true << QByteArray("ProductVersion:\t\t13.0\n") << true << QString();
    // Without a tab no version is found. The check fails, but there is no version to call too old,
    // so no warning is expected.
    QTest::newRow("spaces are no tab")
        << true << QByteArray("ProductVersion:   13.0\n") << false << QString();
    QTest::newRow("nothing printed") << true << QByteArray() << false << QString();
    // The length is given because the text holds a zero byte, at which the constructor would
    // otherwise stop: 12 + 1 + 15 + 1 + 4 + 1 = 34.
    QTest::newRow("text after a zero byte is not read")
        << true << QByteArray("ProductName:\0ProductVersion:\t12.1\n", 34) << false << QString();
  }
  void systemCheck() {
    QFETCH(bool, isMacOS);
    QFETCH(QByteArray, output);
    QFETCH(bool, passes);
    QFETCH(QString, warning);
    LogCapture log;
    new_desktop_patcher p(nullptr, QStringLiteral("release"), QStringLiteral("molvo"),
                          MolvoTest::makeTempFolder(), "ua", [] { return QStringLiteral("anna"); });
    Platform::ProductVersionOutput out = macOS(output);
    // macOS() sets the flag to true; the row's own value replaces it.
    out.isMacOS = isMacOS;
    p.setVersionSource([out] { return out; });
    QCOMPARE(p.can_this_os_version_update(), passes);
    const QStringList warnings = log.matching(QStringLiteral("version too old"));
    // The warnings are collected before start_patch runs below, so they stem from the single check
    // above.
    QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) QVERIFY2(warnings.at(0).contains(warning), qPrintable(warnings.at(0)));
    // Without a pass nothing is sent, and the answer comes at once.
    if (!passes) {
      QList<bool> answers;
      p.start_patch([&](bool ok) { answers << ok; });
      // No event loop runs between the call and this line, so the callback must have been called
      // inside start_patch. The null network manager is enough because nothing is sent.
      QCOMPARE(answers, QList<bool>{false});
    }
  }

  // The platform's own source: on this system no macOS, so the patcher ends at once.
  void onLinuxThePatcherEndsAtOnce() {
    new_desktop_patcher p(nullptr, QStringLiteral("release"), QStringLiteral("molvo"),
                          MolvoTest::makeTempFolder(), "ua", [] { return QStringLiteral("anna"); });
    QList<bool> answers;
    p.start_patch([&](bool ok) { answers << ok; });
    QCOMPARE(answers, QList<bool>{false});
  }

  // The compiled-in patch script is written as given, for the owner alone.
  void theCompiledInScriptIsWrittenPrivately() {
    const QString folder = MolvoTest::makeTempFolder();
    new_desktop_patcher p(nullptr, QStringLiteral("release"), QStringLiteral("molvo"), folder, "ua", [] { return QString(); });
    QFile resource(QStringLiteral(":/patch.sh"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray script = resource.readAll();
    QVERIFY(script.startsWith("#!/bin/bash\n"));
    const QString path = folder + QStringLiteral("/patch.sh");
    // The file already there is filled with 100000 bytes, so a write that did not cut it first
    // could leave a tail of # behind a shorter script.
    QVERIFY(MolvoTest::writeFile(path, QByteArray(100000, '#')));
    QVERIFY(p.writePatchScript(path));
    QCOMPARE(MolvoTest::readFile(path), script);
    const QFileDevice::Permissions mode = QFileInfo(path).permissions();
    QVERIFY(mode & QFileDevice::ExeOwner);
    // In Qt's permission bits 0x0070 is the group and 0x0007 is everyone else; none of these may
    // be set.
    QCOMPARE(mode & 0x0077, QFileDevice::Permissions());
  }

  // The user name is one path segment, whatever it holds.
  void canCheckAddress_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("path");
    QTest::newRow("anna") << "anna"
                          << "/desktop/old/macos/anna/brand/release";
    QTest::newRow("case kept") << "Anna"
                               << "/desktop/old/macos/Anna/brand/release";
    // The slash becomes %2F and cannot start a new segment, ? and # cannot begin a query or
    // fragment, and the percent sign itself becomes %25.
    QTest::newRow("slash, space, query and percent")
        << "a/b c?d%e#"
        << "/desktop/old/macos/a%2Fb%20c%3Fd%25e%23/brand/release";
  }
  void canCheckAddress() {
    QFETCH(QString, user);
    QFETCH(QString, path);
    // The constructor takes the release before the brand, while the path has the brand first; two
    // different words show a mix-up.
    new_desktop_patcher p(nullptr, QStringLiteral("release"), QStringLiteral("brand"), QString(), "ua",
                          [user] { return user; });
    const QUrl url = p.createCanCheckUrl();
    // Compared fully encoded, since a prettier form could show some escapes decoded and hide a
    // difference.
    QCOMPARE(url.toString(QUrl::FullyEncoded),
             QStringLiteral("https://%1%2").arg(e.hostAndPort(emu::Role::Api), path));
  }

  // Which answers are complete enough to go on.
  void answers_data() {
    // canCheck picks the reader: CanPatchData for the first answer, PatchData for the metadata.
    QTest::addColumn<bool>("canCheck");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("complete");
    QTest::newRow("offer") << true << QByteArray(R"({"URI":"/m/1","Version":"5.0"})") << true;
    QTest::newRow("no offer") << true << QByteArray("{}") << false;
    // The number is not turned into text; the field counts as missing.
    QTest::newRow("version as a number") << true << QByteArray(R"({"URI":"/m/1","Version":5})") << false;
    QTest::newRow("no URI") << true << QByteArray(R"({"Version":"5.0"})") << false;
    QTest::newRow("URI not a path") << true << QByteArray(R"({"URI":"m/1","Version":"5.0"})") << false;
    QTest::newRow("not JSON") << true << QByteArray("<html>") << false;
    const QByteArray file = R"({"Files":[{"Sha256":"ab","Size":%1,"FileName":%2}]})";
    // The name is inserted as raw JSON, so a row brings its own quotes or, as with 7, leaves them
    // out to give a number. The template is copied first because replace changes the array it is
    // called on.
    auto meta = [&](const char* size, const char* name) {
      return QByteArray(file).replace("%1", size).replace("%2", name);
    };
    QTest::newRow("package") << false << meta("10", "\"p.pkg\"") << true;
    // The second entry has an empty digest and neither size nor name, and still does no harm.
    QTest::newRow("only the first file counts")
        << false << QByteArray(R"({"Files":[{"Sha256":"ab","Size":1,"FileName":"a"},{"Sha256":""}]})")
        << true;
    QTest::newRow("no files") << false << QByteArray(R"({"Files":[]})") << false;
    QTest::newRow("files not an array") << false << QByteArray(R"({"Files":{"Sha256":"ab"}})") << false;
    QTest::newRow("size 0") << false << meta("0", "\"p.pkg\"") << false;
    QTest::newRow("fractional size") << false << meta("10.5", "\"p.pkg\"") << false;
    // 2147483648 is one more than the largest signed 32-bit number.
    QTest::newRow("size beyond 32 bits") << false << meta("2147483648", "\"p.pkg\"") << false;
    QTest::newRow("negative size") << false << meta("-10", "\"p.pkg\"") << false;
    // The file name ends up in a path below the newclient folder; a slash or ".." would lead out
    // of it.
    QTest::newRow("name with a slash") << false << meta("10", "\"../p.pkg\"") << false;
    QTest::newRow("name dot dot") << false << meta("10", "\"..\"") << false;
    QTest::newRow("name not a string") << false << meta("10", "7") << false;
  }
  void answers() {
    QFETCH(bool, canCheck);
    QFETCH(QByteArray, json);
    QFETCH(bool, complete);
    // Text that is not JSON gives an empty object here, so it fails for want of fields, just as {}
    // does.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    QCOMPARE(canCheck ? CanPatchData::fromJson(o).complete() : PatchData::fromJson(o).complete(), complete);
  }

  // Every bad answer ends the new-client stage with false, and the normal check follows.
  void aBadAnswerLeadsToTheNormalCheck_data() {
    // One text column steers the whole row: a plain word names a switch, and a prefix up to the
    // colon is followed by the answer's body or the number of the stage that stalls.
    QTest::addColumn<QString>("what");
    QTest::newRow("no offer") << "offer";
    QTest::newRow("version as a number") << "cancheck:{\"URI\":\"/desktop/meta/macos/5.0.0\",\"Version\":5}";
    QTest::newRow("URI not a path") << "cancheck:{\"URI\":\"desktop/meta\",\"Version\":\"5\"}";
    QTest::newRow("metadata without files") << "metadata:{\"Files\":[]}";
    QTest::newRow("metadata size 0")
        << "metadata:{\"Files\":[{\"Sha256\":\"ab\",\"Size\":0,\"FileName\":\"p.pkg\"}]}";
    QTest::newRow("metadata name climbs")
        << "metadata:{\"Files\":[{\"Sha256\":\"ab\",\"Size\":5,\"FileName\":\"../p.pkg\"}]}";
    QTest::newRow("wrong digest") << "digest";
    QTest::newRow("wrong size") << "size";
    QTest::newRow("can-check stalls") << "stall:1";
    QTest::newRow("metadata stalls") << "stall:2";
    QTest::newRow("package stalls") << "stall:3";
    QTest::newRow("already installed") << "installed";
  }
  void aBadAnswerLeadsToTheNormalCheck() {
    QFETCH(QString, what);
    if (what == QLatin1String("offer")) host().offer = false;
    // Both "cancheck:" and "metadata:" are nine characters long, so mid(9) leaves the bare body;
    // "stall:" has six.
    if (what.startsWith(QLatin1String("cancheck:"))) host().canCheckBody = what.mid(9).toUtf8();
    if (what.startsWith(QLatin1String("metadata:"))) host().metadataBody = what.mid(9).toUtf8();
    if (what == QLatin1String("digest")) host().wrongDigest = true;
    if (what == QLatin1String("size")) host().wrongSize = true;
    if (what.startsWith(QLatin1String("stall:"))) host().stall = NewClientHost::Stage(what.mid(6).toInt());
    // This must be the path makeUpdater gives the patcher, or the application would not be found.
    if (what == QLatin1String("installed"))
      QVERIFY(QDir().mkpath(MolvoTest::homePath() + QStringLiteral("/Applications/Molvocloud.app")));
    LogCapture log;
    const QString folder = MolvoTest::makeTempFolder();
    auto u = makeUpdater(folder);
    QSignalSpy offers(u.get(), &ClientUpdater::new_desktop_client_patch_avaliable);
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    // The wait is only an upper limit; a stalled row goes on as soon as the 800 ms are over.
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 60000);
    // Exactly one question to the update channel: the normal check neither fails to come nor comes
    // twice. The log is printed if that does not hold.
    QVERIFY2(emu::UpdateChannel::of(e).asked.size() == 1, qPrintable(log.lines().join(QLatin1Char('\n'))));
    QCOMPARE(offers.count(), 0);
    // An installed application is noticed before the first request, so the host was never asked
    // about a user.
    if (what == QLatin1String("installed")) QVERIFY(host().askedUsers.isEmpty());
    // No package is left behind, verified or not.
    const QStringList left =
        QDir(folder + QStringLiteral("/newclient")).entryList(QDir::Files | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
  }

  // A verified package is offered and waits for the user: yes runs the patch script with the
  // package, no goes on to the normal check, as does a package changed before the answer.
  void theOfferAndItsAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("yes") << "yes";
    QTest::newRow("not now") << "no";
    QTest::newRow("yes, but the package changed") << "changed";
  }
  void theOfferAndItsAnswer() {
    QFETCH(QString, answer);
    const QString folder = MolvoTest::makeTempFolder();
    const QString package = folder + QStringLiteral("/newclient/") + host().fileName;
    // An earlier, longer file of that name leaves nothing behind the new package.
    QVERIFY(MolvoTest::writeFile(package, host().package + QByteArray(4096, 'X')));
    LogCapture log;
    // The slash in the user name lets the comparison of askedUsers below show that the name
    // reaches the host whole.
    auto u = makeUpdater(folder, QStringLiteral("anna/b"));
    QSignalSpy offers(u.get(), &ClientUpdater::new_desktop_client_patch_avaliable);
    QSignalSpy reports(u.get(), &ClientUpdater::updateAvailiable);
    u->poke();
    QTRY_COMPARE_WITH_TIMEOUT(offers.count(), 1, 60000);
    QCOMPARE(offers.at(0).at(0).toString(), host().version);
    QCOMPARE(host().askedUsers, QStringList{QStringLiteral("anna/b")});
    QCOMPARE(MolvoTest::readFile(package), host().package);
    // Time for a normal check that wrongly does not wait for the answer to show up.
    QTest::qWait(200);
    QCOMPARE(reports.count(), 0);  // the user decides first
    QVERIFY(emu::UpdateChannel::of(e).asked.isEmpty());
    // The package was already verified when it was offered, so this row passes only if its content
    // is checked again after the yes.
    if (answer == QLatin1String("changed")) QVERIFY(MolvoTest::writeFile(package, "not the package"));
    // "changed" also answers yes; only "no" declines.
    u->continue_new_desktop_client_patch(answer != QLatin1String("no"));
    // The report is expected after a yes as well: the script exits with 0 without ending this
    // process, and the normal check still follows.
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 60000);
    if (answer == QLatin1String("yes")) {
      // One argument, the full path of the package, in the form the script in initTestCase prints
      // it.
      QCOMPARE(MolvoTest::readFile(record), QByteArray("1\n") + package.toUtf8() + "\n");
      const QFileDevice::Permissions mode =
          QFileInfo(folder + QStringLiteral("/newclient/patch.sh")).permissions();
      QVERIFY(mode & QFileDevice::ExeOwner);
      QCOMPARE(mode & 0x0077, QFileDevice::Permissions());
      QVERIFY(!log.matching(QStringLiteral("Patch succeeded. Waiting for external kill")).isEmpty());
    } else {
      QVERIFY(!QFileInfo::exists(record));
    }
    // A second answer to the same offer does nothing.
    u->continue_new_desktop_client_patch(true);
    QTest::qWait(300);
    // Counts the starts over both answers: a second yes adds none, neither after a yes nor after a
    // no.
    QCOMPARE(log.matching(QStringLiteral("Patch started successfully")).size(),
             answer == QLatin1String("yes") ? 1 : 0);
  }

  // A patcher dropped while its request is under way is never reached by its completion.
  void aDroppedPatcherIsNotReached_data() {
    QTest::addColumn<int>("stage");
    QTest::newRow("can-check") << int(NewClientHost::Stage::CanCheck);
    QTest::newRow("package") << int(NewClientHost::Stage::Package);
  }
  void aDroppedPatcherIsNotReached() {
    QFETCH(int, stage);
    host().stall = NewClientHost::Stage(stage);
    // Declared before the patcher and so destroyed after it: the manager is still there when the
    // cut connection is reported.
    MNetworkAccessManager manager;
    bool called = false;
    auto p = std::make_unique<new_desktop_patcher>(&manager, QStringLiteral("release"),
                                                   QStringLiteral("molvo"), MolvoTest::makeTempFolder(), "ua",
                                                   [] { return QStringLiteral("anna"); });
    p->setVersionSource([] { return macOS("ProductVersion:\t12.0\n"); });
    p->setInstalledApplicationPath(MolvoTest::homePath() + QStringLiteral("/Applications/Molvocloud.app"));
    p->start_patch([&called](bool) { called = true; });
    // A held connection proves that the request has reached the host. Dropping the patcher sooner
    // might leave nothing under way to test.
    QTRY_VERIFY_WITH_TIMEOUT(!host().held.isEmpty(), 10000);
    // called outlives the patcher, so a completion that still got through would set it and not
    // write to a dead variable.
    p.reset();
    // The host now ends the stalled answer; nothing of the patcher may run.
    for (const auto& s : host().held) s->cut();
    host().held.clear();
    // The end of the connection is delivered by the event loop, so it needs this time before
    // called says anything.
    QTest::qWait(300);
    QVERIFY(!called);
  }
};

// The class with Q_OBJECT lives in this .cpp file, so its moc output has to be included below it.
MOLVO_TEST_MAIN(TestNewDesktopPatcher)
#include "tst_newdesktoppatcher.moc"
