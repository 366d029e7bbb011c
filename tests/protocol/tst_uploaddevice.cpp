/*
 * Checks reading a file through UploadDevice: that the bytes match, that the checksum built along
 * the way equals the MD5 of the content or stays empty where none is due, and that reads obey the
 * path guard and the bandwidth limit. A 200000-byte file is written before each test function; the
 * tests open it through one or two devices and mostly drain them with readAll, some letting the
 * event loop go idle between reads. Guard and rate controller outlive a single device, so a test
 * that changes either puts it back before it ends.
 */
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

#include "protocol/transfer/ratecontroller.h"
#include "protocol/transfer/uploaddevice.h"
#include "testenv.h"

using Mftp::UploadDevice;

namespace {

// The i / 977 term breaks the 256-byte period of i * 131, so data read from a wrong offset
// differs. Byte 0 is 0, while byte 1024 is 1, although 1024 * 131 has zero in its low eight bits.
QByteArray pattern(int size) {
  QByteArray data(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) data[i] = char((i * 131 + i / 977) & 0xff);
  return data;
}

QString md5(const QByteArray& data) {
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

// Lets the thread's event loop come to the point where it would wait for more work, as it
// does between the network layer's reads; the device hashes what it held back then.
void idle() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

// With events between the reads, the hashing that the device defers to its idle moment runs
// in between, as it does under the network layer.
QByteArray readAll(UploadDevice& d, qint64 chunk, bool events = false) {
  QByteArray out;
  QByteArray buf(int(chunk), Qt::Uninitialized);
  for (int guard = 0; guard < 1000000; ++guard) {
    const qint64 n = d.read(buf.data(), chunk);
    // Zero and -1 end the loop alike, so an error or a spent budget gives a shorter result, which
    // the callers notice by comparing it with what they expect.
    if (n <= 0) break;
    out.append(buf.constData(), int(n));
    if (events) idle();
  }
  return out;
}

}  // namespace

class TestUploadDevice : public QObject {
  Q_OBJECT
 private:
  QString m_path;
  QByteArray m_data;

 private slots:
  void initTestCase() { RateController::initialize(6, 0); }

  void init() {
    m_data = pattern(200000);
    m_path = MolvoTest::makeTempFolder() + QStringLiteral("/body.bin");
    QFile f(m_path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(m_data), qint64(m_data.size()));
  }

  void readsFileWithRunningChecksum_data() {
    QTest::addColumn<qint64>("chunk");
    QTest::addColumn<bool>("events");
    QTest::newRow("small reads") << qint64(1000) << false;
    QTest::newRow("odd reads") << qint64(7777) << false;
    QTest::newRow("one read") << qint64(1 << 20) << false;
    QTest::newRow("small reads, events between") << qint64(1000) << true;
    QTest::newRow("odd reads, events between") << qint64(7777) << true;
  }
  void readsFileWithRunningChecksum() {
    QFETCH(qint64, chunk);
    QFETCH(bool, events);
    UploadDevice d(m_path, m_data.size());
    QVERIFY(d.open(QIODevice::ReadOnly));
    QCOMPARE(readAll(d, chunk, events), m_data);
    QVERIFY(d.atEnd());
    QCOMPARE(d.sent(), qint64(m_data.size()));
    QCOMPARE(d.checksum(), md5(m_data));
  }

  void skippedChecksumReadsTheSameBytes() {
    UploadDevice d(m_path, m_data.size());
    QVERIFY(d.open(QIODevice::ReadOnly));
    d.skipChecksum();
    QCOMPARE(readAll(d, 7777, true), m_data);
    QCOMPARE(d.sent(), qint64(m_data.size()));
    QVERIFY(d.checksum().isEmpty());
  }

  void seekingAwayFromStartVoidsChecksum() {
    UploadDevice d(m_path, m_data.size());
    QVERIFY(d.open(QIODevice::ReadOnly));
    QVERIFY(d.seek(1000));
    QCOMPARE(d.pos(), 1000);
    QCOMPARE(d.size() - d.pos(), qint64(m_data.size() - 1000));
    QCOMPARE(readAll(d, 4096), m_data.mid(1000));
    QVERIFY(d.checksum().isEmpty());
    // Going back to 0 does not revive the checksum, although the second pass reads the whole file:
    // the earlier seek to 1000 has voided it.
    QVERIFY(d.seek(0));
    QCOMPARE(readAll(d, 4096), m_data);
    QVERIFY(d.checksum().isEmpty());
  }

  // Unlike after a seek into the middle, a rewind from a plain pass starts a new checksum. Were
  // the first pass still counted, the result would be the MD5 of the content twice over.
  void restartFromZeroRestartsChecksum() {
    UploadDevice d(m_path, m_data.size());
    QVERIFY(d.open(QIODevice::ReadOnly));
    QCOMPARE(readAll(d, 30000).size(), m_data.size());
    QVERIFY(d.reset());
    // Hashing of the first pass that is still due must not reach the new checksum.
    idle();
    QCOMPARE(d.pos(), 0);
    QCOMPARE(readAll(d, 30000), m_data);
    QCOMPARE(d.checksum(), md5(m_data));
  }

  void sizeIsTheConstructedOne() {
    UploadDevice d(m_path, 10);
    QVERIFY(d.open(QIODevice::ReadOnly));
    // The size is the 10 given to the constructor, while bytesAvailable() below reports the 200000
    // bytes really in the file.
    QCOMPARE(d.size(), 10);
    QCOMPARE(d.bytesAvailable(), qint64(m_data.size()));
    QCOMPARE(d.write("x", 1), -1);
  }

  void metadataReadsAlternativePathFirst() {
    Mftp::FileMetaData meta;
    meta.localpath = m_path + QStringLiteral(".shown");
    meta.sourcepath = m_path;
    meta.size = 1234;
    UploadDevice fromSource(meta);
    QVERIFY(fromSource.open(QIODevice::ReadOnly));
    QCOMPARE(fromSource.size(), 1234);
    QCOMPARE(fromSource.read(10), m_data.left(10));

    // With sourcepath empty the device falls back to localpath, and no file with the ".shown"
    // suffix was created, so the open fails.
    meta.sourcepath.clear();
    UploadDevice fromLocal(meta);
    QVERIFY(!fromLocal.open(QIODevice::ReadOnly));
  }

  void missingFileDoesNotOpen() {
    UploadDevice d(m_path + QStringLiteral(".gone"), 10);
    QVERIFY(!d.open(QIODevice::ReadOnly));
    QVERIFY(!d.isOpen());
  }

  void secondDeviceOnSamePathKeepsReading() {
    auto first = std::make_unique<UploadDevice>(m_path, m_data.size());
    UploadDevice second(m_path, m_data.size());
    QVERIFY(first->open(QIODevice::ReadOnly));
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(first->read(100), m_data.left(100));
    // This is the reset of the unique_ptr: it destroys the first device. The path must stay
    // guarded, because the second device is still open on it.
    first.reset();
    QVERIFY(UploadDevice::Guard.isActive(m_path));
    QCOMPARE(readAll(second, 50000), m_data);
  }

  void unguardedPathReadsNothing() {
    {
      UploadDevice d(m_path, m_data.size());
      QVERIFY(d.open(QIODevice::ReadOnly));
      UploadDevice::Guard.end(m_path);
      QByteArray buf(100, '\0');
      QCOMPARE(d.read(buf.data(), 100), 0);
      QCOMPARE(d.sent(), 0);
      // Gives back the guard taken away above, so that the device's own release at the end of the
      // scope finds it and leaves the path inactive.
      UploadDevice::Guard.start(m_path);
    }
    QVERIFY(!UploadDevice::Guard.isActive(m_path));
  }

  void readsFollowTheBandwidthController() {
    RateController* rc = RateController::instance();
    rc->changeRate(100000);  // 30000 bytes per tick
    UploadDevice d(m_path, m_data.size());
    QVERIFY(d.open(QIODevice::ReadOnly));
    QSignalSpy woken(&d, &QIODevice::readyRead);
    QByteArray buf(65536, '\0');
    QCOMPARE(d.read(buf.data(), 65536), 30000);
    QCOMPARE(d.read(buf.data(), 65536), 0);
    QVERIFY(QMetaObject::invokeMethod(rc, "tick"));
    QVERIFY(QMetaObject::invokeMethod(rc, "tick"));
    QVERIFY(woken.size() >= 1);
    // Two ticks have passed, yet the read gets 30000 bytes and not 60000: an unused tick's share
    // is not saved up.
    QCOMPARE(d.read(buf.data(), 65536), 30000);
    QCOMPARE(d.sent(), 60000);
    rc->changeRate(0);

    // Once closed, the device holds no share of the budget any more.
    const int id = d.id();
    d.close();
    rc->changeRate(100000);
    QCOMPARE(rc->requestBytes(id, 10), 0);
    rc->changeRate(0);
  }
};

MOLVO_TEST_MAIN(TestUploadDevice)
#include "tst_uploaddevice.moc"
