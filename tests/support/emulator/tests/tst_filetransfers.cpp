/*
 * Runs real HTTP requests against an emulator and checks both the answers and what its account,
 * partial uploads and content store hold afterwards. The small cases go through a network access
 * manager, wrapped by helpers that build a request, send it and return a plain Answer. The large
 * downloads use raw sockets instead, because there the test must decide when bytes are read.
 * Faults are set on the emulator before the request they should hit, and a rule that outlives its
 * request has to be cleared before the next step.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSslSocket>
#include <memory>

#include "emulator/emulator.h"
#include "emulator/filetransfers.h"
#include "testenv.h"

using emu::Emulator;
using emu::Role;
namespace tr = emu::transfers;

namespace {

// The defaults describe a request that got nowhere: status stays 0 when no status line came, and
// finished stays false when the wait ran out before the reply ended.
struct Answer {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  bool finished = false;
};

QByteArray randomBytes(int n) {
  QByteArray b(n, Qt::Uninitialized);
  for (int i = 0; i < n; ++i) b[i] = char(QRandomGenerator::global()->bounded(256));
  return b;
}

// Fills whole 32-bit words, which is far cheaper than a call per byte for bodies of many
// megabytes. The length must be a multiple of 4, as n / 4 words are written: 24 << 20 bytes take
// 6291456 words.
QByteArray quickRandomBytes(int n) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), n / 4);
  return b;
}

// What a raw socket read of one answer gave.
struct RawAnswer {
  // Holds the status line and headers up to and including the blank line that ends them.
  QByteArray head;
  // Never longer than the Content-Length of the head; shorter when the answer was cut or stalled.
  QByteArray body;
  bool cut = false;  // the connection went before the answer was whole
};

}  // namespace

class TestFileTransfers : public QObject {
  Q_OBJECT

 private:
  // Both pointers are owned by the fixture: Qt Test calls init and cleanup around each test
  // function and each data row, so no fault, file or connection carries over.
  Emulator* e = nullptr;
  QNetworkAccessManager* nam = nullptr;
  const QString user = QStringLiteral("tester");

  // The path starts with a slash and leaves out the user: "/laptop/Docs/d.bin" becomes
  // "/mfs/tester/laptop/Docs/d.bin" on the host of the given role. The query comes without its
  // question mark. Callers may override a header afterwards, as refusedUploads does.
  QNetworkRequest request(Role role, const QString& path, const QString& query) {
    QUrl url = e->url(role).resolved(QUrl(QStringLiteral("/mfs/") + user + path));
    url.setQuery(query);
    QNetworkRequest r(url);
    r.setSslConfiguration(Emulator::clientConfiguration());
    r.setRawHeader("User-Agent", "tests");
    r.setRawHeader("x-mftp-version", "2.4");
    r.setRawHeader("X-Mfs-DeviceName-Base64", QByteArray("laptop").toBase64());
    r.setRawHeader("X-ID", "123456789012");
    r.setRawHeader("Authorization", "Bearer abc");
    return r;
  }

  // Describes the whole file, so a resumed upload passes all of its content here and not just the
  // part it sends. A negative size means the size of the content.
  static void fileHeaders(QNetworkRequest& r, const QByteArray& content, qint64 size = -1) {
    r.setRawHeader("MCreated", "1970-01-01T00:00:00Z+00:00");
    r.setRawHeader("MModified", "1970-01-02T00:00:00Z+00:00");
    r.setRawHeader("MMd5", tr::md5Hex(content));
    r.setRawHeader("MSize", QByteArray::number(size < 0 ? content.size() : size));
  }

  // Waits for the reply up to waitMs and turns whatever came into an Answer, so a stalled or cut
  // transfer is a result to check and not a hang.
  Answer send(QNetworkRequest r, const QByteArray& method, const QByteArray& body = {}, int waitMs = 5000) {
    // Only fills in a missing type, so the form type set by cphash stays.
    if (method == "POST" && r.header(QNetworkRequest::ContentTypeHeader).isNull())
      r.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    QNetworkReply* reply = nam->sendCustomRequest(r, method, body);
    Emulator::waitFor([reply] { return reply->isFinished(); }, waitMs);
    Answer a;
    // Must be read before abort, which itself finishes the reply and would hide that the time ran
    // out.
    a.finished = reply->isFinished();
    if (!a.finished) reply->abort();
    // Without a status line the attribute is an invalid QVariant, and toInt makes that 0.
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.body = reply->readAll();
    a.error = reply->error();
    delete reply;
    return a;
  }

  // Takes the whole file even when resuming; from is the number of bytes the emulator already
  // holds. With 5000 bytes and from 1000 the header reads "bytes 1000-4999/5000" and the body is
  // the last 4000 bytes, while MMd5 and MSize still describe all 5000.
  Answer upload(const QString& path, const QByteArray& content, qint64 from = 0) {
    QNetworkRequest r = request(Role::Upload, path, QStringLiteral("umode=nomultipart"));
    fileHeaders(r, content);
    if (from > 0)
      r.setRawHeader(
          "Content-Range",
          QStringLiteral("bytes %1-%2/%3").arg(from).arg(content.size() - 1).arg(content.size()).toLatin1());
    return send(r, "POST", content.mid(int(from)));
  }

  // Sends the checksum and file headers but no content. The tests use it both to ask how much of a
  // file is held and to create a file from content that is already stored.
  Answer cphash(const QString& path, const QByteArray& content) {
    QNetworkRequest r = request(Role::FileSystem, path, QStringLiteral("cphash=") + tr::md5Hex(content));
    fileHeaders(r, content);
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    return send(r, "POST");
  }

  // Writes the request by hand for the raw sockets. Anything in extra must be complete header
  // lines, each with its own line end, because the blank line that closes the head follows
  // directly.
  QByteArray rawGet(const QString& path, const QByteArray& extra = {}) {
    return "GET /mfs/" + user.toUtf8() + path.toUtf8() +
           "?mode=bin HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: tests\r\nx-mftp-version: 2.4\r\n"
           "X-Mfs-DeviceName-Base64: " +
           QByteArray("laptop").toBase64() + "\r\nX-ID: 123456789012\r\nAuthorization: Bearer abc\r\n" + extra +
           "\r\n";
  }

  // A socket to the download host that takes in at most 64 KiB until told to read on.
  std::unique_ptr<QTcpSocket> rawConnection(bool tls) {
    // The results of the waits below are not passed on, so a caller that depends on the connection
    // has to look at the state of the socket.
    std::unique_ptr<QTcpSocket> s;
    const emu::Security security = tls ? emu::Security::Tls : emu::Security::Plain;
    if (tls) {
      auto ssl = std::make_unique<QSslSocket>();
      ssl->setSslConfiguration(Emulator::clientConfiguration());
      ssl->connectToHostEncrypted(QStringLiteral("127.0.0.1"), e->port(Role::Download, security));
      // A TLS socket is connected before its handshake is done, so this waits for encryption and
      // not just for the connection.
      Emulator::waitFor([&] { return ssl->isEncrypted(); });
      s = std::move(ssl);
    } else {
      s = std::make_unique<QTcpSocket>();
      s->connectToHost(QStringLiteral("127.0.0.1"), e->port(Role::Download, security));
      Emulator::waitFor([&] { return s->state() == QAbstractSocket::ConnectedState; });
    }
    // Once this buffer is full Qt stops reading from the system socket, and TCP flow control then
    // holds back the sender.
    s->setReadBufferSize(64 * 1024);
    return s;
  }

  // Reads one answer with a Content-Length body; waits at most waitMs for the rest.
  // Reads one answer until its body is whole, the connection ends or `waitMs` pass; with
  // `enough`, also stops once that many body bytes are in, then reads what still comes within
  // a short while (a stall must send nothing more).
  static RawAnswer readAnswer(QTcpSocket* s, int waitMs = 20000, qint64 enough = -1) {
    // Zero means no limit, which lifts the cap set by rawConnection and lets the rest of the body
    // flow.
    s->setReadBufferSize(0);
    RawAnswer a;
    QByteArray in;
    qint64 length = -1;
    Emulator::waitFor(
        [&] {
          in += s->readAll();
          // Runs until the head is complete, and then no more: length stays -1 up to that point
          // and is 0 or more afterwards.
          if (length < 0) {
            const int end = in.indexOf("\r\n\r\n");
            if (end < 0) return s->state() != QAbstractSocket::ConnectedState;
            a.head = in.left(end + 4);
            // From here on the buffer holds body bytes only, so its size can be compared with
            // length and enough.
            in.remove(0, end + 4);
            const int at = a.head.indexOf("Content-Length: ");
            // 16 is the length of "Content-Length: ", so the number runs from there to the next
            // carriage return. A head without that field counts as an empty body and ends the
            // read.
            length = at < 0 ? 0 : a.head.mid(at + 16, a.head.indexOf('\r', at) - at - 16).toLongLong();
          }
          // Checked before the state of the socket, so a connection that closes right after the
          // last byte does not count as cut.
          if (in.size() >= length || (enough >= 0 && in.size() >= enough)) return true;
          a.cut = s->state() != QAbstractSocket::ConnectedState;
          return a.cut;
        },
        waitMs);
    if (enough >= 0) {
      // The condition is never true, so this waits out the full 300 ms and gives any bytes after
      // the stall time to arrive.
      Emulator::waitFor([] { return false; }, 300);
      in += s->readAll();
    }
    // Limited by Content-Length and not by enough, so bytes sent after a stall show up as a body
    // that is too long. Without a head length is -1 and the body comes out empty.
    a.body = in.left(int(qMax<qint64>(0, length)));
    return a;
  }

  // Revision 0 asks for the current one. The range is the full header value, such as "bytes=100-",
  // and an empty one sends no header. A short waitMs suits answers that are expected to stall.
  Answer download(const QString& path, const QByteArray& range = {}, int revision = 0, int waitMs = 5000) {
    QNetworkRequest r = request(Role::Download, path, QStringLiteral("mode=bin&revision=%1").arg(revision));
    if (!range.isEmpty()) r.setRawHeader("Range", range);
    return send(r, "GET", {}, waitMs);
  }

 private slots:
  void init() {
    e = new Emulator;
    QVERIFY(e->start());
    e->account().addDevice(QStringLiteral("laptop"));
    e->account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    nam = new QNetworkAccessManager;
  }
  void cleanup() {
    delete nam;
    delete e;
  }

  // A cut upload keeps what arrived; the resumed upload completes it and fills the content store,
  // from which a server-side copy then creates another file.
  void resumedUploadCompletesAndFeedsCopies() {
    const QByteArray data = randomBytes(5000);
    tr::dropUploadAfter(*e, 1000, 10);  // the client library repeats a cut request by itself
    const Answer cut = upload(QStringLiteral("/laptop/Docs/a/f.bin"), data);
    // What is left of the drop rule would otherwise cut the resumed upload too.
    tr::clearMisbehaviour(*e);
    QVERIFY(cut.error != QNetworkReply::NoError);
    QCOMPARE(cut.status, 0);
    // Exactly the first 1000 bytes, however often the client repeated the request: a repeat starts
    // from the beginning and must not be appended.
    QCOMPARE(tr::partialUpload(*e, QStringLiteral("/laptop/Docs/a/f.bin")), data.left(1000));

    const Answer probe = cphash(QStringLiteral("/laptop/Docs/a/f.bin"), data);
    QCOMPARE(probe.status, 200);
    // The unfinished revision reports the 1000 bytes held, but the checksum announced for the
    // whole file. There is no current revision until one is complete.
    QVERIFY(probe.body.contains("<latestRevision><number>1</number><state>INCOMPLETE</state>"));
    QVERIFY(probe.body.contains("<size>1000</size><md5>" + tr::md5Hex(data) + "</md5></latestRevision>"));
    QVERIFY(!probe.body.contains("currentRevision"));

    const Answer done = upload(QStringLiteral("/laptop/Docs/a/f.bin"), data, 1000);
    QCOMPARE(done.status, 200);
    QVERIFY(done.body.contains("<currentRevision><number>1</number><state>COMPLETED</state>"));
    QVERIFY(done.body.contains("<size>5000</size><md5>" + tr::md5Hex(data) + "</md5></currentRevision>"));
    QVERIFY(done.body.contains("<file name=\"f.bin\""));
    QVERIFY(done.body.contains("<path>/tester/laptop/Docs/a</path>"));
    const emu::File* f = e->account().file(QStringLiteral("/laptop/Docs/a/f.bin"));
    QVERIFY(f && f->current());
    QCOMPARE(f->current()->content, data);
    // One day in seconds, from the MModified header of 1970-01-02, so the time comes from the
    // client and not from the emulator's clock.
    QCOMPARE(f->current()->modified, qint64(86400));
    QVERIFY(tr::partialUpload(*e, QStringLiteral("/laptop/Docs/a/f.bin")).isEmpty());
    QCOMPARE(tr::storedContent(*e, tr::md5Hex(data)), data);

    const Answer copy = cphash(QStringLiteral("/laptop/Docs/b.bin"), data);
    QCOMPARE(copy.status, 200);
    QVERIFY(copy.body.contains("<state>COMPLETED</state>"));
    QCOMPARE(e->account().file(QStringLiteral("/laptop/Docs/b.bin"))->current()->content, data);
    QCOMPARE(cphash(QStringLiteral("/laptop/Docs/c.bin"), "never uploaded").status, 404);
  }

  // Each row spoils one thing in an otherwise good upload of 300 bytes, so the status can only
  // come from that.
  void refusedUploads_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("checksum mismatch") << "md5" << 400;
    QTest::newRow("resume beyond held bytes") << "beyond" << 416;
    QTest::newRow("range not ending at MSize") << "range" << 400;
    QTest::newRow("no MSize") << "headers" << 400;
    QTest::newRow("another user") << "user" << 404;
    QTest::newRow("no bearer token") << "bearer" << 401;
  }
  void refusedUploads() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    const QByteArray data = randomBytes(300);
    QNetworkRequest r =
        request(Role::Upload, QStringLiteral("/laptop/Docs/x.bin"), QStringLiteral("umode=nomultipart"));
    fileHeaders(r, data);
    QByteArray body = data;
    // Flipping the lowest bit always changes the byte and keeps the length, so only the checksum
    // can fail.
    if (kind == "md5") body[10] = char(body.at(10) ^ 1);
    // The range and the 200 bytes sent agree with each other, but no earlier upload left the first
    // 100 bytes.
    if (kind == "beyond") {
      r.setRawHeader("Content-Range", "bytes 100-299/300");
      body = data.mid(100);
    }
    if (kind == "range") r.setRawHeader("Content-Range", "bytes 0-200/300");
    // A null value makes Qt remove the header instead of sending it empty; the bearer row relies
    // on the same.
    if (kind == "headers") r.setRawHeader("MSize", QByteArray());
    if (kind == "user")
      r.setUrl(QUrl(r.url().toString().replace(QLatin1String("/tester/"), QLatin1String("/other/"))));
    if (kind == "bearer") r.setRawHeader("Authorization", QByteArray());
    const Answer a = send(r, "POST", body);
    QCOMPARE(a.status, status);
    QVERIFY(a.body.contains("<error><code>"));
    // A refusal must leave no trace, neither a file nor stored content under the announced
    // checksum.
    QVERIFY(!e->account().file(QStringLiteral("/laptop/Docs/x.bin")));
    QVERIFY(tr::storedContent(*e, tr::md5Hex(data)).isNull());
  }

  void uploadAnswerCanReportAnotherMd5() {
    tr::reportUploadMd5(*e, QByteArray());
    const Answer a = upload(QStringLiteral("/laptop/Docs/m.txt"), "hello");
    QCOMPARE(a.status, 200);
    QVERIFY(a.body.contains("<size>5</size><md5></md5></currentRevision>"));
    // The second upload reports the real checksum again, so the changed report lasts for one
    // answer.
    QVERIFY(upload(QStringLiteral("/laptop/Docs/m.txt"), "hello").body.contains(tr::md5Hex("hello")));
  }

  void downloadsServeRevisionsAndRanges() {
    const QByteArray v1 = randomBytes(3000), v2 = randomBytes(4000);
    e->account().putFile(QStringLiteral("/laptop/Docs/d.bin"), v1);
    e->account().putFile(QStringLiteral("/laptop/Docs/d.bin"), v2);
    Answer a = download(QStringLiteral("/laptop/Docs/d.bin"));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, v2);
    a = download(QStringLiteral("/laptop/Docs/d.bin"), {}, 1);
    QCOMPARE(a.body, v1);
    // Both ends of a range count, so 1000-3999 is 3000 bytes, the tail of the 4000 in revision 2.
    a = download(QStringLiteral("/laptop/Docs/d.bin"), "bytes=1000-3999", 2);
    QCOMPARE(a.status, 206);
    QCOMPARE(a.body, v2.mid(1000));
    QCOMPARE(download(QStringLiteral("/laptop/Docs/d.bin"), {}, 7).status, 404);
    QCOMPARE(download(QStringLiteral("/laptop/Docs/none.bin")).status, 404);
  }

  void downloadMisbehaviours() {
    const QByteArray data = randomBytes(200000);
    e->account().putFile(QStringLiteral("/laptop/Docs/big.bin"), data);
    const QString path = QStringLiteral("/laptop/Docs/big.bin");

    tr::dropDownloadAfter(*e, 70000, 10);  // the client library repeats a cut GET by itself
    Answer a = download(path);
    QVERIFY(a.error != QNetworkReply::NoError);
    // The client may hand over fewer bytes than were sent before the cut, so only a correct prefix
    // is required.
    QVERIFY(a.body.size() <= 70000);
    QCOMPARE(a.body, data.left(a.body.size()));
    tr::clearMisbehaviour(*e);

    tr::shortDownload(*e, 1234);
    a = download(path);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.body, data.left(1234));

    tr::corruptDownload(*e, 5);
    a = download(path, "bytes=100-");
    QCOMPARE(a.status, 206);
    QCOMPARE(a.body.size(), data.size() - 100);
    QVERIFY(a.body != data.mid(100));
    // Positions count within the bytes sent: after a range from 100, index 6 of the body is byte
    // 106 of the file, and from there on everything matches. The damage therefore lies in the
    // first six bytes.
    QCOMPARE(a.body.mid(6), data.mid(106));

    tr::stallDownloadAfter(*e, 100);
    a = download(path, {}, 0, 400);
    QVERIFY(!a.finished);

    // Nothing was cleared since the short answer, so a whole body here shows that those faults are
    // used up by the request they hit.
    QCOMPARE(download(path).body, data);
  }

  // A large body leaves as the client takes it: a client that does not read holds up the
  // emulator within a small window, and then gets every byte, whole or from a range, on a
  // connection that stays usable.
  void largeBodiesStreamAsTheClientReads_data() {
    QTest::addColumn<bool>("tls");
    QTest::newRow("http") << false;
    QTest::newRow("https") << true;
  }
  void largeBodiesStreamAsTheClientReads() {
    QFETCH(bool, tls);
    const int size = 24 << 20;
    const QByteArray data = quickRandomBytes(size);
    e->account().putFile(QStringLiteral("/laptop/Docs/large.bin"), data);
    std::unique_ptr<QTcpSocket> s = rawConnection(tls);
    QVERIFY(s->state() == QAbstractSocket::ConnectedState);
    s->write(rawGet(QStringLiteral("/laptop/Docs/large.bin")));
    QVERIFY(Emulator::waitFor([&] { return e->bufferedOutput() > 0; }));
    // Nothing is read during this time, so the emulator can queue as much as it ever will before
    // the amount is measured.
    Emulator::waitFor([] { return false; }, 300);
    QVERIFY2(e->bufferedOutput() <= 2 << 20, QByteArray::number(e->bufferedOutput()));

    RawAnswer a = readAnswer(s.get());
    QVERIFY(a.head.startsWith("HTTP/1.1 200"));
    QVERIFY(a.head.contains("Content-Length: " + QByteArray::number(size) + "\r\n"));
    QVERIFY(!a.cut);
    QVERIFY(a.body == data);

    // Goes out on the same socket, so it also proves that the first answer ended exactly where its
    // length said. The range leaves 25165824 - 1000001 = 24165823 bytes.
    s->write(rawGet(QStringLiteral("/laptop/Docs/large.bin"), "Range: bytes=1000001-\r\n"));
    a = readAnswer(s.get());
    QVERIFY(a.head.startsWith("HTTP/1.1 206"));
    QVERIFY(a.head.contains("Content-Range: bytes 1000001-" + QByteArray::number(size - 1) + "/" +
                            QByteArray::number(size)));
    QVERIFY(a.body == data.mid(1000001));
    QCOMPARE(e->bufferedOutput(), qint64(0));
  }

  // The download faults keep their shape on a streamed body: a cut or a stall after exactly
  // the bytes asked for, and a paced answer that still arrives whole.
  void largeBodyMisbehaviours_data() {
    QTest::addColumn<bool>("tls");
    QTest::addColumn<int>("kind");  // 0 drop, 1 stall, 2 slow
    for (bool tls : {false, true}) {
      const char* sec = tls ? "https" : "http";
      QTest::newRow(qPrintable(QStringLiteral("%1 cut").arg(QLatin1String(sec)))) << tls << 0;
      QTest::newRow(qPrintable(QStringLiteral("%1 stall").arg(QLatin1String(sec)))) << tls << 1;
      QTest::newRow(qPrintable(QStringLiteral("%1 slow").arg(QLatin1String(sec)))) << tls << 2;
    }
  }
  void largeBodyMisbehaviours() {
    QFETCH(bool, tls);
    QFETCH(int, kind);
    const int size = 6 << 20;
    // 3145745 bytes, 17 past a round 3 MiB, so a fault that only acted on whole blocks would miss
    // the exact count.
    const qint64 prefix = (3 << 20) + 17;
    const QByteArray data = quickRandomBytes(size);
    e->account().putFile(QStringLiteral("/laptop/Docs/large.bin"), data);
    if (kind == 0) tr::dropDownloadAfter(*e, prefix);
    if (kind == 1) tr::stallDownloadAfter(*e, prefix);
    if (kind == 2)
      e->failOn(Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(50, 1 << 20, 20));
    std::unique_ptr<QTcpSocket> s = rawConnection(tls);
    s->write(rawGet(QStringLiteral("/laptop/Docs/large.bin")));
    // A stall is read until its prefix is in (a loaded machine takes a while over TLS), then a
    // little longer to see that nothing follows.
    const RawAnswer a = readAnswer(s.get(), 20000, kind == 1 ? prefix : -1);
    // The full size is announced even when the body will be cut or stalled; only the missing bytes
    // show the fault.
    QVERIFY(a.head.contains("Content-Length: " + QByteArray::number(size) + "\r\n"));
    if (kind == 2) {
      QVERIFY(!a.cut);
      QVERIFY(a.body == data);
      return;
    }
    QCOMPARE(a.body.size(), int(prefix));
    QVERIFY(a.body == data.left(int(prefix)));
    QCOMPARE(a.cut, kind == 0);
    // Having enough bytes ends the read before the socket's state is looked at, so cut being false
    // does not yet prove that a stalled connection is still open.
    if (kind == 1) QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
  }
};

MOLVO_TEST_MAIN(TestFileTransfers)
#include "tst_filetransfers.moc"
