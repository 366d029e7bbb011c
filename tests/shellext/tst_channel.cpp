/*
 * Checks the shell channel's wire format from both ends. Messages are built with the generated
 * protobuf class or as raw hex, then compared with what the writer emits or handed to the static
 * read of the read-writer. The data-driven slots take their rows from the function of the same
 * name ending in _data, which must add columns of the types the slot fetches. The last two tests
 * put a read-writer on a real local socket, with a QLocalServer connection as the far side, and
 * depend on the event loop to move frames.
 */
#include <sys/stat.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

#include "lib/file-socket/frame.h"
#include "lib/file-socket/peer.h"
#include "lib/shell-ext/shell-ext-net/readwriter.h"
#include "lib/shell-ext/shell-ext-net/writer.h"
#include "shell-ext-net/message.pb.h"
#include "testenv.h"

using namespace shellext;

namespace {

// Partial serialisation writes a message even when required fields are unset, which the rows for
// incomplete messages need. The size is passed along so that a NUL inside a text does not end the
// array early.
QByteArray bytesOf(const semessage::Message& m) {
  std::string s;
  m.SerializePartialToString(&s);
  return QByteArray(s.data(), int(s.size()));
}

// Every payload an open writer hands out.
struct Tap {
  // The lambda holds this and the connection has no receiver object to end it, so the writer must
  // not send once its Tap is gone. Payloads are kept in the order sent.
  explicit Tap(net::Writer* w) {
    QObject::connect(w, &net::Writer::newData, [this](QByteArray& d, net::NetError*) { payloads << d; });
  }
  QList<QByteArray> payloads;
};

// Sets the two envelope fields that go with any kind of message. Version 1 is the one the reader
// accepts; a test that wants a refusal overwrites it afterwards.
semessage::Message base(semessage::Message::Type type) {
  semessage::Message m;
  m.set_protocolversion(1);
  m.set_type(type);
  return m;
}

}  // namespace


// The channel's messages: what the writer puts on the wire, and what a received payload reads as.
class TestChannel : public QObject {
  Q_OBJECT

 private slots:
  void writerPayloads() {
    net::Writer w;
    Tap tap(&w);
    // The tap is already connected, so an empty list shows that a closed writer emits nothing,
    // besides returning code 8.
    QCOMPARE(w.SendPing().code, 8);
    QVERIFY(tap.payloads.isEmpty());
    w.setOpen(true);
    QCOMPARE(w.SendPing().code, 0);
    QCOMPARE(w.SendPong().code, 0);
    QCOMPARE(w.SendPathQueryResponse(QString(), net::Updated).code, 0);
    QCOMPARE(w.SendPathQueryResponse(QString(), net::NoState).code, 0);
    // Read byte by byte: 08 01 is field 1 (version 1) and 10 04 is field 2 (type 4). 2a 04 opens
    // field 5 with four bytes: 0a 00 is a path of length 0, written rather than left out, and 10
    // 01 or 10 02 is the state.
    QCOMPARE(tap.payloads, (QList<QByteArray>{QByteArray::fromHex("08011001"), QByteArray::fromHex("08011002"),
                                              QByteArray::fromHex("080110042a040a001001"),
                                              QByteArray::fromHex("080110042a040a001002")}));
    // A NUL would cut the path where the extension reads it.
    QCOMPARE(w.SendPathQueryResponse(QStringLiteral("/a") + QChar(0) + QStringLiteral("b"), net::Updated).code, 6);
    // The first text is good, so the refusal must come from the NUL in the second. The count that
    // follows is still four because a refused send emits no payload.
    QCOMPARE(w.SendCommand(net::Command{QStringLiteral("/a"), QString(QChar(0))}).code, 6);
    QCOMPARE(tap.payloads.size(), 4);
  }

  // An answer is written without the generated class: its bytes must be the class's own, for
  // paths whose lengths take one, two and three bytes and texts beyond ASCII.
  void answerBytesAsTheGeneratedClassWrites_data() {
    QTest::addColumn<QString>("path");
    // The expected bytes have their own column because a lone surrogate has no valid UTF-8 form;
    // that row spells out the replacement by hand instead of relying on toUtf8.
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<int>("state");
    auto row = [](const char* name, const QString& path, int state) {
      QTest::newRow(name) << path << path.toUtf8() << state;
    };
    row("ascii", QStringLiteral("/home/anna/Documents/a.txt"), net::Updated);
    row("beyond ASCII", QStringLiteral("/home/anna/Åsa/日本/\U0001F600.txt"), net::Excluded);
    // The writer's own choice where the text is not Unicode: U+FFFD.
    QTest::newRow("lone surrogate") << (QStringLiteral("/h/") + QChar(0xD800) + QStringLiteral("x"))
                                    << QByteArray("/h/\xEF\xBF\xBDx") << int(net::Error);
    // A slash and 126 letters make 127 bytes, the most a one-byte varint length can hold; the next
    // row's 128 needs two. The enclosing message is already past that limit here: 2 bytes of tag
    // and length, 127 of path and 2 of state give 131.
    row("length 127", QStringLiteral("/") + QString(126, QLatin1Char('a')), net::Working);
    row("length 128", QStringLiteral("/") + QString(127, QLatin1Char('a')), net::NoState);
    // U+00E9 takes two bytes in UTF-8, so the path is 1 + 2 * 20000 = 40001 bytes, above the 16383
    // that two length bytes can hold. A length counted in characters would give 20001 and fail.
    row("three-byte length", QStringLiteral("/") + QString(20000, QChar(0x00E9)), net::Updated);
    row("unknown state", QStringLiteral("/x"), 9);
  }

  void answerBytesAsTheGeneratedClassWrites() {
    QFETCH(QString, path);
    QFETCH(QByteArray, utf8);
    QFETCH(int, state);
    net::Writer w;
    w.setOpen(true);
    Tap tap(&w);
    QCOMPARE(w.SendPathQueryResponse(path, net::PathState(state)).code, 0);
    auto m = base(semessage::Message::PathQueryResponseType);
    m.mutable_pathqr()->set_queried_path(utf8.constData(), size_t(utf8.size()));
    // The expected state goes through wireState as well, so this test compares the encoding and
    // not the mapping; writerPayloads pins Updated and NoState to 1 and 2.
    m.mutable_pathqr()->set_path_state(semessage::PathQueryResponse::State(net::wireState(net::PathState(state))));
    QCOMPARE(tap.payloads, QList<QByteArray>{bytesOf(m)});
  }

  // Root kinds are numbered differently in the client and on the wire; both ways agree.
  void rootListBothWays() {
    net::Writer w;
    w.setOpen(true);
    Tap tap(&w);
    net::RootList list({}, QStringLiteral("de"));
    list.username = QStringLiteral("anna");
    const QList<net::Root::RootType> kinds = {net::Root::Mountpoint, net::Root::Excluded, net::Root::Sync,
                                              net::Root::Shared};
    // Each path carries the client's number for its kind, so a kind attached to the wrong root
    // shows up when the list is read back.
    for (net::Root::RootType k : kinds)
      list.roots.append(net::Root{k, QStringLiteral("/r%1").arg(int(k)), {{QStringLiteral("m"), QStringLiteral("t")}}});
    QCOMPARE(w.SendRootList(list).code, 0);
    QCOMPARE(tap.payloads.size(), 1);
    semessage::Message wire;
    // Parsed with the generated class first, so that a mistake shared by the project's writer and
    // reader cannot hide.
    QVERIFY(wire.ParseFromArray(tap.payloads.first().constData(), tap.payloads.first().size()));
    QCOMPARE(wire.roots().username(), std::string("anna"));
    QList<int> wireKinds;
    for (const auto& r : wire.roots().roots()) wireKinds << int(r.root_type());
    // The roots keep the order they were given in: Excluded, sent second, is 3 on the wire, and
    // Sync, sent third, is 2.
    QCOMPARE(wireKinds, (QList<int>{1, 3, 2, 4}));

    net::Message read;
    net::NetError err;
    QVERIFY(net::ReadWriter::read(tap.payloads.first(), &read, &err));
    QCOMPARE(read.type(), 5);
    QCOMPARE(read.rootList().language, QStringLiteral("de"));
    // The user name was on the wire, as checked above, but the reader does not carry it into its
    // own root list.
    QVERIFY(read.rootList().username.isEmpty());
    QCOMPARE(read.rootList().roots.size(), 4);
    for (int i = 0; i < kinds.size(); ++i) {
      QCOMPARE(read.rootList().roots.at(i).kind, kinds.at(i));
      QCOMPARE(read.rootList().roots.at(i).path, QStringLiteral("/r%1").arg(int(kinds.at(i))));
      QCOMPARE(read.rootList().roots.at(i).members.first().memberType, QStringLiteral("t"));
    }
  }

  void received_data() {
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("type");  // 0: refused
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("path");

    auto q = base(semessage::Message::PathQueryType);
    // The query field may be absent: the message is still accepted, with an empty path and Backup
    // as the query type.
    QTest::newRow("query without its payload") << bytesOf(q) << 3 << QString() << QString();
    q.mutable_pathq()->set_query_type(semessage::PathQuery::Sync);
    q.mutable_pathq()->set_query_path("/h/a/x");
    QTest::newRow("sync query") << bytesOf(q) << 3 << QString() << QStringLiteral("/h/a/x");
    auto c = base(semessage::Message::CommandType);
    c.mutable_command()->set_command("share");
    c.mutable_command()->set_command_path("/Users/anna/x");
    QTest::newRow("command") << bytesOf(c) << 6 << QString() << QStringLiteral("/Users/anna/x");
    QTest::newRow("ping") << bytesOf(base(semessage::Message::PingType)) << 1 << QString() << QString();

    QTest::newRow("empty") << QByteArray() << 0 << QStringLiteral("parse error") << QString();
    // This one parses well and is refused only for its version, hence the different error text.
    auto v2 = base(semessage::Message::PingType);
    v2.set_protocolversion(2);
    QTest::newRow("version 2") << bytesOf(v2) << 0 << QStringLiteral("protocol mismatch") << QString();
    auto nul = q;
    // The explicit length 9 counts the NUL: four bytes before it and four after. Without it the
    // string would end at "/h/a" and the row would test a good path.
    nul.mutable_pathq()->set_query_path(std::string("/h/a\0/etc", 9));
    QTest::newRow("NUL in a text") << bytesOf(nul) << 0 << QStringLiteral("parse error") << QString();
    auto bad = q;
    // C0 AF is a two-byte spelling of "/", which UTF-8 forbids. The literal is split because the
    // "e" of "etc" would otherwise be read as another digit of the hex escape.
    bad.mutable_pathq()->set_query_path("/h/\xC0\xAF" "etc");
    QTest::newRow("overlong UTF-8") << bytesOf(bad) << 0 << QStringLiteral("parse error") << QString();
    // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 may not encode.
    bad.mutable_pathq()->set_query_path("/h/\xED\xA0\x80");
    QTest::newRow("surrogate in UTF-8") << bytesOf(bad) << 0 << QStringLiteral("parse error") << QString();
    auto deep = c;
    // The command and its path stay good; one bad byte in a member's name is enough to refuse the
    // whole message.
    deep.mutable_command()->add_members()->set_name("\xFF");
    deep.mutable_command()->mutable_members(0)->set_member_type("t");
    QTest::newRow("bad text in an ignored field") << bytesOf(deep) << 0 << QStringLiteral("parse error") << QString();
    // protocolversion 1, type 99: an enum value the schema lacks leaves a required field unset.
    QTest::newRow("unknown type") << QByteArray::fromHex("08011063") << 0 << QStringLiteral("parse error") << QString();
    // The command's path is left unset, which only partial serialisation lets through to the
    // payload.
    auto missing = base(semessage::Message::CommandType);
    missing.mutable_command()->set_command("view");
    QTest::newRow("missing required field") << bytesOf(missing) << 0 << QStringLiteral("parse error") << QString();
    QTest::newRow("garbage") << QByteArray("\xFF\xFF\xFF\xFF", 4) << 0 << QStringLiteral("parse error") << QString();
  }

  void received() {
    QFETCH(QByteArray, payload);
    QFETCH(int, type);
    QFETCH(QString, error);
    QFETCH(QString, path);
    net::Message m;
    net::NetError err;
    QCOMPARE(net::ReadWriter::read(payload, &m, &err), type != 0);
    if (type == 0) {
      // Refusals share code 6, so the text is what tells a version mismatch from a parse error.
      QCOMPARE(err.code, 6);
      QCOMPARE(err.message, error);
      return;
    }
    QCOMPARE(m.type(), type);
    if (type == 3) {
      QCOMPARE(m.pathQuery().path, path);
      // An empty path occurs only in the row without a payload, so it also marks the case where
      // the default type is expected.
      QCOMPARE(int(m.pathQuery().type), path.isEmpty() ? int(net::PathQuery::Backup) : int(net::PathQuery::Sync));
      // Another kind's accessor gives its default.
      QVERIFY(m.pathQueryResponse().path.isEmpty());
      QCOMPARE(int(m.pathQueryResponse().state), int(net::Error));
    }
    if (type == 6) {
      QCOMPARE(m.command().path, path);
      QCOMPARE(m.command().command, QStringLiteral("share"));
    }
  }

  // A path query in its usual form is read without the protocol library; near misses of that
  // form go to the library. Either way the outcome is the library's own.
  void queryReadsAsTheLibraryReadsIt_data() {
    QTest::addColumn<QByteArray>("payload");
    auto query = [](int type, const std::string& path) {
      auto q = base(semessage::Message::PathQueryType);
      q.mutable_pathq()->set_query_type(semessage::PathQuery::Type(type));
      q.mutable_pathq()->set_query_path(path);
      return bytesOf(q);
    };
    const QByteArray usual = query(1, "/home/anna/a.txt");
    QTest::newRow("backup") << usual;
    QTest::newRow("sync") << query(2, "/home/anna/a.txt");
    QTest::newRow("empty path") << query(1, "");
    QTest::newRow("two-byte lengths") << query(2, "/" + std::string(300, 'a'));
    QTest::newRow("three-byte lengths") << query(2, "/" + std::string(70000, 'a'));
    QTest::newRow("beyond ASCII") << query(1, "/h/\xC3\x85sa/\xE6\x97\xA5");
    QTest::newRow("NUL") << query(1, std::string("/h/a\0/etc", 9));
    QTest::newRow("overlong UTF-8") << query(1, "/h/\xC0\xAF");
    // The usual form, which the hex rows below vary: 08 01, 10 03, then 22 05 for a five-byte
    // query made of 08 and its type, and 12 01 2f for the path "/". Here the type is 3.
    QTest::newRow("unknown query type") << QByteArray::fromHex("080110032205080312012f");
    QTest::newRow("version 2") << QByteArray::fromHex("080210032205080112012f");
    QTest::newRow("other type") << QByteArray::fromHex("080110062205080112012f");
    // Protobuf fields may come in any order, so a reader that expects fixed positions has to leave
    // this to the library.
    QTest::newRow("fields swapped") << QByteArray::fromHex("100308012205080112012f");
    QTest::newRow("inner fields swapped") << QByteArray::fromHex("0801100322051201" "2f0801");
    // 85 00 is a longer varint for 5: the high bit of 85 says another byte follows, and that byte
    // adds nothing.
    QTest::newRow("long form of a length") << QByteArray::fromHex("08011003228500080112012f");
    QTest::newRow("path length long form") << QByteArray::fromHex("080110032206080112810" "02f");
    // Four bytes end the query just before its path byte 2f, so the path's length of 1 runs past
    // the end of the query.
    QTest::newRow("inner length short") << QByteArray::fromHex("080110032204080112012f");
    QTest::newRow("inner length long") << QByteArray::fromHex("080110032206080112012f");
    QTest::newRow("path length long") << QByteArray::fromHex("080110032205080112022f");
    QTest::newRow("truncated") << usual.left(usual.size() - 1);
    QTest::newRow("a field after the query") << usual + QByteArray::fromHex("0801");
    // Dropping the first four bytes, version and type, leaves only the query field, which then
    // appears twice; protobuf merges such repeats.
    QTest::newRow("query twice") << usual + usual.mid(4);
    QTest::newRow("path missing") << QByteArray::fromHex("08011003220208 01");
    QTest::newRow("query empty") << QByteArray::fromHex("080110032200");
  }

  void queryReadsAsTheLibraryReadsIt() {
    QFETCH(QByteArray, payload);
    semessage::Message wire;
    // The reference outcome: the library parses, the texts pass the project's check, and the
    // version is 1. The text check runs only on a message that parsed.
    const bool byLibrary = wire.ParseFromArray(payload.constData(), payload.size()) && net::textsAreClean(wire) &&
                           wire.protocolversion() == 1;
    net::Message m;
    net::NetError err;
    QCOMPARE(net::ReadWriter::read(payload, &m, &err), byLibrary);
    if (!byLibrary) {
      QCOMPARE(err.code, 6);
      return;
    }
    const net::Message expected(&wire);
    QCOMPARE(m.type(), expected.type());
    QCOMPARE(m.pathQuery().path, expected.pathQuery().path);
    QCOMPARE(int(m.pathQuery().type), int(expected.pathQuery().type));
  }

  void envelopeValues() {
    auto e = base(semessage::Message::ErrorType);
    e.mutable_error()->set_error("broken");
    net::Message original(&e);
    const net::Message copy = original;
    QCOMPARE(copy.error()->text, QStringLiteral("broken"));
    QVERIFY(copy.command().path.isEmpty());
    // 5 is not a named state, and toString answers with a fixed word for it.
    QCOMPARE(net::toString(net::PathState(5)), QStringLiteral("Invalid"));
    QCOMPARE(net::toString(net::NoState), QStringLiteral("NoState"));
  }

  // The read-writer on a live peer: everything received is delivered, nothing is answered by it,
  // and once the other side has gone every send is refused.
  void readWriterOnAPeer() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("rw"));
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    // The folder was first closed to everyone but its owner, because a peer refuses an address
    // whose folder others can enter.
    const Filesocket::Address address(dir, QStringLiteral("rw"));
    QLocalServer server;
    QVERIFY(server.listen(address.addr()));
    auto* peer = new Filesocket::Peer(false);
    QVERIFY(peer->connectToServer(address));
    auto* rw = new net::ReadWriter(peer);
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket* other = server.nextPendingConnection();
    // The spies are in place before the other side writes, so no signal can be missed.
    QSignalSpy messages(rw, &net::ReadWriter::message);
    QSignalSpy errors(rw, &net::ReadWriter::error);
    QSignalSpy stopped(rw, &net::ReadWriter::stopped);
    other->write(Filesocket::Frame::build(QByteArray::fromHex("08011001")));
    // The same ping with version 2. Frames arrive in order, so once this one's error is seen the
    // good message before it has been delivered and can be counted without waiting.
    other->write(Filesocket::Frame::build(QByteArray::fromHex("08021001")));
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().first().value<net::Message>().type(), 1);
    // Runs the event loop long enough for an unwanted reply to arrive before the far side is
    // checked for bytes.
    QTest::qWait(50);
    QCOMPARE(other->bytesAvailable(), qint64(0));

    QCOMPARE(rw->api()->SendPong().code, 0);
    // The pong's payload is 4 bytes; the frame around it adds 16.
    QTRY_COMPARE(other->bytesAvailable(), qint64(20));
    other->disconnectFromServer();
    QTRY_COMPARE(stopped.count(), 1);
    QCOMPARE(stopped.first().at(0).value<Filesocket::Peer*>(), peer);
    QCOMPARE(stopped.first().at(1).value<net::NetError>().message, QStringLiteral("Disconnected"));
    // The same code as for a writer that was never opened.
    QCOMPARE(rw->api()->SendPing().code, 8);
    delete peer;
  }

  // The read-writer takes the peer's payloads by a plain call: one deleted before its peer (as
  // the shell drops its own when it disconnects) must leave the peer nothing to call, and the
  // peer's own signal goes on.
  void readWriterGoneBeforeItsPeer() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("rw"));
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    const Filesocket::Address address(dir, QStringLiteral("rw"));
    QLocalServer server;
    QVERIFY(server.listen(address.addr()));
    Filesocket::Peer peer(false);
    QVERIFY(peer.connectToServer(address));
    QVERIFY(server.waitForNewConnection(5000));
    QLocalSocket* other = server.nextPendingConnection();
    QList<QByteArray> got;
    // A second listener on the same peer: it must see both frames, the one before the read-writer
    // is deleted and the one after.
    QObject::connect(&peer, &Filesocket::Peer::newData, [&](QByteArray& d) { got << d; });
    auto* rw = new net::ReadWriter(&peer);
    QSignalSpy messages(rw, &net::ReadWriter::message);
    other->write(Filesocket::Frame::build(QByteArray::fromHex("08011001")));
    // Shows that the read-writer really was receiving from the peer, without which deleting it
    // would prove nothing.
    QTRY_COMPARE(messages.count(), 1);
    delete rw;
    other->write(Filesocket::Frame::build(QByteArray::fromHex("08011002")));
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got.last(), QByteArray::fromHex("08011002"));
  }
};


// The include after this line brings in moc's output, needed here because the Q_OBJECT class is
// defined in a source file and not in a header.
MOLVO_TEST_MAIN(TestChannel)
#include "tst_channel.moc"
