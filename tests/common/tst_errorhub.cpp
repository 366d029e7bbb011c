/*
 * Checks that the shared error hub emits new_error for the first report of a type and repeat_error
 * for later ones until that type is cleared. The slots work on the single instance fetched in
 * initTestCase(), and init() clears it before each of them, so reports of one test do not turn
 * those of the next into repeats. QSignalSpy objects count the signals, for reports from the
 * test's own thread and from workers.
 */
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

#include "common/errorhub.h"
#include "common/mlogger.h"
#include "testenv.h"

class TestErrorhub : public QObject {
  Q_OBJECT

  std::shared_ptr<Errorhub> hub;

 private slots:
  void initTestCase() {
    hub = Errorhub::get();
    QVERIFY(hub);
    QCOMPARE(Errorhub::get().get(), hub.get());
  }
  // Clearing NoError forgets every reported type, as clearing() shows. Without it, the
  // ConnectionError left by newThenRepeat() would make the first report in clearing() a repeat.
  void init() { hub->clear(Error::NoError); }

  void newThenRepeat() {
    QSignalSpy fresh(hub.get(), &Errorhub::new_error);
    QSignalSpy repeat(hub.get(), &Errorhub::repeat_error);
    for (int i = 0; i < 3; ++i) QVERIFY(!hub->report(Error(Error::ConnectionError, "down"), "sync"));
    QCOMPARE(fresh.size(), 1);
    QCOMPARE(repeat.size(), 2);
    QCOMPARE(fresh.at(0).at(0).value<Error>().type(), Error::ConnectionError);
    QCOMPARE(fresh.at(0).at(0).value<Error>().message(), QString("down"));
    QCOMPARE(fresh.at(0).at(1).toString(), QString("sync"));

    // Another type is new in its own right, so only the first count moves.
    hub->report(Error(Error::Timeout, QString()), "upload");
    QCOMPARE(fresh.size(), 2);
    QCOMPARE(repeat.size(), 2);
  }

  void clearing() {
    QSignalSpy fresh(hub.get(), &Errorhub::new_error);
    hub->report(Error(Error::ConnectionError, QString()), QString());
    hub->report(Error(Error::Timeout, QString()), QString());
    hub->clear(Error::Timeout);
    hub->report(Error(Error::ConnectionError, QString()), QString());  // still a repeat
    hub->report(Error(Error::Timeout, QString()), QString());          // new again
    // Three are new: ConnectionError, Timeout, and Timeout again after its own clear. Clearing
    // everything then makes both types new once more, which gives five.
    QCOMPARE(fresh.size(), 3);
    hub->clear(Error::NoError);
    hub->report(Error(Error::ConnectionError, QString()), QString());
    hub->report(Error(Error::Timeout, QString()), QString());
    QCOMPARE(fresh.size(), 5);
  }

  void blockingTypes() {
    QVERIFY(!hub->report(Error(Error::PermissionDenied, QString()), QString()));
    hub->add_blocking_error(Error::PermissionDenied);
    // The return value tells whether the type is blocking. It is true here although this report is
    // a repeat.
    QVERIFY(hub->report(Error(Error::PermissionDenied, QString()), QString()));
    QVERIFY(!hub->report(Error(Error::NoSpaceOnDevice, QString()), QString()));
  }

  void reportsFromWorkersArriveQueued() {
    QSignalSpy fresh(hub.get(), &Errorhub::new_error);
    QSignalSpy repeat(hub.get(), &Errorhub::repeat_error);
    QList<QThread*> workers;
    // Four workers with 50 reports each make 200 of one type: one new and 199 repeats.
    for (int w = 0; w < 4; ++w) {
      workers << QThread::create([this] {
        for (int i = 0; i < 50; ++i) hub->report(Error(Error::DatabaseError, QString()), "worker");
      });
    }
    for (QThread* t : workers) t->start();
    for (QThread* t : workers) QVERIFY(t->wait(10000));
    qDeleteAll(workers);
    // QSignalSpy records in the emitting thread, safely so because the hub emits under its lock;
    // the counts show that no report was lost or doubled.
    QCOMPARE(fresh.size(), 1);
    QCOMPARE(repeat.size(), 199);

    // A receiver in the hub's thread gets worker reports through the event loop.
    int received = 0;
    // The receiver lives in the test's thread, so a signal emitted by a worker is queued for it.
    connect(hub.get(), &Errorhub::repeat_error, this, [&received](Error e, QString) {
      if (e.type() == Error::DatabaseError) ++received;
    });
    QThread* one = QThread::create([this] { hub->report(Error(Error::DatabaseError, QString()), "late"); });
    one->start();
    QVERIFY(one->wait(10000));
    delete one;
    // wait() blocks without running the event loop, so the queued call is still pending.
    // QTRY_COMPARE runs the loop and lets it through.
    QCOMPARE(received, 0);
    QTRY_COMPARE(received, 1);
    // The lambda refers to a local variable, so the connection must end before this function
    // returns.
    disconnect(hub.get(), &Errorhub::repeat_error, this, nullptr);
  }

  void simpleErrorData() {
    const QJsonObject alone =
        QJsonDocument::fromJson(Errorhub::SimpleError{"m", QString()}.toData()).object();
    // A null second text leaves its key out altogether.
    QCOMPARE(alone.keys(), QStringList{"message"});
    QCOMPARE(alone.value("message").toString(), QString("m"));
    const QByteArray both = Errorhub::SimpleError{"m", "more"}.toData();
    QVERIFY(both.contains('\n'));  // indented
    QCOMPARE(QJsonDocument::fromJson(both).object().value("additional").toString(), QString("more"));
  }

  void addSignalLogsAWarning() {
    const QString path = MolvoTest::makeTempFolder() + "/hub.log";
    QVERIFY(MLogger::InitLogging(0, 10485760, path, MLogger::WARN_INT, MLogger::RollingFile));
    // The JSON takes 15 bytes, the zero one and "tail" four. The length 20 is given because the
    // constructor would otherwise stop at the zero. The logged text must end at the closing brace.
    hub->add_signal("sync.unhandled.return", QByteArray("{\"message\":\"x\"}\0tail", 20));
    MLogger::ResetLogging();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(f.readAll()).trimmed();
    QVERIFY2(line.endsWith("WARN  ERRHUB  - sync.unhandled.return [{\"message\":\"x\"}]"), qPrintable(line));
  }
};

MOLVO_TEST_MAIN(TestErrorhub)
#include "tst_errorhub.moc"
