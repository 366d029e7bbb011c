/*
 * Times request-and-answer round trips over loopback TCP and compares their rate with a plain
 * echo. Both ends of each connection live in one thread, so nothing moves unless the event loop is
 * spun: a write is followed by polling until the readyRead handlers have bumped a counter. The two
 * kinds of exchange are timed in turn within each iteration, and their summed seconds become
 * rates. Those rates reach main through globals, which it prints once the benchmarks have run.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <cstdio>
#include <functional>

#include "lib/login_rpc/login_ipc.h"
#include "lib/login_rpc/messages.h"
#include "testenv.h"

// The set-up channel's exchange of a request and its answer: the assistant sends message 7 (five
// backup folders), the client's side reads the frame, builds the request from its JSON and
// answers with message 8, which the assistant reads and parses. Beside it, in the same run, the
// same bytes of message 7 echoed back over a bare loopback socket pair. One exchange at a time,
// as the assistant does.
namespace {

using Clock = std::chrono::steady_clock;
constexpr int Exchanges = 5000;

// Both stay 0 when the benchmark is skipped with an error, since they are assigned only after its
// timed loop.
double g_framedPerSecond = 0, g_barePerSecond = 0;

// Polls without sleeping, because processEvents with these flags returns when nothing is pending.
// The condition is tested before the deadline, so one that already holds succeeds without an event
// pass.
bool spin(const std::function<bool()>& done, int timeoutMs = 60000) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (Clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

QByteArray request() {
  QList<backup_folder> folders;
  for (const char* name : {"Documents", "Pictures", "Desktop", "Music", "Projects"})
    folders << backup_folder(QString::fromLatin1(name), QStringLiteral("/home/anna/") + QString::fromLatin1(name));
  return add_backup_folders_request(folders).toDATA();
}

// Port 0 lets the system pick a free port, which serverPort then reports. The waits block without
// the event loop. The accepted socket is a child of the server, so the server must outlive every
// use of it.
bool connectPair(QTcpServer& server, QTcpSocket& client, QTcpSocket** accepted) {
  if (!server.listen(QHostAddress::LocalHost, 0)) return false;
  client.connectToHost(QHostAddress::LocalHost, server.serverPort());
  if (!client.waitForConnected(5000) || !server.waitForNewConnection(5000)) return false;
  *accepted = server.nextPendingConnection();
  // Turns off Nagle's algorithm on both ends, so small writes are not held back waiting for an
  // acknowledgement.
  client.setSocketOption(QAbstractSocket::LowDelayOption, 1);
  (*accepted)->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  return true;
}

void BM_FoldersRequestAnswered(benchmark::State& state) {
  // Built once, outside the timed loops: the request's JSON is not rebuilt per exchange, while its
  // parsing and the whole answer are timed.
  const QByteArray payload = request();

  // Framed: the client's reader and writer on one end, the assistant's on the other.
  QTcpServer server;
  QTcpSocket assistant;
  QTcpSocket* client = nullptr;
  if (!connectPair(server, assistant, &client)) return state.SkipWithError("cannot connect");
  login_ipc::reader clientReader, assistantReader;
  login_ipc::writer clientWriter(client), assistantWriter(&assistant);
  int answered = 0;
  QObject::connect(client, &QTcpSocket::readyRead, [&] {
    clientReader.addData(client->readAll(), [&](message_type type, const QByteArray& p) {
      if (type != message_type::add_backup_folders_request) return;
      const add_backup_folders_request r(login_rpc::parse(p));
      // A request that parses wrongly gets no answer, so it ends the run as "answer missing" when
      // spin times out.
      if (r.folders.size() != 5) return;
      clientWriter.write(message_type::add_backup_folders_response, add_backup_folders_response(Error()).toDATA());
    });
  });
  QObject::connect(&assistant, &QTcpSocket::readyRead, [&] {
    assistantReader.addData(assistant.readAll(), [&](message_type type, const QByteArray& p) {
      if (type == message_type::add_backup_folders_response &&
          add_backup_folders_response(login_rpc::parse(p)).toError().type() == Error::NoError)
        ++answered;
    });
  });

  // Bare: the same bytes echoed.
  QTcpServer bareServer;
  QTcpSocket bareClient;
  QTcpSocket* echo = nullptr;
  if (!connectPair(bareServer, bareClient, &echo)) return state.SkipWithError("cannot connect");
  const QByteArray frame = login_ipc::writer::frame(message_type::add_backup_folders_request, payload);
  QObject::connect(echo, &QTcpSocket::readyRead, [&] { echo->write(echo->readAll()); });
  qint64 echoed = 0;
  QObject::connect(&bareClient, &QTcpSocket::readyRead, [&] { echoed += bareClient.readAll().size(); });

  double framedSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < Exchanges; ++i) {
      // TCP may deliver the frame in pieces, so bytes are summed until the whole frame is back.
      // Resetting here is sound because the previous echo has fully arrived.
      echoed = 0;
      bareClient.write(frame);
      if (!spin([&] { return echoed >= frame.size(); })) return state.SkipWithError("echo missing");
    }
    bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();

    start = Clock::now();
    for (int i = 0; i < Exchanges; ++i) {
      const int before = answered;
      assistantWriter.write(message_type::add_backup_folders_request, payload);
      if (!spin([&] { return answered > before; })) return state.SkipWithError("answer missing");
    }
    framedSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = double(state.iterations()) * Exchanges;
  g_framedPerSecond = n / framedSeconds;
  g_barePerSecond = n / bareSeconds;
  state.counters["framed_per_s"] = n / framedSeconds;
  state.counters["bare_per_s"] = n / bareSeconds;
  // The exchange count cancels out, so this equals the framed rate over the bare one: 1 s bare
  // against 2 s framed gives 0.5.
  state.counters["ratio"] = bareSeconds / framedSeconds;
  state.SetItemsProcessed(int64_t(n));
}

BENCHMARK(BM_FoldersRequestAnswered)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("message 7 answered by 8: %.0f/s, raw echo of the same bytes %.0f/s: ratio %.2f (goal >= 0.5)\n",
              g_framedPerSecond, g_barePerSecond, g_barePerSecond > 0 ? g_framedPerSecond / g_barePerSecond : 0.0);
  return 0;
}
