// MD5 throughput of the checksum service on a large file, beside two references measured in the
// same run: `openssl speed -evp md5` (the library's hashing alone, 1 MiB blocks in memory, by the
// wall clock) and `openssl dgst -md5` of the same file. The service and dgst hash from a warm page
// cache: the file is read through once, untimed, before every measurement, since the service
// hands the pages back as it reads. The last line gives the service's ratio to `openssl speed`
// and its target (at least 0.9).
//   MOLVO_BENCH_MD5_MB  size of the file in MiB (default 1024)
//   MOLVO_BENCH_DIR     folder for the file (default: the system's temporary folder)

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "protocol/transfer/checksummer.h"

namespace {

QString g_path;
qint64 g_size = 0;
QString g_serviceSum;
QString g_opensslSum;
double g_serviceBest = 0;  // seconds of the fastest run
double g_opensslBest = 0;
double g_speedBest = 0;  // bytes per second of the best `openssl speed` run

void warm(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
  QByteArray buf(1 << 20, Qt::Uninitialized);
  while (f.read(buf.data(), buf.size()) > 0) {
  }
}

bool writeFile(const QString& path, qint64 size) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray block(1 << 20, Qt::Uninitialized);
  quint64 x = 0x9E3779B97F4A7C15ull;
  for (qint64 done = 0; done < size; done += block.size()) {
    auto* words = reinterpret_cast<quint64*>(block.data());
    for (int i = 0; i < block.size() / 8; ++i) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      words[i] = x;
    }
    const qint64 n = std::min<qint64>(block.size(), size - done);
    if (f.write(block.constData(), n) != n) return false;
  }
  f.close();
  // Written back, the pages are clean, so the service's cache advice really drops them.
  return QProcess::execute(QStringLiteral("sync"), {path}) == 0;
}

void record(double seconds, double& best) { best = best == 0 ? seconds : std::min(best, seconds); }

void BM_ChecksumService(benchmark::State& state) {
  Mftp::Checksummer service;
  for (auto _ : state) {
    warm(g_path);
    QEventLoop loop;
    Mftp::ChecksumResult result;
    QElapsedTimer timer;
    timer.start();
    service.start(g_path, [&](Mftp::ChecksumResult r) {
      result = r;
      loop.quit();
    });
    loop.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (result.error.type() != Error::NoError) {
      state.SkipWithError(qPrintable(result.error.errorString()));
      return;
    }
    g_serviceSum = result.checksum;
    record(seconds, g_serviceBest);
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * g_size);
}

void BM_OpensslDgst(benchmark::State& state) {
  for (auto _ : state) {
    warm(g_path);
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-r"), g_path});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
      state.SkipWithError("openssl dgst failed");
      return;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    g_opensslSum = QString::fromLatin1(p.readAllStandardOutput().split(' ').value(0).trimmed());
    record(seconds, g_opensslBest);
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * g_size);
}

// Bytes per second of `openssl speed -evp md5` over 1 MiB blocks for about two seconds.
void BM_OpensslSpeed(benchmark::State& state) {
  for (auto _ : state) {
    QProcess p;
    p.start(QStringLiteral("openssl"), {QStringLiteral("speed"), QStringLiteral("-evp"), QStringLiteral("md5"),
                                        QStringLiteral("-bytes"), QStringLiteral("1048576"), QStringLiteral("-seconds"),
                                        QStringLiteral("2"), QStringLiteral("-elapsed"), QStringLiteral("-mr")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
      state.SkipWithError("openssl speed failed");
      return;
    }
    // The machine-readable result: "+F:<n>:md5:<bytes per second>".
    double rate = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
      if (line.startsWith("+F:")) rate = line.split(':').value(3).trimmed().toDouble();
    if (rate <= 0) {
      state.SkipWithError("no result from openssl speed");
      return;
    }
    g_speedBest = std::max(g_speedBest, rate);
    state.SetIterationTime(double(g_size) / rate);
  }
  state.SetBytesProcessed(state.iterations() * g_size);
}

}  // namespace

BENCHMARK(BM_ChecksumService)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpensslDgst)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpensslSpeed)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
    std::fprintf(stderr, "openssl is needed as the reference\n");
    return 1;
  }
  const qint64 mb = qEnvironmentVariableIsSet("MOLVO_BENCH_MD5_MB")
                        ? qEnvironmentVariableIntValue("MOLVO_BENCH_MD5_MB")
                        : 1024;
  const QString base = qEnvironmentVariableIsSet("MOLVO_BENCH_DIR") ? qEnvironmentVariable("MOLVO_BENCH_DIR")
                                                                    : QDir::tempPath();
  QTemporaryDir dir(base + QStringLiteral("/molvo-bench-md5-XXXXXX"));
  g_size = std::max<qint64>(1, mb) << 20;
  g_path = dir.path() + QStringLiteral("/large.bin");
  if (!dir.isValid() || !writeFile(g_path, g_size)) {
    std::fprintf(stderr, "cannot write %lld bytes below %s\n", static_cast<long long>(g_size),
                 qPrintable(base));
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (g_serviceBest > 0 && g_opensslBest > 0 && g_speedBest > 0) {
    const double service = double(g_size) / g_serviceBest / 1e6;
    const double openssl = double(g_size) / g_opensslBest / 1e6;
    const double speed = g_speedBest / 1e6;
    if (g_serviceSum != g_opensslSum) {
      std::printf("checksums differ: %s != %s\n", qPrintable(g_serviceSum), qPrintable(g_opensslSum));
      return 1;
    }
    std::printf("\nMD5 of %lld MiB, best run: checksum service %.0f MB/s, openssl dgst %.0f MB/s (ratio %.2f)\n",
                static_cast<long long>(mb), service, openssl, service / openssl);
    std::printf("checksum service %.0f MB/s against openssl speed -evp md5 %.0f MB/s: ratio %.2f (target 0.90)\n",
                service, speed, service / speed);
  }
  return 0;
}
