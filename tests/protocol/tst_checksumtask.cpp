/*
 * Runs the checksum task against real files on disk and checks when it waits before hashing, when
 * it announces new metadata, and how it ends for missing, aborted or constantly changing files.
 * Each test describes a path in metadata that may deliberately disagree with the disk, starts a
 * task on the one shared checksum service and waits for its finished signal. Spies record the
 * state changes that the tests compare afterwards. The delay is set to 100 ms for the whole class,
 * and the abort test relies on that figure.
 */
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

#include "common/filesystem.h"
#include "common/util.h"
#include "emulator/emulator.h"
#include "protocol/transfer/checksummer.h"
#include "protocol/transfer/checksumtask.h"
#include "testenv.h"

using Mftp::ChecksumTask;

namespace {

QString md5(const QByteArray& b) {
  return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}

}  // namespace

class TestChecksumTask : public QObject {
  Q_OBJECT

  std::unique_ptr<Mftp::Checksummer> service;
  QString folder;
  int serial = 0;

  // The serial number gives each call its own path, so no test meets another's file. A modified
  // value of 0 keeps the time of writing. The check sits in a lambda because QVERIFY returns
  // without a value; if it fails, the failure is recorded and this function still goes on to
  // return the path.
  QString file(const QByteArray& bytes, qint64 modified = 0) {
    const QString path = folder + QStringLiteral("/f%1").arg(++serial);
    QFile f(path);
    [&] { QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()); }();
    // Closing flushes the buffered bytes. Stamping the date first would let that late write
    // replace it.
    f.close();
    if (modified > 0) FileSystem::setModifiedDate(path, uint(modified));
    return path;
  }

  static Mftp::FileMetaData metadata(const QString& path, qint64 size, quint32 modified) {
    Mftp::FileMetaData m;
    m.localpath = path;
    m.size = size;
    m.modified = modified;
    return m;
  }

  // Members are destroyed in reverse order, so the spies go before the task they watch.
  struct Run {
    std::unique_ptr<ChecksumTask> task;
    std::unique_ptr<QSignalSpy> finished, changed, updated;
  };
  Run start(const Mftp::FileMetaData& m) {
    Run r;
    r.task.reset(
        new ChecksumTask(Mftp::ServerPath(QString(), QString(), QString()), m, service.get(), nullptr));
    // The spies must exist before start(), or signals emitted inside that call would be lost.
    r.finished = std::make_unique<QSignalSpy>(r.task.get(), &Mftp::NetworkRequest::finished);
    r.changed = std::make_unique<QSignalSpy>(r.task.get(), &ChecksumTask::changed);
    r.updated = std::make_unique<QSignalSpy>(r.task.get(), &ChecksumTask::updatedMetaData);
    r.task->start();
    return r;
  }
  // Tests the number of recorded signals and not a new emission, so a task that finished inside
  // start() counts too.
  static bool done(Run& r, int timeoutMs = 5000) {
    return emu::Emulator::waitFor([&] { return r.finished->count() > 0; }, timeoutMs);
  }
  static QList<int> changes(const Run& r) {
    QList<int> out;
    for (const auto& args : *r.changed) out << args.at(0).toInt();
    return out;
  }

 private slots:
  void initTestCase() {
    qRegisterMetaType<UploadData::UploadAction>("UploadData::UploadAction");
    ChecksumTask::setDelayMs(100);
    service = std::make_unique<Mftp::Checksummer>();
    folder = MolvoTest::makeTempFolder(QStringLiteral("sums"));
  }
  // Tasks hold a bare pointer to the service. Each Run is local to its test, so none is left by
  // now.
  void cleanupTestCase() { service.reset(); }

  // Only an empty file that may still be written waits before it is hashed.
  void waitsOnlyForFreshEmptyFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("age");  // seconds; -1: modified time unknown
    QTest::addColumn<bool>("waits");
    QTest::newRow("10 bytes") << QByteArray("0123456789") << 0 << false;
    QTest::newRow("empty, 10 s old") << QByteArray() << 10 << true;
    QTest::newRow("empty, time unknown") << QByteArray() << -1 << true;
    QTest::newRow("empty, 61 s old") << QByteArray() << 61 << false;
  }
  void waitsOnlyForFreshEmptyFiles() {
    QFETCH(QByteArray, content);
    QFETCH(int, age);
    QFETCH(bool, waits);
    // An age of -1 gives 0, which leaves the disk time alone and puts "unknown" into the metadata;
    // 61 gives a time 61 seconds back in both places.
    const qint64 modified = age < 0 ? 0 : Util::getmolvotimeofday() - age;
    const QString path = file(content, modified);
    Run r = start(metadata(path, content.size(), quint32(modified)));
    QVERIFY(done(r));
    QCOMPARE(r.task->error().type(), Error::NoError);
    QCOMPARE(r.task->checksum(), md5(content));
    QCOMPARE(changes(r).contains(UploadData::ChecksumRetry), waits);
  }

  void staleMetadataIsAnnounced() {
    const QString path = file("a longer content than announced");
    const qint64 mtime = QFileInfo(path).lastModified().toSecsSinceEpoch();
    // The time matches the disk and only the size is wrong: 3 announced, 31 present. That must
    // produce one metadata update and no retry.
    Run r = start(metadata(path, 3, quint32(mtime)));
    QVERIFY(done(r));
    QCOMPARE(r.updated->count(), 1);
    QCOMPARE(r.updated->first().at(0).value<Mftp::FileMetaData>().size, qint64(31));
    QCOMPARE(changes(r), QList<int>{UploadData::Checksumming});
    QCOMPARE(r.task->checksum(), md5("a longer content than announced"));
  }

  void missingFileStartsNoJob() {
    QSignalSpy jobs(service.get(), &Mftp::Checksummer::started);
    Run r = start(metadata(folder + QStringLiteral("/none"), 5, 1));
    QVERIFY(done(r));
    QCOMPARE(r.task->error().type(), Error::DoesNotExist);
    QCOMPARE(jobs.count(), 0);
  }

  // An empty file with time 0 is sure to wait, and the first change signal shows that the task is
  // under way when abort() comes.
  void abortDuringTheWait() {
    QSignalSpy jobs(service.get(), &Mftp::Checksummer::started);
    const QString path = file(QByteArray());
    Run r = start(metadata(path, 0, 0));
    QVERIFY(emu::Emulator::waitFor([&] { return r.changed->count() > 0; }));
    r.task->abort();
    QVERIFY(done(r, 1000));
    QCOMPARE(r.task->error().type(), Error::Cancelled);
    // Twice the 100 ms delay: a wait that outlived the abort would start a job or finish a second
    // time here.
    QTest::qWait(200);
    QCOMPARE(jobs.count(), 0);
    QCOMPARE(r.finished->count(), 1);
  }

  // A file that keeps changing while it is read: two waits, then the third change is reported.
  void keepsChangingGivesUpAfterTwoRetries() {
    // Hashing 24 MiB takes long enough for the 1 ms timer to change the date during the read. Each
    // tick adds one second to the stamp, so no two ticks set the same date.
    const QString path = file(QByteArray(24 * 1024 * 1024, 'x'));
    quint32 stamp = 1500000000;
    QTimer toucher;
    connect(&toucher, &QTimer::timeout, this, [&] { FileSystem::setModifiedDate(path, ++stamp); });
    toucher.start(1);
    Run r = start(metadata(path, 24 * 1024 * 1024, 1));
    QVERIFY(done(r, 20000));
    toucher.stop();
    QFile::remove(path);  // test folders outlive the run
    QCOMPARE(r.task->error().type(), Error::DataChanged);
    QCOMPARE(changes(r).count(UploadData::ChecksumRetry), 2);
  }
};

MOLVO_TEST_MAIN(TestChecksumTask)
#include "tst_checksumtask.moc"
