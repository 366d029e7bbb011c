/*
 * Tests file hashing at two levels. ChecksumThread is driven directly in the calling thread
 * through hash(), so a test can change the file or cancel from inside a progress report at an
 * exact block. Checksummer, the queue in front of it, is tested through its signals and callbacks
 * with the event loop running: ids, order, cancelling and destruction. Both levels compare a file
 * with the size and time noted when its job was made.
 */
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <functional>
#include <memory>

#include "protocol/transfer/checksummer.h"
#include "protocol/transfer/checksumthread.h"
#include "testenv.h"

using Mftp::Checksummer;
using Mftp::ChecksumRequest;
using Mftp::ChecksumResult;
using Mftp::ChecksumThread;

namespace {

// File sizes are given in blocks, since progress, cancelling and change checks are all tested at
// block borders.
constexpr qint64 Block = ChecksumThread::BlockSize;

// Fills the data from a xorshift generator with a fixed start, so every call gives the same bytes
// and a short pattern is the beginning of a longer one. The blocks of a file differ from each
// other, so a skipped or repeated block changes the hash.
QByteArray pattern(qint64 size) {
  QByteArray data(int(size), Qt::Uninitialized);
  quint32 x = 2463534242u;
  for (int i = 0; i < data.size(); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    data[i] = char(x);
  }
  return data;
}

// A failed write ends the program, because a test run on a wrong file would say nothing. The file
// is closed on return, so the size and time read afterwards are final.
QString writeFile(const QString& folder, const QString& name, const QByteArray& data) {
  const QString path = folder + QLatin1Char('/') + name;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

QString md5(const QByteArray& data) {
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// Notes the size and modification time through the worker's own helpers, so they are in the form
// the worker compares later. Tests alter these fields to pretend that the file has changed since.
ChecksumRequest requestFor(const QString& path, int id = 7) {
  ChecksumRequest r;
  r.id = id;
  r.path = path;
  r.modified = ChecksumThread::modifiedSeconds(path);
  r.size = ChecksumThread::fileSize(path);
  return r;
}

// Changes the file's bytes from inside the worker's progress report, then puts the
// modification time where the test wants it.
void rewrite(const QString& path, const std::function<void(QFile&)>& change, qint64 timeShift) {
  // Taken before the change, as writing moves the modification time.
  const QDateTime before = QFileInfo(path).lastModified();
  QFile f(path);
  // ReadWrite keeps the old content, so a change can append to the file or overwrite part of it.
  QVERIFY(f.open(QIODevice::ReadWrite));
  change(f);
  // Buffered bytes must reach the file before the time is set; written later, they would move it
  // again.
  QVERIFY(f.flush());
  // A shift of 0 hides the change from a check of the time, so only the size can give it away.
  QVERIFY(f.setFileTime(before.addSecs(timeShift), QFileDevice::FileModificationTime));
}

// What one job reported: the number of completions, the last error and checksum, and each progress
// report as a pair of bytes so far and total.
struct Outcome {
  int completions = 0;
  Error error;
  QString checksum;
  QList<QPair<qint64, qint64>> progress;
};

// Runs one job on a worker in the calling thread and collects everything it reports.
Outcome hash(ChecksumThread& worker, ChecksumRequest& r, const std::function<void(qint64)>& onProgress = {}) {
  Outcome o;
  // The worker lives in the calling thread, so the handlers run inside startChecksumming() and
  // onProgress acts between two blocks.
  const auto p =
      QObject::connect(&worker, &ChecksumThread::progress, [&](ChecksumRequest*, qlonglong s, qlonglong t) {
        o.progress.append({s, t});
        if (onProgress) onProgress(s);
      });
  const auto c =
      QObject::connect(&worker, &ChecksumThread::completed, [&](ChecksumRequest* req, Error e, QString sum) {
        // On a mismatch this returns from the handler before counting, so the caller's check of
        // completions fails as well.
        QCOMPARE(req, &r);
        ++o.completions;
        o.error = e;
        o.checksum = sum;
      });
  worker.startChecksumming(&r);
  // The handlers refer to the local outcome and must not outlive it; a test may also run the same
  // worker again.
  QObject::disconnect(p);
  QObject::disconnect(c);
  return o;
}

}  // namespace

class TestChecksummer : public QObject {
  Q_OBJECT
 private:
  QString m_dir;

 private slots:
  // Runs before each test function and each data row, so every one starts with a folder of its
  // own.
  void init() { m_dir = MolvoTest::makeTempFolder(QStringLiteral("chk")); }

  void hashesWholeFile_data() {
    QTest::addColumn<qint64>("size");
    QTest::newRow("empty") << qint64(0);
    QTest::newRow("one byte") << qint64(1);
    QTest::newRow("exactly one block") << Block;
    QTest::newRow("blocks with a ragged end") << 3 * Block + 123;
  }
  void hashesWholeFile() {
    QFETCH(qint64, size);
    const QByteArray data = pattern(size);
    ChecksumRequest r = requestFor(writeFile(m_dir, QStringLiteral("f"), data));
    ChecksumThread worker;
    const Outcome o = hash(worker, r);
    QCOMPARE(o.completions, 1);
    QCOMPARE(o.error.type(), Error::NoError);
    QCOMPARE(o.checksum, md5(data));
    // One report per block, the last one at the full size; none at all for an empty file.
    QCOMPARE(o.progress.size(), int((size + Block - 1) / Block));
    // For 3 * Block + 123 bytes there are four reports: at Block, 2 * Block, 3 * Block and, capped
    // by qMin, 3 * Block + 123.
    for (int i = 0; i < o.progress.size(); ++i) {
      QCOMPARE(o.progress.at(i).first, qMin(size, (i + 1) * Block));
      QCOMPARE(o.progress.at(i).second, size);
    }
  }

  // The expected messages hold %PATH, %QUEUED and %NOW, because the folder and the times are known
  // only when the row runs.
  void refusesChangedOrMissingFile_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("size changed since queueing")
        << "size" << int(Error::DataChanged) << "File changed before checksum. 101 >> 100 bytes";
    QTest::newRow("time changed since queueing")
        << "time" << int(Error::DataChanged)
        << "File %PATH changed before checksum. %QUEUED >> %NOW modified ts";
    QTest::newRow("missing when queued and when hashed")
        << "missing" << int(Error::UnkownError) << "File does not exist. Cannot checksum %PATH";
    // A folder exists and passes the comparison with its own size and time, so the job gets as far
    // as opening it.
    QTest::newRow("cannot be opened")
        << "folder" << int(Error::NotOpen)
        << "[the item is not a regular file] Unable to open file for checksum : %PATH";
  }
  void refusesChangedOrMissingFile() {
    QFETCH(QString, setup);
    QFETCH(int, type);
    QFETCH(QString, message);
    // The file name holds "%1" on purpose: a message built by filling in the path first and the
    // numbers after it would put a number into the path.
    QString path = writeFile(m_dir, QStringLiteral("f %1"), pattern(100));
    if (setup == QLatin1String("missing")) path = m_dir + QStringLiteral("/gone");
    if (setup == QLatin1String("folder")) path = m_dir;
    ChecksumRequest r = requestFor(path);
    // Kept before the fields are altered; the messages give the queued value first and the present
    // one second.
    const quint32 now = r.modified;
    // The request now says 101 bytes for a file of 100, which gives "101 >> 100".
    if (setup == QLatin1String("size")) r.size += 1;
    if (setup == QLatin1String("time")) r.modified -= 5;
    message.replace(QLatin1String("%PATH"), path)
        .replace(QLatin1String("%QUEUED"), QString::number(r.modified))
        .replace(QLatin1String("%NOW"), QString::number(now));

    ChecksumThread worker;
    const Outcome o = hash(worker, r);
    QCOMPARE(o.completions, 1);
    QCOMPARE(int(o.error.type()), type);
    QCOMPARE(o.error.message(), message);
    QVERIFY(o.checksum.isEmpty());
    // These jobs fail before the first block is read, so no progress may be reported.
    QVERIFY(o.progress.isEmpty());
  }

  void fileGrowingWhileReadIsDataChanged() {
    const QString path = writeFile(m_dir, QStringLiteral("g"), pattern(3 * Block));
    ChecksumRequest r = requestFor(path);
    ChecksumThread worker;
    // After the first block the file grows from 3 to 5 blocks with its time unchanged. The message
    // names 4 blocks, the amount read when the excess showed, not the new size of the file.
    const Outcome o = hash(worker, r, [&](qint64 sofar) {
      if (sofar == Block)
        rewrite(
            path, [](QFile& f) { f.seek(f.size()), f.write(pattern(2 * Block)); }, 0);
    });
    QCOMPARE(o.completions, 1);
    QCOMPARE(o.error.type(), Error::DataChanged);
    // Reading stops at the block that passes the queued size, without reporting it.
    QCOMPARE(o.error.message(), QStringLiteral("File %1 changed during checksum. %2 >> %3 bytes")
                                    .arg(path, QString::number(3 * Block), QString::number(4 * Block)));
    QCOMPARE(o.progress.size(), 3);
  }

  void timeChangingWhileReadIsDataChanged() {
    const QString path = writeFile(m_dir, QStringLiteral("t"), pattern(2 * Block));
    ChecksumRequest r = requestFor(path);
    ChecksumThread worker;
    // Overwrites nine bytes inside the first block, which has already been read, and moves the
    // time by 10 s. The size stays the same, so only the time tells of the change.
    const Outcome o = hash(worker, r, [&](qint64 sofar) {
      if (sofar == Block)
        rewrite(
            path, [](QFile& f) { f.seek(10), f.write("same size"); }, 10);
    });
    QCOMPARE(o.error.type(), Error::DataChanged);
    QCOMPARE(o.error.message(), QStringLiteral("File changed during checksum. %1 >> %2 modified ts")
                                    .arg(r.modified)
                                    .arg(r.modified + 10));
    // The text is still sent, but is not to be trusted.
    QCOMPARE(o.checksum.size(), 32);
  }

  void cancelStopsAtNextBlock() {
    const QByteArray data = pattern(4 * Block);
    ChecksumRequest r = requestFor(writeFile(m_dir, QStringLiteral("c"), data));
    ChecksumThread worker;
    // Cancels from the first progress report, while the job is running. The three blocks left are
    // not reported, which is why one report is expected.
    const Outcome o = hash(worker, r, [&](qint64) { worker.cancel(&r); });
    QCOMPARE(o.completions, 1);
    QCOMPARE(o.error.type(), Error::Cancelled);
    QVERIFY(o.checksum.isEmpty());
    QCOMPARE(o.progress.size(), 1);

    // The mark was used up: the same job runs to its end when started again.
    const Outcome again = hash(worker, r);
    QCOMPARE(again.error.type(), Error::NoError);
    QCOMPARE(again.checksum, md5(data));
  }

  void jobsGetIdsAndRunInOrder() {
    QStringList paths;
    QList<QByteArray> contents;
    for (int i = 0; i < 3; ++i) {
      // The first file is the longest (3 blocks, then 2 blocks and 1 byte, then 1 block and 2
      // bytes), so jobs run side by side would tend to finish out of order.
      contents << pattern(Block * (3 - i) + i);
      paths << writeFile(m_dir, QStringLiteral("o%1").arg(i), contents.last());
    }
    Checksummer service;
    QStringList events;
    QHash<int, ChecksumResult> results;
    // Events are noted as id and index into paths: "started 3 1" is job 3 on the second file.
    connect(&service, &Checksummer::started, this, [&](QString path, int id) {
      events << QStringLiteral("started %1 %2").arg(id).arg(paths.indexOf(path));
    });
    QHash<int, qlonglong> lastProgress;
    connect(&service, &Checksummer::progress, this, [&](int id, qlonglong sofar, qlonglong total) {
      // No progress may come after a job's result, and the next check wants each report to be
      // higher than the last.
      QVERIFY(!results.contains(id));
      QVERIFY(sofar > lastProgress.value(id));
      // The ids of a new service begin at 2, so id - 2 is the index of the job's file.
      QCOMPARE(total, qlonglong(contents.at(id - 2).size()));
      lastProgress[id] = sofar;
    });
    connect(&service, &Checksummer::completed, this, [&](int id, ChecksumResult result) {
      QCOMPARE(result.id, id);
      // The whole file was reported before the result.
      QCOMPARE(lastProgress.value(id), qlonglong(contents.at(id - 2).size()));
      events << QStringLiteral("completed %1").arg(id);
      results.insert(id, result);
    });
    QList<int> ids;
    // start() gives the id at once, before control returns to the event loop.
    for (const QString& p : paths) ids << service.start(p);
    QCOMPARE(ids, (QList<int>{2, 3, 4}));
    // Only the first job goes to the worker at once.
    QCOMPARE(events, QStringList{QStringLiteral("started 2 0")});

    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 3, 30000);
    // Each job completes before the next one is announced.
    QCOMPARE(events, (QStringList{"started 2 0", "completed 2", "started 3 1", "completed 3", "started 4 2",
                                  "completed 4"}));
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(results[ids[i]].error.type(), Error::NoError);
      QCOMPARE(results[ids[i]].checksum, md5(contents[i]));
    }
    // Ids are never reused.
    QCOMPARE(service.start(paths[0]), 5);
  }

  // The callback of the first job queues a fourth while the second and third still wait. The new
  // job must go to the end of the queue, not ahead of them.
  void jobStartedFromResultWaitsItsTurn() {
    const QString path = writeFile(m_dir, QStringLiteral("turn"), pattern(2 * Block));
    Checksummer service;
    QList<int> order;
    int late = 0;
    const int first = service.start(path, [&](ChecksumResult r) {
      order << r.id;
      late = service.start(path, [&](ChecksumResult r2) { order << r2.id; });
    });
    const int second = service.start(path, [&](ChecksumResult r) { order << r.id; });
    const int third = service.start(path, [&](ChecksumResult r) { order << r.id; });
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 4, 30000);
    QCOMPARE(order, (QList<int>{first, second, third, late}));
  }

  // Calls back into the service from its own started signal, at a moment when it is changing jobs.
  // Both jobs have the same path, and each must still end with its own Cancelled result.
  void receiverMayCancelFromStarted() {
    const QString path = writeFile(m_dir, QStringLiteral("re"), pattern(Block));
    Checksummer service;
    QList<ChecksumResult> results;
    connect(&service, &Checksummer::started, this,
            [&](QString p, int) { QCOMPARE(service.cancel(p).type(), Error::NoError); });
    connect(&service, &Checksummer::completed, this, [&](int, ChecksumResult r) { results << r; });
    service.start(path);
    service.start(path);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 30000);
    for (const ChecksumResult& r : results) QCOMPARE(r.error.type(), Error::Cancelled);
  }

  void cancellingQueuedJobReportsItWithoutReading() {
    // Eight blocks keep the first job busy while the second is cancelled in the queue.
    const QString first = writeFile(m_dir, QStringLiteral("a"), pattern(8 * Block));
    const QString missing = m_dir + QStringLiteral("/not there");  // would fail if it were read
    const QByteArray third = pattern(Block + 5);
    const QString last = writeFile(m_dir, QStringLiteral("c"), third);
    Checksummer service;
    QStringList started;
    QHash<int, ChecksumResult> results;
    connect(&service, &Checksummer::started, this, [&](QString, int id) { started << QString::number(id); });
    connect(&service, &Checksummer::completed, this, [&](int id, ChecksumResult result) {
      QVERIFY(!results.contains(id));
      // Every result must follow a started signal for the same id, also for a job that never ran.
      QVERIFY(started.contains(QString::number(id)));
      results.insert(id, result);
    });
    const int a = service.start(first);
    const int b = service.start(missing);
    const int c = service.start(last);

    const Error e = service.cancel(missing);
    QCOMPARE(e.type(), Error::NoError);
    // The cancelled job is announced during cancel(), while the last job has not been announced
    // yet.
    QCOMPARE(started, (QStringList{QString::number(a), QString::number(b)}));

    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 3, 30000);
    // Cancelled instead of the error for a missing file shows that the path was never read.
    QCOMPARE(results[b].error.type(), Error::Cancelled);
    QVERIFY(results[b].checksum.isEmpty());
    QCOMPARE(results[a].error.type(), Error::NoError);
    QCOMPARE(results[c].error.type(), Error::NoError);
    QCOMPARE(results[c].checksum, md5(third));
  }

  // A path without a job gives an error from cancel() itself; there is no job whose completion
  // could report it.
  void cancellingUnknownPathIsDoesNotExist() {
    Checksummer service;
    const Error e = service.cancel(m_dir + QStringLiteral("/nothing"));
    QCOMPARE(e.type(), Error::DoesNotExist);
    QCOMPARE(e.message(), QStringLiteral("There was no such checksum job to cancel"));
  }

  void fileChangedWhileQueuedIsDataChanged() {
    const QString busy = writeFile(m_dir, QStringLiteral("busy"), pattern(4 * Block));
    const QString path = writeFile(m_dir, QStringLiteral("queued"), pattern(1000));
    Checksummer service;
    QHash<int, ChecksumResult> results;
    connect(&service, &Checksummer::completed, this,
            [&](int id, ChecksumResult r) { results.insert(id, r); });
    service.start(busy);
    // The size of 1000 bytes is noted here, at queueing, and not when the worker reaches the job.
    const int id = service.start(path);
    // The job waits behind the first one until control returns to the event loop.
    rewrite(
        path, [](QFile& f) { f.seek(f.size()), f.write("more"); }, 0);

    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 30000);
    QCOMPARE(results[id].error.type(), Error::DataChanged);
    // Four bytes were added with the time put back, so the size alone shows the change: 1000 >>
    // 1004.
    QCOMPARE(results[id].error.message(), QStringLiteral("File changed before checksum. 1000 >> 1004 bytes"));
    QVERIFY(results[id].checksum.isEmpty());
  }

  // A job started with a callback reports there and does not send completed. It is queued first,
  // so once the second job's signal has come its callback must have run.
  void callbackReplacesSignal() {
    const QByteArray data = pattern(300);
    const QString path = writeFile(m_dir, QStringLiteral("cb"), data);
    Checksummer service;
    QList<int> signalled;
    connect(&service, &Checksummer::completed, this, [&](int id, ChecksumResult) { signalled << id; });
    QList<ChecksumResult> called;
    const int withCallback = service.start(path, [&](ChecksumResult r) { called << r; });
    const int withSignal = service.start(path);

    QTRY_COMPARE_WITH_TIMEOUT(signalled.size(), 1, 30000);
    QCOMPARE(signalled, QList<int>{withSignal});
    QCOMPARE(called.size(), 1);
    QCOMPARE(called[0].id, withCallback);
    QCOMPARE(called[0].checksum, md5(data));
  }

  void destroyingWithQueuedJobsDeliversNothing() {
    // Sixteen blocks make it likely that the first job is still being hashed when the service is
    // destroyed.
    const QString path = writeFile(m_dir, QStringLiteral("big"), pattern(16 * Block));
    int delivered = 0;
    {
      auto service = std::make_unique<Checksummer>();
      connect(service.get(), &Checksummer::completed, this, [&](int, ChecksumResult) { ++delivered; });
      // Jobs 1 and 3 get an empty function and would report by signal, jobs 0 and 2 by callback,
      // so both ways of delivery are covered.
      for (int i = 0; i < 4; ++i)
        service->start(
            path, i % 2 ? std::function<void(ChecksumResult)>() : [&](ChecksumResult) { ++delivered; });
    }
    // Runs the event loop so that a result left in the event queue would be delivered and counted.
    QTest::qWait(50);
    QCOMPARE(delivered, 0);
  }
};

// The class is defined in a source file, so its moc output has to be included here, after the
// class.
MOLVO_TEST_MAIN(TestChecksummer)
#include "tst_checksummer.moc"
