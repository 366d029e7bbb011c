/*
 * Checks the framed message protocol of the login process at three levels: the reader that cuts a
 * byte stream into frames, the writer that puts frames on a device, and the message classes that
 * turn into JSON and back. A frame is a length and a type, each a big-endian 64-bit number,
 * followed by the payload. Reader tests feed hand-built chunks to addData and collect what the
 * handler gets; writer tests use a device that accepts bytes by script. The last test runs stored
 * inputs through the fuzz harness.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include "../../../fuzz/ipcframe_harness.h"
#include "auth/openidcconfig.h"
#include "lib/login_rpc/login_ipc.h"
#include "lib/login_rpc/messages.h"

namespace {

using Frames = QList<QPair<qint32, QByteArray>>;

// Builds the 16 bytes by hand and not with the writer, so that the two check each other. The
// arguments are signed and unchecked, which lets a test announce a negative or oversized length.
// The array may start uninitialized because the two numbers fill bytes 0 to 7 and 8 to 15.
QByteArray header(qint64 length, qint64 type) {
  QByteArray h(16, Qt::Uninitialized);
  qToBigEndian<qint64>(length, reinterpret_cast<uchar*>(h.data()));
  qToBigEndian<qint64>(type, reinterpret_cast<uchar*>(h.data() + 8));
  return h;
}

QByteArray frame(qint64 type, const QByteArray& payload) { return header(payload.size(), type) + payload; }

// A device that takes, per write call, what the script says: a count, or -1 to refuse; once
// the script is used up it takes everything.
class ScriptedDevice : public QIODevice {
 public:
  // Opened here because QIODevice::write refuses a device that is not open for writing.
  explicit ScriptedDevice(QList<qint64> script) : m_script(std::move(script)) { open(QIODevice::WriteOnly); }
  QByteArray taken;
  // The length offered at each write call; its size is the number of attempts, refused ones
  // included.
  QList<qint64> offered;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 len) override {
    offered.append(len);
    // A scripted 0 accepts nothing but is not an error, unlike -1; the writer treats the two
    // differently.
    qint64 n = m_script.isEmpty() ? len : m_script.takeFirst();
    if (n < 0) {
      setErrorString(QStringLiteral("closed"));
      return -1;
    }
    // A script entry larger than the offer is cut to it, so no byte beyond data is read.
    n = qMin(n, len);
    taken.append(data, int(n));
    return n;
  }

 private:
  QList<qint64> m_script;
};

}  // namespace

// Lets Frames be a test data column. The macro has to stand outside the unnamed namespace, at
// global scope.
Q_DECLARE_METATYPE(Frames)

class TestLoginIpc : public QObject {
  Q_OBJECT

 private slots:
  void chunkings_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<Frames>("expected");
    QTest::addColumn<bool>("broken");

    // Frame a is 16 + 13 = 29 bytes and frame b 16 + 2 = 18; the cuts below are counted from
    // these.
    const QByteArray a = frame(3, "{\"code\": \"x\"}");
    const QByteArray b = frame(555, "{}");
    QTest::newRow("two in one chunk") << QList<QByteArray>{a + b}
                                      << Frames{{3, "{\"code\": \"x\"}"}, {555, "{}"}} << false;
    // Cut after 18, 5 and 6 bytes: the first chunk ends two bytes into the payload.
    QTest::newRow("one over three") << QList<QByteArray>{a.left(18), a.mid(18, 5), a.mid(23)}
                                    << Frames{{3, "{\"code\": \"x\"}"}} << false;
    QTest::newRow("header split 5/11") << QList<QByteArray>{b.left(5), b.mid(5, 11), b.mid(16)}
                                       << Frames{{555, "{}"}} << false;
    QTest::newRow("header split, rest with payload") << QList<QByteArray>{b.left(5), b.mid(5)}
                                                     << Frames{{555, "{}"}} << false;
    // A frame without payload is complete with its 16th byte, so it must be delivered without
    // waiting for more input.
    QTest::newRow("length 0 delivered with its header")
        << QList<QByteArray>{frame(42, QByteArray()), frame(99, QByteArray()).left(16)}
        << Frames{{42, QByteArray()}, {99, QByteArray()}} << false;
    // A negative length counts as 0, so the next header is read right after this one and the
    // stream stays in step.
    QTest::newRow("negative length: empty payload, next frame follows")
        << QList<QByteArray>{header(-7, 8) + b} << Frames{{8, QByteArray()}, {555, "{}"}} << false;
    QTest::newRow("type narrowed to its low 32 bits")
        << QList<QByteArray>{header(0, (qint64(1) << 32) | 43)} << Frames{{43, QByteArray()}} << false;
    // MaxPayload itself is still allowed; the next case goes one byte over it.
    QTest::newRow("at the cap") << QList<QByteArray>{header(login_ipc::MaxPayload, 7),
                                                     QByteArray(int(login_ipc::MaxPayload), 'x')}
                                << Frames{{7, QByteArray(int(login_ipc::MaxPayload), 'x')}} << false;
    // Once broken, the reader also ignores the valid frame in the following chunk, since it can no
    // longer tell where a frame starts.
    QTest::newRow("over the cap: frames before it only, nothing after")
        << QList<QByteArray>{b + header(login_ipc::MaxPayload + 1, 7), QByteArray(64, 'x') + b}
        << Frames{{555, "{}"}} << true;
    // The rest is a full header and 4 of 13 payload bytes. That is only unfinished, so the reader
    // is not broken.
    QTest::newRow("partial frame at the end is not delivered")
        << QList<QByteArray>{b + a.left(20)} << Frames{{555, "{}"}} << false;
  }

  void chunkings() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(Frames, expected);
    QFETCH(bool, broken);
    login_ipc::reader reader;
    Frames got;
    QByteArray all;
    for (const QByteArray& chunk : chunks) {
      all += chunk;
      reader.addData(chunk, [&](message_type t, const QByteArray& p) { got.append({qint32(t), p}); });
    }
    QCOMPARE(got, expected);
    QCOMPARE(reader.broken(), broken);

    // The same bytes one at a time give the same frames.
    if (all.size() > 4096) return;
    // Larger inputs leave the test above, as this pass makes one addData call per byte. A second
    // reader is needed because the first still holds its state.
    login_ipc::reader bytewise;
    Frames single;
    for (int i = 0; i < all.size(); ++i)
      bytewise.addData(all.mid(i, 1), [&](message_type t, const QByteArray& p) { single.append({qint32(t), p}); });
    QCOMPARE(single, expected);
  }

  // Delivery is synchronous: if frames were queued for the event loop, "returned" would come first
  // in the list.
  void framesDeliveredBeforeAddDataReturns() {
    login_ipc::reader reader;
    QStringList order;
    reader.addData(frame(1, "a") + frame(2, "b"), [&](message_type t, const QByteArray&) {
      order << QString::number(int(t));
    });
    order << QStringLiteral("returned");
    QCOMPARE(order, (QStringList{"1", "2", "returned"}));
  }

  // A handler that opens a modal box runs a nested event loop, in which the socket's next bytes
  // are read into the same reader. Whatever the chunk in hand still holds (here a frame whose
  // header is cut after 5 bytes) came first on the wire and must stay first.
  void bytesReadDuringADeliveryWaitTheirTurn() {
    // The outer chunk holds frame 1 and 5 bytes of frame 2. While frame 1 is being handled, the
    // nested call brings the other 13 bytes of frame 2 and all of frame 3. Delivered at once,
    // these bytes would be read as a header of their own and the stream would be lost.
    login_ipc::reader reader;
    const QByteArray second = frame(2, "bb");
    const QByteArray third = second.mid(5) + frame(3, "ccc");
    Frames got;
    QList<bool> nested;
    bool inHandler = false;
    // A std::function and not auto, because the handler passes itself to the nested call.
    std::function<void(message_type, QByteArray)> handler = [&](message_type t, const QByteArray& p) {
      QVERIFY(!inHandler);  // never delivered inside another delivery
      inHandler = true;
      got.append({qint32(t), p});
      // Only the first delivery feeds more bytes. The call answers true at once, and its frames
      // are delivered after the handler has returned.
      if (got.size() == 1) nested << reader.addData(third, handler);
      inHandler = false;
    };
    QVERIFY(reader.addData(frame(1, "a") + second.left(5), handler));
    QCOMPARE(nested, QList<bool>{true});
    QCOMPARE(got, (Frames{{1, "a"}, {2, "bb"}, {3, "ccc"}}));
    QCOMPARE(reader.buffered(), 0);

    // An oversized frame met while nested calls are queued ends the reader for all of them.
    login_ipc::reader breaking;
    Frames before;
    bool nestedAnswer = false;
    std::function<void(message_type, QByteArray)> h = [&](message_type t, const QByteArray& p) {
      before.append({qint32(t), p});
      // The nested call still answers true, as the oversized header has not been reached yet. That
      // header is earlier in the stream, so frame 5 is dropped and the outer call answers false.
      nestedAnswer = breaking.addData(frame(5, "late"), h);
    };
    QVERIFY(!breaking.addData(frame(4, "x") + header(login_ipc::MaxPayload + 1, 6), h));
    QVERIFY(nestedAnswer);
    QCOMPARE(before, (Frames{{4, "x"}}));
    QVERIFY(breaking.broken());
    // A broken reader stays broken: later calls answer false.
    QVERIFY(!breaking.addData(frame(7, "y"), h));
  }

  void writerFrames() {
    ScriptedDevice device({});
    login_ipc::writer writer(&device);
    writer.write(message_type::setup_completed, QByteArray());
    // An empty payload is sent as a header alone, with length 0.
    QCOMPARE(device.taken, header(0, 42));
    device.taken.clear();
    writer.write(message_type::show_window, "{}");
    // Read in hex: length 2, type 0x22b = 555, then 7b 7d for the two braces.
    QCOMPARE(device.taken.toHex(), QByteArray("0000000000000002000000000000022b7b7d"));
  }

  // A refusal (-1) keeps the whole frame, 16 + 3 = 19 bytes, and starts no timer. The next write
  // sends the kept bytes first, so the frames stay in order.
  void refusedWriteWaitsForTheNextWrite() {
    ScriptedDevice device({-1});
    login_ipc::writer writer(&device);
    writer.write(message_type::login_response, "one");
    QCOMPARE(writer.pending(), qint64(19));
    QTest::qWait(250);  // no retry timer for a refusal
    QCOMPARE(device.offered.size(), 1);
    writer.write(message_type::create_device_response, "two");
    QCOMPARE(device.taken, frame(4, "one") + frame(6, "two"));
    QCOMPARE(writer.pending(), qint64(0));
  }

  // Only a short write is retried by timer, and 0 bytes counts as one. Of 29 bytes the device
  // takes 5, then 0, then 3, then the remaining 21, which makes four calls.
  void partialWritesAreRetried() {
    ScriptedDevice device({5, 0, 3});
    login_ipc::writer writer(&device);
    const QByteArray expected = frame(8, "{\"error\": {}}");
    writer.write(message_type::add_backup_folders_response, "{\"error\": {}}");
    // The write call itself tries once; the rest goes out while the event loop runs in the wait
    // below.
    QCOMPARE(device.taken, expected.left(5));
    QTRY_COMPARE_WITH_TIMEOUT(device.taken, expected, 2000);
    QCOMPARE(device.offered.size(), 4);
    QCOMPARE(writer.pending(), qint64(0));
  }

  // Taking 1 byte leaves a retry armed. The test destroys first the writer and then the device
  // while it is waiting, since the timer must touch neither after its end.
  void retryEndsWithWriterOrDevice() {
    {
      ScriptedDevice device({1});
      auto writer = std::make_unique<login_ipc::writer>(&device);
      writer->write(message_type::login_response, "x");
      writer.reset();  // its armed retry must not run
      QTest::qWait(250);
      QCOMPARE(device.offered.size(), 1);
    }
    auto device = std::make_unique<ScriptedDevice>(QList<qint64>{1});
    login_ipc::writer writer(device.get());
    writer.write(message_type::login_response, "x");
    device.reset();  // the socket went away under the writer
    QTest::qWait(250);
    writer.write(message_type::login_response, "y");
    // With its device gone the writer keeps what it is given as pending and does not use the old
    // pointer.
    QVERIFY(writer.pending() > 0);
  }

  // Each row is a message already written out, with the name by which the test below picks the
  // class to read it. The values include null strings, text outside ASCII and empty lists, which
  // are the ones likely to change on the way.
  void messageRoundTrips_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("kind");

    app_settings s;
    s.whitelabel_shortname = QStringLiteral("Molvo");
    s.whitelabel_syncfolder_clsid = QStringLiteral("{6b1d2c1e-8f2a-4c4a-9a63-2d6c3f1b0a11}");
    s.settings_sync_folder_location = QString();
    s.settings_local_device_name = QStringLiteral("Büro-PC");
    s.settings_initialsetup = true;
    QTest::newRow("app settings") << s.toDATA() << "app_settings";

    login_request r;
    r.cfg = std::make_shared<mauth::openidcconfig>(QStringLiteral("https://id/"), QStringLiteral("cb"), QStringLiteral("cid"));
    r.cfg->code_verifier = QStringLiteral("v");
    r.code = QStringLiteral("code-1");
    QTest::newRow("login request") << r.toDATA() << "login_request";

    QTest::newRow("login response, locked")
        << login_response(Error(Error::ReadPaymentLock, QString()), QStringLiteral("https://u/?token=t"),
                          {QStringLiteral("a"), QStringLiteral("b")})
               .toDATA()
        << "login_response";
    QTest::newRow("login response, no devices") << login_response(Error(), QString(), {}).toDATA() << "login_response";
    QTest::newRow("device request") << create_device_request(QStringLiteral("laptop"), QStringLiteral("Laptop")).toDATA()
                                    << "create_device_request";
    // Written by create_device_response but read back as error_response, so the two must share one
    // layout.
    QTest::newRow("device response") << create_device_response(Error(Error::CapacityError, QStringLiteral("too many"))).toDATA()
                                     << "error_response";
    QTest::newRow("folders") << add_backup_folders_request(QList<backup_folder>{{QStringLiteral("Docs"), QStringLiteral("/h/Docs")},
                                                                              {QString(), QString()}})
                                    .toDATA()
                             << "add_backup_folders_request";
    QTest::newRow("no folders") << add_backup_folders_request().toDATA() << "add_backup_folders_request";
    setup_sync_request sync;
    sync.local = QStringLiteral("/h/Sync");
    QTest::newRow("sync request") << sync.toDATA() << "setup_sync_request";
    QTest::newRow("code") << install_by_code_request(QStringLiteral("ABC-123")).toDATA() << "install_by_code_request";
    QTest::newRow("code found") << install_by_code_request_name_ok(QStringLiteral("a@b"), QStringLiteral("A"), Error()).toDATA()
                                << "install_by_code_request_name_ok";
    QTest::newRow("hello") << hello(QStringLiteral("00ff")).toDATA() << "hello";
  }

  // Read back and written again, every message gives the same bytes.
  void messageRoundTrips() {
    QFETCH(QByteArray, payload);
    QFETCH(QString, kind);
    const QJsonObject o = login_rpc::parse(payload);
    QVERIFY(!o.isEmpty());
    QByteArray again;
    // A kind without a branch here leaves the result empty and fails the comparison, so a new
    // message needs a row and a branch.
    if (kind == "app_settings") again = app_settings(o).toDATA();
    else if (kind == "login_request") again = login_request(o).toDATA();
    else if (kind == "login_response") again = login_response(o).toDATA();
    else if (kind == "create_device_request") again = create_device_request(o).toDATA();
    else if (kind == "error_response") again = error_response(o).toDATA();
    else if (kind == "add_backup_folders_request") again = add_backup_folders_request(o).toDATA();
    else if (kind == "setup_sync_request") again = setup_sync_request(o).toDATA();
    else if (kind == "install_by_code_request") again = install_by_code_request(o).toDATA();
    else if (kind == "install_by_code_request_name_ok") again = install_by_code_request_name_ok(o).toDATA();
    else if (kind == "hello") again = hello(o).toDATA();
    // Comparing bytes works because QJsonObject keeps its keys sorted, whatever order they were
    // set in.
    QCOMPARE(again, payload);
    // Every key is written, empty ones included: the indented layout ends in a line feed.
    QVERIFY(payload.endsWith("}\n"));
  }

  void messageValues() {
    // An empty error travels as the fixed text of its type.
    QCOMPARE(login_rpc::parse(setup_sync_response(Error()).toDATA()).value("error").toObject(),
             QJsonObject({{"message", "Great success?"}, {"type", 0}}));
    // The fixed text stays the message after reading, so success has to be told by the type and
    // not by an empty message.
    const Error back = setup_sync_response(login_rpc::parse(setup_sync_response(Error()).toDATA())).toError();
    QCOMPARE(back.type(), Error::NoError);
    QCOMPARE(back.message(), QStringLiteral("Great success?"));

    // A response that does not say how it went is a failure; an error object without a type
    // is a success.
    for (const QByteArray& payload : {QByteArray(), QByteArray("not json"), QByteArray("{\"error\": 3}")}) {
      // The three payloads are no bytes, text that is not JSON, and an error that is a number and
      // not an object.
      QCOMPARE(error_response(login_rpc::parse(payload)).toError().type(), Error::UnkownError);
      QCOMPARE(login_response(login_rpc::parse(payload)).error.type(), Error::UnkownError);
      QCOMPARE(install_by_code_request_name_ok(login_rpc::parse(payload)).error.type(), Error::UnkownError);
    }
    QCOMPARE(error_response(login_rpc::parse("{\"error\": {}}")).toError().type(), Error::NoError);

    // A zero-byte payload builds every request's default.
    const QJsonObject empty = login_rpc::parse(QByteArray());
    QVERIFY(empty.isEmpty());
    QVERIFY(!app_settings(empty).settings_initialsetup);
    // The configuration pointer is set even when nothing was sent.
    QVERIFY(login_request(empty).cfg);
    QVERIFY(login_request(empty).username.isEmpty());
    QVERIFY(add_backup_folders_request(empty).folders.isEmpty());

    // Elements of the wrong type read as defaults, in place.
    const QJsonObject mixed = login_rpc::parse(R"({"folders": [{"name": "a", "path": "/a"}, 3, {"name": 1}],
                                                 "devices": ["x", 5]})");
    // A wrong element is not skipped: three entries stay three, so positions still match the
    // sender's list.
    QCOMPARE(add_backup_folders_request(mixed).folders,
             (QList<backup_folder>{{"a", "/a"}, {}, {}}));
    QCOMPARE(login_response(mixed).devices, (QStringList{"x", QString()}));
    // The in-memory members of a sign-in request never travel.
    login_request r;
    // Both are set here, yet the JSON has only the keys cfg and code.
    r.username = QStringLiteral("u");
    r.unattended = true;
    QCOMPARE(r.toJSON().keys(), (QStringList{"cfg", "code"}));

    // A real type that the writer sends as 42 also reads "invalid" here, so this text cannot tell
    // whether a type is known.
    QCOMPARE(toString(message_type::setup_completed), QStringLiteral("invalid"));
    QCOMPARE(toString(message_type::need_new_config), QStringLiteral("need_new_config"));
    QCOMPARE(toString(message_type(12345)), QStringLiteral("invalid"));
  }

  // The fuzz target's seeds and every input it found a fault with stay cases here.
  void fuzzFixtures() {
    // Counted because a missing or empty folder lists no files, and the loops would then pass
    // without having checked anything.
    int cases = 0;
    for (const QString& folder : {QStringLiteral(MOLVO_TEST_DATA_DIR "/fuzz/ipcframe"),
                                  QStringLiteral(MOLVO_TEST_DATA_DIR "/../../../../fuzz/seeds/ipcframe")}) {
      const QDir dir(QDir::cleanPath(folder));
      for (const QString& name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file name is the failure message, so a failing input can be found at once.
        QVERIFY2(MolvoFuzz::ipcFrame(f.readAll()), qPrintable(name));
        ++cases;
      }
    }
    QVERIFY(cases > 0);
  }
};

// No GUI is needed, but the application's event loop is, for the waits and the writer's retry
// timer.
QTEST_GUILESS_MAIN(TestLoginIpc)
#include "tst_loginipc.moc"
