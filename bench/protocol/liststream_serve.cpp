// How long the loopback emulator takes to answer the streamed listing of a large account over
// HTTPS, set beside the same emulator sending a stored file of as many bytes in the same run
// (ratio = listing seconds / file seconds). The account holds MOLVO_BENCH_SIZES files (default
// 100000,300000), 100 per folder; curl reads both answers, three rounds each. The listing is
// built record by record and sent one chunk per record, so what it costs beyond the file is the
// emulator's own work per file, which the tests and the benchmarks of the real client wait for.
// The last lines give the listing's time per file at each size, its ratio to the file, and the
// per-file time at the largest size over that at the smallest (goal: at most 1.2, a listing
// that costs the same per file however large the account).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "emulatorbench.h"

namespace {

EmulatorBench* g = nullptr;

struct Figures {
  qint64 bytes = 0;
  double listing = 0;  // seconds, summed over the rounds
  double file = 0;
  int rounds = 0;
};
QMap<int, Figures> g_figures;

QStringList headers() {
  QStringList args;
  for (const QString& h :
       {QStringLiteral("Authorization: Bearer ") + QString::fromLatin1(TokenFixture::get().token),
        QStringLiteral("User-Agent: curl"), QStringLiteral("x-mftp-version: 2.4"),
        QStringLiteral("X-Mfs-DeviceName-Base64: ") + QString::fromLatin1(QByteArray("laptop").toBase64()),
        QStringLiteral("X-ID: 123456789012")})
    args << QStringLiteral("-H") << h;
  return args;
}

// The account's sync tree holds exactly `files` files, 100 per folder.
void fill(int files) {
  g->emu.call([files](emu::Emulator& e) {
    e.account().remove(QStringLiteral("/laptop/Docs/tree"), true);
    for (int i = 0; i < files; ++i)
      e.account().putFile(QStringLiteral("/laptop/Docs/tree/d%1/f%2.txt").arg(i / 100).arg(i),
                          QByteArray("file ") + QByteArray::number(i), 1600000000, 1600000000);
  });
}

void BM_ListStream(benchmark::State& state) {
  const int files = int(state.range(0));
  fill(files);
  const QString listed = g->dir.filePath(QStringLiteral("listing.xml"));
  const QString listing = g->url(emu::Role::FileSystem) + QStringLiteral("/mfs/tester/laptop/Docs/tree?mode=liststream");
  // The file of as many bytes as the listing's body, read once the first listing gave its size.
  const QString fileUrl = g->url(emu::Role::Download) + QStringLiteral("/mfs/tester/laptop/Docs/same.bin?mode=bin&revision=1");
  Figures& f = g_figures[files];
  for (auto _ : state) {
    const double l = g->curl(headers() << QStringLiteral("-o") << listed << listing);
    if (l < 0) {
      state.SkipWithError("the listing failed");
      return;
    }
    if (f.bytes == 0) {
      f.bytes = QFileInfo(listed).size();
      const QByteArray same = randomBytes(f.bytes);
      g->emu.call([&same](emu::Emulator& e) { e.account().putFile(QStringLiteral("/laptop/Docs/same.bin"), same); });
    }
    const double b = g->curl(headers() << QStringLiteral("-o") << QStringLiteral("/dev/null") << fileUrl);
    if (b < 0) {
      state.SkipWithError("the file's download failed");
      return;
    }
    state.SetIterationTime(l);
    f.listing += l;
    f.file += b;
    ++f.rounds;
    g->emu.call([](emu::Emulator& e) { e.clearRequests(); });
  }
  state.counters["us_per_file"] = f.listing / f.rounds / files * 1e6;
  state.counters["listing_MB"] = double(f.bytes) / (1024.0 * 1024.0);
  state.counters["ratio_to_file"] = f.file > 0 ? f.listing / f.file : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  EmulatorBench env;
  g = &env;
  if (!env.start()) return 1;
  const QByteArray given = qgetenv("MOLVO_BENCH_SIZES");
  for (const QByteArray& s : (given.isEmpty() ? QByteArray("100000,300000") : given).split(','))
    if (s.trimmed().toInt() > 0)
      benchmark::RegisterBenchmark("BM_ListStream", BM_ListStream)
          ->Arg(s.trimmed().toInt())
          ->UseManualTime()
          ->Iterations(3)
          ->Unit(benchmark::kSecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto it = g_figures.cbegin(); it != g_figures.cend(); ++it) {
    const Figures& f = it.value();
    if (f.rounds == 0) continue;
    std::printf("listing of %d files (%.1f MB): %.2f s, %.2f us per file; the file of as many bytes %.2f s: ratio %.2f\n",
                it.key(), double(f.bytes) / (1024.0 * 1024.0), f.listing / f.rounds, f.listing / f.rounds / it.key() * 1e6,
                f.file / f.rounds, f.file > 0 ? f.listing / f.file : 0);
  }
  if (g_figures.size() >= 2) {
    const int a = g_figures.firstKey(), b = g_figures.lastKey();
    const Figures &fa = g_figures.first(), &fb = g_figures.last();
    if (fa.rounds > 0 && fb.rounds > 0) {
      const double perA = fa.listing / fa.rounds / a, perB = fb.listing / fb.rounds / b;
      std::printf("listing per file: %.2f us at %d files, %.2f us at %d: ratio %.2f (goal <= 1.20)\n", perA * 1e6, a,
                  perB * 1e6, b, perB / perA);
    }
  }
  env.emu.stop();
  return 0;
}
