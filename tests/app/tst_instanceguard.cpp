/*
 * Checks that the first guard on a folder becomes the owner, and that later guards find it running
 * and pass their message to it over a local socket. Ownership is settled by the first isRunning()
 * call, so each case makes that call on the owner before any peer connects. Peers run in another
 * thread while the test's thread processes events, which lets the owner receive and answer. Each
 * case uses a new temporary folder, so locks and sockets do not carry over.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtConcurrent>
#include <QtEndian>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/instanceguard.h"
#include "testenv.h"

// One running instance per user: the lock, the hand-over of a message, and what a peer may not do.
class TestInstanceGuard : public QObject {
  Q_OBJECT

  // Sends from another thread with a guard of its own, as a second process would.
  static QFuture<bool> sendFromOtherThread(QString folder, QString message) {
    // The guard is created inside the worker, so that its socket belongs to the thread that uses
    // it. Sending from the test's thread would block the event loop that the owner needs for its
    // answer. If no owner is found, the result is false and nothing is sent.
    return QtConcurrent::run([folder, message] {
      InstanceGuard second(folder);
      if (!second.isRunning()) return false;
      return second.sendMessage(message, 3000);
    });
  }

  // Waits by processing events, because the owner lives in this thread and could not answer
  // otherwise. The result is read only once the future has finished, since result() would block.
  static bool waitFor(QFuture<bool>& f) {
    QElapsedTimer t;
    t.start();
    while (!f.isFinished() && t.elapsed() < 10000) QTest::qWait(5);
    return f.isFinished() && f.result();
  }

 private slots:
  void secondStartHandsItsMessageOver() {
    const QString folder = MolvoTest::makeTempFolder() + "/org-app";
    InstanceGuard first(folder);
    QVERIFY(!first.isRunning());
    QVERIFY(!first.isRunning());  // decided once
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0700);

    QSignalSpy spy(&first, &InstanceGuard::messageReceived);
    auto sent = sendFromOtherThread(folder, QStringLiteral("Show yourself!"));
    QVERIFY(waitFor(sent));
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Show yourself!"));
  }

  void lockOfADeadOwnerIsTakenOver() {
    const QString folder = MolvoTest::makeTempFolder() + "/org-app";
    QVERIFY(QDir().mkpath(folder));
    // Yields a process number that no longer belongs to a running process. The waitpid() is needed
    // because an unreaped child would still count as existing. The child leaves with _exit() so
    // that it does not run the exit handlers it inherited from the test.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The lock file's own format: pid, application name, host name.
    QVERIFY(MolvoTest::writeFile(folder + "/instance.lock",
                                 QByteArray::number(child) + "\n" + QCoreApplication::applicationName().toUtf8() +
                                     "\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    InstanceGuard guard(folder);
    QVERIFY(!guard.isRunning());
    QSignalSpy spy(&guard, &InstanceGuard::messageReceived);
    auto sent = sendFromOtherThread(folder, QStringLiteral("hello"));
    QVERIFY(waitFor(sent));
    QTRY_COMPARE(spy.count(), 1);
  }

  void peersThatMisbehaveAreDropped_data() {
    QTest::addColumn<QByteArray>("frame");
    QByteArray tooLong(4, 0);
    // A frame is a four-byte big-endian length followed by the text. Here both the announced
    // length and the text are one byte over the limit.
    qToBigEndian<quint32>(quint32(InstanceGuard::MaxMessageBytes + 1), reinterpret_cast<uchar*>(tooLong.data()));
    tooLong += QByteArray(InstanceGuard::MaxMessageBytes + 1, 'x');
    QByteArray partial(4, 0);
    // Announces 10 bytes but sends 3, so the owner waits for 7 that never come until its read
    // timeout ends the connection.
    qToBigEndian<quint32>(10u, reinterpret_cast<uchar*>(partial.data()));
    partial += "abc";
    QTest::newRow("longer than the limit") << tooLong;
    QTest::newRow("stalls before its end") << partial;
  }
  void peersThatMisbehaveAreDropped() {
    QFETCH(QByteArray, frame);
    const QString folder = MolvoTest::makeTempFolder() + "/org-app";
    InstanceGuard first(folder);
    // Well below the 3000 ms the peer waits for an answer, so a stalled connection is dropped
    // while the peer is still watching.
    first.setReadTimeout(200);
    QVERIFY(!first.isRunning());
    QSignalSpy spy(&first, &InstanceGuard::messageReceived);
    auto bad = QtConcurrent::run([path = first.socketPath(), frame] {
      QLocalSocket s;
      s.connectToServer(path);
      if (!s.waitForConnected(3000)) return false;
      s.write(frame);
      s.waitForBytesWritten(3000);
      // Dropped: the connection ends without the one-byte answer.
      s.waitForReadyRead(3000);
      // A closed connection has nothing to read, so the comparison is false and the peer counts as
      // dropped.
      const bool answered = s.read(1) == "1";
      return !answered;
    });
    QVERIFY(waitFor(bad));
    QCOMPARE(spy.count(), 0);
    // The listener still serves a well-formed peer afterwards.
    auto good = sendFromOtherThread(folder, QStringLiteral("after"));
    QVERIFY(waitFor(good));
    QTRY_COMPARE(spy.count(), 1);
  }

  void tooLongMessageIsNotSent() {
    const QString folder = MolvoTest::makeTempFolder() + "/org-app";
    InstanceGuard first(folder);
    QVERIFY(!first.isRunning());
    InstanceGuard second(folder);
    QVERIFY(second.isRunning());
    // One character over the limit, the shortest such text that has to be refused.
    QVERIFY(!second.sendMessage(QString(InstanceGuard::MaxMessageBytes + 1, QLatin1Char('x')), 100));
  }
};

MOLVO_TEST_MAIN(TestInstanceGuard)
#include "tst_instanceguard.moc"
