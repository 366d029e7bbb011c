#include <QMutex>
#include <QRegularExpression>
#include <QSqlQuery>

#include "../downloadsfixture.h"
#include "download/mountpointswitch.h"

namespace {
// Stands in for the backup-folder manager's StopEverything / StartEverything.
struct Switch : MessageContent {
  explicit Switch(int kind) : kind(kind) {}
  bool isValid() const override { return true; }
  int kind;
};

// A mailbox beside the download manager, as the job manager and the backup coordinator are.
class Peer : public PublishSubscribe {
 public:
  QList<QPair<Mftp::FileMetaData, Error>> downloaded;
  QList<int> availability;
  void send(Message::Type type, MessageContent* content) { publish(new Message(type, content)); }

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      auto* d = dynamic_cast<DownloadManagerMessage*>(m->content);
      if (!d) continue;
      if (d->type() == DownloadManagerMessage::Downloaded) {
        for (const Mftp::FileMetaData& f : d->files()) downloaded << qMakePair(f, d->error());
      } else if (d->type() >= DownloadManagerMessage::MountpointAvailiable) {
        availability << d->type();
      }
    }
  }
};
}  // namespace

// The download queue as its two requesters see it: every request it took is answered once.
class TestDownloadmanager : public QObject {
  Q_OBJECT

  DownloadsFixture fx;
  std::unique_ptr<Downloadmanager> dm;
  std::unique_ptr<Peer> peer;
  QString appdir;
  QString target;
  int serial = 0;

  SyncManagerMessage::SyncFile remote(const QString& name, int size, int id) {
    const QByteArray content(size, char('a' + id % 26));
    const emu::File* f = fx.emu.account().putFile("/laptop/Docs/" + name, content, 1500000000);
    SyncManagerMessage::SyncFile s;
    s.id = id;
    s.size = size;
    s.revision = f->current()->number;
    s.checksum = TransferFixture::md5(content);
    s.modified = 1500000000;
    s.localpath = target + "/" + name;
    s.remotepath = fx.remoteFolder("/laptop/Docs/" + name);
    return s;
  }
  DownloadJobDatabase::File jobFile(const SyncManagerMessage::SyncFile& s, int job) {
    DownloadJobDatabase::File f;
    f.id = s.id;
    f.jobid = job;
    f.uri = s.remotepath;
    f.localpath = s.localpath;
    f.checksum = s.checksum;
    f.bytes = s.size;
    f.modified = s.modified;
    f.revision = s.revision;
    return f;
  }
  void sendJobFiles(const QList<DownloadJobDatabase::File>& files) {
    peer->send(Message::JobManager, new JobmanagerMessage(new QList<DownloadJobDatabase::File>(files)));
  }
  bool waitAvailable() {
    return emu::Emulator::waitFor([&] { return peer->availability.contains(DownloadManagerMessage::MountpointAvailiable); });
  }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUpAll());
    MountpointSwitch::setReader([](const MessageContent* c) {
      auto* s = dynamic_cast<const Switch*>(c);
      return s ? s->kind : 0;
    });
  }
  void init() {
    appdir = MolvoTest::makeTempFolder(QStringLiteral("app"));
    target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    fx.emu.clearFaults();
    dm = std::make_unique<Downloadmanager>(2, 0, appdir + "/db", Credentials());
    peer = std::make_unique<Peer>();
    dm->subscribe(peer.get());
    peer->subscribe(dm.get());
    dm->start();
    QVERIFY(waitAvailable());
  }
  void cleanup() {
    if (dm) dm->stop(false);
    dm.reset();
    peer.reset();
  }

  void syncDuplicateIsDroppedOnce() {
    QSignalSpy done(dm.get(), &Downloadmanager::download_completed);
    const auto s = remote(QStringLiteral("s%1.txt").arg(++serial), 3000, 7);
    dm->download_please(s);
    dm->download_please(s);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() >= 1; }));
    QTest::qWait(600);
    QCOMPARE(done.count(), 1);
    const auto answer = done.at(0).at(0).value<SyncManagerMessage::SyncFile>();
    QCOMPARE(done.at(0).at(1).value<Error>().type(), Error::NoError);
    QCOMPARE(answer.id, 7);
    QCOMPARE(answer.localpath, s.localpath);
    QCOMPARE(TransferFixture::md5(TransferFixture::read(s.localpath)), s.checksum);
  }

  // Names that other systems reject but this one takes (a backslash, a double quote, a newline)
  // arrive under themselves when a requester asks for them so.
  void everyNameArrives_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("backslash") << QStringLiteral("r\\slash.txt");
    QTest::newRow("double quote") << QStringLiteral("r\"quote.txt");
    QTest::newRow("newline") << QStringLiteral("new\nline.txt");
    QTest::newRow("leading dash") << QStringLiteral("-dash.txt");
    QTest::newRow("percent and plus") << QStringLiteral("100%+1.txt");
  }
  void everyNameArrives() {
    QFETCH(QString, name);
    QSignalSpy done(dm.get(), &Downloadmanager::download_completed);
    const auto s = remote(name, 1000, 21);
    dm->download_please(s);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() >= 1; }));
    QCOMPARE(done.at(0).at(1).value<Error>().type(), Error::NoError);
    QCOMPARE(TransferFixture::md5(TransferFixture::read(s.localpath)), s.checksum);
  }

  // A job waits for an answer for every file it handed over: the dropped duplicate gets one.
  void jobDuplicateIsAnswered() {
    const auto s = remote(QStringLiteral("j%1.txt").arg(++serial), 100, 11);
    auto second = jobFile(s, 3);
    second.id = 12;
    sendJobFiles({jobFile(s, 3), second});
    QVERIFY(emu::Emulator::waitFor([&] { return peer->downloaded.size() == 2; }));
    QMap<int, Error::ErrorType> byId;
    for (const auto& d : peer->downloaded) byId.insert(d.first.id, d.second.type());
    QCOMPARE(byId.value(11), Error::NoError);
    QCOMPARE(byId.value(12), Error::AlreadyExists);
    QCOMPARE(peer->downloaded.first().first.queue, 3);
    QCOMPARE(peer->downloaded.first().first.sourcepath, s.remotepath);
  }

  // What does not fit in memory waits in the queue's store; a request the store refuses is
  // answered with DatabaseError, not counted as waiting.
  void refusedInsertIsAnswered() {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refuse"));
    db.setDatabaseName(appdir + "/db/dl.db");
    QVERIFY(db.open());
    QVERIFY(QSqlQuery(db).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON requests BEGIN SELECT RAISE(ABORT, 'read-only'); END")));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
    // Slow downloads fill the memory and hold it.
    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 512, 100), 1, -1);
    QList<DownloadJobDatabase::File> held;
    for (int i = 0; i < DownloadmanagerWorker::MaxInMemory; ++i)
      held << jobFile(remote(QStringLiteral("h%1-%2.bin").arg(++serial).arg(i), 50000, 500 + i), 4);
    sendJobFiles(held);
    QSignalSpy done(dm.get(), &Downloadmanager::download_completed);
    dm->download_please(remote(QStringLiteral("r%1.txt").arg(++serial), 10, 1));
    sendJobFiles({jobFile(remote(QStringLiteral("r%1.txt").arg(++serial), 10, 2), 4)});
    const auto answerFor = [&](int id) {
      for (const auto& d : peer->downloaded)
        if (d.first.id == id) return int(d.second.type());
      return -1;
    };
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1 && answerFor(2) != -1; }));
    QCOMPARE(done.at(0).at(1).value<Error>().type(), Error::DatabaseError);
    QCOMPARE(answerFor(2), int(Error::DatabaseError));
    // Nothing of what memory holds was answered meanwhile.
    QCOMPARE(peer->downloaded.size(), 1);
  }

  // Becoming unavailable answers the waiting requests as cancelled and the running ones with
  // their aborted task's error; the acknowledgement follows the last answer.
  void unavailabilityAnswersEverything() {
    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 512, 100), 1, -1);
    QSignalSpy done(dm.get(), &Downloadmanager::download_completed);
    QList<DownloadJobDatabase::File> jobFiles;
    for (int i = 0; i < 6; ++i) {
      dm->download_please(remote(QStringLiteral("u%1-%2.bin").arg(++serial).arg(i), 50000, 100 + i));
      jobFiles << jobFile(remote(QStringLiteral("uj%1-%2.bin").arg(serial).arg(i), 50000, 200 + i), 9);
    }
    sendJobFiles(jobFiles);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.emu.requests(emu::Role::Download).size() >= 2; }));
    peer->send(Message::MountpointMessage, new Switch(MountpointSwitch::StopEverything));
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 6 && peer->downloaded.size() == 6; }, 15000));
    QVERIFY(emu::Emulator::waitFor([&] { return peer->availability.contains(DownloadManagerMessage::MountpointUnavailiable); }));
    QTest::qWait(600);
    QCOMPARE(done.count(), 6);
    QCOMPARE(peer->downloaded.size(), 6);
    int cancelled = 0;
    for (const auto& a : done) cancelled += a.at(1).value<Error>().type() == Error::Cancelled;
    for (const auto& d : peer->downloaded) cancelled += d.second.type() == Error::Cancelled;
    QVERIFY(cancelled >= 10);  // all but the two that were running
  }

  // The sync engine's abort (sent as it stops) ends what it asked for before, never a download
  // asked for after it, in the same step or after a stop and a start of the queue in between.
  void syncAbortEndsOnlyWhatCameBefore() {
    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 512, 100), 1, 1);
    QSignalSpy done(dm.get(), &Downloadmanager::download_completed);
    const auto before = remote(QStringLiteral("before%1.bin").arg(++serial), 50000, 301);
    const auto after = remote(QStringLiteral("after%1.txt").arg(serial), 3000, 302);
    dm->download_please(before);
    dm->abort_sync_downloads();
    dm->download_please(after);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 2; }, 15000));
    QHash<int, Error::ErrorType> outcome;
    for (const auto& a : done) outcome.insert(a.at(0).value<SyncManagerMessage::SyncFile>().id, a.at(1).value<Error>().type());
    QCOMPARE(outcome.value(301), Error::Cancelled);
    QCOMPARE(outcome.value(302), Error::NoError);
    // Aborted while the queue stops: nothing of it is left for the first download after the start.
    peer->send(Message::MountpointMessage, new Switch(MountpointSwitch::StopEverything));
    QVERIFY(emu::Emulator::waitFor([&] { return peer->availability.contains(DownloadManagerMessage::MountpointUnavailiable); }));
    dm->abort_sync_downloads();
    peer->availability.clear();
    peer->send(Message::MountpointMessage, new Switch(MountpointSwitch::StartEverything));
    QVERIFY(waitAvailable());
    const auto resumed = remote(QStringLiteral("resumed%1.txt").arg(serial), 3000, 303);
    dm->download_please(resumed);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 3; }, 15000));
    QCOMPARE(done.at(2).at(1).value<Error>().type(), Error::NoError);
    QCOMPARE(TransferFixture::md5(TransferFixture::read(resumed.localpath)), resumed.checksum);
  }

  // A graceful stop while downloads run ends, and every request is answered once.
  void gracefulStopWhileDownloading() {
    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 512, 100), 1, -1);
    QSignalSpy done(dm.get(), &Downloadmanager::download_completed);
    for (int i = 0; i < 5; ++i) dm->download_please(remote(QStringLiteral("g%1-%2.bin").arg(++serial).arg(i), 50000, i));
    QVERIFY(emu::Emulator::waitFor([&] { return fx.emu.requests(emu::Role::Download).size() >= 2; }));
    dm->downloadWorker()->setStopTimeout(10000);
    QSignalSpy broken(dm.get(), &AbstractManager::unrecoverableError);
    dm->stop(false);
    QCOMPARE(broken.count(), 0);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 5; }));
    QTest::qWait(300);
    QCOMPARE(done.count(), 5);
    dm->start();  // cleanup() stops it again
  }

  // The list's reports are sent in the thread that shows them, every row's arrival before its
  // removal, and the totals end cleared once the queue is done.
  void listReportsArriveInTheirThread() {
    QThread view;
    view.start();
    dm->showViewIn(&view);
    QObject sink;
    sink.moveToThread(&view);
    QMutex lock;
    QStringList seen;
    QSet<QThread*> threads;
    Count lastDone;
    auto note = [&](const QString& line) {
      QMutexLocker l(&lock);
      seen << line;
      threads.insert(QThread::currentThread());
    };
    connect(dm.get(), &Downloadmanager::added, &sink, [&](DownloadModelItem::Data d) { note(QStringLiteral("+%1").arg(d.identifier)); },
            Qt::DirectConnection);
    connect(dm.get(), &Downloadmanager::removed, &sink, [&](int id) { note(QStringLiteral("-%1").arg(id)); }, Qt::DirectConnection);
    connect(dm.get(), QOverload<Count, Count>::of(&Downloadmanager::progress), &sink,
            [&](Count done, Count) {
              note(QStringLiteral("totals"));
              QMutexLocker l(&lock);
              lastDone = done;
            },
            Qt::DirectConnection);
    QSignalSpy done(dm.get(), &Downloadmanager::download_completed);
    for (int i = 0; i < 3; ++i) dm->download_please(remote(QStringLiteral("v%1-%2.txt").arg(++serial).arg(i), 2000, 300 + i));
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 3; }));
    QVERIFY(emu::Emulator::waitFor([&] {
      QMutexLocker l(&lock);
      return seen.filter(QRegularExpression("^-")).size() == 3;
    }));
    dm->stop(false);
    dm.reset();
    view.quit();
    QVERIFY(view.wait(10000));
    QCOMPARE(threads, QSet<QThread*>{&view});
    for (const QString& line : seen.filter(QRegularExpression("^\\+"))) {
      const QString gone = QStringLiteral("-") + line.mid(1);
      QVERIFY2(seen.indexOf(gone) > seen.indexOf(line), qPrintable(seen.join(' ')));
    }
    QCOMPARE(seen.filter(QRegularExpression("^\\+")).size(), 3);
    QCOMPARE(lastDone.files, 0);  // a finished queue reports its counts cleared
  }
};

MOLVO_TEST_MAIN(TestDownloadmanager)
#include "tst_downloadmanager.moc"
