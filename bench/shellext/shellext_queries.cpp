#include <sys/stat.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <chrono>
#include <functional>
#include <memory>

#include "benchmain.h"
#include "lib/file-socket/frame.h"
#include "lib/shell-ext/shell.h"
#include "shell-ext-net/message.pb.h"
#include "testenv.h"

// Path queries answered per second through the socket peer and the shell (frames read, messages
// parsed, requests queued, answers built and framed; the answers given meanwhile are handed to
// the shell together on the next pass, as its worker does), beside the same frames echoed over a bare
// local socket pair, in the same run. The extension's side is the same code for both: it keeps
// `Window` queries in flight and counts the frames that come back.
namespace {

using Clock = std::chrono::steady_clock;
constexpr int Queries = 20000;
constexpr int Window = 64;

bool spin(const std::function<bool()>& done, int timeoutMs = 30000) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

QByteArray queryFrame(int n) {
  semessage::Message m;
  m.set_protocolversion(1);
  m.set_type(semessage::Message::PathQueryType);
  m.mutable_pathq()->set_query_type(semessage::PathQuery::Backup);
  m.mutable_pathq()->set_query_path("/home/anna/Documents/projects/file-" + std::to_string(n) + ".txt");
  std::string s;
  m.SerializeToString(&s);
  return Filesocket::Frame::build(QByteArray(s.data(), int(s.size())));
}

// The extension: sends the queries, at most Window unanswered, and counts what returns.
struct Extension {
  QLocalSocket* socket = nullptr;
  Filesocket::FrameReader reader;
  QList<QByteArray> frames;
  int sent = 0;
  int back = 0;

  void pump() {
    QByteArray out;
    while (sent < frames.size() && sent - back < Window) out += frames.at(sent++);
    if (!out.isEmpty()) socket->write(out);
  }
  void attach(QLocalSocket* s) {
    socket = s;
    QObject::connect(s, &QLocalSocket::readyRead, [this] {
      reader.feed(socket->readAll(), [this](QByteArray&) { ++back; });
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
  QList<QByteArray> frames;
  for (int i = 0; i < Queries; ++i) frames << queryFrame(i);

  // Through the shell: the extension listens, the shell connects; answers are posted to the
  // shell as the worker posts them.
  const Filesocket::Address address(privateFolder(), QStringLiteral("bench"));
  QLocalServer server;
  if (!server.listen(address.addr())) return state.SkipWithError("cannot listen");
  shellext::shell shell;
  if (!shell.connectTo(address) || !server.waitForNewConnection(5000)) return state.SkipWithError("cannot connect");
  Extension viaShell;
  viaShell.frames = frames;
  viaShell.attach(server.nextPendingConnection());
  // As the worker does: answers given meanwhile leave together on the next pass.
  QStringList answers;
  QObject::connect(&shell, &shellext::shell::pathRequest, &shell, [&shell, &answers](shellext::request* r) {
    answers.append(r->path());
    if (answers.size() > 1) return;
    QMetaObject::invokeMethod(
        &shell,
        [&shell, &answers] {
          QList<QPair<QString, shellext::net::PathState>> batch;
          for (const QString& path : std::exchange(answers, {})) batch.append({path, shellext::net::Updated});
          shell.pathResponses(batch);
        },
        Qt::QueuedConnection);
  });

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
  QObject::connect(echo, &QLocalSocket::readyRead, [&] {
    QByteArray out;
    echoReader.feed(echo->readAll(), [&](QByteArray& p) { out += Filesocket::Frame::build(p); });
    echo->write(out);
  });
  Extension viaBare;
  viaBare.frames = frames;
  viaBare.attach(&bareClient);

  double shellSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    for (Extension* e : {&viaBare, &viaShell}) {
      e->reset();
      const auto start = Clock::now();
      e->pump();
      if (!spin([e] { return e->back == Queries; })) return state.SkipWithError("answers missing");
      const double s = std::chrono::duration<double>(Clock::now() - start).count();
      (e == &viaShell ? shellSeconds : bareSeconds) += s;
    }
  }
  const double n = double(state.iterations()) * Queries;
  state.counters["shell_qps"] = n / shellSeconds;
  state.counters["bare_qps"] = n / bareSeconds;
  state.counters["ratio"] = bareSeconds / shellSeconds;
  state.SetItemsProcessed(int64_t(n));
}

BENCHMARK(BM_PathQueries)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

MOLVO_BENCH_MAIN()
