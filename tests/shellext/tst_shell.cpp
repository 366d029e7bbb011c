/*
 * Plays both ends of the shell connection in one process: Extension listens on a local socket and
 * speaks framed protobuf messages, while a shell or a ShellmanagerWorker connects to it as the
 * client. A test lets the client connect first and then calls accept(), because the Extension has
 * no socket to send on or read from before that. What comes back collects in one list, so
 * answers() and the message counts run over the whole test, not since the last check.
 */
#include <sys/stat.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

#include "lib/file-socket/frame.h"
#include "lib/shell-ext/shell.h"
#include "lib/shell-ext/shellmanagerworker.h"
#include "shell-ext-net/message.pb.h"
#include "testenv.h"

using namespace shellext;

// Lets a QSignalSpy keep the pointer in a QVariant and value() take it out again.
Q_DECLARE_METATYPE(shellext::request*)

namespace {

// The extension's end, in this process: listens, sends messages and reads what comes back.
class Extension {
 public:
  explicit Extension(const QString& dir) : address(dir, QStringLiteral("ext")) { server.listen(address.addr()); }

  // A connection the event loop has already taken in is looked for first; waiting for a new one
  // would then run into the timeout. A second call moves on to the next connection.
  bool accept(int ms = 5000) {
    if (!server.hasPendingConnections() && !server.waitForNewConnection(ms)) return false;
    socket = server.nextPendingConnection();
    return socket != nullptr;
  }
  void send(const semessage::Message& m) {
    std::string s;
    m.SerializeToString(&s);
    socket->write(Filesocket::Frame::build(QByteArray(s.data(), int(s.size()))));
    socket->flush();
  }
  void query(const QString& path, bool sync = false) {
    semessage::Message m;
    m.set_protocolversion(1);
    m.set_type(semessage::Message::PathQueryType);
    m.mutable_pathq()->set_query_type(sync ? semessage::PathQuery::Sync : semessage::PathQuery::Backup);
    m.mutable_pathq()->set_query_path(path.toStdString());
    send(m);
  }
  // Every message received so far.
  QList<semessage::Message> received() {
    // The reader keeps an unfinished frame between calls, so a message that arrives in pieces is
    // added once the rest of it is in.
    if (socket)
      reader.feed(socket->readAll(), [this](QByteArray& p) {
        semessage::Message m;
        m.ParseFromArray(p.constData(), p.size());
        got.append(m);
      });
    return got;
  }
  QStringList answers() {
    QStringList out;
    for (const auto& m : received())
      if (m.type() == semessage::Message::PathQueryResponseType)
        out << QStringLiteral("%1=%2").arg(QString::fromStdString(m.pathqr().queried_path())).arg(int(m.pathqr().path_state()));
    return out;
  }

  Filesocket::Address address;
  QLocalServer server;
  // Owned by the server, as its pending connections are; null until accept().
  QLocalSocket* socket = nullptr;
  Filesocket::FrameReader reader;
  QList<semessage::Message> got;
};

// Closed to everybody else, since an Address in a folder with mode 0755 is not valid and a Peer
// will not connect to it.
QString privateFolder() {
  const QString dir = MolvoTest::makeTempFolder(QStringLiteral("x"));
  ::chmod(QFile::encodeName(dir).constData(), 0700);
  return dir;
}

}  // namespace

// The shell's queue of path queries and the worker that owns the connection.
class TestShell : public QObject {
  Q_OBJECT

 private slots:
  void requestTimeouts() {
    request r(QStringLiteral("/a"), request::Backup);
    QCOMPARE(r.timeout(), 200);
    QCOMPARE(request(QStringLiteral("/a")).timeout(), 500);
    // Each restart adds 200 ms to the last timeout: 200, 400, 600, 800.
    QCOMPARE(r.restartRequest(), 400);
    QCOMPARE(r.restartRequest(), 600);
    QCOMPARE(r.restartRequest(), 800);
  }

  void queriesAndAnswers() {
    Extension ext(privateFolder());
    shell s;
    QVERIFY(s.connectTo(ext.address));
    QVERIFY(!s.connectTo(ext.address));
    QVERIFY(ext.accept());
    qRegisterMetaType<request*>("shellext::request*");
    QSignalSpy requests(&s, &shell::pathRequest);
    QSignalSpy commands(&s, &shell::command);

    // The repeated query for /h/a joins the one still waiting, so three queries make two requests.
    ext.query(QStringLiteral("/h/a"));
    ext.query(QStringLiteral("/h/a"));
    ext.query(QStringLiteral("/h/s"), true);
    QTRY_COMPARE(requests.count(), 2);
    QCOMPARE(requests.at(1).first().value<request*>()->type(), request::Sync);
    QElapsedTimer clock;
    clock.start();
    s.pathResponse(QStringLiteral("/h/a"), net::Updated);
    // Already answered: nothing more is sent.
    s.pathResponse(QStringLiteral("/h/a"), net::Error);
    // Unanswered: Working, once its 200 ms are up.
    QTRY_COMPARE(ext.answers(), (QStringList{"/h/a=1", "/h/s=2"}));
    // The clock started after the requests were seen, when part of the 200 ms had already gone, so
    // less than the full time is asked for.
    QVERIFY(clock.elapsed() >= 150);
    QCOMPARE(s.pending(), 0);

    semessage::Message c;
    c.set_protocolversion(1);
    c.set_type(semessage::Message::CommandType);
    c.mutable_command()->set_command("share");
    c.mutable_command()->set_command_path("/Users/anna/x");
    ext.send(c);
    semessage::Message ping;
    ping.set_protocolversion(1);
    ping.set_type(semessage::Message::PingType);
    ext.send(ping);
    QTRY_COMPARE(commands.count(), 1);
    QCOMPARE(commands.first().at(0).toString(), QStringLiteral("/Users/anna/x"));
    QCOMPARE(commands.first().at(1).toString(), QStringLiteral("share"));
    QTest::qWait(50);
    QCOMPARE(ext.received().size(), 2);  // the ping is not answered

    // The extension goes away: the shell says so and sends nothing more.
    QSignalSpy gone(&s, &shell::disconected);
    ext.query(QStringLiteral("/h/late"));
    QTRY_COMPARE(requests.count(), 3);
    ext.socket->disconnectFromServer();
    QTRY_COMPARE(gone.count(), 1);
    QVERIFY(!s.connected());
    // This comes too late to be sent, and the request stays pending: neither the answer nor the
    // timeout removes it without a connection.
    s.pathResponse(QStringLiteral("/h/late"), net::Updated);
    // A pending request with nobody to answer it does not keep the timer spinning.
    QTest::qWait(300);
    QCOMPARE(s.pending(), 1);
  }

  // Under a steady stream of queries the oldest still time out.
  void steadyStreamStillTimesOut() {
    Extension ext(privateFolder());
    shell s;
    QVERIFY(s.connectTo(ext.address));
    QVERIFY(ext.accept());
    QElapsedTimer clock;
    clock.start();
    int i = 0;
    // A new path about every 10 ms. A timeout that began again with each query would never reach
    // its 200 ms while the stream runs; counted per request, the first ones are due well within
    // the 600 ms.
    while (clock.elapsed() < 600) {
      ext.query(QStringLiteral("/h/%1").arg(i++));
      QTest::qWait(10);
    }
    QVERIFY(ext.answers().size() > 0);
  }

  void workerWithoutAnExtension() {
    ShellmanagerWorker w(QStringLiteral("anna"));
    w.setAddress(Filesocket::Address(privateFolder(), QStringLiteral("none")));
    w.setConnectInterval(100);
    w.addRoots(new net::RootList({}, QStringLiteral("en")));
    w.addRoots(new net::RootList({net::Root{net::Root::Sync, QStringLiteral("/s"), {}}}, QStringLiteral("de")));
    // Five more than fit, so /p0 to /p4 are dropped and /p5 is the oldest left. The thread is not
    // running yet, so the worker cannot empty the queues before they are checked.
    for (int i = 0; i < ShellmanagerWorker::MaxAnswers + 5; ++i) w.pathResponse(QStringLiteral("/p%1").arg(i), net::Updated);
    // The newest root list replaces the one that waited; the oldest answers make way.
    QCOMPARE(w.queuedAnswers(), int(ShellmanagerWorker::MaxAnswers));
    std::unique_ptr<net::RootList> roots = w.takeRoots();
    QCOMPARE(roots->language, QStringLiteral("de"));
    QCOMPARE(w.takeAnswers().first().first, QStringLiteral("/p5"));

    w.startThread();
    QTRY_VERIFY_WITH_TIMEOUT(w.connectionAttempts() >= 2, 10000);
    // Attempts wait for their interval, whatever the ticks in between.
    w.setConnectInterval(60000);
    // Lets an attempt already under way be counted before the number is noted.
    QTest::qWait(100);
    const int paced = w.connectionAttempts();
    QTest::qWait(700);
    QCOMPARE(w.connectionAttempts(), paced);
    // Told not to connect, it does not try at all.
    w.setConnectInterval(50);
    w.disconnectFromShell();
    QTest::qWait(100);
    const int stopped = w.connectionAttempts();
    QTest::qWait(700);
    QCOMPARE(w.connectionAttempts(), stopped);
    QVERIFY(w.stopThread(false));
  }

  // Connected: the newest roots and every answer leave; a lost extension is let go and
  // reached again.
  void workerWithAnExtension() {
    Extension ext(privateFolder());
    ShellmanagerWorker w(QStringLiteral("anna"));
    w.setAddress(ext.address);
    w.setConnectInterval(50);
    QSignalSpy connected(&w, &ShellmanagerWorker::connectedToShell);
    QSignalSpy requests(&w, &ShellmanagerWorker::pathRequest);
    w.startThread();
    QTRY_COMPARE(connected.count(), 1);
    QVERIFY(ext.accept());
    // Only the last query is a sync one, which shows that the signal's second argument carries
    // that flag.
    for (int i = 0; i < 10; ++i) ext.query(QStringLiteral("/q%1").arg(i), i == 9);
    QTRY_COMPARE(requests.count(), 10);
    QCOMPARE(requests.last().at(1).toBool(), true);
    QCOMPARE(requests.first().at(1).toBool(), false);
    for (int i = 0; i < 10; ++i) w.pathResponse(QStringLiteral("/q%1").arg(i), net::Updated);
    w.addRoots(new net::RootList({}, QStringLiteral("en")));
    QTRY_COMPARE(ext.answers().size(), 10);
    // Ten answers and one root list, which answers() leaves out.
    QTRY_COMPARE(int(ext.received().size()), 11);

    // The server goes on listening, so the worker's next attempt finds it and a second accept()
    // takes the new socket.
    ext.socket->disconnectFromServer();
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 5000);
    QVERIFY(ext.accept());
    QVERIFY(w.stopThread(false));
  }
};

MOLVO_TEST_MAIN(TestShell)
#include "tst_shell.moc"
