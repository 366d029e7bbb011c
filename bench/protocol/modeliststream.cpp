// How fast the streamed listing is read while it downloads, and how much memory that takes,
// beside what the XML reader alone needs for the same bytes. The listing is synthetic:
// 100,000 files in 1,000 folders, fed in 16 KiB pieces as a network reply would deliver it.
// The last line gives the time of the parser over that of the reader alone, with its goal (at
// most 2), and the peak memory of both.
#include "protocol/types/modeliststream.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QXmlStreamReader>
#include <cstdio>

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
struct Figures {
  double peakMB = -1;
  double msPerParse = -1;
};
Figures g_reader;
Figures g_parser;

template <typename Parse>
void measure(benchmark::State& state, Parse parse, Figures* figures) {
  double* peakMB = &figures->peakMB;
  const QByteArray& bytes = listing();
  if (*peakMB < 0) {
    resetPeak();
    const qint64 start = procStatus("VmRSS:");
    parse(bytes);
    const qint64 peak = procStatus("VmHWM:");
    *peakMB = start >= 0 && peak >= 0 ? double(peak - start) / (1024.0 * 1024.0) : 0;
  }
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    parse(bytes);
  }
  figures->msPerParse = double(timer.nsecsElapsed()) / 1e6 / double(state.iterations());
  state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
  state.counters["records"] = benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = *peakMB;
  state.counters["input_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}

void BM_QXmlStreamReaderAlone(benchmark::State& state) {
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
      &g_reader);
}
BENCHMARK(BM_QXmlStreamReaderAlone)->Unit(benchmark::kMillisecond);

void BM_ModeListStreamParser(benchmark::State& state) {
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
      &g_parser);
}
BENCHMARK(BM_ModeListStreamParser)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("streamed listing of %d files: parser %.1f ms, XML reader alone %.1f ms: ratio %.2f (goal at most 2); "
              "peak %.1f MB against %.1f MB\n",
              kFiles, g_parser.msPerParse, g_reader.msPerParse,
              g_reader.msPerParse > 0 ? g_parser.msPerParse / g_reader.msPerParse : -1, g_parser.peakMB, g_reader.peakMB);
  return 0;
}
