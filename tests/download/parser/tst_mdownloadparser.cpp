/*
 * Builds download jobs from the change-log answers of an emulated server and checks what ends up
 * in each job's SQLite-side database, or that no database is left when the answer is bad or the
 * parse is cancelled. Two tests go through the fixture's build(), while the cancel test drives a
 * parser by hand in a thread of its own. Fixture and emulator are shared by the whole class, so
 * init() must run before each case to give it a mountpoint of its own and a working server. The
 * remaining tests check the time and user-name helpers alone.
 */
#include <QDir>
#include <QFileInfo>
#include <ctime>

#include "../downloadsfixture.h"
#include "download/parser/changelogentry.h"

using MDownload::ChangeLogEntry::fixUserCase;
using MDownload::ChangeLogEntry::parseTime;

// The change-log parser against the emulator, and the pieces it reads answers with.
class TestMDownloadParser : public QObject {
  Q_OBJECT

  DownloadsFixture fx;
  int serial = 0;
  QString mp;

  QString folder() const { return fx.remoteFolder(QStringLiteral("/laptop/") + mp); }
  // The path part by which a fault is aimed at this mountpoint's change-log request; folder() is
  // what the parser is given.
  QString changeLogPath() const { return QStringLiteral("/mfs/") + fx.user() + QStringLiteral("/laptop/") + mp; }
  static qint64 rows(const QString& path) {
    DownloadJobDatabase db(QStringLiteral("rows"), path);
    // -1 keeps a database that won't open apart from one with no rows.
    if (db.openDatabase().type() != Error::NoError) return -1;
    const qint64 n = db.get(100000, 1).count;
    db.close(false);
    return n;
  }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUpAll());
    fx.appdir = MolvoTest::makeTempFolder(QStringLiteral("app"));
  }
  // Qt Test calls this before every data row too, so a fault or refused token set for one row of
  // brokenAnswers() doesn't reach the next.
  void init() {
    mp = QStringLiteral("Pa%1").arg(++serial);
    fx.emu.account().addMountpoint(QStringLiteral("laptop"), mp);
    fx.emu.clearFaults();
    emu::changelog::clear(fx.emu);
    TokenFixture::get().mode = TokenFixture::Grant;
  }

  // "Z" times are UTC for both times, whatever the local zone.
  void timesAreUtc() {
    const QByteArray old = qgetenv("TZ");
    // POSIX counts the offset westwards, so "EET-2" is two hours ahead of UTC. Noon misread as
    // local time would give 1451642400, 7200 too little.
    qputenv("TZ", "EET-2");
    tzset();
    QCOMPARE(parseTime(QStringLiteral("2016-01-01-T12:00:00Z")), 1451649600u);
    // Without the hyphen before the T the text counts as unreadable and gives 0, as garbage does.
    QCOMPARE(parseTime(QStringLiteral("2016-01-01T12:00:00Z")), 0u);
    QCOMPARE(parseTime(QStringLiteral("garbage")), 0u);
    qputenv("TZ", old);
    tzset();
  }

  void userNameCase_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("same") << "/tester/laptop/a" << "/tester/laptop/a";
    QTest::newRow("other case") << "/TeStEr/laptop/a" << "/tester/laptop/a";
    QTest::newRow("another user") << "/testers/laptop/a" << "/testers/laptop/a";
    QTest::newRow("shorter name") << "/tes/laptop/a" << "/tes/laptop/a";
  }
  void userNameCase() {
    QFETCH(QString, path);
    QFETCH(QString, fixed);
    QCOMPARE(fixUserCase(path, QStringLiteral("tester")), fixed);
  }

  // 250 files arriving in small chunks, texts split across them: every one reaches the job's
  // database under its own relative path, with the times of the answer.
  void manyFilesInSmallChunks() {
    for (int i = 0; i < 250; ++i)
      fx.emu.account().putFile(QStringLiteral("/laptop/%1/d%2/f%3.txt").arg(mp).arg(i % 7).arg(i), QByteArray::number(i),
                               1451649600);
    emu::changelog::setChunkEntries(fx.emu, 1);
    const auto built = fx.build({folder()});
    QVERIFY(built.kept);
    QCOMPARE(built.job.files, 250);
    QCOMPARE(rows(built.job.databasepath), qint64(250));
    DownloadJobDatabase db(QStringLiteral("peek"), built.job.databasepath);
    QVERIFY(db.openDatabase().type() == Error::NoError);
    const auto some = db.get(300, 1);
    db.close(false);
    for (const auto& f : some.files) {
      // The relative path starts at the mountpoint's name, without user or device: file 249 is in
      // d4, as 249 % 7 is 4.
      QVERIFY(f.relativeuri.startsWith(mp + "/d"));
      QCOMPARE(f.modified, 1451649600u);
    }
    QVERIFY(QFileInfo(built.job.databasepath).fileName().startsWith("dljdb."));
  }

  // An answer that could not be read whole ends the parse but never makes a job.
  void brokenAnswers_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("404") << "404";
    QTest::newRow("500") << "500";
    QTest::newRow("401") << "401";
    QTest::newRow("cut mid-answer") << "cut";
    QTest::newRow("malformed XML") << "malformed";
    QTest::newRow("no token") << "token";
  }
  void brokenAnswers() {
    QFETCH(QString, kind);
    // Forty entries are meant to carry the answer past the points where it is cut or broken below.
    for (int i = 0; i < 40; ++i)
      fx.emu.account().putFile(QStringLiteral("/laptop/%1/f%2.txt").arg(mp).arg(i), QByteArray(200, 'x'), 1451649600);
    // Kinds not named here must be numeric, since the last branch turns the text into the HTTP
    // status.
    if (kind == "cut") fx.emu.failOn(emu::Role::FileSystem, "GET", changeLogPath(), emu::Fault::dropAfter(3000), 1, -1);
    else if (kind == "malformed") emu::changelog::breakXmlAfter(fx.emu, 2000);
    else if (kind == "token") TokenFixture::get().mode = TokenFixture::Fail;
    else fx.emu.failOn(emu::Role::FileSystem, "GET", changeLogPath(), emu::mfs::statusFault(kind.toInt()), 1, -1);
    const auto built = fx.build({folder(), folder() + "/missing"});
    QVERIFY(!built.kept);
    QVERIFY(built.warnings.failedfolders.contains(folder()));
    QVERIFY(!QFileInfo::exists(built.job.databasepath));
  }

  // Cancelling while an answer still streams ends the requests, discards the job and lets the
  // threads end.
  void cancelMidParse() {
    for (int i = 0; i < 30; ++i)
      fx.emu.account().putFile(QStringLiteral("/laptop/%1/f%2.txt").arg(mp).arg(i), QByteArray(100, 'y'));
    fx.emu.failOn(emu::Role::FileSystem, "GET", changeLogPath(), emu::Fault::slow(0, 200, 200), 1, -1);
    auto* parser = new MDownload::MDownloadParser(fx.user(), fx.base(emu::Role::FileSystem) + QStringLiteral("/mfs"), fx.appdir);
    parser->addFolder(folder());
    auto* thread = new QThread;
    thread->start();
    parser->moveToThread(thread);
    // The thread quits only when the parser is destroyed, and nothing here deletes it, so the wait
    // for finished also proves that the parser goes away after a cancel.
    connect(parser, &QObject::destroyed, thread, &QThread::quit);
    QSignalSpy progress(parser, &MDownload::MDownloadParser::parseProgress);
    QSignalSpy committed(parser, &MDownload::MDownloadParser::jobCommitted);
    QSignalSpy finished(thread, &QThread::finished);
    QMetaObject::invokeMethod(parser, "startLoading", Qt::QueuedConnection);
    // Progress must be seen first, or the cancel could arrive before any of the answer was read.
    QVERIFY(emu::Emulator::waitFor([&] { return progress.count() > 0; }, 10000));
    QMetaObject::invokeMethod(parser, "stoprightnow", Qt::QueuedConnection, Q_ARG(bool, false));
    QVERIFY(emu::Emulator::waitFor([&] { return committed.count() == 1 && finished.count() == 1; }, 10000));
    QCOMPARE(committed.at(0).at(0).toBool(), false);
    const auto job = committed.at(0).at(1).value<DownloadJobDescription>();
    QVERIFY(!QFileInfo::exists(job.databasepath));
    // Allowed only because finished was seen: destroying a running QThread aborts the program.
    delete thread;
  }

};

MOLVO_TEST_MAIN(TestMDownloadParser)
#include "tst_mdownloadparser.moc"
