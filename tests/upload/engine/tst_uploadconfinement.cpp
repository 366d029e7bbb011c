#include <QAtomicInt>

#include "../uploadfixture.h"
#include "common/filesystem.h"
#include "hostiletree.h"
#include "platform/confined.h"

// The upload engine against files that are not what they seem: links, pipes and sockets at a
// file's name, and files swapped between the look that queued them and the reads that hash
// and send them. Only the regular file that was seen ever reaches the service, nothing blocks
// a thread, and the engine goes on with the next file.
class tst_uploadconfinement : public QObject {
  Q_OBJECT

  UploadFixture fx;
  QString outside;
  int serial = 0;

  QString fresh(const QByteArray& bytes) {
    const QString name = QStringLiteral("c%1.bin").arg(++serial);
    MolvoTest::writeFile(fx.local(name), bytes);
    return name;
  }
  // Nothing of the outside file reached the service, under any name.
  bool secretNeverSent() {
    const QByteArray secret = UploadFixture::md5("the outside secret");
    for (int i = 1; i <= serial; ++i) {
      const auto held = fx.service().held(UploadFixture::remote(QStringLiteral("c%1.bin").arg(i)));
      if (held && UploadFixture::md5(*held) == secret) return false;
    }
    return true;
  }
  void stillUploads() {
    const QByteArray bytes = UploadFixture::randomBytes(5000);
    const QString name = fresh(bytes);
    const auto id = fx.start(name);
    QVERIFY(fx.waitDone(id));
    QCOMPARE(fx.outcome(id), Error::NoError);
    QCOMPARE(UploadFixture::md5(*fx.service().held(UploadFixture::remote(name))), UploadFixture::md5(bytes));
  }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUp());
    outside = MolvoTest::makeTempFolder(QStringLiteral("outside"));
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/id_key"), "the outside secret"));
  }
  void init() {
    fx.service().clear();
    fx.started.clear();
    fx.finishes.clear();
  }
  void cleanup() {
    Platform::setConfinedStepHook({});
    QVERIFY(fx.waitAll());
    UPLOAD_EACH_ONCE(fx);
  }

  // What stands at the name when the upload starts, or replaces the scanned file before it.
  void notARegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file outside") << "link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("scanned file swapped for a link") << "swapped";
    QTest::newRow("scanned file swapped for a pipe") << "swappedfifo";
  }
  void notARegularFile() {
    QFETCH(QString, kind);
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    const QString name = fresh("scanned content!!!");
    const QString path = fx.local(name);
    auto data = mupl::uploaddata::create(fx.root, path);  // the scan's look
    QFile::remove(path);
    int socketFd = -1;
    if (kind == QLatin1String("link") || kind == QLatin1String("swapped"))
      QVERIFY(MolvoTest::makeLink(outside + QStringLiteral("/id_key"), path));
    else if (kind == QLatin1String("dangling")) QVERIFY(MolvoTest::makeLink(outside + QStringLiteral("/none"), path));
    else if (kind == QLatin1String("fifo") || kind == QLatin1String("swappedfifo")) QVERIFY(MolvoTest::makeFifo(path));
    else if (kind == QLatin1String("socket")) QVERIFY(MolvoTest::makeSocket(path, &socketFd));
    const mupl::upload_id_t id = fx.stub->start(data);
    fx.started << id;
    QVERIFY(fx.waitDone(id));
    QVERIFY(fx.outcome(id) != Error::NoError);
    QVERIFY(!fx.service().held(UploadFixture::remote(name)).has_value());
    QVERIFY(secretNeverSent());
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    MolvoTest::closeSocket(socketFd);
    stillUploads();
  }

  // The file is replaced after it was hashed and before it is sent: neither the link's target
  // nor the new file goes up under the old file's checksum.
  void swappedBetweenHashAndSend_data() {
    QTest::addColumn<bool>("link");
    QTest::newRow("for a link to a file outside") << true;
    QTest::newRow("for another file of the same size") << false;
  }
  void swappedBetweenHashAndSend() {
    QFETCH(bool, link);
    const QByteArray first = UploadFixture::randomBytes(4000);
    const QByteArray second = UploadFixture::randomBytes(4000);
    const QString name = fresh(first);
    const QString path = fx.local(name);
    const QString key = outside + QStringLiteral("/id_key");
    QAtomicInt opens = 0;
    Platform::setConfinedStepHook([&opens, name, path, key, link, second](const QString& step) {
      if (step != name || opens.fetchAndAddOrdered(1) != 1) return;  // the second open is the send
      const qint64 mtime = FileSystem::getModifiedDate(path);
      QFile::remove(path);
      if (link) {
        MolvoTest::makeLink(key, path);
      } else {
        MolvoTest::writeFile(path, second);
        FileSystem::setModifiedDate(path, uint(mtime));
      }
    });
    const auto id = fx.start(name);
    QVERIFY(fx.waitDone(id));
    Platform::setConfinedStepHook({});
    QVERIFY(opens.loadAcquire() >= 2);
    QVERIFY(secretNeverSent());
    // Nothing is sent for what was hashed: a link is refused, another file is reported as a
    // change, for its owner to offer again.
    QVERIFY(!fx.service().held(UploadFixture::remote(name)).has_value());
    QCOMPARE(fx.outcome(id), link ? Error::DoesNotExist : Error::DataChanged);
    stillUploads();
  }
};

MOLVO_TEST_MAIN(tst_uploadconfinement)
#include "tst_uploadconfinement.moc"
