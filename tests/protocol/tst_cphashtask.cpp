/*
 * Tests the task that offers a file's checksum to the file service, so that content already held
 * there can be copied, and that works out whether an upload is needed and from which byte. post()
 * starts a task and blocks until it finishes, while copies() lists the requests that reached the
 * emulated service. Paths below "answered" return whatever answerXml holds, which lets a test
 * dictate the file record; other paths are handled by the emulated account. Request counts are
 * valid only because init() clears the log before each test and data row.
 */
#include <QSignalSpy>

#include "protocol/transfer/cphashtask.h"
#include "protocol/transfer/serviceerrors.h"
#include "transferfixture.h"

using emu::Request;
using emu::Response;
using emu::Role;
using Mftp::CphashTask;
namespace tr = emu::transfers;

class TestCphashTask : public QObject {
  Q_OBJECT

  TransferFixture fx;
  int serial = 0;
  QString name;
  QByteArray answerXml;

  Mftp::FileMetaData localFile(const QString& relative, const QByteArray& bytes) {
    const QString path = fx.local(relative);
    [&] { QVERIFY(TransferFixture::write(path, bytes)); }();
    return TransferFixture::metadataOf(path);
  }

  // Without a record the other PostFile overload is used, with 31 as the id that startRefusals()
  // reads back. The caller owns the returned task and has to delete it; the tests wrap it in a
  // unique_ptr.
  CphashTask* post(const Mftp::FileMetaData& m, bool withRecord = true) {
    CphashTask* t = withRecord ? Mftp::PostFile(fx.root(), m, std::make_shared<Mftp::CphashRequestData>(),
                                                fx.manager.get())
                               : Mftp::PostFile(fx.root(), m, fx.manager.get(), 31);
    // Attached only after posting, so the spy has not seen anything emitted inside PostFile. The
    // wait helper therefore gets the task as well as the spy.
    QSignalSpy spy(t, &Mftp::NetworkRequest::finished);
    [&] { QVERIFY(TransferFixture::waitFinished(t, spy)); }();
    return t;
  }

  QList<Request> copies() const { return fx.emu.requests(Role::FileSystem); }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUp());
    // The lambda reads answerXml when a request arrives, so a test must fill it before calling
    // post().
    fx.emu.route(Role::FileSystem, "POST", QStringLiteral("/mfs/tester/laptop/Docs/answered/{rest*}"),
                 [this](const Request&, Response& res) { res.setXml(answerXml); });
  }
  void init() {
    // The emulated account lasts for the whole class. A reused name could meet a file that an
    // earlier test put there.
    name = QStringLiteral("file%1.bin").arg(++serial);
    fx.emu.clearRequests();
    fx.emu.clearFaults();
  }

  // Against the service: content it holds makes the copy and needs no upload; unknown content
  // (404) needs one.
  void copiesFromTheContentStore() {
    const QByteArray bytes = TransferFixture::randomBytes(3000);
    // The same bytes are stored under a different name, so the copy can only succeed by content.
    fx.emu.account().putFile(TransferFixture::remote(QStringLiteral("elsewhere.bin")), bytes);
    const Mftp::FileMetaData m = localFile(name, bytes);
    std::unique_ptr<CphashTask> t(post(m));
    QCOMPARE(t->error().type(), Error::NoError);
    QVERIFY(!t->requiresUpload());
    QCOMPARE(t->startingPos(), qint64(0));
    // Latin-1 turns each byte into one character, so equal strings mean equal bytes, zeros
    // included.
    QCOMPARE(QString::fromLatin1(fx.emu.account().file(TransferFixture::remote(name))->current()->content),
             QString::fromLatin1(bytes));
    const Request r = copies().first();
    QCOMPARE(r.queryItem(QStringLiteral("cphash")), m.checksum);
    QCOMPARE(r.header("MMd5"), m.checksum.toLatin1());
    QCOMPARE(r.header("MSize"), QByteArray("3000"));
    QVERIFY(t->result());

    std::unique_ptr<CphashTask> unknown(post(localFile(QStringLiteral("new-") + name, "never seen")));
    QCOMPARE(unknown->error().type(), Error::DoesNotExist);
    QVERIFY(unknown->requiresUpload());
  }

  void answerDecides_data() {
    QTest::addColumn<QString>("record");  // "MD5" stands for the local checksum
    QTest::addColumn<bool>("required");
    QTest::addColumn<qint64>("position");
    const QString cur = QStringLiteral(
        "<currentRevision><number>2</number><state>%1</state><size>8000</size>"
        "<md5>%2</md5></currentRevision>");
    const QString lat = QStringLiteral(
        "<latestRevision><number>%1</number><state>INCOMPLETE</state><size>%2</size>"
        "<md5>%3</md5></latestRevision>");
    const QString other = QStringLiteral("0123456789abcdef0123456789abcdef");
    QTest::newRow("completed current with our MD5") << cur.arg("COMPLETED", "MD5") << false << qint64(0);
    // The current revision has our checksum but is not completed. The upload then starts at 0,
    // even though the latest revision also matches and reports 4096 bytes.
    QTest::newRow("current with our MD5 not completed")
        << cur.arg("INCOMPLETE", "MD5") + lat.arg("3").arg(4096).arg("MD5") << true << qint64(0);
    // The service has 4096 of the 8000 bytes under our checksum, so the upload resumes at 4096.
    QTest::newRow("latest with our MD5")
        << cur.arg("COMPLETED", other) + lat.arg("3").arg(4096).arg("MD5") << true << qint64(4096);
    // The remaining rows each spoil one condition for resuming: a revision number above 0, a
    // matching checksum, a size below the local 8000. A size of exactly 8000 leaves nothing to
    // resume, so the position falls back to 0.
    QTest::newRow("latest numbered 0") << lat.arg("0").arg(4096).arg("MD5") << true << qint64(0);
    QTest::newRow("latest without MD5") << lat.arg("3").arg(4096).arg("") << true << qint64(0);
    QTest::newRow("latest not inside the file") << lat.arg("3").arg(8000).arg("MD5") << true << qint64(0);
    QTest::newRow("other content") << cur.arg("COMPLETED", other) << true << qint64(0);
  }
  void answerDecides() {
    QFETCH(QString, record);
    QFETCH(bool, required);
    QFETCH(qint64, position);
    const Mftp::FileMetaData m =
        localFile(QStringLiteral("answered/") + name, TransferFixture::randomBytes(8000));
    // The replacement is case-sensitive: it fills in the "MD5" placeholder and leaves the
    // lower-case md5 tags alone.
    answerXml = ("<file name=\"" + name + "\"><path>/p</path>" + QString(record).replace("MD5", m.checksum) +
                 "</file>")
                    .toUtf8();
    std::unique_ptr<CphashTask> t(post(m));
    QCOMPARE(t->error().type(), Error::NoError);
    QCOMPARE(t->requiresUpload(), required);
    QCOMPARE(t->startingPos(), position);
  }

  // An answer without the file's name is only used when both revisions are usable.
  void namelessAnswer() {
    const Mftp::FileMetaData m =
        localFile(QStringLiteral("answered/") + name, TransferFixture::randomBytes(100));
    // The checksum matches and 50 of 100 bytes are reported, but the name and the current revision
    // are both absent. The record is ignored and the position is 0, not 50.
    answerXml = ("<file><latestRevision><number>1</number><size>50</size><md5>" + m.checksum +
                 "</md5></latestRevision></file>")
                    .toUtf8();
    std::unique_ptr<CphashTask> t(post(m));
    QVERIFY(t->requiresUpload());
    QCOMPARE(t->startingPos(), qint64(0));
  }

  void startRefusals() {
    Mftp::FileMetaData m = localFile(name, "abc");
    QFile::remove(m.localpath);
    // Without a request record the missing local file ends the task before anything is sent.
    std::unique_ptr<CphashTask> gone(post(m, false));
    QCOMPARE(gone->error().type(), Error::DoesNotExist);
    QCOMPARE(gone->id(), 31);
    QCOMPARE(copies().size(), 0);
    // With a request record the local file is no obstacle: the service may hold the content.
    std::unique_ptr<CphashTask> recorded(post(m, true));
    // The refused task sent nothing, so this one request belongs to the second task.
    QCOMPARE(copies().size(), 1);
    Q_UNUSED(recorded)

    m = localFile(name, "abc");
    // The file was written again just above, so the empty checksum is the only thing left to
    // object to.
    m.checksum.clear();
    std::unique_ptr<CphashTask> blank(post(m));
    QCOMPARE(blank->error().errorString(), QStringLiteral("Checksum cannot be null"));
  }

  void serviceFailuresRetried_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("attempts");
    // Three attempts are the first try and two repeats. A 500 is repeated whatever its text, a 409
    // only when the text names the constraint violation.
    QTest::newRow("500 whatever it says") << 500 << "NullPointerException" << 3;
    QTest::newRow("409 constraint violation")
        << 409 << "org.hibernate.exception.ConstraintViolationException" << 3;
    QTest::newRow("409 otherwise") << 409 << "conflict" << 1;
  }
  void serviceFailuresRetried() {
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, attempts);
    // For the 409 rows the HTTP status sent is 499, and the 409 appears only in the error body.
    fx.emu.failOn(
        Role::FileSystem, "POST", QStringLiteral("/mfs/{rest*}"),
        emu::Fault::withStatus(code == 409 ? 499 : code, emu::mfs::errorBody(code, text), "application/xml"),
        1, -1);
    std::unique_ptr<CphashTask> t(post(localFile(name, "abc")));
    QCOMPARE(t->error().type(), Error::MfsError);
    // Each attempt is logged as a request of its own, so the size of the list is the number of
    // tries.
    QCOMPARE(copies().size(), attempts);
  }
};

MOLVO_TEST_MAIN(TestCphashTask)
#include "tst_cphashtask.moc"
