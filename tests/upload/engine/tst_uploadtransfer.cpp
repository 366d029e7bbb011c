// The whole pipeline against the emulator over HTTPS with real queue files: one table of the
// service's answers, each row checking the outcome, the requests the service saw, and that the
// service holds exactly the local bytes when the upload succeeded.

#include <QtTest>

#include "../uploadfixture.h"

using emu::UploadService;

namespace {

// One scenario for each row of the table. The switch in answers() turns it into settings of the
// emulated service, or into a hook that touches the local file, before the upload starts. A new
// value needs both a case there and a row in answers_data().
enum class Setup {
  None,
  AlreadyHeld,
  Partial1000,
  DataAnswers201,
  DataAnswers204,
  Allocate420,
  Allocate401,
  Allocate507,
  Lock480Payment,
  Lock480Breach,
  Lock481Expire,
  Lock480LowerCase,
  ChangedBeforeData,
  RemovedBeforeData,
  StallAfterBody,
  ResumeAtSize,
  ResumeNegative,
  ForeignAddress,
  PlainHttpAddress,
  NotJson,
  CutAfter1500,
  Allocation207,
};

}  // namespace

// Lets a QTest column and QFETCH carry Setup inside a QVariant. It has to stand at global scope,
// after the enum is complete.
Q_DECLARE_METATYPE(Setup)

class tst_uploadtransfer : public QObject {
  Q_OBJECT

  UploadFixture fx;
  // Counts on over all rows and tests, so two scenarios never share a local or remote path
  // although they share one fixture.
  int serial = 0;

 private slots:
  void initTestCase() { QVERIFY(fx.setUp()); }

  // QtTest calls this before every row as well as before every test. The tests count from zero:
  // answers() wants exactly one allocation per row, and a status such as 507 left over from one
  // row would fail the next.
  void init() {
    fx.service().clear();
    fx.emu.clearRequests();
    fx.emu.clearFaults();
  }

  // The numbers all rest on the 5000-byte file that answers() writes. An empty range means the
  // post sends the whole file without a range; where dataPosts is 0, range and length are not
  // looked at. The held column is about the complete file, so a partial counts as not held.
  void answers_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("expected");      // Error::ErrorType
    QTest::addColumn<int>("dataPosts");  // -1: at least one (the network layer repeats a cut POST)
    QTest::addColumn<QByteArray>("range");  // of the data post, when there is one
    QTest::addColumn<QByteArray>("length");
    QTest::addColumn<bool>("held");  // the service holds the local bytes afterwards

    QTest::newRow("new file") << Setup::None << int(Error::NoError) << 1 << QByteArray() << QByteArray("5000") << true;
    QTest::newRow("service already holds it, no data request")
        << Setup::AlreadyHeld << int(Error::NoError) << 0 << QByteArray() << QByteArray() << true;
    // The service has bytes 0 to 999, so the post covers 1000 to 4999. The end of the range is
    // inclusive, which makes the length 4999 - 1000 + 1 = 4000.
    QTest::newRow("partial 1000 of 5000 resumes")
        << Setup::Partial1000 << int(Error::NoError) << 1 << QByteArray("bytes=1000-4999") << QByteArray("4000")
        << true;
    QTest::newRow("allocation 207 is an allocation")
        << Setup::Allocation207 << int(Error::NoError) << 1 << QByteArray() << QByteArray("5000") << true;
    // The service has stored the bytes here, yet the upload is reported as failed: held and
    // expected are independent of each other.
    QTest::newRow("data answered 201 is no success")
        << Setup::DataAnswers201 << int(Error::UnkownError) << 1 << QByteArray() << QByteArray("5000") << true;
    QTest::newRow("data answered 204 is success")
        << Setup::DataAnswers204 << int(Error::NoError) << 1 << QByteArray() << QByteArray("5000") << true;
    QTest::newRow("420 means changed") << Setup::Allocate420 << int(Error::DataChanged) << 0 << QByteArray()
                                       << QByteArray() << false;
    QTest::newRow("401") << Setup::Allocate401 << int(Error::AuthenticationError) << 0 << QByteArray()
                         << QByteArray() << false;
    QTest::newRow("507 is capacity") << Setup::Allocate507 << int(Error::CapacityError) << 0 << QByteArray()
                                     << QByteArray() << false;
    // For the lock statuses the cause text selects the error: 480 gives WritePaymentLock or
    // WriteBreachLock depending on it. The match is case-sensitive, as the lower-case row shows by
    // ending in UnkownError.
    QTest::newRow("480 PAYMENT_LOCK") << Setup::Lock480Payment << int(Error::WritePaymentLock) << 0 << QByteArray()
                                      << QByteArray() << false;
    QTest::newRow("480 BREACH_LOCK") << Setup::Lock480Breach << int(Error::WriteBreachLock) << 0 << QByteArray()
                                     << QByteArray() << false;
    QTest::newRow("481 EXPIRE_LOCK") << Setup::Lock481Expire << int(Error::ReadExpireLock) << 0 << QByteArray()
                                     << QByteArray() << false;
    QTest::newRow("480 cause in lower case is no lock")
        << Setup::Lock480LowerCase << int(Error::UnkownError) << 0 << QByteArray() << QByteArray() << false;
    // In this row and the next the allocation succeeds and the file is touched before the data
    // post. Zero posts shows that the engine notices this before it sends any data.
    QTest::newRow("file changed before the data post")
        << Setup::ChangedBeforeData << int(Error::DataChanged) << 0 << QByteArray() << QByteArray() << false;
    QTest::newRow("file removed before the data post")
        << Setup::RemovedBeforeData << int(Error::DoesNotExist) << 0 << QByteArray() << QByteArray() << false;
    // The whole body has arrived, so the service holds the file although the client reports a
    // timeout.
    QTest::newRow("stall after the body times out")
        << Setup::StallAfterBody << int(Error::Timeout) << 1 << QByteArray() << QByteArray("5000") << true;
    // Resuming at 5000 of 5000 would leave an empty range, so the position is ignored and all 5000
    // bytes go out again. A position of -1 is treated the same way.
    QTest::newRow("resume_pos at the size sends the whole file")
        << Setup::ResumeAtSize << int(Error::NoError) << 1 << QByteArray() << QByteArray("5000") << true;
    QTest::newRow("negative resume_pos sends the whole file")
        << Setup::ResumeNegative << int(Error::NoError) << 1 << QByteArray() << QByteArray("5000") << true;
    // The allocation itself is answered in both address rows; the refusal comes afterwards, before
    // any data post goes to the address.
    QTest::newRow("foreign upload address is refused")
        << Setup::ForeignAddress << int(Error::InvalidRequest) << 0 << QByteArray() << QByteArray() << false;
    QTest::newRow("plain http upload address is refused")
        << Setup::PlainHttpAddress << int(Error::InvalidRequest) << 0 << QByteArray() << QByteArray() << false;
    QTest::newRow("allocation answer that is not JSON")
        << Setup::NotJson << int(Error::InvalidRequest) << 0 << QByteArray() << QByteArray() << false;
    // The post announces all 5000 bytes, but the service keeps just 1500 of them, as a partial.
    // That is why length is 5000 while held is false.
    QTest::newRow("cut body leaves the partial")
        << Setup::CutAfter1500 << int(Error::HostNotFound) << -1 << QByteArray() << QByteArray("5000") << false;
  }

  // Runs one row in a fixed order: write the file, arrange the service, start the upload, wait for
  // its end, then compare the outcome with what the service recorded. The arranging has to come
  // before the start, since the allocation may be answered as soon as the upload runs.
  void answers() {
    QFETCH(Setup, setup);
    QFETCH(int, expected);
    QFETCH(int, dataPosts);
    QFETCH(QByteArray, range);
    QFETCH(QByteArray, length);
    QFETCH(bool, held);

    const QString name = QStringLiteral("f%1.bin").arg(++serial);
    const QByteArray bytes = UploadFixture::randomBytes(5000);
    QVERIFY(MolvoTest::writeFile(fx.local(name), bytes));
    const QString remote = UploadFixture::remote(name);
    UploadService& s = fx.service();
    int timeout = 0;
    switch (setup) {
      case Setup::None:
        break;
      case Setup::AlreadyHeld:
        QVERIFY(fx.emu.account().putFile(remote, bytes));
        break;
      case Setup::Partial1000:
        // The partial is entered under the hash and size of the whole file, with just its first
        // 1000 bytes as content.
        s.partial.insert(remote, UploadService::Held{UploadFixture::md5(bytes), 5000, bytes.left(1000)});
        break;
      case Setup::Allocation207:
        s.allocatedStatus = 207;
        break;
      case Setup::DataAnswers201:
        s.dataOkStatus = 201;
        break;
      case Setup::DataAnswers204:
        s.dataOkStatus = 204;
        break;
      case Setup::Allocate420:
        s.allocateErrorStatus = 420;
        break;
      case Setup::Allocate401:
        s.allocateErrorStatus = 401;
        break;
      case Setup::Allocate507:
        s.allocateErrorStatus = 507;
        break;
      case Setup::Lock480Payment:
        s.allocateErrorStatus = 480;
        s.allocateErrorCause = QStringLiteral("PAYMENT_LOCK");
        break;
      case Setup::Lock480Breach:
        s.allocateErrorStatus = 480;
        s.allocateErrorCause = QStringLiteral("BREACH_LOCK");
        break;
      case Setup::Lock481Expire:
        s.allocateErrorStatus = 481;
        s.allocateErrorCause = QStringLiteral("EXPIRE_LOCK");
        break;
      case Setup::Lock480LowerCase:
        s.allocateErrorStatus = 480;
        s.allocateErrorCause = QStringLiteral("payment_lock");
        break;
      case Setup::ChangedBeforeData: {
        const QString path = fx.local(name);
        // The hook runs after this block has ended, so it captures the path by value. The size
        // grows from 5000 to 6000 bytes, so the file differs in length as well as in content.
        s.onAllocate = [path](const QString&) { MolvoTest::writeFile(path, QByteArray(6000, 'x')); };
        break;
      }
      case Setup::RemovedBeforeData: {
        const QString path = fx.local(name);
        s.onAllocate = [path](const QString&) { QFile::remove(path); };
        break;
      }
      case Setup::StallAfterBody:
        s.stallAfterBody = true;
        // The stalled answer has to run into this limit for the row to end in Error::Timeout; the
        // other rows pass 0.
        timeout = 1;
        break;
      case Setup::ResumeAtSize:
        s.resumePos = 5000;
        break;
      case Setup::ResumeNegative:
        s.resumePos = -1;
        break;
      case Setup::ForeignAddress:
        s.address = UploadService::Address::Foreign;
        break;
      case Setup::PlainHttpAddress:
        s.address = UploadService::Address::PlainHttp;
        break;
      case Setup::NotJson:
        s.nonJson = true;
        break;
      case Setup::CutAfter1500:
        s.cutAfter = 1500;
        break;
    }

    const mupl::upload_id_t id = fx.start(name, timeout);
    QVERIFY(id > 0);
    QVERIFY(fx.waitDone(id));
    QCOMPARE(int(fx.outcome(id)), expected);
    // Holds for the failing rows too: after a 420, 480 or 507 the engine reports the error and
    // does not ask for another allocation by itself.
    QCOMPARE(s.allocationCount, 1);
    if (dataPosts >= 0) QCOMPARE(s.dataPosts.size(), dataPosts);
    // Takes in the -1 row as well as the rows with one post. The first post is the one examined,
    // because a repeat by the network layer may follow it.
    if (dataPosts != 0) {
      QVERIFY(!s.dataPosts.isEmpty());
      const auto& post = s.dataPosts.first();
      QCOMPARE(post.range, range);
      QCOMPARE(post.contentLength, length);
      QCOMPARE(post.bodyBytes, length.toLongLong());
      // The limit just has to be present, while uploadsmax has to match the rate controller's
      // current maximum.
      QVERIFY(!post.bwlimit.isEmpty());
      QCOMPARE(post.uploadsmax, QByteArray::number(RateController::maxUploads()));
      QVERIFY(post.authorization.startsWith("Bearer "));
    }
    // Nothing reached a listener other than the allocation and the service's upload address.
    for (const auto& r : fx.emu.requests()) {
      if (r.role == emu::Role::Upload) QCOMPARE(r.security, emu::Security::Tls);
    }
    // The local file is read again, so the service is compared with what is on disk after the
    // upload.
    if (held) {
      QVERIFY(s.held(remote).has_value());
      QCOMPARE(UploadFixture::md5(*s.held(remote)), UploadFixture::md5(MolvoTest::readFile(fx.local(name))));
    } else {
      QVERIFY(!s.held(remote).has_value());
    }
    // A cut must leave exactly the bytes before it, as the next upload resumes from their count.
    if (setup == Setup::CutAfter1500) {
      QCOMPARE(s.partial.value(remote).bytes, bytes.left(1500));
    }
    UPLOAD_EACH_ONCE(fx);
  }

  // After a cut, the next upload of the same file continues where the service stopped.
  void cutUploadResumesOnTheNextRequest() {
    const QString name = QStringLiteral("cut%1.bin").arg(++serial);
    const QByteArray bytes = UploadFixture::randomBytes(8000);
    QVERIFY(MolvoTest::writeFile(fx.local(name), bytes));
    // The service stops after 3000 of the 8000 bytes, and the second upload has to send the rest.
    fx.service().cutAfter = 3000;
    const auto first = fx.start(name);
    QVERIFY(fx.waitDone(first));
    QVERIFY(fx.outcome(first) != Error::NoError);
    // The same name gives the same local and remote path, and the file is unchanged, so the
    // service's partial still belongs to it.
    const auto second = fx.start(name);
    QVERIFY(fx.waitDone(second));
    QCOMPARE(fx.outcome(second), Error::NoError);
    // The last post is taken because the first upload may have made more than one. The range runs
    // from 3000 to 7999, which is 8000 - 3000 = 5000 bytes.
    QCOMPARE(fx.service().dataPosts.last().range, QByteArray("bytes=3000-7999"));
    QCOMPARE(fx.service().dataPosts.last().contentLength, QByteArray("5000"));
    // The hash covers the 3000 bytes of the first upload joined with the 5000 of the second, so a
    // wrong offset would show here.
    QCOMPARE(UploadFixture::md5(*fx.service().held(UploadFixture::remote(name))), UploadFixture::md5(bytes));
    UPLOAD_EACH_ONCE(fx);
  }

  // Data whose path lies outside its root never reaches the engine.
  void dataOutsideItsRootIsRefused() {
    auto data = mupl::uploaddata::create(fx.root, QStringLiteral("/elsewhere/x.bin"));
    const auto id = fx.stub->start(data);
    // The request goes straight to the stub instead of through fx.start(), so its id has to be
    // entered in the fixture's list by hand.
    fx.started << id;
    QVERIFY(fx.waitDone(id));
    QCOMPARE(fx.outcome(id), Error::InvalidRequest);
    QCOMPARE(fx.finishes.value(id).first().errorString(),
             QStringLiteral("mupl::uploaddata is invalid. probably created with an invalid root object"));
    // The refusal comes before any allocation is asked for.
    QCOMPARE(fx.service().allocationCount, 0);
    UPLOAD_EACH_ONCE(fx);
  }
};

MOLVO_TEST_MAIN(tst_uploadtransfer)
#include "tst_uploadtransfer.moc"
