// The checksum event reads the file on the checksum service's thread and completes once on
// its own thread, whatever happens.
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "sync/events/mchecksumevent.h"
#include "testenv.h"

using namespace MSync;

class TestChecksumEvent : public QObject {
  Q_OBJECT
  QString m_dir;

  QString write(const QString& name, const QByteArray& content) {
    const QString path = m_dir + '/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(content);
    return path;
  }

 private slots:
  void initTestCase() { m_dir = MolvoTest::makeTempFolder("checksum"); }

  // The service comes into being for the first event, on that event's thread. Once that thread
  // has ended, as an engine's thread does when the engine stops, events elsewhere still get
  // their answers. First of the functions: no event may have used the service before.
  void answersOutliveTheFirstEventsThread() {
    const QString path = write("first", "first");
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash("first", QCryptographicHash::Md5).toHex());
    QString firstResult;
    std::unique_ptr<QThread> first(QThread::create([&] {
      MChecksumEvent e(QFileInfo(path), md5);
      QEventLoop loop;
      connect(&e, &MAbstractEvent::eventCompleted, &loop, &QEventLoop::quit);
      QTimer::singleShot(20000, &loop, &QEventLoop::quit);
      e.startEvent();
      loop.exec();
      firstResult = e.result();
    }));
    first->start();
    QTRY_VERIFY_WITH_TIMEOUT(first->isFinished(), 30000);
    QCOMPARE(firstResult, md5);

    MChecksumEvent e(QFileInfo(path), md5);
    QSignalSpy done(&e, &MAbstractEvent::eventCompleted);
    e.startEvent();
    QVERIFY(done.wait(20000));
    QVERIFY(e.wasSuccess());
  }

  void comparesWithTheExpectedChecksum_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("success");
    const QString empty = "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("empty file") << QByteArray() << empty << true;
    QTest::newRow("upper-case expected") << QByteArray() << empty.toUpper() << true;
    QTest::newRow("other content") << QByteArray("x") << empty << false;
  }
  void comparesWithTheExpectedChecksum() {
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QFETCH(bool, success);
    const QString path = write(QTest::currentDataTag(), content);
    QFileInfo info(path);
    MChecksumEvent e(info, expected);
    QVERIFY(e.isValid());
    QCOMPARE(e.toString(), QString("Checksum %1 ''").arg(info.absoluteFilePath()));
    QSignalSpy done(&e, &MAbstractEvent::eventCompleted);
    const QThread* self = QThread::currentThread();
    QThread* seen = nullptr;
    connect(&e, &MAbstractEvent::eventCompleted, [&] { seen = QThread::currentThread(); });
    e.startEvent();
    e.startEvent();
    QVERIFY(done.wait(5000));
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
    QCOMPARE(seen, self);
    QCOMPARE(e.wasSuccess(), success);
    QCOMPARE(e.result(), QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));
  }

  void aFileThatCannotBeReadFailsOnce() {
    QFileInfo info(m_dir + "/missing");
    MChecksumEvent e(info, "d41d8cd98f00b204e9800998ecf8427e");
    QVERIFY(!e.isValid());
    QSignalSpy done(&e, &MAbstractEvent::eventCompleted);
    e.startEvent();
    QVERIFY(done.wait(5000));
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
    QVERIFY(!e.wasSuccess());
    QVERIFY(e.result().isEmpty());
  }

  // An abort while the file is read: abortEvent() answers false and the event still reports
  // its end once, as a failure without a result.
  void anAbortStillCompletesOnce() {
    const QString path = write("large", QByteArray(32 * 1024 * 1024, 'a'));
    QFileInfo info(path);
    MChecksumEvent e(info, "0");
    QSignalSpy done(&e, &MAbstractEvent::eventCompleted);
    e.startEvent();
    QVERIFY(!e.abortEvent());
    QVERIFY(done.wait(10000));
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
    QVERIFY(!e.wasSuccess());
    QVERIFY(e.result().isEmpty());
  }

  // An event destroyed while its file is read is never called back.
  void destroyedWhileReading() {
    const QString path = write("large2", QByteArray(32 * 1024 * 1024, 'b'));
    auto* e = new MChecksumEvent(QFileInfo(path), "0");
    e->startEvent();
    delete e;
    QTest::qWait(300);
  }
};

MOLVO_TEST_MAIN(TestChecksumEvent)
#include "tst_mchecksumevent.moc"
