/*
 * Drives a Reporter through search, upload, abort and destruction, and checks the outcome from
 * three sides: the signals it emits, the documents an in-process HTTPS emulator received, and the
 * rows left in c.db. The usual path is to write files, call get_files() with a mask, pass the
 * report to send_report(), then let Journal spin the event loop until "finished" arrives. The
 * emulator, the TLS setup and the network manager are built once and shared, while init() gives
 * every test a fresh data folder, crash folder and emulator state. Work after send_report() needs
 * the event loop, so tests can change files between that call and the wait.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "common/mnetworkaccessmanager.h"
#include "common/tlsconfig.h"
#include "crashreporter/reporter.h"
#include "emulator/diagnostics.h"
#include "emulator/emulator.h"
#include "settings/servicekeys.h"
#include "testenv.h"

using Crashreporter::FullReport;
using Crashreporter::HelpfulFile;
using Crashreporter::Host;
using Crashreporter::Reporter;
using Crashreporter::SessionData;

namespace {

// The defaults mean "no row": attempts of -1 can't be confused with a stored 0, which is a real
// value for a file that was recorded but never uploaded.
struct Row {
  bool found = false;
  bool known = false;
  int attempts = -1;
};

// The row of a file in a data directory's c.db, read beside the reporter's own connection.
Row rowOf(const QString& appdir, const QString& path) {
  // The inner block makes the QSqlDatabase handle and the query go away before removeDatabase();
  // Qt warns that the connection is still in use if a copy outlives the call. The name "peek"
  // keeps the default connection untouched.
  Row row;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "peek");
    db.setDatabaseName(appdir + "/c.db");
    if (db.open()) {
      QSqlQuery q(db);
      q.prepare("SELECT known, attempts FROM c WHERE path = :path");
      q.bindValue(":path", path);
      if (q.exec() && q.next()) {
        row.found = true;
        row.known = q.value(0).toBool();
        row.attempts = q.value(1).toInt();
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("peek");
  return row;
}

// What a reporter's signals said, in order: "started <id> <path>", "completed <id>", "finished <type>
// <message>".
struct Journal : QObject {
  // Holds the signals as text, so that one comparison covers both their order and their number;
  // ends keeps the Error objects as well, for tests that need the message.
  QStringList events;
  QList<Error> ends;
  // The journal is the context object of its connections, so they end with it. Tests declare it
  // after the reporter, and it is therefore destroyed first.
  explicit Journal(Reporter* r) {
    connect(r, &Reporter::started, this, [this](int id, qlonglong, QString path) {
      events << QString("started %1 %2").arg(id).arg(path);
    });
    connect(r, &Reporter::completed, this, [this](int id) { events << QString("completed %1").arg(id); });
    // The error type is written as its number: "finished 0" is Error::NoError.
    connect(r, &Reporter::finished, this, [this](Error e) {
      events << QString("finished %1").arg(int(e.type()));
      ends << e;
    });
  }
  // Runs the event loop, without which queued signals and network replies would not arrive.
  // Returns at once if an end was already recorded, and false when the time runs out.
  bool waitForEnd(int timeoutMs = 10000) {
    return QTest::qWaitFor([this] { return !ends.isEmpty(); }, timeoutMs);
  }
  QStringList starts() const { return events.filter(QRegularExpression("^started ")); }
  QStringList completions() const { return events.filter(QRegularExpression("^completed ")); }
};

}  // namespace

// The reporter's search, its uploads against the emulated diagnostics endpoint over HTTPS, the
// crash database it keeps and abort.
class TestReporter : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  // Members are destroyed in reverse order, so the manager goes before the TLS configuration, and
  // both go before the emulator they talk to.
  std::unique_ptr<TLSConfig> tls;
  std::unique_ptr<MNetworkAccessManager> manager;
  QString appdir;
  QString crashDir;

  // Returns a reference, so assigning a new emu::Diagnostics to it resets the emulator's state in
  // place. The API key is part of that state and has to be set again afterwards.
  emu::Diagnostics& diag() { return emu::Diagnostics::of(emu); }

  // The reporter borrows the manager as a raw pointer; the fixture keeps ownership. The start time
  // belongs to the object, so a second call can give a reporter with a later one.
  std::unique_ptr<Reporter> reporter() {
    return std::make_unique<Reporter>(manager.get(), "tester", appdir, "CrashTests/1.0");
  }
  // Ends the whole run on failure, since QVERIFY expands to a bare return, which doesn't fit a
  // function that has to return a path.
  QString crash(const QString& name, const QByteArray& content = "dump") {
    if (!MolvoTest::writeFile(crashDir + name, content)) qFatal("cannot write a crash dump");
    return crashDir + name;
  }
  HelpfulFile fileOf(const Reporter& r, const QString& path, HelpfulFile::Type type) {
    return HelpfulFile(path, type, r.get_start_time());
  }

 private slots:
  void initTestCase() {
    QVERIFY(emu.start());
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    // Must be set before a reporter is built: defaults() expects this value as the host of a new
    // reporter that was given none.
    qputenv("MOLVO_HOST_CRASHREPORT", emu.hostAndPort(emu::Role::Api).toUtf8());
    manager = std::make_unique<MNetworkAccessManager>();
    QCoreApplication::setApplicationVersion("4.2.0.1");
    // init() deletes this folder recursively before each test, so the home directory of the run
    // has to be one whose reports may be lost.
    crashDir = QDir::homePath() + "/Library/Logs/DiagnosticReports/";
  }
  // Qt Test calls this before every test function and every data row, so nothing a row uploads or
  // writes to its data folder carries over to the next.
  void init() {
    diag() = emu::Diagnostics();
    diag().apiKey = ServiceKeys::value(ServiceKeys::CrashLoggerApiKey);
    emu.clearRequests();
    appdir = MolvoTest::makeTempFolder("appdir");
    QDir(crashDir).removeRecursively();
    QVERIFY(QDir().mkpath(crashDir));
    const QString copies = QDir::tempPath() + "/molvocloud";
    // A link left by copyFolderMustBeOurs() has to be removed as a link: removeRecursively() on it
    // would list and delete what is in the folder it points to.
    if (QFileInfo(copies).isSymLink())
      QFile::remove(copies);
    else
      QDir(copies).removeRecursively();
  }

  // The rows fix the URL rules: port 443 gives https, others http, and a port is written only when
  // it isn't the scheme's default, as with 8080. User and name are percent-encoded as single path
  // segments.
  void urls_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::newRow("443") << 443 << "ann"
                         << "MolvoWorld_1.crash"
                         << "https://diag.example/diagnostics/upload/ann/crash/MolvoWorld_1.crash";
    QTest::newRow("80") << 80 << "ann"
                        << "MolvoWorld_1.crash"
                        << "http://diag.example/diagnostics/upload/ann/crash/MolvoWorld_1.crash";
    QTest::newRow("8080") << 8080 << "ann"
                          << "MolvoWorld_1.crash"
                          << "http://diag.example:8080/diagnostics/upload/ann/crash/MolvoWorld_1.crash";
    QTest::newRow("user with @") << 443 << "ann@example.com"
                                 << "a.crash"
                                 << "https://diag.example/diagnostics/upload/ann@example.com/crash/a.crash";
    QTest::newRow("# and ?") << 443 << "ann"
                             << "a#b?c=1.crash"
                             << "https://diag.example/diagnostics/upload/ann/crash/a%23b%3Fc=1.crash";
    // The slashes in the user become %2F, so "a/../b" remains one segment. A percent sign is
    // itself encoded: "x%2F..%y" turns into "x%252F..%25y", which decodes to the original name and
    // not to one with a slash.
    QTest::newRow("% and /") << 443 << "a/../b"
                             << "x%2F..%y"
                             << "https://diag.example/diagnostics/upload/a%2F..%2Fb/crash/x%252F..%25y";
  }
  void urls() {
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, name);
    QFETCH(QString, url);
    const Host host{port, user, "diag.example"};
    QCOMPARE(host.url(name, "crash"), url);
    const QUrl parsed(url, QUrl::TolerantMode);
    QCOMPARE(parsed.host(), QString("diag.example"));
    QVERIFY(!parsed.hasQuery() && !parsed.hasFragment());
    // Five slashes stand before diagnostics, upload, user, kind and name. The count uses the
    // encoded path, because decoding would turn %2F into further slashes.
    QCOMPARE(parsed.path(QUrl::FullyEncoded).count('/'), 5);
  }

  void defaults() {
    const auto r = reporter();
    const Host h = r->host();
    QCOMPARE(h.port, 443);
    QCOMPARE(h.user, QString("tester"));
    // The host text already carries the emulator's port. Port 443 adds none of its own to the URL,
    // so the requests reach the emulator over https.
    QCOMPARE(h.host, emu.hostAndPort(emu::Role::Api));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The start time is in whole seconds and the clock may tick between the two readings, hence a
    // tolerance instead of equality.
    QVERIFY(qAbs(qint64(r->get_start_time()) - now) <= 2);
  }

  // The mask is a set of bits: 1 for crash dumps, 2 for logs, 4 for databases, so 6 asks for
  // databases and logs. The expected lists also fix the order: dumps, then databases with those in
  // db/ first, then logs.
  void searchMasksAndOrder_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all") << 15
                         << QStringList{"crash MolvoWorld_a.crash", "database sm.db", "database other.db",
                                        "logfile client.log"};
    QTest::newRow("crash dumps") << 1 << QStringList{"crash MolvoWorld_a.crash"};
    QTest::newRow("databases and logs")
        << 6 << QStringList{"database sm.db", "database other.db", "logfile client.log"};
    QTest::newRow("none") << 0 << QStringList{};
  }
  void searchMasksAndOrder() {
    QFETCH(int, mask);
    QFETCH(QStringList, expected);
    crash("MolvoWorld_a.crash");
    QVERIFY(MolvoTest::writeFile(appdir + "/db/sm.db", "sm"));
    // Appears in none of the expected lists: the search passes over a database whose name merely
    // ends in c.db, not only the crash database itself.
    QVERIFY(MolvoTest::writeFile(appdir + "/db/abc.db", "ends in c.db"));
    QVERIFY(MolvoTest::writeFile(appdir + "/other.db", "o"));
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log", "log"));
    const auto r = reporter();
    const FullReport report = r->get_files(mask);
    QCOMPARE(report.error.type(), Error::NoError);
    QStringList got;
    for (const HelpfulFile& f : report.files) {
      got << HelpfulFile::toString(f.type) + " " + QFileInfo(f.path).fileName();
      QCOMPARE(f.time, r->get_start_time());
      QVERIFY(f.valid && !f.known && f.attempts == 0);
    }
    QCOMPARE(got, expected);
    // Even a search that asked for nothing yields a session that is still to be sent.
    QVERIFY(!report.session.done);
    QCOMPARE(report.session.values.value("version_when_detected"), QString("4.2.0.1"));
    QVERIFY(!report.remove_crashes);
    // The crash database is opened only for a search that found something, and never offered.
    QCOMPARE(QFile::exists(appdir + "/c.db"), mask != 0);
    // Nothing has been sent, so a second search by the same reporter offers both databases again,
    // whatever the first mask was.
    QCOMPARE(r->get_files(4).files.size(), 2);
  }

  void searchOfAnEmptyPlaceLeavesNoDatabase() {
    const auto r = reporter();
    const FullReport report = r->get_files(15);
    QVERIFY(report.files.isEmpty());
    QCOMPARE(report.error.type(), Error::NoError);
    QVERIFY(!report.session.done);
    QVERIFY(!QFile::exists(appdir + "/c.db"));
  }

  void unopenableDatabaseFailsTheSearch() {
    // The dump is what makes this test work: it lies outside the missing data folder, so the
    // search finds something and goes on to open the database. With nothing found, the database
    // would not be opened and no error would appear.
    crash("MolvoWorld_x.crash");
    Reporter r(manager.get(), "tester", appdir + "/not/there", "ua");
    // Has to be registered before the search. Qt Test also fails the test if the announced message
    // never comes, so this checks that the failure is logged.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^unable to open cache"));
    const FullReport report = r.get_files(15);
    QCOMPARE(report.error.type(), Error::DatabaseError);
    QVERIFY(report.files.isEmpty());
    QVERIFY(report.session.done);
  }

  void sendsSessionThenFilesInOrder() {
    const QString dump = crash("MolvoWorld_1.crash", "crash dump bytes");
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", QByteArray(150000, 'l')));
    const auto r = reporter();
    Journal journal(r.get());
    FullReport report = r->get_files(15);
    QCOMPARE(report.files.size(), 2);
    r->send_report(report);
    QVERIFY(journal.waitForEnd());
    // Id 0 belongs to the session document, and files are numbered from 1 in the order of the
    // report.
    QCOMPARE(journal.starts(), (QStringList{"started 0 session_data", "started 1 " + dump,
                                            "started 2 " + appdir + "/log/client.log.1"}));
    QCOMPARE(journal.completions().size(), 3);
    QCOMPARE(journal.events.last(), QString("finished 0"));
    // Three starts, three completions and one finish make seven, so no signal is repeated.
    QCOMPARE(journal.events.size(), 7);

    QCOMPARE(diag().received.size(), 3);
    for (const auto& doc : diag().received) {
      QVERIFY2(doc.verified, qPrintable(doc.name));
      QCOMPARE(doc.user, QString("tester"));
      QCOMPARE(doc.header("User-agent"), QByteArray("CrashTests/1.0"));
      QCOMPARE(doc.header("Content-Type"), QByteArray("application/octet-stream"));
      QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$")
                  .match(QString(doc.header("x-molvo-crashlogger-session-key")))
                  .hasMatch());
      // Every document of one report carries the same session key, which ties the files to their
      // session document.
      QCOMPARE(doc.header("x-molvo-crashlogger-session-key"),
               diag().received.first().header("x-molvo-crashlogger-session-key"));
    }
    const auto info = diag().documents("info");
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.first().name, QString("sessiondata.xml"));
    QCOMPARE(info.first().body, report.session.data());
    QCOMPARE(diag().documents("crash").first().body, QByteArray("crash dump bytes"));
    QCOMPARE(diag().documents("logfile").first().name, QString("client.log.1"));

    // Both delivered: one attempt each, known; the dump stays (no removal was asked for).
    const Row row = rowOf(appdir, dump);
    QVERIFY(row.found && row.known);
    QCOMPARE(row.attempts, 1);
    QVERIFY(QFile::exists(dump));

    // The same reporter drops delivered files; a later one stamps them anew.
    QVERIFY(r->get_files(15).files.isEmpty());
    std::unique_ptr<Reporter> later;
    // Start times have a resolution of one second, and a reporter made within the same second
    // would share the first one's. New reporters are made until the time differs, which takes
    // about a second at most.
    QVERIFY(QTest::qWaitFor(
        [&] {
          later = reporter();
          return later->get_start_time() != r->get_start_time();
        },
        3000));
    QCOMPARE(later->get_files(15).files.size(), 2);
  }

  void doneSessionSendsNoDocument() {
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.2", "rotated"));
    const auto r = reporter();
    Journal journal(r.get());
    FullReport report = r->get_files(2);
    // A default-constructed SessionData counts as done, so no session document goes out. The file
    // is still number 1: id 0 stays reserved and is not handed to the first file.
    report.session = SessionData();
    r->send_report(report);
    QVERIFY(journal.waitForEnd());
    QCOMPARE(journal.events,
             (QStringList{"started 1 " + appdir + "/log/client.log.2", "completed 1", "finished 0"}));
    QVERIFY(diag().documents("info").isEmpty());
    QCOMPARE(journal.ends.first().type(), Error::NoError);
  }

  void emptyReportFinishesAtOnce() {
    const auto r = reporter();
    Journal journal(r.get());
    // This report comes from no search, so the database was never opened, and finishing must not
    // create it either.
    FullReport report;
    report.session = SessionData();
    r->send_report(report);
    QVERIFY(journal.waitForEnd());
    QCOMPARE(journal.events, QStringList{"finished 0"});
    QVERIFY(!QFile::exists(appdir + "/c.db"));
  }

  // client.log is still being written to, so it is copied whatever the setting. Rotated logs and
  // databases are copied only when asked for, and crash dumps are in neither list.
  void copyRules_data() {
    QTest::addColumn<bool>("copyFiles");
    QTest::addColumn<QStringList>("copied");
    QTest::newRow("growing logs only") << false << QStringList{"client.log"};
    QTest::newRow("everything") << true << QStringList{"client.log", "client.log.1", "sm.db", "sm.db"};
  }
  void copyRules() {
    QFETCH(bool, copyFiles);
    QFETCH(QStringList, copied);
    crash("MolvoWorld_2.crash", "dump");
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log", "log before"));
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "rotated before"));
    QVERIFY(MolvoTest::writeFile(appdir + "/db/sm.db", "inner db before"));
    QVERIFY(MolvoTest::writeFile(appdir + "/sm.db", "outer db before"));
    const auto r = reporter();
    r->set_copy_files(copyFiles);
    Journal journal(r.get());
    const FullReport report = r->get_files(15);
    QCOMPARE(report.files.size(), 5);
    // The copies must be complete when this call returns: the originals are overwritten right
    // after it, before the event loop runs again.
    r->send_report(report);
    // The originals change before any upload: a copied file goes up as it was when copied.
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log", "log after, longer"));
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "rotated after"));
    QVERIFY(MolvoTest::writeFile(appdir + "/db/sm.db", "inner db after"));
    QVERIFY(MolvoTest::writeFile(appdir + "/sm.db", "outer db after"));
    QVERIFY(journal.waitForEnd());
    QCOMPARE(journal.ends.first().type(), Error::NoError);
    // Five files and the session document.
    QCOMPARE(journal.completions().size(), 6);

    QStringList fromCopies;
    for (const auto& doc : diag().received) {
      QVERIFY2(doc.verified, qPrintable(doc.name));
      // These bodies carry neither marker: the dump is just "dump" and the session document is
      // generated. The check below would reject them.
      if (doc.kind == "crash" || doc.kind == "info") continue;
      QVERIFY2(doc.body.endsWith(" before") || doc.body.endsWith(" after") || doc.body.endsWith(", longer"),
               doc.body.constData());
      if (doc.body.endsWith(" before")) fromCopies << doc.name;
    }
    // Uploads overlap, so the order of arrival is not fixed.
    fromCopies.sort();
    QCOMPARE(fromCopies, copied);

    // Two databases of one name: both went up under their own name, from copies of their own.
    QCOMPARE(diag().documents("database").size(), 2);
    for (const auto& doc : diag().documents("database")) QCOMPARE(doc.name, QString("sm.db"));
    const QString folder = QDir::tempPath() + "/molvocloud";
    QCOMPARE(MolvoTest::readFile(folder + "/client.log"), QByteArray("log before"));
    if (copyFiles) {
      // The second database of the same name goes to a subfolder named 2 instead of overwriting
      // the first. Which of them comes first is left open, so the contents are sorted before
      // comparing.
      QStringList dbs{QString::fromUtf8(MolvoTest::readFile(folder + "/sm.db")),
                      QString::fromUtf8(MolvoTest::readFile(folder + "/2/sm.db"))};
      dbs.sort();
      QCOMPARE(dbs, (QStringList{"inner db before", "outer db before"}));
    } else {
      QVERIFY(!QFile::exists(folder + "/sm.db"));
      QVERIFY(!QFile::exists(folder + "/client.log.1"));
    }
    const QFileDevice::Permissions mode = QFileInfo(folder).permissions();
    // Qt's permission flags use one hex digit per class: owner, user, group, other. 0x0077
    // therefore selects all group and other rights, and none may be set.
    QCOMPARE(int(mode & 0x0077), 0);
    QVERIFY(mode & QFileDevice::WriteOwner);
  }

  void copyFolderMustBeOurs() {
    // An open folder of ours is closed to others; a link, wherever it leads, is not used.
    const QString folder = QDir::tempPath() + "/molvocloud";
    QVERIFY(QDir().mkpath(folder));
    // Everything for the owner, read and enter for group and others: the reporter has to take the
    // 55 away from a folder that already exists.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7755)));
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log", "one"));
    {
      const auto r = reporter();
      Journal journal(r.get());
      r->send_report(r->get_files(2));
      QVERIFY(journal.waitForEnd());
    }
    QCOMPARE(int(QFileInfo(folder).permissions() & 0x0077), 0);
    QCOMPARE(MolvoTest::readFile(folder + "/client.log"), QByteArray("one"));

    QDir(folder).removeRecursively();
    const QString elsewhere = MolvoTest::makeTempFolder("planted");
    QVERIFY(QFile::link(elsewhere, folder));
    // Clears what the first half uploaded, as the counts below expect a single log. The new data
    // folder brings an empty crash database, so the log is not already known.
    diag() = emu::Diagnostics();
    diag().apiKey = ServiceKeys::value(ServiceKeys::CrashLoggerApiKey);
    appdir = MolvoTest::makeTempFolder("appdir");
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log", "one"));
    {
      const auto r = reporter();
      r->set_copy_files(true);
      Journal journal(r.get());
      r->send_report(r->get_files(2));
      // The log is rewritten right after sending, yet "one" must go up and the link's target must
      // stay empty. The content was thus captured, but not through the link.
      QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log", "two"));
      QVERIFY(journal.waitForEnd());
      QCOMPARE(journal.ends.first().type(), Error::NoError);
    }
    QVERIFY(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    QCOMPARE(diag().documents("logfile").size(), 1);
    QCOMPARE(diag().documents("logfile").first().body, QByteArray("one"));
    QVERIFY(diag().documents("logfile").first().verified);
    QFile::remove(folder);
  }

  void copyNeverReplacesTheOriginal() {
    // A data folder that is the copy folder itself: the copy target would be the user's file.
    const QString folder = QDir::tempPath() + "/molvocloud";
    QDir(folder).removeRecursively();
    // Source and copy target are now the same path, molvocloud/sm.db. A copy that first cleared
    // its target would delete the only original.
    appdir = folder;
    QVERIFY(MolvoTest::writeFile(appdir + "/sm.db", "the user's database"));
    {
      const auto r = reporter();
      r->set_copy_files(true);
      Journal journal(r.get());
      r->send_report(r->get_files(4));
      QVERIFY(journal.waitForEnd());
      QCOMPARE(journal.ends.first().type(), Error::NoError);
    }
    QCOMPARE(MolvoTest::readFile(appdir + "/sm.db"), QByteArray("the user's database"));
    QCOMPARE(diag().documents("database").size(), 1);
    QCOMPARE(diag().documents("database").first().body, QByteArray("the user's database"));
    QDir(folder).removeRecursively();
  }

  // An attempt is counted when an upload starts, and a refusal adds another: the 404 ends at 2,
  // the accepted file at 1. A refused file still completes, and the report as a whole ends without
  // error.
  void refusedUploadCountsTwoAttempts() {
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "refused"));
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.2", "taken"));
    diag().statusFor.insert("client.log.1", 404);
    const auto r = reporter();
    Journal journal(r.get());
    r->send_report(r->get_files(2));
    QVERIFY(journal.waitForEnd());
    QCOMPARE(journal.ends.first().type(), Error::NoError);
    QCOMPARE(journal.completions().size(), 3);
    const Row refused = rowOf(appdir, appdir + "/log/client.log.1");
    QVERIFY(refused.found && !refused.known);
    QCOMPARE(refused.attempts, 2);
    const Row taken = rowOf(appdir, appdir + "/log/client.log.2");
    QVERIFY(taken.known);
    QCOMPARE(taken.attempts, 1);
    // Still offered by this reporter, with what the database knows of it.
    const FullReport again = r->get_files(2);
    QCOMPARE(again.files.size(), 1);
    QCOMPARE(again.files.first().attempts, 2);
  }

  void removalAfterUploadWhateverTheOutcome() {
    const QString ok = crash("MolvoWorld_ok.crash");
    const QString refused = crash("MolvoWorld_no.crash");
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "kept"));
    diag().statusFor.insert("MolvoWorld_no.crash", 500);
    const auto r = reporter();
    Journal journal(r.get());
    // Mask 3 is dumps plus logs, so the test can show that remove_crashes deletes dumps only. The
    // refused dump goes as well, but its row stays with both attempts.
    FullReport report = r->get_files(3);
    report.remove_crashes = true;
    r->send_report(report);
    QVERIFY(journal.waitForEnd());
    QCOMPARE(journal.ends.first().type(), Error::NoError);
    QVERIFY(!QFile::exists(ok) && !QFile::exists(refused));
    QVERIFY(QFile::exists(appdir + "/log/client.log.1"));
    QCOMPARE(rowOf(appdir, refused).attempts, 2);
  }

  void vanishedFileIsNotSent() {
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "first"));
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.2", "second"));
    const auto r = reporter();
    Journal journal(r.get());
    const FullReport report = r->get_files(2);
    QCOMPARE(report.files.size(), 2);
    r->send_report(report);
    // The first file's checksum is already asked for; the second is gone before its turn.
    const QString gone = report.files.at(1).path;
    QVERIFY(QFile::remove(gone));
    QVERIFY(journal.waitForEnd());
    QCOMPARE(journal.ends.first().type(), Error::NoError);
    QCOMPARE(journal.starts(),
             (QStringList{"started 0 session_data", "started 1 " + report.files.at(0).path}));
    QCOMPARE(diag().documents("logfile").size(), 1);
    const Row row = rowOf(appdir, gone);
    QVERIFY(row.found && !row.known);
    // An attempt belongs to a started upload; a file that vanished before its turn has a row but
    // no attempt.
    QCOMPARE(row.attempts, 0);
  }

  void wrongKeyIsRefused() {
    diag().apiKey = "another key of thirty-two chars.";
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "x"));
    const auto r = reporter();
    Journal journal(r.get());
    r->send_report(r->get_files(2));
    QVERIFY(journal.waitForEnd());
    QCOMPARE(diag().received.size(), 2);
    // The session document is refused just like the file, and its refusal doesn't keep the file
    // from being tried.
    for (const auto& doc : diag().received) QCOMPARE(doc.status, 403);
    QCOMPARE(rowOf(appdir, appdir + "/log/client.log.1").attempts, 2);
  }

  void abortWhileUploadsStall() {
    const QString a = crash("MolvoWorld_a.crash", "a");
    const QString b = crash("MolvoWorld_b.crash", "b");
    const QString c = crash("MolvoWorld_c.crash", "c");
    diag().hold << "*";
    const auto r = reporter();
    Journal journal(r.get());
    const FullReport report = r->get_files(1);
    QCOMPARE(report.files.size(), 3);
    r->send_report(report);
    // The session document and two dumps hold the three slots; the third dump waits.
    QVERIFY(QTest::qWaitFor([this] { return diag().heldCount() == 3; }, 10000));
    QCOMPARE(journal.starts().size(), 3);
    const QStringList running = journal.starts();

    r->abort();
    QVERIFY(journal.waitForEnd());
    // Leaves time for a second finish or a late start to show up before they are counted.
    QTest::qWait(50);
    QCOMPARE(journal.ends.size(), 1);
    QCOMPARE(journal.ends.first().type(), Error::Cancelled);
    QCOMPARE(journal.ends.first().message(), QString("Aborted"));
    QStringList completions = journal.completions();
    completions.sort();
    QCOMPARE(completions, (QStringList{"completed 0", "completed 1", "completed 2"}));
    // The slots freed by the abort must not be taken by the dump that was waiting.
    QCOMPARE(journal.starts(), running);
    // Aborting deletes all the report's dumps, including the one never started, although this
    // report didn't ask for removal.
    QVERIFY(!QFile::exists(a) && !QFile::exists(b) && !QFile::exists(c));
    // Aborted uploads keep the one attempt counted when they started; the waiting dump has none.
    for (const QString& dump : {a, b, c}) {
      // Id 1 or 2 depends on the order in which the dumps were found, so the test looks for either
      // and derives the expected attempts from what really started.
      const bool started =
          running.contains(QString("started 1 ") + dump) || running.contains("started 2 " + dump);
      const Row row = rowOf(appdir, dump);
      QVERIFY(row.found && !row.known);
      QCOMPARE(row.attempts, started ? 1 : 0);
    }
    // The aborted requests also have to disappear at the emulator, so nothing is left there to
    // release.
    QVERIFY(QTest::qWaitFor([this] { return diag().heldCount() == 0; }));
    QCOMPARE(diag().release(), 0);
  }

  void abortWithNothingRunning() {
    const auto r = reporter();
    Journal journal(r.get());
    r->abort();
    QVERIFY(journal.ends.isEmpty());  // delivered from the event loop
    QVERIFY(journal.waitForEnd());
    QTest::qWait(20);
    QCOMPARE(journal.ends.size(), 1);
    QCOMPARE(journal.ends.first().type(), Error::Cancelled);
    QVERIFY(journal.ends.first().message().isEmpty());
    // A second abort on the same reporter must not emit another finish.
    r->abort();
    QTest::qWait(20);
    QCOMPARE(journal.ends.size(), 1);
  }

  void abortWhileAChecksumIsPending() {
    const QString dump = crash("MolvoWorld_p.crash");
    const auto r = reporter();
    Journal journal(r.get());
    FullReport report = r->get_files(1);
    // Without a session document, the dump's checksum is the only work under way. The abort then
    // gives no start or completion, just one finish with an empty message, and the dump is still
    // deleted.
    report.session = SessionData();
    r->send_report(report);
    r->abort();  // the checksum job has not run yet, and nothing uploads
    QVERIFY(journal.waitForEnd());
    QTest::qWait(50);
    QCOMPARE(journal.events, QStringList{"finished 15"});
    QVERIFY(journal.ends.first().message().isEmpty());
    QVERIFY(!QFile::exists(dump));
    QVERIFY(diag().received.isEmpty());
  }

  void destroyedWhileUploading() {
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", QByteArray(300000, 'x')));
    diag().hold << "*";
    auto r = reporter();
    r->send_report(r->get_files(2));
    QVERIFY(QTest::qWaitFor([this] { return diag().heldCount() == 2; }, 10000));
    // Destroys the reporter while the session document and the log are both held. No journal is
    // connected, as only the closing of the connections matters.
    r.reset();
    // The running uploads went with it: their connections close.
    QVERIFY(QTest::qWaitFor([this] { return diag().heldCount() == 0; }, 5000));
  }

  void nameStaysOneSegment() {
    const QString odd = appdir + "/log/a#b?c%2F..%d.log";
    QVERIFY(MolvoTest::writeFile(odd, "odd"));
    const auto r = reporter();
    Journal journal(r.get());
    r->send_report(r->get_files(2));
    QVERIFY(journal.waitForEnd());
    const auto logs = diag().documents("logfile");
    QCOMPARE(logs.size(), 1);
    QCOMPARE(logs.first().name, QString("a#b?c%2F..%d.log"));
    QCOMPARE(logs.first().user, QString("tester"));
    QVERIFY(logs.first().verified);
    // The row is keyed by the path as it is on disk; the encoding exists only in the URL.
    QCOMPARE(rowOf(appdir, odd).known, true);
  }

  void dotUserIsNotSent() {
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "x"));
    const auto r = reporter();
    Host h = r->host();
    // Percent-encoding leaves dots alone, and a segment of just ".." means the parent folder when
    // a URL is resolved. Such an upload counts as failed without a request: it completes and gets
    // two attempts.
    h.user = "..";
    r->set_host(h);
    Journal journal(r.get());
    r->send_report(r->get_files(2));
    QVERIFY(journal.waitForEnd());
    QCOMPARE(journal.completions().size(), 2);
    QVERIFY(diag().received.isEmpty());
    QCOMPARE(rowOf(appdir, appdir + "/log/client.log.1").attempts, 2);
  }

  void searchOnlyReporterCannotSend() {
    QVERIFY(MolvoTest::writeFile(appdir + "/log/client.log.1", "x"));
    // The manager is needed only for sending: the search works without one, and send_report() then
    // has to finish with an error instead of waiting forever.
    Reporter r(nullptr, "tester", appdir, "ua");
    Journal journal(&r);
    r.send_report(r.get_files(2));
    QVERIFY(journal.waitForEnd());
    QVERIFY(journal.ends.first().type() != Error::NoError);
    QVERIFY(diag().received.isEmpty());
  }
};

MOLVO_TEST_MAIN(TestReporter)
#include "tst_reporter.moc"
