// The backup scanner over the real upload pipeline and the emulator's upload service, with the
// upload-error manager on a test clock handing its retry requests to the scanner as the scan
// manager does: what a backup folder holds arrives on the service byte for byte, whatever its
// names; failed transfers come back once the quiet period is over and resume where the
// service's copy ends; rewrites that keep the old time are seen; a chmod costs no bytes; and
// nothing outside the backup folder is read or sent through links, pipes or swapped entries.

#include <sys/stat.h>
#include <sys/time.h>

#include <QtTest>

#include "../../upload/uploadfixture.h"
#include "hostiletree.h"
#include "platform/confined.h"
#include "backup/folders/mountidentity.h"
#include "backup/scan/diskname.h"
#include "backup/scan/scanmanagerworker.h"
#include "backup/scan/scanuploadbridge.h"
#include "managers/publishsubscribe.h"
#include "upload/errors/uploaderrormanager.h"

using A = ScanManagerMessage;

namespace {

// Stands in for the scan manager as a reader of the upload-error manager's messages.
class RetryRelay : public PublishSubscribe {
 public:
  ScanManagerWorker* worker = nullptr;
  int requests = 0;

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      auto* u = m->type == Message::UploadError ? dynamic_cast<UploadErrorManagerMessage*>(m->content) : nullptr;
      if (u && u->type() == UploadErrorManagerMessage::ResolveRequest && worker) {
        ++requests;
        worker->retry(u->folders());
      }
    }
  }
};

QByteArray randomBytes(int n) { return UploadFixture::randomBytes(n); }

// The scanner's uploads through the engine, with a moment between the scan and the upload at
// which a test changes the tree.
class SwappingBridge : public ScanUploadBridge {
 public:
  std::function<void(const QString& path)> beforeStart;
  int start(std::shared_ptr<ScanUpload::Data> data) override {
    if (beforeStart) beforeStart(data->localPath);
    return ScanUploadBridge::start(std::move(data));
  }
};

}  // namespace

class TestScanUpload : public QObject {
  Q_OBJECT

  UploadFixture fx;
  QString m_root;
  QString m_db;
  qint64 m_now = 1700000000000LL;
  std::unique_ptr<SwappingBridge> m_bridge;
  std::unique_ptr<ScanManagerWorker> m_worker;
  std::unique_ptr<UploadErrorManager> m_errors;
  std::shared_ptr<mupl::uploadstub> m_errorStub;
  RetryRelay m_relay;
  int m_serial = 0;

  Mountpoint folder() const {
    Mountpoint mp(QStringLiteral("docs"), m_root, Mountpoint::Backup);
    mp.id = 1;
    mp.device = QStringLiteral("laptop");
    mp.identity = MountIdentity::of(m_root, Platform::VolumeTable::current());
    return mp;
  }
  // A scanner as a fresh start of the client makes it: its database stays, the rest is new.
  void startScanner(int window = ScanManagerWorker::UploadWindow) {
    m_worker.reset();
    m_bridge = std::make_unique<SwappingBridge>();
    m_worker = std::make_unique<ScanManagerWorker>(false, m_db);
    m_worker->setUploadWindow(window);
    m_worker->setUploader(m_bridge.get());
    m_worker->setWatching(false);
    m_worker->setEmptyVolumeWait(1, 1);
    m_relay.worker = m_worker.get();
    m_worker->availableMountpoint(folder());
  }
  bool runUntil(const std::function<bool()>& done, int ms = 30000) {
    return emu::Emulator::waitFor(
        [&] {
          m_worker->runPending();
          return done();
        },
        ms);
  }
  int rowState(const QString& path) { return m_worker->database()->GetFileFromPath(path)->state; }
  bool settled(const QString& path) { return rowState(path) == A::Persisted; }
  static QString remoteOf(const QString& rel) { return QStringLiteral("/mfs/laptop/docs/") + rel; }
  // What the service holds at the remote path, as its MD5; empty when it holds nothing whole.
  QByteArray held(const QString& rel) {
    const auto bytes = fx.service().held(remoteOf(rel));
    return bytes ? UploadFixture::md5(*bytes) : QByteArray();
  }
  qint64 bodyBytesSent() const {
    qint64 n = 0;
    for (const auto& p : const_cast<UploadFixture&>(fx).service().dataPosts) n += p.bodyBytes;
    return n;
  }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUp());
    mupl::uploadinstance::setBusyDelay(50);
    m_errors = std::make_unique<UploadErrorManager>(nullptr, [this] { return m_now; });
    m_errors->subscribe(&m_relay);
    // What the manager's start() does: every finish of the engine reaches it.
    m_errorStub = mupl::uploadstub::create();
    m_errorStub->receive_all = true;
    connect(m_errorStub.get(), &mupl::uploadstub::finished, m_errors.get(),
            [this](std::shared_ptr<mupl::uploadrequest> r, Error e) { m_errors->uploadFinished(r, e); });
  }
  void init() {
    m_root = MolvoTest::makeTempFolder(QStringLiteral("backup"));
    m_db = MolvoTest::makeTempFolder(QStringLiteral("db")) + QStringLiteral("/sm.db");
    fx.service().clear();
    // Each case's backup folder is new, on the service too.
    fx.emu.account().remove(QStringLiteral("/laptop/docs"), true);
    fx.emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("docs"));
    fx.emu.clearFaults();
    fx.emu.clearRequests();
    m_relay.requests = 0;
    mupl::uploadinstance::setDefaultTimeout(60);
  }
  void cleanup() {
    Platform::setConfinedStepHook({});
    m_worker.reset();
    m_bridge.reset();
  }
  void cleanupTestCase() {
    m_errors.reset();
    m_errorStub.reset();
  }

  // A transfer that fails (the connection cut after part of the body, the service busy, an
  // allocation that never answers) arrives once the quiet period is over, in one more attempt
  // that resumes where the service's copy ends: the body is not sent again from its start, so
  // what went out stays under 1.2 times the file plus what the cut threw away.
  void transientFailureArrives_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("kept");  // of the body, by the cut
    QTest::addColumn<bool>("retried");  // by the upload-error manager
    QTest::newRow("cut at 10%") << "cut" << 0.1 << true;
    QTest::newRow("cut at 50%") << "cut" << 0.5 << true;
    QTest::newRow("cut at 90%") << "cut" << 0.9 << true;
    QTest::newRow("503 twice") << "busy" << 0.0 << false;
    QTest::newRow("allocation stalls") << "stall" << 0.0 << true;
  }
  void transientFailureArrives() {
    QFETCH(QString, fault);
    QFETCH(double, kept);
    QFETCH(bool, retried);
    const int size = 2 << 20;
    const QString name = QStringLiteral("big%1.bin").arg(++m_serial);
    const QByteArray bytes = randomBytes(size);
    QVERIFY(MolvoTest::writeFile(m_root + "/" + name, bytes));
    auto& service = fx.service();
    if (fault == QLatin1String("cut")) {
      service.cutAfter = qint64(size * kept);
    } else if (fault == QLatin1String("busy")) {
      fx.emu.failOn(emu::Role::Api, "POST", QStringLiteral("/files/v1/allocate"), emu::Fault::withStatus(503), 1, 2);
    } else {
      // A stall is told from a slow answer by the time without a sign of life: short here.
      mupl::uploadinstance::setDefaultTimeout(3);
      fx.emu.failOn(emu::Role::Api, "POST", QStringLiteral("/files/v1/allocate"), emu::Fault::stall(), 1, 1);
    }
    startScanner();
    const QString path = m_root + "/" + name;
    QVERIFY(runUntil([&] { return settled(path) || m_errors->errorCount(1) > 0; }));
    if (retried) {
      QCOMPARE(m_errors->errorCount(1), 1);
      QCOMPARE(rowState(path), int(A::PersistedError));
      // Not within the quiet period...
      m_now += (UploadErrorManager::QuietSeconds - 1) * 1000;
      m_errors->check_errors();
      QCOMPARE(m_relay.requests, 0);
      // ... and once it is over, one request, and one attempt is enough.
      m_now += 2000;
      m_errors->check_errors();
      QCOMPARE(m_relay.requests, 1);
      QVERIFY(runUntil([&] { return settled(path); }));
      QTRY_COMPARE(m_errors->errorCount(1), 0);
    }
    QCOMPARE(held(name), UploadFixture::md5(bytes));
    const qint64 discarded = fault == QLatin1String("cut") ? size - qint64(size * kept) : 0;
    const qint64 sent = bodyBytesSent();
    const int allocations = fx.emu.requests(emu::Role::Api, QStringLiteral("/files/v1/allocate")).size();
    qInfo("%s: %lld body bytes sent for %d, %d allocations", qPrintable(fault), sent, size, allocations);
    QVERIFY2(sent < qint64(1.2 * size) + discarded, qPrintable(QString::number(sent)));
    if (fault == QLatin1String("cut"))
      QCOMPARE(service.dataPosts.last().range, QByteArray("bytes=") + QByteArray::number(qint64(size * kept)) + "-" +
                                                   QByteArray::number(size - 1));
    QCOMPARE(allocations, fault == QLatin1String("busy") ? 3 : 2);
    m_now += 3600 * 1000;  // the next row's errors are quiet of this one's
  }

  // Every name form a backup folder may hold arrives under a name of its own, with the bytes
  // on disk; a restart then uploads nothing.
  void everyNameArrives() {
    const QString nfd = QString::fromUtf8("Re\u0301sume\u0301");
    const QString nfc = QString::fromUtf8("R\u00e9sum\u00e9");
    const QStringList names{nfd + "/cv.txt",      QString::fromUtf8("Caf\u00e9/") + nfd + ".txt",
                            "twin-" + nfc,        "twin-" + nfd,
                            "r\"quote.txt",       "r\\slash.txt",
                            "new\nline.txt",      "-dash.txt",
                            "plain/a.txt"};
    for (const QString& n : names) QVERIFY(MolvoTest::writeFile(m_root + "/" + n, n.toUtf8() + randomBytes(100)));
    for (const QString& n : names)
      if (!QFileInfo::exists(m_root + "/" + n)) QSKIP("file names here cannot hold every form");
    startScanner();
    QVERIFY(runUntil([&] {
      for (const QString& n : names)
        if (!settled(m_root + "/" + n)) return false;
      return true;
    }));
    for (const QString& n : names) {
      const QString remote = n == "twin-" + nfd ? n : n.normalized(QString::NormalizationForm_C);
      QVERIFY2(held(remote) == UploadFixture::md5(MolvoTest::readFile(m_root + "/" + n)), qPrintable(n));
    }
    const int allocations = fx.service().allocationCount;
    startScanner();
    QVERIFY(runUntil([&] { return m_worker->idle(); }));
    QTest::qWait(200);
    m_worker->runPending();
    QCOMPARE(fx.service().allocationCount, allocations);
  }

  // A first scan hands the pipeline a few files at a time, the rest following as answers come
  // back; a restart half-way offers what was not yet up, and what was up is not sent again.
  void firstScanHandsOnAWindow() {
    QMap<QString, QByteArray> files;
    for (int i = 0; i < 48; ++i)
      files.insert(QStringLiteral("w%1/f%2.txt").arg(i % 3).arg(i), randomBytes(64 + i));
    for (auto it = files.cbegin(); it != files.cend(); ++it) QVERIFY(MolvoTest::writeFile(m_root + "/" + it.key(), it.value()));
    const int window = 4;
    int most = 0;
    auto settledNow = [&] {
      QSet<QString> out;
      for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (settled(m_root + "/" + it.key())) out.insert(it.key());
      return out;
    };
    startScanner(window);
    QVERIFY(runUntil([&] {
      most = qMax(most, m_worker->uploadsInFlight());
      return settledNow().size() >= 12;
    }));
    const QSet<QString> before = settledNow();
    QVERIFY2(m_worker->uploadsWaiting() > 0, "every file was handed on at once");
    startScanner(window);
    QVERIFY(runUntil([&] {
      most = qMax(most, m_worker->uploadsInFlight());
      return settledNow().size() == files.size();
    }));
    QVERIFY2(most <= window, qPrintable(QString::number(most)));
    QCOMPARE(m_worker->uploadsWaiting(), 0);
    QHash<QString, int> posts;
    for (const auto& p : fx.service().dataPosts) ++posts[p.path];
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      QCOMPARE(held(it.key()), UploadFixture::md5(it.value()));
      if (before.contains(it.key())) QVERIFY2(posts.value(remoteOf(it.key())) <= 1, qPrintable(it.key()));
    }
  }

  // A rewrite under the old time and size is uploaded; a chmod alone is checksummed and the
  // service, holding those bytes already, takes none.
  void rewriteAndChmod() {
    const QString path = m_root + "/doc.txt";
    QVERIFY(MolvoTest::writeFile(path, "first version"));
    startScanner();
    QVERIFY(runUntil([&] { return settled(path); }));
    const QDateTime old = QFileInfo(path).lastModified();
    QVERIFY(MolvoTest::writeFile(path, "other version"));
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    m_worker->startFolderScan(1, m_root, false);
    QVERIFY(runUntil([&] { return held("doc.txt") == UploadFixture::md5("other version"); }));
    QVERIFY(runUntil([&] { return settled(path); }));
    const qint64 sent = bodyBytesSent();
    const int allocations = fx.service().allocationCount;
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    m_worker->startFolderScan(1, m_root, false);
    QVERIFY(runUntil([&] { return fx.service().allocationCount == allocations + 1 && settled(path); }));
    QCOMPARE(bodyBytesSent(), sent);
  }

  // What stands in the backup folder when it is scanned, or replaces a scanned file or its
  // folder between the scan and the upload, or while the upload reads it.
  void hostileTreesStayInside_data() {
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("swap");
    QTest::addColumn<QString>("reason");  // of the failed upload; empty when nothing is handed on
    const QString onWay = QStringLiteral("a folder on the way is a link, skipped");
    const QString notRegular = QStringLiteral("not a regular file, skipped");
    QTest::newRow("link to a folder outside on the way") << "linkfolder" << "" << "";
    QTest::newRow("link at the name") << "linkname" << "" << "";
    QTest::newRow("dangling link at the name") << "dangling" << "" << "";
    QTest::newRow("named pipe at the name") << "fifo" << "" << "";
    QTest::newRow("socket at the name") << "socket" << "" << "";
    QTest::newRow("file swapped for a link between scan and upload") << "" << "link" << notRegular;
    QTest::newRow("file swapped for a pipe between scan and upload") << "" << "fifo" << notRegular;
    QTest::newRow("folder swapped for a link between scan and upload") << "" << "folder" << onWay;
    QTest::newRow("folder swapped for a link as the file is hashed") << "" << "hash" << "";
    QTest::newRow("folder swapped for a link between hashing and sending") << "" << "send" << "";
  }
  void hostileTreesStayInside() {
    QFETCH(QString, plant);
    QFETCH(QString, swap);
    QFETCH(QString, reason);
    const QString outside = MolvoTest::makeTempFolder(QStringLiteral("outside"));
    const QByteArray secret = "outside, under the same name " + randomBytes(20);
    QVERIFY(MolvoTest::writeFile(outside + "/s.txt", secret));
    const QString sub = m_root + "/sub";
    const QString path = sub + "/s.txt";
    QVERIFY(MolvoTest::writeFile(path, "the backup's own " + randomBytes(20)));
    int socketFd = -1;
    const QString name = sub + "/name.txt";
    if (plant == "linkfolder") QVERIFY(MolvoTest::makeLink(outside, m_root + "/linked"));
    if (plant == "linkname") QVERIFY(MolvoTest::makeLink(outside + "/s.txt", name));
    if (plant == "dangling") QVERIFY(MolvoTest::makeLink(outside + "/gone.txt", name));
    if (plant == "fifo") QVERIFY(MolvoTest::makeFifo(name));
    if (plant == "socket") QVERIFY(MolvoTest::makeSocket(name, &socketFd));
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    auto swapFolder = [sub, outside] {
      QDir().rename(sub, sub + ".away");
      MolvoTest::makeLink(outside, sub);
    };
    QAtomicInt steps = 0;
    // Admission walks the file's way, then the checksum walks it and opens the file, then the
    // sending walks it and opens the file again.
    const QString at = swap == "hash" ? QStringLiteral("sub") : QStringLiteral("s.txt");
    const int nth = swap == "hash" ? 2 : 1;
    startScanner();
    m_bridge->beforeStart = [&](const QString& started) {
      if (started != path) return;
      if (swap == "link" || swap == "fifo") QFile::remove(path);
      if (swap == "link") MolvoTest::makeLink(outside + "/s.txt", path);
      if (swap == "fifo") MolvoTest::makeFifo(path);
      if (swap == "folder") swapFolder();
      if (swap == "hash" || swap == "send")
        Platform::setConfinedStepHook([&steps, at, nth, swapFolder](const QString& step) {
          if (step == at && steps.fetchAndAddOrdered(1) + 1 == nth) swapFolder();
        });
    };
    Error answer(Error::UnkownError, QStringLiteral("none yet"));
    connect(
        m_bridge.get(), &ScanUploader::finished, this,
        [&answer, path](std::shared_ptr<ScanUpload::Request> r, Error e) {
          if (r && r->data && r->data->localPath == path) answer = e;
        },
        Qt::DirectConnection);
    QVERIFY(runUntil([&] { return answer.type() != Error::UnkownError && m_worker->idle(); }));
    Platform::setConfinedStepHook({});
    m_bridge->beforeStart = nullptr;
    if (swap == "hash" || swap == "send") QVERIFY(steps.loadAcquire() >= nth);
    if (swap.isEmpty()) {
      // The scan's own file goes; nothing else was handed on.
      QCOMPARE(answer.type(), Error::NoError);
      QVERIFY(held("sub/name.txt").isEmpty());
      QVERIFY(held("linked/s.txt").isEmpty());
    } else {
      QVERIFY(answer.type() != Error::NoError);
      if (!reason.isEmpty()) QCOMPARE(answer.message(), reason);
      QVERIFY(held("sub/s.txt").isEmpty());
    }
    // Nothing of the outside file was hashed, offered or sent.
    const QByteArray foreign = UploadFixture::md5(secret);
    for (const auto& a : fx.service().allocations) QVERIFY(a.md5 != foreign);
    for (const auto& h : fx.service().complete) QVERIFY(h.md5 != foreign);
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    MolvoTest::closeSocket(socketFd);

    // The backup goes on: a plain file written afterwards arrives.
    const QByteArray later = randomBytes(300);
    QVERIFY(MolvoTest::writeFile(m_root + "/after.txt", later));
    m_worker->startFolderScan(1, m_root, false);
    QVERIFY(runUntil([&] { return held("after.txt") == UploadFixture::md5(later); }));
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
  }
};

MOLVO_TEST_MAIN(TestScanUpload)
#include "tst_scanupload.moc"
