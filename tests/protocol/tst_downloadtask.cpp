#include <QProcess>
#include <QSignalSpy>

#include "common/filesystem.h"
#include "common/mnetworkreply.h"
#include "common/partialfile.h"
#include "memorygrowth.h"
#include "platform/filestatus.h"
#include "protocol/transfer/downloadtask.h"
#include "transferfixture.h"

using emu::Request;
using emu::Response;
using emu::Role;
using Mftp::DownloadTask;
namespace tr = emu::transfers;

class TestDownloadTask : public QObject {
  Q_OBJECT

  TransferFixture fx;
  int serial = 0;
  QString name;  // this test's file name, fresh per test
  QByteArray content;

  // The remote file, with its revision's metadata for a local path ending in the temporary suffix.
  Mftp::FileMetaData remoteFile(int size) {
    content = TransferFixture::randomBytes(size);
    const emu::File* f = fx.emu.account().putFile(TransferFixture::remote(name), content, 1600000000);
    Mftp::FileMetaData m;
    m.localpath = fx.local(QStringLiteral("sub/") + name + QStringLiteral(".molvoclouddownload"));
    m.size = size;
    m.checksum = TransferFixture::md5(content);
    m.modified = 1600000000;
    m.revision = f->current()->number;
    return m;
  }

  // The address the download manager gives: the remote path under the user.
  QString address() const { return QStringLiteral("/tester/laptop/Docs/") + name; }

  // `waitMs`: how long the answer may take; an answer that never ends is read up to its limit,
  // which takes a while under the sanitizers on a loaded machine.
  DownloadTask* run(const Mftp::FileMetaData& m, int flags = 0, bool wait = true, int waitMs = 10000) {
    DownloadTask* t = Mftp::Download(address(), m, fx.manager.get(), nullptr, flags);
    if (wait) {
      QSignalSpy spy(t, &Mftp::NetworkRequest::finished);
      [&] { QVERIFY(TransferFixture::waitFinished(t, spy, waitMs)); }();
    }
    return t;
  }

  QList<Request> downloads() const { return fx.emu.requests(Role::Download); }

  static int modeOf(const QString& path) {
    Platform::FileStatus st;
    return Platform::statPath(path, &st) == 0 ? int(st.mode & 07777) : -1;
  }
  // What stands at a name, a link as itself: its target, or the file's type, mode and inode.
  static QString standingAt(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink()) return QStringLiteral("link to ") + info.symLinkTarget();
    Platform::FileStatus st;
    if (Platform::statPath(path, &st) != 0) return QStringLiteral("nothing");
    return QStringLiteral("%1 %2").arg(st.mode, 0, 8).arg(st.inode);
  }

  static qint64 mtime(const QString& path) { return QFileInfo(path).lastModified().toSecsSinceEpoch(); }

 private slots:
  void initTestCase() { QVERIFY(fx.setUp()); }
  void init() {
    name = QStringLiteral("file%1.bin").arg(++serial);
    fx.emu.clearRequests();
    fx.emu.clearFaults();
    tr::clearMisbehaviour(fx.emu);
    DownloadTask::setFreeSpaceProbe(nullptr);
  }

  // What is already on disk decides where the transfer starts and what the request asks for.
  void localStartingPoints_data() {
    QTest::addColumn<QString>("local");  // none, partial, complete, larger
    QTest::addColumn<int>("requests");
    QTest::addColumn<QByteArray>("range");
    QTest::newRow("nothing yet: parent made, whole file") << "none" << 1 << QByteArray();
    QTest::newRow("partial file resumes after its bytes")
        << "partial" << 1 << QByteArray("bytes=30000-99999");
    QTest::newRow("complete file: no request") << "complete" << 0 << QByteArray();
    QTest::newRow("longer file is cleared") << "larger" << 1 << QByteArray();
  }
  void localStartingPoints() {
    QFETCH(QString, local);
    QFETCH(int, requests);
    QFETCH(QByteArray, range);
    const Mftp::FileMetaData m = remoteFile(100000);
    if (local == QLatin1String("partial")) QVERIFY(TransferFixture::write(m.localpath, content.left(30000)));
    if (local == QLatin1String("complete")) QVERIFY(TransferFixture::write(m.localpath, content));
    if (local == QLatin1String("larger"))
      QVERIFY(TransferFixture::write(m.localpath, content + TransferFixture::randomBytes(500)));

    std::unique_ptr<DownloadTask> t(run(m));
    QVERIFY2(t->error().type() == Error::NoError, qPrintable(t->error().errorString()));
    QCOMPARE(TransferFixture::read(m.localpath), content);
    QCOMPARE(mtime(m.localpath), qint64(1600000000));
    QCOMPARE(downloads().size(), requests);
    if (requests) {
      const Request r = downloads().last();
      QCOMPARE(r.queryItem(QStringLiteral("mode")), QStringLiteral("bin"));
      QCOMPARE(r.queryItem(QStringLiteral("revision")), QString::number(m.revision));
      QCOMPARE(r.header("Range"), range);
      QCOMPARE(r.path, QStringLiteral("/mfs") + address());
    }
    QVERIFY(!t->did_update_metadata());
  }

  // A file large enough to be hashed beside the writing: the buffers the reply is read into are
  // used again while the hash still works through earlier pieces, and neither the file nor its
  // checksum may see a piece overwritten by a later one.
  void largeFileWrittenAndHashedWhole_data() {
    QTest::addColumn<int>("onDisk");
    QTest::newRow("whole") << 0;
    QTest::newRow("resumed") << (3 << 20) + 5;
  }
  void largeFileWrittenAndHashedWhole() {
    QFETCH(int, onDisk);
    const Mftp::FileMetaData m = remoteFile(12 << 20);
    if (onDisk) QVERIFY(TransferFixture::write(m.localpath, content.left(onDisk)));
    std::unique_ptr<DownloadTask> t(run(m, 0, true, 60000));
    QVERIFY2(t->error().type() == Error::NoError, qPrintable(t->error().errorString()));
    QVERIFY(TransferFixture::read(m.localpath) == content);
  }

  // A cut connection keeps what arrived; the next download resumes there and ends with the same
  // bytes as the service holds.
  void droppedDownloadResumes() {
    const Mftp::FileMetaData m = remoteFile(400000);
    tr::dropDownloadAfter(fx.emu, 150000, 20);  // the client library repeats a cut GET itself
    std::unique_ptr<DownloadTask> first(run(m));
    QVERIFY(first->error().type() != Error::NoError);
    const qint64 kept = QFileInfo(m.localpath).size();
    QVERIFY2(kept > 0 && kept < m.size, qPrintable(QString::number(kept)));
    QCOMPARE(TransferFixture::read(m.localpath), content.left(int(kept)));

    tr::clearMisbehaviour(fx.emu);
    fx.emu.clearRequests();
    std::unique_ptr<DownloadTask> second(run(m));
    QCOMPARE(second->error().type(), Error::NoError);
    QCOMPARE(downloads().first().header("Range"), "bytes=" + QByteArray::number(kept) + "-399999");
    QCOMPARE(TransferFixture::md5(TransferFixture::read(m.localpath)),
             QString::fromLatin1(fx.emu.account().file(TransferFixture::remote(name))->current()->md5));
  }

  // A resumed transfer whose checksum fails is repeated once from byte 0; when that fails too the
  // task gives up with the full-transfer failure.
  void checksumFailureRetriesOnceFromZero_data() {
    QTest::addColumn<int>("corruptAnswers");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("expected");
    QTest::newRow("repeat succeeds") << 0 << 0 << int(Error::NoError);
    QTest::newRow("repeat fails too") << 2 << 0 << int(Error::FullTransferChecksumFail);
    QTest::newRow("repeat fails, file kept")
        << 2 << int(DownloadTask::KeepFile) << int(Error::FullTransferChecksumFail);
  }
  void checksumFailureRetriesOnceFromZero() {
    QFETCH(int, corruptAnswers);
    QFETCH(int, flags);
    QFETCH(int, expected);
    const Mftp::FileMetaData m = remoteFile(50000);
    // The partial file does not hold the revision's first bytes.
    QVERIFY(TransferFixture::write(m.localpath, TransferFixture::randomBytes(20000)));
    if (corruptAnswers) tr::corruptDownload(fx.emu, 100, corruptAnswers);

    std::unique_ptr<DownloadTask> t(run(m, flags));
    QCOMPARE(int(t->error().type()), expected);
    QCOMPARE(downloads().size(), 2);
    QCOMPARE(downloads().at(0).header("Range"), QByteArray("bytes=20000-49999"));
    QVERIFY(!downloads().at(1).hasHeader("Range"));
    if (expected == Error::NoError) {
      QCOMPARE(TransferFixture::read(m.localpath), content);
    } else {
      QVERIFY(t->error().errorString().startsWith(QStringLiteral("Checksum diff ")));
      QVERIFY(t->error().errorString().endsWith(QStringLiteral(" != ") + m.checksum));
      QCOMPARE(QFileInfo::exists(m.localpath), bool(flags & DownloadTask::KeepFile));
    }
  }

  void freeSpaceMargin_data() {
    QTest::addColumn<qint64>("spare");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("refused");
    QTest::newRow("exactly size + 10 MiB") << qint64(0) << 0 << false;
    QTest::newRow("one byte less") << qint64(-1) << 0 << true;
    QTest::newRow("one byte less, start afresh") << qint64(-1) << int(DownloadTask::StartAfresh) << true;
  }
  void freeSpaceMargin() {
    QFETCH(qint64, spare);
    QFETCH(int, flags);
    QFETCH(bool, refused);
    const Mftp::FileMetaData m = remoteFile(60000);
    const QByteArray old = TransferFixture::randomBytes(1000);
    QVERIFY(TransferFixture::write(m.localpath, old));
    const qint64 before = mtime(m.localpath);
    DownloadTask::setFreeSpaceProbe(
        [&](const QString&) { return m.size + DownloadTask::SpaceMargin + spare; });

    std::unique_ptr<DownloadTask> t(run(m, flags));
    if (refused) {
      QCOMPARE(t->error().type(), Error::NoSpaceOnDevice);
      QCOMPARE(TransferFixture::read(m.localpath), old);
      QCOMPARE(mtime(m.localpath), before);
      QCOMPARE(downloads().size(), 0);
    } else {
      // The old bytes are no prefix of the revision: the resume fails its check and the repeat
      // from byte 0 succeeds.
      QCOMPARE(t->error().type(), Error::NoError);
      QCOMPARE(TransferFixture::read(m.localpath), content);
      QCOMPARE(downloads().size(), 2);
    }
  }

  // Many small files into one folder: the volume is asked once while it stays far from full.
  // A download that would bring what was seen (less what the downloads since claimed) near
  // full asks again, and is refused when the space has gone meanwhile.
  void freeSpaceAskedAgainOnlyNearFull() {
    int asked = 0;
    qint64 free = qint64(1) << 40;
    DownloadTask::setFreeSpaceProbe([&](const QString&) {
      ++asked;
      return free;
    });
    for (int i = 0; i < 5; ++i) {
      name = QStringLiteral("many%1-%2.bin").arg(serial).arg(i);
      const Mftp::FileMetaData m = remoteFile(1000);
      std::unique_ptr<DownloadTask> t(run(m));
      QCOMPARE(t->error().type(), Error::NoError);
      QCOMPARE(TransferFixture::read(m.localpath), content);
    }
    QCOMPARE(asked, 1);

    free = 100000;
    name = QStringLiteral("near-full%1.bin").arg(serial);
    Mftp::FileMetaData big = remoteFile(1000);
    big.size = (qint64(1) << 40) - DownloadTask::SpaceCushion;
    std::unique_ptr<DownloadTask> t(run(big));
    QCOMPARE(t->error().type(), Error::NoSpaceOnDevice);
    QCOMPARE(asked, 2);
    QCOMPARE(downloads().size(), 5);
    DownloadTask::setFreeSpaceProbe(nullptr);
  }

  // The destination is moved while its bytes arrive: the task finds it through its open
  // descriptor, checks and dates it there and leaves it in place.
  void movedDestinationIsReported() {
    const Mftp::FileMetaData m = remoteFile(200000);
    fx.emu.failOn(Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 16384, 10));
    std::unique_ptr<DownloadTask> t(run(m, 0, false));
    QSignalSpy spy(t.get(), &Mftp::NetworkRequest::finished);
    const QString moved = fx.local(QStringLiteral("sub/moved-") + name);
    bool renamed = false;
    connect(t.get(), &Mftp::NetworkRequest::progress, this, [&](qlonglong sofar, qlonglong) {
      if (!renamed && sofar > 0) renamed = QFile::rename(m.localpath, moved);
    });
    QVERIFY(TransferFixture::waitFinished(t.get(), spy));
    QVERIFY(renamed);
    QCOMPARE(t->error().type(), Error::FolderOrFileMovedWhileDownloading);
    QVERIFY(t->hasChangedPath());
    QCOMPARE(t->newPath(), moved);
    QCOMPARE(TransferFixture::read(moved), content);
    QCOMPARE(mtime(moved), qint64(1600000000));
  }

  // 404 removes the local file whatever the flags; other failures keep it for a resume, and an
  // error page never becomes part of it.
  void failedAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("kept");
    QTest::newRow("404") << 404 << 0 << false;
    QTest::newRow("404 with keep flag") << 404 << int(DownloadTask::KeepFile) << false;
    QTest::newRow("503 keeps the partial bytes as they were") << 503 << 0 << true;
  }
  void failedAnswers() {
    QFETCH(int, status);
    QFETCH(int, flags);
    QFETCH(bool, kept);
    const Mftp::FileMetaData m = remoteFile(80000);
    QVERIFY(TransferFixture::write(m.localpath, content.left(5000)));
    fx.emu.failOn(Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::mfs::statusFault(status), 1,
                  -1);
    std::unique_ptr<DownloadTask> t(run(m, flags));
    QVERIFY2(t->error().type() == (status == 404 ? Error::DoesNotExist : Error::MfsError),
             qPrintable(t->error().errorString()));
    QCOMPARE(QFileInfo::exists(m.localpath), kept);
    if (kept) QCOMPARE(TransferFixture::read(m.localpath), content.left(5000));
  }

  // A service that ignores the range and sends the whole revision: the file starts over instead
  // of getting the revision appended to its first bytes.
  void wholeAnswerToRangeRequestRestarts() {
    const Mftp::FileMetaData m = remoteFile(70000);
    QVERIFY(TransferFixture::write(m.localpath, content.left(10000)));
    tr::ignoreRange(fx.emu);
    std::unique_ptr<DownloadTask> t(run(m));
    QCOMPARE(t->error().type(), Error::NoError);
    QCOMPARE(downloads().size(), 1);
    QVERIFY(downloads().first().hasHeader("Range"));
    QCOMPARE(TransferFixture::read(m.localpath), content);
  }

  // Whatever stands at the download's name other than the user's own file is refused and left
  // as it is, and nothing outside the download folder is written, created or changed in mode.
  void neverWritesThroughWhatStandsAtTheName_data() {
    QTest::addColumn<QString>("standing");  // what is at the partial file's name
    QTest::addColumn<bool>("written");
    QTest::newRow("dangling link to an outside name") << "dangling" << false;
    QTest::newRow("link to an outside file") << "filelink" << false;
    QTest::newRow("link to a folder") << "folderlink" << false;
    QTest::newRow("named pipe") << "pipe" << false;
    QTest::newRow("the user's own partial file resumes") << "own" << true;
  }
  void neverWritesThroughWhatStandsAtTheName() {
    QFETCH(QString, standing);
    QFETCH(bool, written);
    const Mftp::FileMetaData m = remoteFile(5000);
    const QString outside = MolvoTest::makeTempFolder(QStringLiteral("outside"));
    const QString outsideFile = outside + QStringLiteral("/victim.txt");
    const QByteArray victim("nineteen bytes here");
    QVERIFY(TransferFixture::write(outsideFile, victim));
    QVERIFY(Platform::changeMode(outsideFile, 0644));
    const QString missing = outside + QStringLiteral("/created.txt");
    QVERIFY(QDir().mkpath(QFileInfo(m.localpath).path()));
    if (standing == QLatin1String("dangling")) QVERIFY(QFile::link(missing, m.localpath));
    if (standing == QLatin1String("filelink")) QVERIFY(QFile::link(outsideFile, m.localpath));
    if (standing == QLatin1String("folderlink")) QVERIFY(QFile::link(outside, m.localpath));
    if (standing == QLatin1String("pipe"))
      QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"),
                                 {QStringLiteral("-m"), QStringLiteral("600"), m.localpath}),
               0);
    if (standing == QLatin1String("own")) QVERIFY(TransferFixture::write(m.localpath, content.left(19)));
    const QString before = standingAt(m.localpath);

    std::unique_ptr<DownloadTask> t(run(m));
    if (written) {
      QCOMPARE(t->error().type(), Error::NoError);
      QCOMPARE(TransferFixture::read(m.localpath), content);
      QCOMPARE(downloads().first().header("Range"), QByteArray("bytes=19-4999"));
      QCOMPARE(modeOf(m.localpath), 0600);
    } else {
      QCOMPARE(t->error().type(), Error::CannotCreate);
      QCOMPARE(downloads().size(), 0);
      // The thing at the name is still there as it was.
      QCOMPARE(standingAt(m.localpath), before);
    }
    QCOMPARE(TransferFixture::read(outsideFile), victim);
    QCOMPARE(modeOf(outsideFile), 0644);
    QVERIFY(!QFileInfo::exists(missing));
    QCOMPARE(QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"victim.txt"});
    QFile::remove(m.localpath);
  }

  // A name with no room for the suffix after it, with the user's own file at that name: the
  // download is written only to its shortened partial file (and an interrupted one resumes
  // there); a partial path that does not fit is refused. The user's file is never opened.
  void longNameLeavesTheFileAtItsNameAlone_data() {
    QTest::addColumn<bool>("shortened");
    QTest::addColumn<bool>("interrupted");
    QTest::newRow("shortened partial") << true << false;
    QTest::newRow("shortened partial resumes after an interruption") << true << true;
    QTest::newRow("suffix appended past the limit: refused") << false << false;
  }
  void longNameLeavesTheFileAtItsNameAlone() {
    QFETCH(bool, shortened);
    QFETCH(bool, interrupted);
    name = QString(244, QLatin1Char('L')) + QStringLiteral("%1.bin").arg(serial);
    Mftp::FileMetaData m = remoteFile(300000);
    const QString final = fx.local(QStringLiteral("sub/") + name);
    if (shortened) m.localpath = PartialFile::pathFor(final);
    QCOMPARE(m.localpath.startsWith(final), !shortened);
    // Shorter than the revision: taken for a partial file, it would be resumed into.
    const QByteArray mine("the user's own file");
    QVERIFY(TransferFixture::write(final, mine));
    qint64 kept = 0;
    if (interrupted) {
      tr::dropDownloadAfter(fx.emu, 120000, 20);
      std::unique_ptr<DownloadTask> first(run(m));
      QVERIFY(first->error().type() != Error::NoError);
      kept = QFileInfo(m.localpath).size();
      QVERIFY2(kept > 0 && kept < m.size, qPrintable(QString::number(kept)));
      tr::clearMisbehaviour(fx.emu);
      fx.emu.clearRequests();
      m.localpath = PartialFile::pathFor(final);  // computed again, as after a restart
    }

    std::unique_ptr<DownloadTask> t(run(m));
    QCOMPARE(TransferFixture::read(final), mine);
    QVERIFY(!t->did_update_metadata());
    QCOMPARE(t->metadata().localpath, m.localpath);
    if (!shortened) {
      QCOMPARE(t->error().type(), Error::CannotCreate);
      QCOMPARE(downloads().size(), 0);
      QCOMPARE(
          QDir(fx.local(QStringLiteral("sub"))).entryList({name.left(244) + QLatin1Char('*')}, QDir::Files),
          QStringList{name});
    } else {
      QVERIFY2(t->error().type() == Error::NoError, qPrintable(t->error().errorString()));
      QCOMPARE(TransferFixture::read(m.localpath), content);
      QCOMPARE(downloads().size(), 1);
      QCOMPARE(downloads().first().header("Range"),
               interrupted ? "bytes=" + QByteArray::number(kept) + "-299999" : QByteArray());
    }
    QFile::remove(final);
    QFile::remove(PartialFile::pathFor(final));
  }

  // A download answer is bounded by its file's size, and an error page by the limit of an
  // answer: an answer that never ends is cut off there with an error, and the file never holds
  // more than the revision's bytes.
  void endlessAnswersEndWithTheirError_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("body longer than the file") << 200 << "The answer for %1 is longer than its 5000 bytes";
    QTest::newRow("error page that never ends")
        << 503
        << "The error answer for %1 passed its limit of " + QString::number(ReplyLimit::Answer) + " bytes";
  }
  void endlessAnswersEndWithTheirError() {
    QFETCH(int, status);
    QFETCH(QString, message);
    const Mftp::FileMetaData m = remoteFile(5000);
    fx.emu.failOn(Role::Download, "GET", QStringLiteral("/mfs/{rest*}"),
                  emu::Fault::endless(status, "application/octet-stream", QByteArray()));
    const MemoryGrowth growth;
    std::unique_ptr<DownloadTask> t(run(m, 0, true, 60000));
    QCOMPARE(t->error().type(), Error::InvalidRequest);
    QCOMPARE(t->error().message(), message.arg(m.localpath));
    QCOMPARE(downloads().size(), 1);
    QVERIFY(QFileInfo(m.localpath).size() <= m.size);
    QVERIFY2(growth.below(8 * ReplyLimit::Answer), qPrintable(QString::number(growth.bytes())));
  }

  // A rename of the finished download onto a name where a link stands neither follows nor
  // replaces the link: the rename is refused, the link stays, its target keeps its bytes, and
  // the download is still there to be placed.
  void finalRenameLeavesALinkAtTheName() {
    const Mftp::FileMetaData m = remoteFile(3000);
    const QString outsideFile =
        MolvoTest::makeTempFolder(QStringLiteral("outside")) + QStringLiteral("/kept.txt");
    QVERIFY(TransferFixture::write(outsideFile, "outside bytes"));
    const QString final = fx.local(QStringLiteral("sub/") + name);
    QVERIFY(QDir().mkpath(QFileInfo(final).path()));
    QVERIFY(QFile::link(outsideFile, final));
    std::unique_ptr<DownloadTask> t(run(m));
    QCOMPARE(t->error().type(), Error::NoError);
    QVERIFY(!FileSystem::rename_file(m.localpath, final));
    QVERIFY(QFileInfo(final).isSymLink());
    QCOMPARE(TransferFixture::read(m.localpath), content);
    QCOMPARE(TransferFixture::read(outsideFile), QByteArray("outside bytes"));
  }

  void cleanupTestCase() {}
};

MOLVO_TEST_MAIN(TestDownloadTask)
#include "tst_downloadtask.moc"
