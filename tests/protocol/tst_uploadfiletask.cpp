/*
 * Runs UploadFileTask against an emulated service and checks the requests sent, the error the task
 * ends with and the statistics reported for it. A test writes a local file, takes its metadata,
 * starts the task and waits for its finished signal, then looks at the upload requests the
 * emulator recorded and at g_reports. Emulator and report sink are set up once for the whole
 * class; init gives every test function and data row a new file name and clears requests, faults
 * and reports, so counts and first() refer to the current run alone.
 */
#include <QSignalSpy>

#include "protocol/transfer/cphashtask.h"
#include "protocol/transfer/serviceerrors.h"
#include "protocol/transfer/uploadfiletask.h"
#include "protocol/transfer/uplstats.h"
#include "transferfixture.h"

using emu::Request;
using emu::Response;
using emu::Role;
using Mftp::UploadFileTask;
namespace tr = emu::transfers;

namespace {

// Filled by collect, which initTestCase installs as the sink of the statistics, and emptied by
// init.
QList<std::shared_ptr<uplr::report>> g_reports;
void collect(std::shared_ptr<uplr::report> r) { g_reports << r; }

}  // namespace

class TestUploadFileTask : public QObject {
  Q_OBJECT

  TransferFixture fx;
  // Never reset, so the service holds no earlier upload or partial data under the name a test is
  // about to use.
  int serial = 0;
  QString name;

  // Starts an upload under id 77 and waits until it has finished, successfully or not. The caller
  // owns the returned task. The spy is attached before the wait begins, so the finished signal
  // cannot be missed there.
  UploadFileTask* upload(const Mftp::FileMetaData& m, qint64 offset) {
    UploadFileTask* t = Mftp::UploadFile(fx.root(), m, fx.manager.get(), offset, 77);
    QSignalSpy spy(t, &Mftp::NetworkRequest::finished);
    // QVERIFY expands to a plain return on failure, which does not compile in a function that
    // returns a pointer; the lambda gives it a void function to leave. After a failed wait the
    // task is still returned.
    [&] { QVERIFY(TransferFixture::waitFinished(t, spy)); }();
    return t;
  }

  QList<Request> uploads() const { return fx.emu.requests(Role::Upload); }

  // The service answers the next upload with this file record.
  QByteArray answerXml;
  // Applies to files under Docs/judged only, since the route set in initTestCase matches no other
  // path.
  void answerWith(const QByteArray& xml) { answerXml = xml; }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUp());
    uplr::uplstats::setSink(&collect);
    // A route of the test in front of the module's: answers a prepared record when one is set.
    fx.emu.route(Role::Upload, "POST", QStringLiteral("/mfs/tester/laptop/Docs/judged/{rest*}"),
                 [this](const Request&, Response& res) { res.setXml(answerXml); });
  }
  void init() {
    name = QStringLiteral("file%1.bin").arg(++serial);
    fx.emu.clearRequests();
    fx.emu.clearFaults();
    // Undoes settings such as dropUploadAfter, which would otherwise cut the uploads of later
    // tests too.
    tr::clearMisbehaviour(fx.emu);
    g_reports.clear();
  }

  // The first attempt is cut after 1000 bytes; the service keeps them, the server-side copy
  // finds where to go on, and the resumed upload sends exactly the rest.
  void droppedUploadResumesFromWhatTheServiceHolds() {
    const QByteArray data = TransferFixture::randomBytes(5000);
    const QString path = fx.local(name);
    QVERIFY(TransferFixture::write(path, data));
    const Mftp::FileMetaData m = TransferFixture::metadataOf(path);

    tr::dropUploadAfter(fx.emu, 1000, 10);  // the client library repeats a cut request itself
    std::unique_ptr<UploadFileTask> first(upload(m, 0));
    QVERIFY(first->error().type() != Error::NoError);
    QVERIFY(!uploads().first().hasHeader("Content-Range"));
    QCOMPARE(uploads().first().header("Content-Length"), QByteArray("5000"));
    QCOMPARE(uploads().first().header("MSize"), QByteArray("5000"));
    QCOMPARE(tr::partialUpload(fx.emu, TransferFixture::remote(name)), data.left(1000));
    // Must come before the resumed upload, which would be cut off again otherwise.
    tr::clearMisbehaviour(fx.emu);

    // Asks the service what it holds before anything is sent: with 1000 bytes kept it answers that
    // an upload is needed and may start at 1000.
    std::unique_ptr<Mftp::CphashTask> probe(
        Mftp::PostFile(fx.root(), m, std::make_shared<Mftp::CphashRequestData>(), fx.manager.get()));
    QSignalSpy probeSpy(probe.get(), &Mftp::NetworkRequest::finished);
    QVERIFY(TransferFixture::waitFinished(probe.get(), probeSpy));
    QVERIFY(probe->requiresUpload());
    QCOMPARE(probe->startingPos(), qint64(1000));

    // Forgets the cut attempts, so that uploads().first() below is the resumed request.
    fx.emu.clearRequests();
    // Started without the upload() helper, because the progress spy has to be in place before the
    // event loop runs and the transfer moves on.
    std::unique_ptr<UploadFileTask> t(
        Mftp::UploadFile(fx.root(), m, fx.manager.get(), probe->startingPos(), 78));
    QSignalSpy spy(t.get(), &Mftp::NetworkRequest::finished);
    QSignalSpy progress(t.get(), &Mftp::NetworkRequest::progress);
    QVERIFY(TransferFixture::waitFinished(t.get(), spy));
    QVERIFY2(t->error().type() == Error::NoError, qPrintable(t->error().errorString()));
    QCOMPARE(t->id(), 78);
    const Request r = uploads().first();
    // The range names its last byte inclusively: from 1000 to 4999 of 5000, which is 5000 - 1000 =
    // 4000 bytes of content.
    QCOMPARE(r.header("Content-Range"), QByteArray("bytes 1000-4999/5000"));
    QCOMPARE(r.header("Content-Length"), QByteArray("4000"));
    QCOMPARE(r.body, data.mid(1000));
    QCOMPARE(r.queryItem(QStringLiteral("umode")), QStringLiteral("nomultipart"));
    QCOMPARE(r.path, QStringLiteral("/mfs/tester/laptop/Docs/") + name);
    QVERIFY(!progress.isEmpty());
    // Progress counts positions in the whole file, not bytes of this request: it ends at 5000 of
    // 5000 although 4000 were sent, and no value lies below the starting 1000.
    QCOMPARE(progress.last().at(0).toLongLong(), qlonglong(5000));
    QCOMPARE(progress.last().at(1).toLongLong(), qlonglong(5000));
    for (const auto& p : progress) QVERIFY(p.at(0).toLongLong() >= 1000);

    const emu::File* f = fx.emu.account().file(TransferFixture::remote(name));
    QVERIFY(f && f->current());
    // The service joined the kept 1000 bytes and the new 4000; the MD5 of the result matches that
    // of the local file.
    QCOMPARE(QString::fromLatin1(f->current()->md5), m.checksum);
    QCOMPARE(t->checksum(), m.checksum);
    // The list was not cleared since the test began, so a single report also shows that the cut
    // attempt produced none.
    QCOMPARE(g_reports.size(), 1);
    QCOMPARE(g_reports.first()->resume_pos, qint64(1000));
    QCOMPARE(g_reports.first()->tags, QStringList{QStringLiteral("COMPLETED")});
  }

  // Positions that cannot be resumed from send the whole file.
  void resumePositionOutsideTheFileSendsItAll_data() {
    QTest::addColumn<qint64>("offset");
    QTest::newRow("negative") << qint64(-5);
    // Equal to the 300-byte size: no byte would be left to send from there, so it counts as
    // outside the file.
    QTest::newRow("at the end") << qint64(300);
    QTest::newRow("beyond") << qint64(9999);
  }
  void resumePositionOutsideTheFileSendsItAll() {
    QFETCH(qint64, offset);
    const QString path = fx.local(name);
    QVERIFY(TransferFixture::write(path, TransferFixture::randomBytes(300)));
    std::unique_ptr<UploadFileTask> t(upload(TransferFixture::metadataOf(path), offset));
    QCOMPARE(t->error().type(), Error::NoError);
    QVERIFY(!uploads().first().hasHeader("Content-Range"));
    QCOMPARE(uploads().first().body.size(), 300);
  }

  // The task owns the file it streams from: deleting it while the body is on its way must stop
  // the transfer before the file goes, so no queued network event reads a freed source.
  void deletingAnUploadInFlightIsSafe() {
    const QString path = fx.local(name);
    // 48 MiB are meant to keep the body under way when the task is deleted 50 ms later.
    QVERIFY(TransferFixture::write(path, TransferFixture::randomBytes(48 * 1024 * 1024)));
    UploadFileTask* t =
        Mftp::UploadFile(fx.root(), TransferFixture::metadataOf(path), fx.manager.get(), 0, 79);
    QVERIFY(t);
    QTest::qWait(50);
    delete t;
    // Lets events still queued for the deleted task be delivered while the test is running; a read
    // from the freed source would surface here.
    QTest::qWait(300);
    QVERIFY(QFile::exists(path));
  }

  void refusedBeforeSending_data() {
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "missing" << int(Error::DoesNotExist) << "File does not exist";
    QTest::newRow("no checksum") << "checksum" << int(Error::InvalidRequest)
                                 << "Unable to start upload request : checksum is null";
    QTest::newRow("file grew") << "grew" << int(Error::DataChanged) << "File size changed";
  }
  void refusedBeforeSending() {
    QFETCH(QString, problem);
    QFETCH(int, type);
    QFETCH(QString, message);
    const QString path = fx.local(name);
    QVERIFY(TransferFixture::write(path, "0123456789"));
    // The metadata is taken while the file is intact and the problem made afterwards, so it goes
    // stale: in the "grew" case it says 10 bytes while the file has 13.
    Mftp::FileMetaData m = TransferFixture::metadataOf(path);
    if (problem == QLatin1String("missing")) QFile::remove(path);
    if (problem == QLatin1String("checksum")) m.checksum.clear();
    if (problem == QLatin1String("grew")) QVERIFY(TransferFixture::write(path, "0123456789abc"));
    std::unique_ptr<UploadFileTask> t(upload(m, 0));
    QCOMPARE(int(t->error().type()), type);
    QCOMPARE(t->error().errorString(), message);
    // The checks come before the network: the service has seen no upload request at all.
    QCOMPARE(uploads().size(), 0);
  }

  // How the service's record of the upload is judged. Only a current revision with our MD5,
  // our size and "COMPLETED" is a success; an empty MD5 proves nothing.
  void answerIsJudged_data() {
    QTest::addColumn<QString>("revisions");  // "MD5" stands for ours
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reported");
    // A revision that passes all checks; its size of 10 is that of the file answerIsJudged writes.
    // The rows below spoil one thing each or put it under another element.
    const QString ok =
        QStringLiteral("<number>1</number><state>COMPLETED</state><size>10</size><md5>MD5</md5>");
    QTest::newRow("accepted") << "<currentRevision>" + ok + "</currentRevision>" << int(Error::NoError)
                              << QString() << true;
    QTest::newRow("empty MD5") << "<currentRevision><number>1</number><state>COMPLETED</state><size>10</size>"
                                  "<md5></md5></currentRevision>"
                               << int(Error::DataChanged) << "Upload checksum was not as expected" << false;
    QTest::newRow("other MD5") << "<currentRevision><number>1</number><state>COMPLETED</state><size>10</size>"
                                  "<md5>0123456789abcdef0123456789abcdef</md5></currentRevision>"
                               << int(Error::DataChanged) << "Upload checksum was not as expected" << false;
    QTest::newRow("other size") << "<currentRevision><number>1</number><state>COMPLETED</state><size>9</size>"
                                   "<md5>MD5</md5></currentRevision>"
                                << int(Error::DataChanged) << "Upload size was not as expected" << false;
    // Checksum and size are right and the state alone is wrong. This failure is reported to the
    // statistics, unlike a checksum or size mismatch.
    QTest::newRow("not completed")
        << "<currentRevision><number>1</number><state>INCOMPLETE</state><size>10</size>"
           "<md5>MD5</md5></currentRevision>"
        << int(Error::UnkownError) << "Upload was not completed" << true;
    // The same good record under latestRevision does not count as current, and ends with the same
    // error as an empty MD5.
    QTest::newRow("none flagged current")
        << "<latestRevision>" + ok + "</latestRevision>" << int(Error::DataChanged)
        << "Upload checksum was not as expected" << false;
    QTest::newRow("no revisions") << QString() << int(Error::UnkownError) << "No revisions for file" << false;
  }
  void answerIsJudged() {
    QFETCH(QString, revisions);
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(bool, reported);
    const QString path = fx.local(QStringLiteral("judged/") + name);
    QVERIFY(TransferFixture::write(path, "0123456789"));
    const Mftp::FileMetaData m = TransferFixture::metadataOf(path);
    answerWith(("<file name=\"" + name + "\"><path>/x</path>" +
                QString(revisions).replace(QLatin1String("MD5"), m.checksum) + "</file>")
                   .toUtf8());
    std::unique_ptr<UploadFileTask> t(upload(m, 0));
    QCOMPARE(int(t->error().type()), type);
    // The "accepted" row has no message to compare.
    if (!message.isEmpty()) QCOMPARE(t->error().errorString(), message);
    QCOMPARE(g_reports.size(), reported ? 1 : 0);
    if (reported && type != Error::NoError)
      QCOMPARE(g_reports.first()->tags, QStringList{QStringLiteral("INCOMPLETE")});
    QCOMPARE(uploads().size(), 1);  // judged failures are final
  }

  // The text of the answer decides along with the code: a 500 with "Permission denied" is tried
  // three times in all, a 500 with another text once.
  void serviceFailuresRetried_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("attempts");
    QTest::newRow("500 permission denied") << 500 << "java.io.IOException: Permission denied" << 3;
    QTest::newRow("500 otherwise") << 500 << "NullPointerException" << 1;
    QTest::newRow("409 constraint violation")
        << 409 << "org.hibernate.exception.ConstraintViolationException" << 3;
    QTest::newRow("400 unique mountpoint") << 400 << Mftp::uniqueMountPointExceptionName() << 3;
    QTest::newRow("400 otherwise") << 400 << "bad" << 1;
  }
  void serviceFailuresRetried() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, attempts);
    const QString path = fx.local(name);
    QVERIFY(TransferFixture::write(path, "0123456789"));
    const QByteArray body = emu::mfs::errorBody(code, text);
    fx.emu.failOn(Role::Upload, "POST", QStringLiteral("/mfs/{rest*}"),
                  emu::Fault::withStatus(code == 409 ? 499 : code, body, "application/xml"), 1, -1);
    std::unique_ptr<UploadFileTask> t(upload(TransferFixture::metadataOf(path), 0));
    // Repeating does not change the outcome: after the last attempt the task ends with the
    // service's error, just as when it gives up at once.
    QCOMPARE(t->error().type(), Error::MfsError);
    QCOMPARE(uploads().size(), attempts);
  }
};

MOLVO_TEST_MAIN(TestUploadFileTask)
#include "tst_uploadfiletask.moc"
