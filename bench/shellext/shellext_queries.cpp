#include <sys/stat.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QtEndian>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include <QDir>
#include <QFile>

#include "lib/file-socket/frame.h"
#include "lib/shell-ext/shell.h"
#include "shell-ext-net/message.pb.h"
#include "scannedfolder.h"
#include "testenv.h"

// Path queries answered per second through the socket peer and the shell (frames read, messages
// parsed, requests queued, each path's state looked up as the client looks up a backup path's:
// by the scanner over its database of a scanned tree, answers built and framed; the answers
// given meanwhile are handed to the shell together on the next pass, as its worker does), beside
// the same frames echoed over a bare local socket pair, in the same run and the same thread. The extension's side is the same
// code for both: it keeps `Window` queries in flight and counts the frames that come back. Both
// the extension and the echo do only what any end of the channel must (read into a kept buffer,
// cut frames, frame what goes back, one write per pass), so that the ratio shows what the
// client's own layers cost. The last line prints the ratio and its goal.
namespace {

using Clock = std::chrono::steady_clock;
constexpr int Queries = 20000;
constexpr int Window = 64;
constexpr int ReadChunk = 64 << 10;
// The backup folder the queries ask about: its files, 100 to a folder, every one of them asked
// about in turn.
constexpr int TreeFiles = 2000;

double g_shellQps = 0, g_bareQps = 0, g_cpuRatio = 0;

// Both ends run in this one thread, which spins while it waits: its CPU time is the run's time
// less what other processes took of the core, so on a busy machine it tells what a quiet run's
// wall clock would.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool spin(const std::function<bool()>& done, int timeoutMs = 30000) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

QString treeFile(const QString& root, int n) {
  const int i = n % TreeFiles;
  return QStringLiteral("%1/d%2/file-%3.txt").arg(root).arg(i / 100).arg(i);
}

QByteArray queryFrame(const QString& root, int n) {
  semessage::Message m;
  m.set_protocolversion(1);
  m.set_type(semessage::Message::PathQueryType);
  m.mutable_pathq()->set_query_type(semessage::PathQuery::Backup);
  m.mutable_pathq()->set_query_path(treeFile(root, n).toStdString());
  std::string s;
  m.SerializeToString(&s);
  return Filesocket::Frame::build(QByteArray(s.data(), int(s.size())));
}

// Reads what a socket has into one array kept from read to read.
int readInto(QLocalSocket* socket, QByteArray& buffer) {
  const qint64 n = socket->read(buffer.data(), std::min<qint64>(socket->bytesAvailable(), buffer.size()));
  return n > 0 ? int(n) : 0;
}

// The extension: sends the queries, at most Window unanswered, and counts what returns.
struct Extension {
  QLocalSocket* socket = nullptr;
  Filesocket::FrameReader reader;
  // Every query frame, back to back, and where each one ends.
  QByteArray stream;
  QVector<int> ends;
  QByteArray in = QByteArray(ReadChunk, Qt::Uninitialized);
  int sent = 0;
  int back = 0;

  void setFrames(const QList<QByteArray>& frames) {
    for (const QByteArray& f : frames) {
      stream += f;
      ends << stream.size();
    }
  }
  void pump() {
    const int from = sent;
    while (sent < ends.size() && sent - back < Window) ++sent;
    if (sent == from) return;
    const int start = from == 0 ? 0 : ends.at(from - 1);
    socket->write(stream.constData() + start, ends.at(sent - 1) - start);
  }
  void attach(QLocalSocket* s) {
    socket = s;
    QObject::connect(s, &QLocalSocket::readyRead, [this] {
      while (const int n = readInto(socket, in)) reader.feed(in.constData(), n, [this](QByteArray&) { ++back; });
      pump();
    });
  }
  void reset() {
    sent = back = 0;
    reader.clear();
  }
};

QString privateFolder() {
  const QString dir = MolvoTest::makeTempFolder(QStringLiteral("b"));
  ::chmod(QFile::encodeName(dir).constData(), 0700);
  return dir;
}

void BM_PathQueries(benchmark::State& state) {
  // The scanned backup folder, its every file uploaded: each answer is a lookup of its folder and
  // its file row.
  const QString base = privateFolder();
  const QString root = base + QStringLiteral("/backup");
  for (int i = 0; i < TreeFiles; ++i) {
    QDir().mkpath(QFileInfo(treeFile(root, i)).path());
    QFile f(treeFile(root, i));
    if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1) return state.SkipWithError("cannot write the tree");
  }
  ScannedFolder scanned(base + QStringLiteral("/sm.db"));
  ScanManagerWorker& scanner = scanned.worker;
  if (!scanned.scan(root, 120000)) return state.SkipWithError("the tree was not scanned");
  // From here on the scanner runs on its own thread, as in the client.
  scanner.startThread();
  const auto stopScanner = qScopeGuard([&scanner] { scanner.stopThread(true); });

  QList<QByteArray> frames;
  for (int i = 0; i < Queries; ++i) frames << queryFrame(root, i);

  // Through the shell: the extension listens, the shell connects; answers are posted to the
  // shell as the worker posts them.
  const Filesocket::Address address(privateFolder(), QStringLiteral("bench"));
  QLocalServer server;
  if (!server.listen(address.addr())) return state.SkipWithError("cannot listen");
  shellext::shell shell;
  if (!shell.connectTo(address) || !server.waitForNewConnection(5000)) return state.SkipWithError("cannot connect");
  Extension viaShell;
  viaShell.setFrames(frames);
  viaShell.attach(server.nextPendingConnection());
  // As the worker does: it takes each request as the shell's receiver and asks for the path's
  // state; answers given meanwhile leave together on the next pass.
  struct Owner : shellext::RequestReceiver {
    shellext::shell* shell = nullptr;
    ScanManagerWorker* scanner = nullptr;
    shellext::PathAnswers answers;
    int updated = 0;
    void pathRequested(shellext::request* r) override { scanner->pathQuery(r->path()); }
    void answered(const QString& path, int state) {
      if (state == shellext::net::Updated) ++updated;
      answers.append({path, shellext::net::PathState(state)});
      if (answers.size() > 1) return;
      QMetaObject::invokeMethod(
          shell, [this] { shell->pathResponses(std::exchange(answers, {})); }, Qt::QueuedConnection);
    }
  } owner;
  owner.shell = &shell;
  owner.scanner = &scanner;
  QObject::connect(&scanner, &ScanManagerWorker::pathQueried, &shell,
                   [&owner](QString path, int state) { owner.answered(path, state); });
  shell.setRequestReceiver(&owner);

  // Bare: the same frames echoed by a plain reader on the other end of a socket pair.
  const Filesocket::Address bareAddress(privateFolder(), QStringLiteral("bare"));
  QLocalServer bareServer;
  if (!bareServer.listen(bareAddress.addr())) return state.SkipWithError("cannot listen");
  QLocalSocket bareClient;
  bareClient.connectToServer(bareAddress.addr());
  if (!bareClient.waitForConnected(5000) || !bareServer.waitForNewConnection(5000))
    return state.SkipWithError("cannot connect");
  QLocalSocket* echo = bareServer.nextPendingConnection();
  Filesocket::FrameReader echoReader;
  QByteArray echoIn(ReadChunk, Qt::Uninitialized), echoOut;
  QObject::connect(echo, &QLocalSocket::readyRead, [&] {
    echoOut.resize(0);
    while (const int n = readInto(echo, echoIn)) {
      echoReader.feed(echoIn.constData(), n, [&](QByteArray& p) {
        const int at = echoOut.size();
        echoOut.resize(at + Filesocket::Frame::HeaderSize);
        uchar* h = reinterpret_cast<uchar*>(echoOut.data() + at);
        qToBigEndian<quint64>(Filesocket::Frame::Magic, h);
        qToBigEndian<qint32>(Filesocket::Frame::Version, h + 8);
        qToBigEndian<qint32>(p.size(), h + 12);
        echoOut.append(p);
      });
    }
    echo->write(echoOut);
  });
  Extension viaBare;
  viaBare.setFrames(frames);
  viaBare.attach(&bareClient);

  // For a profiler (instructions per query of one side): MOLVO_BENCH_SIDE=shell or bare runs that
  // side alone.
  const QByteArray side = qgetenv("MOLVO_BENCH_SIDE");
  QList<Extension*> sides;
  if (side != "shell") sides << &viaBare;
  if (side != "bare") sides << &viaShell;
  double shellSeconds = 0, bareSeconds = 0, shellCpu = 0, bareCpu = 0;
  for (auto _ : state) {
    for (Extension* e : sides) {
      e->reset();
      const auto start = Clock::now();
      const double cpu = threadSeconds();
      e->pump();
      if (!spin([e] { return e->back == Queries; })) return state.SkipWithError("answers missing");
      const double s = std::chrono::duration<double>(Clock::now() - start).count();
      (e == &viaShell ? shellSeconds : bareSeconds) += s;
      (e == &viaShell ? shellCpu : bareCpu) += threadSeconds() - cpu;
    }
  }
  // Every file of the tree is uploaded: an answer that is not "up to date" was no real lookup.
  if (sides.contains(&viaShell) && owner.updated != int(state.iterations()) * Queries)
    std::fprintf(stderr, "%d of the answers say up to date\n", owner.updated);
  const double n = double(state.iterations()) * Queries;
  g_shellQps = n / shellSeconds;
  g_bareQps = n / bareSeconds;
  g_cpuRatio = shellCpu > 0 ? bareCpu / shellCpu : 0;
  state.counters["shell_qps"] = g_shellQps;
  state.counters["bare_qps"] = g_bareQps;
  state.counters["ratio"] = bareSeconds / shellSeconds;
  state.SetItemsProcessed(int64_t(n));
}

BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("path queries answered: through peer and shell %.0f/s, bare echo %.0f/s: ratio %.2f (goal >= 0.5); "
              "by the thread's CPU time %.2f\n",
              g_shellQps, g_bareQps, g_bareQps > 0 ? g_shellQps / g_bareQps : 0.0, g_cpuRatio);
  return 0;
}
