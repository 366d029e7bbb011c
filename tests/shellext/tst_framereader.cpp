#include <sys/stat.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include "../../fuzz/shellframe_harness.h"
#include "lib/file-socket/address.h"
#include "lib/file-socket/frame.h"
#include "lib/file-socket/peer.h"
#include "platform/peercred.h"
#include "testenv.h"

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }
const QByteArray kPayload = hex("010203");
const QByteArray kFrame = hex("F5ACA7B12FFB851D000000010000000" "3010203");

QByteArray header(quint64 magic, qint32 version, qint32 length) {
  QByteArray h(16, Qt::Uninitialized);
  auto* p = reinterpret_cast<uchar*>(h.data());
  qToBigEndian<quint64>(magic, p);
  qToBigEndian<qint32>(version, p + 8);
  qToBigEndian<qint32>(length, p + 12);
  return h;
}

QString privateFolder() {
  const QString dir = MolvoTest::makeTempFolder(QStringLiteral("s"));
  ::chmod(QFile::encodeName(dir).constData(), 0700);
  return dir;
}

}  // namespace

using Chunks = QList<QByteArray>;
Q_DECLARE_METATYPE(Chunks)

// The channel's frames: cut from a byte stream however it arrives, and refused where a header
// is not ours, without losing the frames that follow.
class TestFrameReader : public QObject {
  Q_OBJECT

 private slots:
  void reads_data() {
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<Chunks>("payloads");  // delivered in order, after the last chunk
    QTest::addColumn<int>("afterFirst");   // payloads delivered once the first chunk is in
    QTest::addColumn<int>("refusals");
    const QByteArray good = Filesocket::Frame::build(hex("0801"));
    QTest::newRow("one frame") << Chunks{kFrame} << Chunks{kPayload} << 1 << 0;
    QTest::newRow("10 plus 9") << Chunks{kFrame.left(10), kFrame.mid(10)} << Chunks{kPayload} << 0 << 0;
    QTest::newRow("header alone, then payload") << Chunks{kFrame.left(16), kFrame.mid(16)} << Chunks{kPayload} << 0 << 0;
    Chunks bytes;
    for (char c : kFrame) bytes << QByteArray(1, c);
    QTest::newRow("byte by byte") << bytes << Chunks{kPayload} << 0 << 0;
    QTest::newRow("two frames in one read") << Chunks{kFrame + good} << Chunks{kPayload, hex("0801")} << 2 << 0;
    for (int i = 0; i < 8; ++i) {
      QByteArray bad = kFrame;
      bad[i] = char(bad.at(i) ^ 0x40);
      QTest::newRow(qPrintable(QStringLiteral("magic wrong in byte %1").arg(i)))
          << Chunks{bad + kFrame, good} << Chunks{hex("0801")} << 0 << 1;
    }
    QTest::newRow("version 2") << Chunks{header(Filesocket::Frame::Magic, 2, 3) + kPayload, good} << Chunks{hex("0801")} << 0 << 1;
    QTest::newRow("negative length") << Chunks{header(Filesocket::Frame::Magic, 1, -5) + kPayload, good}
                                     << Chunks{hex("0801")} << 0 << 1;
    QTest::newRow("above the cap") << Chunks{header(Filesocket::Frame::Magic, 1, Filesocket::Frame::MaxPayload + 1), good}
                                   << Chunks{hex("0801")} << 0 << 1;
    QTest::newRow("at the cap") << Chunks{header(Filesocket::Frame::Magic, 1, Filesocket::Frame::MaxPayload)
                                          + QByteArray(Filesocket::Frame::MaxPayload, 'x')}
                                << Chunks{QByteArray(Filesocket::Frame::MaxPayload, 'x')} << 1 << 0;
    // No payload to deliver, and the frame behind it is delivered at once.
    QTest::newRow("zero length") << Chunks{header(Filesocket::Frame::Magic, 1, 0) + good} << Chunks{hex("0801")} << 1 << 0;
  }

  void reads() {
    QFETCH(Chunks, chunks);
    QFETCH(Chunks, payloads);
    QFETCH(int, afterFirst);
    QFETCH(int, refusals);
    Filesocket::FrameReader reader;
    Chunks got;
    int refused = 0;
    for (int i = 0; i < chunks.size(); ++i) {
      reader.feed(
          chunks.at(i), [&](QByteArray& p) { got << p; }, [&](Filesocket::FrameReader::Refusal, qint64) { ++refused; });
      if (i == 0) QCOMPARE(got.size(), afterFirst);
      // Never more than one frame and the read just taken.
      QVERIFY(reader.buffered() <= Filesocket::Frame::HeaderSize + Filesocket::Frame::MaxPayload + chunks.at(i).size());
    }
    QCOMPARE(got, payloads);
    QCOMPARE(refused, refusals);
    QCOMPARE(reader.buffered(), 0);
  }

  // The fuzz target's seeds and every input it found a fault with stay cases here.
  void fuzzFixtures() {
    int cases = 0;
    for (const QString& folder : {QStringLiteral(MOLVO_TEST_DATA_DIR "/fuzz/shellframe"),
                                  QStringLiteral(MOLVO_TEST_DATA_DIR "/../../../fuzz/seeds/shellframe")}) {
      // Cleaned first: the fixture folder is missing in a checkout until a fault is found, and
      // the way to the seeds must not run through it.
      const QDir dir(QDir::cleanPath(folder));
      for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(MolvoFuzz::shellFrame(f.readAll()), qPrintable(name));
        ++cases;
      }
    }
    QVERIFY(cases > 0);
  }

  void addressWantsAPrivateFolder() {
    const QString dir = privateFolder();
    QCOMPARE(Filesocket::Address(QStringLiteral("/tmp/x"), QStringLiteral("abc")).addr(),
             QStringLiteral("/tmp/x/abc-0956579513.p"));
    QVERIFY(Filesocket::Address(dir, QStringLiteral("a")).isValid());
    QVERIFY(!Filesocket::Address(QString(), QStringLiteral("a")).isValid());
    QVERIFY(!Filesocket::Address(dir + QStringLiteral("/missing"), QStringLiteral("a")).isValid());
    const QString open = privateFolder();
    ::chmod(QFile::encodeName(open).constData(), 0755);
    QVERIFY(!Filesocket::Address(open, QStringLiteral("a")).isValid());
    const QString link = MolvoTest::makeTempFolder(QStringLiteral("l")) + QStringLiteral("/link");
    QVERIFY(QFile::link(dir, link));
    QVERIFY(!Filesocket::Address(link, QStringLiteral("a")).isValid());

    Filesocket::Peer peer(false);
    QVERIFY(!peer.connectToServer(Filesocket::Address(open, QStringLiteral("a"))));
    QCOMPARE(peer.errorString(), QStringLiteral("Invalid addr"));
  }

  // A peer over a real socket: the frame on the wire, pieces and a cut, writes that wait
  // for a reader, and the checks of who is at the other end.
  void peerOverASocket() {
    const QString dir = privateFolder();
    const Filesocket::Address address(dir, QStringLiteral("t"));
    QLocalServer server;
    QVERIFY(server.listen(address.addr()));

    Filesocket::Peer peer(false);
    QByteArray nothing = kPayload;
    QCOMPARE(peer.write(nothing), -9);
    QVERIFY(peer.connectToServer(address));
    QVERIFY(!peer.connectToServer(address));
    QCOMPARE(peer.errorString(), QStringLiteral("Already a socket"));
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket* other = server.nextPendingConnection();
    QVERIFY(other);

    QByteArray payload = kPayload;
    QCOMPARE(peer.write(payload), 3);
    QTRY_COMPARE(other->bytesAvailable(), qint64(19));
    QCOMPARE(other->readAll(), kFrame);

    QList<QByteArray> got;
    connect(&peer, &Filesocket::Peer::newData, this, [&](QByteArray& d) { got << d; });
    other->write(kFrame.left(10));
    other->flush();
    QTest::qWait(50);
    QVERIFY(got.isEmpty());
    other->write(kFrame.mid(10));
    QTRY_COMPARE(got, QList<QByteArray>{kPayload});

    // The other side stops reading: frames wait in the peer and go out once it reads again,
    // with no further write; past the backlog bound a write fails instead of buffering.
    const QByteArray big(200000, 'b');
    int accepted = 0;
    for (int i = 0; i < 100; ++i) {
      QByteArray b = big;
      if (peer.write(b) != b.size()) break;
      ++accepted;
    }
    QVERIFY(accepted > 0 && accepted < 100);
    QVERIFY(peer.writeBacklog() <= Filesocket::Peer::MaxWriteBacklog);
    const qint64 expected = qint64(accepted) * (16 + big.size());
    qint64 read = 0;
    QTRY_VERIFY_WITH_TIMEOUT((read += other->readAll().size(), read == expected), 20000);
    QCOMPARE(peer.writeBacklog(), qint64(0));

    // Asked for by us: no signal. A cut by the other side: the signal, and a partial frame is
    // never delivered.
    QSignalSpy gone(&peer, &Filesocket::Peer::peerDisconnected);
    QVERIFY(peer.disconnectFromServer());
    QVERIFY(!peer.disconnectFromServer());
    QTest::qWait(50);
    QCOMPARE(gone.count(), 0);

    QVERIFY(peer.connectToServer(address));
    QVERIFY(server.waitForNewConnection(5000));
    other = server.nextPendingConnection();
    got.clear();
    other->write(kFrame.left(12));
    other->flush();
    other->disconnectFromServer();
    QTRY_COMPARE(gone.count(), 1);
    QVERIFY(got.isEmpty());
    QVERIFY(!peer.connected());
  }

  void peerOfAnotherUserIsRefused() {
    const QString dir = privateFolder();
    const Filesocket::Address address(dir, QStringLiteral("u"));
    QLocalServer server;
    QVERIFY(server.listen(address.addr()));
    Filesocket::Peer peer(false);
    peer.setExpectedUid(Platform::ownUid() + 1);
    QVERIFY(!peer.connectToServer(address));
    QCOMPARE(peer.errorString(), QStringLiteral("peer is not this user"));
    QVERIFY(!peer.connected());
    // The other side sees the connection end at once.
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket* other = server.nextPendingConnection();
    QVERIFY(other);
    QTRY_COMPARE_WITH_TIMEOUT(int(other->state()), int(QLocalSocket::UnconnectedState), 5000);
  }
};

MOLVO_TEST_MAIN(TestFrameReader)
#include "tst_framereader.moc"
