// How fast the streamed listing is read while it downloads, and how much memory that takes,
// beside what the XML reader alone needs for the same bytes. The listing is synthetic:
// 100,000 files in 1,000 folders, fed in 16 KiB pieces as a network reply would deliver it.
#include "protocol/types/modeliststream.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QXmlStreamReader>

namespace {

constexpr int kFiles = 100000;
constexpr int kFilesPerFolder = 100;
constexpr int kPiece = 16 * 1024;

const QByteArray& listing() {
  static const QByteArray bytes = [] {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<listing>\n";
    xml.reserve(kFiles * 300);
    for (int i = 0; i < kFiles; ++i) {
      const int folder = i / kFilesPerFolder;
      xml +=
          "<file><path>/Sync/Projects/folder_" + QByteArray::number(folder) + "</path><filename>file_" +
          QByteArray::number(i) + ".txt</filename><cr>" + QByteArray::number(i % 7 + 1) + "</cr><size>" +
          QByteArray::number(qint64(i) * 37 % 1000000) + "</size><md5>" +
          QByteArray::number(qint64(i) * 2654435761u, 16).rightJustified(32, '0') +
          "</md5><created>2020-01-02T03:04:05Z</created><modified>2021-06-07T08:09:10Z</modified></file>\n";
    }
    xml += "<stats><files>" + QByteArray::number(kFiles) + "</files><folders>" +
           QByteArray::number(kFiles / kFilesPerFolder) + "</folders></stats>\n</listing>\n";
    return xml;
  }();
  return bytes;
}

// A figure of /proc/self/status in bytes (VmRSS: resident now, VmHWM: peak); -1 where there is none.
qint64 procStatus(const char* key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(key)) {
      return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
  }
  return -1;
}

// Lets the next peak reading start from the memory in use now.
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// The memory a parse needs is taken once per benchmark, on its first call, before the timed
// runs: freed memory stays with the allocator, so later runs would reuse it unseen. The
// reader-alone benchmark runs first for the same reason.
template <typename Parse>
void measure(benchmark::State& state, Parse parse, double* peakMB) {
  const QByteArray& bytes = listing();
  if (*peakMB < 0) {
    resetPeak();
    const qint64 start = procStatus("VmRSS:");
    parse(bytes);
    const qint64 peak = procStatus("VmHWM:");
    *peakMB = start >= 0 && peak >= 0 ? double(peak - start) / (1024.0 * 1024.0) : 0;
  }
  for (auto _ : state) {
    parse(bytes);
  }
  state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
  state.counters["records"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = *peakMB;
  state.counters["input_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}

void BM_QXmlStreamReaderAlone(benchmark::State& state) {
  static double peakMB = -1;
  measure(
      state,
      [](const QByteArray& bytes) {
        QXmlStreamReader reader;
        qint64 tokens = 0;
        for (int at = 0; at < bytes.size(); at += kPiece) {
          reader.addData(bytes.mid(at, kPiece));
          while (reader.readNext() != QXmlStreamReader::Invalid) {
            ++tokens;
          }
        }
        benchmark::DoNotOptimize(tokens);
      },
      &peakMB);
}
BENCHMARK(BM_QXmlStreamReaderAlone)->Unit(benchmark::kMillisecond);

void BM_ModeListStreamParser(benchmark::State& state) {
  static double peakMB = -1;
  measure(
      state,
      [](const QByteArray& bytes) {
        Mftp::ModeListStreamParser parser;
        for (int at = 0; at < bytes.size(); at += kPiece) {
          parser.parseData(bytes.mid(at, kPiece));
        }
        if (parser.result()->files.size() != kFiles || parser.hasError().type() != Error::NoError) {
          abort();
        }
        benchmark::DoNotOptimize(parser.result()->files.data());
      },
      &peakMB);
}
BENCHMARK(BM_ModeListStreamParser)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
