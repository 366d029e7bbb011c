// Kill and restart: a child process queues 300 files to the emulator in this process and is
// killed (SIGKILL) in the middle of the queue, with one body half sent. A second child on the same
// data folder submits the same files. Each must end NoError once, the service must hold each
// once with the right MD5, the files done before the kill must cause no data post, and the cut
// one must resume where the service stopped.
//
// The same program is the child when UPLOAD_RESTART_CHILD is set: it uploads the files named
// in UPLOAD_RESTART_LIST and prints one line per finish ("<path>\t<error type>").

#include <QProcess>
#include <QTextStream>
#include <QtTest>
#include <cstdio>

#include "../uploadfixture.h"

namespace {

// Exit codes tell the failures apart: 2 for an unusable certificate, 3 for an engine that doesn't
// initialize, 0 once every file has finished, with or without an error.
int runChild() {
  const QString dataFolder = qEnvironmentVariable("UPLOAD_RESTART_DATA");
  const QString root = qEnvironmentVariable("UPLOAD_RESTART_ROOT");
  const QString allocate = qEnvironmentVariable("UPLOAD_RESTART_ALLOCATE");
  // The parent joins the names with a colon, so a file name must not contain one.
  const QStringList files = qEnvironmentVariable("UPLOAD_RESTART_LIST").split(QLatin1Char(':'));
  TLSConfig tls(emu::Emulator::caCertificate().toPem());
  if (!tls.isValid()) return 2;
  TokenFixture::get().install();
  RateController::initialize(qEnvironmentVariableIntValue("UPLOAD_RESTART_MAX"), 0);
  if (mupl::initializeuploader(dataFolder + QStringLiteral("/db/reque_"), allocate).type() != Error::NoError) return 3;
  auto stub = mupl::uploadstub::create();
  auto r = mupl::root::create(root, QStringLiteral("/laptop/Docs"));
  int open = files.size();
  QObject::connect(stub.get(), &mupl::uploadstub::finished, [&open](std::shared_ptr<mupl::uploadrequest> req, Error e) {
    std::printf("%s\t%d\n", qPrintable(req->data->localpath), int(e.type()));
    // Output to a pipe is buffered, and SIGKILL would discard what is still in the buffer.
    // Flushing each line lets the parent count every reported finish.
    std::fflush(stdout);
    if (--open == 0) QCoreApplication::exit(0);
  });
  for (const QString& f : files) stub->start(mupl::uploaddata::create(r, root + QLatin1Char('/') + f));
  return QCoreApplication::exec();
}

}  // namespace

class tst_uploadrestart : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  QString root, dataFolder;
  QStringList names;
  QHash<QString, QByteArray> contents;

  // Starts this same program again; the first variable makes its main() take the child's path.
  // Both children get the same data folder, root and list, and differ only in the upload limit.
  QProcess* child(int maxUploads) {
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("UPLOAD_RESTART_CHILD", "1");
    env.insert("UPLOAD_RESTART_DATA", dataFolder);
    env.insert("UPLOAD_RESTART_ROOT", root);
    env.insert("UPLOAD_RESTART_ALLOCATE", emu.url(emu::Role::Api).toString() + QStringLiteral("files/v1/allocate"));
    env.insert("UPLOAD_RESTART_LIST", names.join(QLatin1Char(':')));
    env.insert("UPLOAD_RESTART_MAX", QString::number(maxUploads));
    p->setProcessEnvironment(env);
    // The child's errors appear with the test's own, while its standard output stays readable for
    // the finish lines.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), QStringList());
    return p;
  }
  // Finish lines read so far, by path.
  static void readLines(QProcess* p, QMap<QString, QList<int>>* into) {
    // Takes whole lines only; a partly received one stays buffered for the next call. Codes are
    // appended per path, so a file that finishes twice shows as a list of two.
    while (p->canReadLine()) {
      const QList<QByteArray> parts = p->readLine().trimmed().split('\t');
      if (parts.size() == 2) (*into)[QString::fromUtf8(parts[0])] << parts[1].toInt();
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY(emu.start());
    emu.account().addDevice(QStringLiteral("laptop"));
    emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    emu::mfs::acceptBearer(emu, TokenFixture::get().token);
    root = MolvoTest::makeTempFolder(QStringLiteral("restart-root"));
    dataFolder = MolvoTest::makeTempFolder(QStringLiteral("restart-data"));
    QDir().mkpath(dataFolder + QStringLiteral("/db"));
    names << QStringLiteral("big.bin");
    contents.insert(names.first(), UploadFixture::randomBytes(4 << 20));
    for (int i = 0; i < 300; ++i) {
      // Gives f000.bin to f299.bin, with sizes from 2000 to 2299 bytes.
      names << QStringLiteral("f%1.bin").arg(i, 3, 10, QLatin1Char('0'));
      contents.insert(names.last(), UploadFixture::randomBytes(2000 + i));
    }
    for (const QString& n : names) QVERIFY(MolvoTest::writeFile(root + QLatin1Char('/') + n, contents.value(n)));
  }

  void killedMidQueueThenResubmitted() {
    auto& st = emu.state<emu::UploadService>();
    const qint64 half = contents.value("big.bin").size() / 2;
    st.stallPath = QStringLiteral("/laptop/Docs/big.bin");
    // Half of 4 << 20 is 2097152 bytes; the service keeps that much of the big file and then
    // stalls.
    st.stallKeep = half;

    // With a limit of 2, the stalled big file holds one slot while the small files pass through
    // the other.
    QProcess* first = child(2);
    QMap<QString, QList<int>> firstDone;
    QVERIFY(emu::Emulator::waitFor(
        [&] {
          readLines(first, &firstDone);
          return firstDone.size() >= 100 && st.stalled == 1;
        },
        60000));
    first->kill();  // SIGKILL
    QVERIFY(first->waitForFinished(5000));
    // There are 301 names, so fewer than 300 finishes means that at least one small file is still
    // open besides the big one.
    QVERIFY(firstDone.size() < names.size() - 1);
    // Taken from the service and not from the child's lines, since a file may be complete there
    // before its finish was printed.
    const QStringList heldAtKill = st.complete.keys();
    QVERIFY(heldAtKill.size() >= 100);
    QCOMPARE(st.partial.value("/laptop/Docs/big.bin").bytes.size(), int(half));

    // Without this the second child would stall too. The recorded posts are emptied so that only
    // its own are counted below.
    st.stallPath.clear();
    st.dataPosts.clear();
    QProcess* second = child(6);
    QMap<QString, QList<int>> secondDone;
    QVERIFY(emu::Emulator::waitFor(
        [&] {
          readLines(second, &secondDone);
          return second->state() == QProcess::NotRunning;
        },
        120000));
    // Picks up lines that arrived between the last poll and the end of the process.
    readLines(second, &secondDone);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(secondDone.size(), names.size());
    for (const QString& n : names) {
      const QString local = root + QLatin1Char('/') + n;
      // The list must hold exactly one code, so a missing, repeated or failed finish is caught in
      // one comparison.
      QCOMPARE(secondDone.value(local), QList<int>{int(Error::NoError)});
      const QString remote = QStringLiteral("/laptop/Docs/") + n;
      QVERIFY2(st.held(remote).has_value(), qPrintable(remote));
      QCOMPARE(UploadFixture::md5(*st.held(remote)), UploadFixture::md5(contents.value(n)));
    }
    QCOMPARE(st.complete.size(), names.size());
    QHash<QString, int> posts;
    for (const auto& p : st.dataPosts) ++posts[p.path];
    for (const QString& held : heldAtKill) QVERIFY2(!posts.contains(held), qPrintable(held));
    // Files already held were ruled out above; each of the others may be sent only once.
    for (auto it = posts.begin(); it != posts.end(); ++it) QCOMPARE(it.value(), 1);
    bool resumed = false;
    for (const auto& p : st.dataPosts) {
      if (p.path != QLatin1String("/laptop/Docs/big.bin")) continue;
      resumed = true;
      // The range has to be bytes=2097152-4194303, starting at the first byte the service lacks.
      QCOMPARE(p.range, QStringLiteral("bytes=%1-%2").arg(half).arg(contents.value("big.bin").size() - 1).toLatin1());
    }
    // The loop above would also pass if the big file had never been posted again.
    QVERIFY(resumed);
  }
};

// The variable is checked before any test object exists, so a child only uploads and never runs
// the tests or starts children of its own.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("UPLOAD_RESTART_CHILD")) {
    QCoreApplication app(argc, argv);
    return runChild();
  }
  QCoreApplication app(argc, argv);
  tst_uploadrestart t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_uploadrestart.moc"
