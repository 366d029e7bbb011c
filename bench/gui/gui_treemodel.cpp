// The remote tree with a large folder: reading a 100,000-entry listing into the model beside a
// bare pass of the XML reader over the same bytes, memory per row beside QStandardItemModel,
// the longest stall of the GUI thread while a listing is filled in, and a cached thumbnail
// beside reading the same file with QImageReader.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtConcurrent>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "gui/models/imageloader.h"
#include "gui/models/mwfolder.h"
#include "gui/models/treemodel.h"
#include "platform/residentmemory.h"

namespace {

constexpr int kEntries = 100000;

// What the last line reports: the fastest iteration of each side (the least disturbed on a
// shared machine), the stall and the memory figures.
struct Summary {
  double bareMs = 0, listingMs = 0, bareCpuMs = 0, listingCpuMs = 0;
  double treeBytes = 0, standardBytes = 0;
  QList<double> stallsMs;  // one per fill
  double idleGapMs = 0;
  double pixmapUs = 0, readerUs = 0;
};
Summary& summary() {
  static Summary s;
  return s;
}
// The fastest of the iterations so far.
void keepLeast(double* kept, double value) {
  if (*kept <= 0 || value < *kept) *kept = value;
}
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

const QByteArray& listingXml() {
  static const QByteArray xml = [] {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("folder"));
    w.writeAttribute(QStringLiteral("name"), QStringLiteral("Big"));
    w.writeTextElement(QStringLiteral("path"), QStringLiteral("/u/laptop/Docs"));
    w.writeTextElement(QStringLiteral("abspath"), QStringLiteral("/u/laptop/Docs/Big"));
    for (int i = 0; i < kEntries; ++i) {
      const QString name = QStringLiteral("file-%1.txt").arg(i, 6, 10, QLatin1Char('0'));
      w.writeStartElement(QStringLiteral("file"));
      w.writeAttribute(QStringLiteral("name"), name);
      w.writeAttribute(QStringLiteral("uuid"), QString::number(1000 + i));
      w.writeTextElement(QStringLiteral("path"), QStringLiteral("/u/laptop/Docs/Big"));
      w.writeTextElement(QStringLiteral("abspath"), QStringLiteral("/u/laptop/Docs/Big/") + name);
      w.writeStartElement(QStringLiteral("currentRevision"));
      w.writeTextElement(QStringLiteral("number"), QStringLiteral("1"));
      w.writeTextElement(QStringLiteral("state"), QStringLiteral("COMPLETED"));
      w.writeTextElement(QStringLiteral("size"), QString::number(i * 13));
      w.writeTextElement(QStringLiteral("md5"), QStringLiteral("0123456789abcdef0123456789abcdef"));
      w.writeTextElement(QStringLiteral("modified"), QStringLiteral("1700000000"));
      w.writeEndElement();
      w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
  }();
  return xml;
}

// The reference: every token of the listing read, nothing kept.
void BM_BareXmlPass(benchmark::State& state) {
  const QByteArray& xml = listingXml();
  for (auto _ : state) {
    QElapsedTimer wall;
    wall.start();
    const double cpu = processCpuMs();
    QXmlStreamReader r(xml);
    qint64 n = 0;
    while (!r.atEnd()) {
      r.readNext();
      if (r.isCharacters()) n += r.text().size();
    }
    benchmark::DoNotOptimize(n);
    keepLeast(&summary().bareMs, wall.nsecsElapsed() / 1e6);
    keepLeast(&summary().bareCpuMs, processCpuMs() - cpu);
  }
}
// Wall time, and the CPU time of every thread of the process: the listing is read on a pool
// thread, and on a loaded machine the CPU time is the steadier of the two.
BENCHMARK(BM_BareXmlPass)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The listing's bytes read and put into the tree model as the browser does it (read on the
// pool, rows put in by chunks), until the last row is in.
void BM_ListingIntoTreeModel(benchmark::State& state) {
  const QByteArray& xml = listingXml();
  for (auto _ : state) {
    treeModel model;
    auto* folder = model.root()->appendChild(new treeItem(treeItem::Folder, QStringLiteral("Big")));
    QEventLoop loop;
    QObject::connect(&model, &treeModel::listingAdded, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    wall.start();
    const double cpu = processCpuMs();
    model.addListing(folder, xml);
    loop.exec();
    benchmark::DoNotOptimize(folder->childCount());
    keepLeast(&summary().listingMs, wall.nsecsElapsed() / 1e6);
    keepLeast(&summary().listingCpuMs, processCpuMs() - cpu);
    state.PauseTiming();
    model.addToModel(folder, model.indexOf(folder), MWFolder());  // the rows are freed apart
    QThreadPool::globalInstance()->waitForDone();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ListingIntoTreeModel)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The same, the whole listing read into MWFolder and put in at once on the calling thread.
void BM_ListingIntoTreeModelAtOnce(benchmark::State& state) {
  const QByteArray& xml = listingXml();
  for (auto _ : state) {
    treeModel model;
    auto* folder = model.root()->appendChild(new treeItem(treeItem::Folder, QStringLiteral("Big")));
    QXmlStreamReader r(xml);
    const MWFolder listing(&r);
    model.addToModel(folder, model.indexOf(folder), listing);
    benchmark::DoNotOptimize(folder->childCount());
  }
}
BENCHMARK(BM_ListingIntoTreeModelAtOnce)->Unit(benchmark::kMillisecond);

// Resident bytes per row: the tree model's rows beside QStandardItemModel rows with the same
// texts in the columns a view shows (name, size, modified, md5).
void BM_MemoryPerRow(benchmark::State& state) {
  const bool standard = state.range(0) == 1;
  QXmlStreamReader r(listingXml());
  const MWFolder listing(&r);
  for (auto _ : state) {
    const qint64 before = Platform::residentMemoryBytes();
    if (standard) {
      auto* model = new QStandardItemModel;
      for (const MWFile& f : listing.files) {
        QList<QStandardItem*> row{new QStandardItem(f.name), new QStandardItem(QString::number(f.size)),
                                  new QStandardItem(QString::number(f.modified)), new QStandardItem(f.md5)};
        model->appendRow(row);
      }
      state.counters["bytes_per_row"] = double(Platform::residentMemoryBytes() - before) / listing.files.size();
      summary().standardBytes = state.counters["bytes_per_row"];
      delete model;
    } else {
      auto* model = new treeModel;
      auto* folder = model->root()->appendChild(new treeItem(treeItem::Folder, QStringLiteral("Big")));
      model->addToModel(folder, model->indexOf(folder), listing);
      state.counters["bytes_per_row"] = double(Platform::residentMemoryBytes() - before) / listing.files.size();
      summary().treeBytes = state.counters["bytes_per_row"];
      delete model;
    }
  }
}
BENCHMARK(BM_MemoryPerRow)->Arg(0)->Arg(1)->ArgNames({"standard"})->Iterations(1)->Unit(benchmark::kMillisecond);

// The longest gap of a 1 ms timer on the GUI thread while a listing is read on the pool and
// filled into the model, as the browser does it, and while its rows are replaced.
void BM_GuiStallWhileFilling(benchmark::State& state) {
  for (auto _ : state) {
    treeModel model;
    auto* folder = model.root()->appendChild(new treeItem(treeItem::Folder, QStringLiteral("Big")));
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest = qMax(longest, now - last);
      last = now;
    });
    tick.start();
    QEventLoop loop;
    QObject::connect(&model, &treeModel::listingAdded, &loop, [&] { QTimer::singleShot(20, &loop, &QEventLoop::quit); });
    model.addListing(folder, listingXml());
    loop.exec();
    // Replacing the rows is part of the browser's work too: the next listing of the folder.
    last = clock.elapsed();
    model.addToModel(folder, model.indexOf(folder), MWFolder());
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    QThreadPool::globalInstance()->waitForDone();
    state.counters["longest_stall_ms"] = double(longest);
    summary().stallsMs << double(longest);
  }
}
BENCHMARK(BM_GuiStallWhileFilling)->Iterations(3)->Unit(benchmark::kMillisecond);

// The reference for the stall: the same timer on a loop with nothing to do, for as long as a fill
// takes. On a loaded machine the loop itself is kept waiting now and then.
void BM_IdleLoopGap(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest = qMax(longest, now - last);
      last = now;
    });
    tick.start();
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    state.counters["longest_gap_ms"] = double(longest);
    summary().idleGapMs = double(longest);
  }
}
BENCHMARK(BM_IdleLoopGap)->Iterations(1)->Unit(benchmark::kMillisecond);

struct Thumb {
  QTemporaryDir dir;
  QString md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
  std::unique_ptr<ImageLoader> loader;
  QString file;
  Thumb() {
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPG");
    file = dir.path() + QStringLiteral("/") + md5 + QStringLiteral("_2.img");
    QSaveFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    out.commit();
    loader = std::make_unique<ImageLoader>(dir.path());
  }
};

Thumb& thumb() {
  static Thumb t;
  return t;
}

void BM_CachedPixmap(benchmark::State& state) {
  Thumb& t = thumb();
  QElapsedTimer wall;
  wall.start();
  for (auto _ : state) benchmark::DoNotOptimize(t.loader->getPixmap(t.md5, MImageLarge, QSize(128, 128)));
  summary().pixmapUs = wall.nsecsElapsed() / 1e3 / double(state.iterations());
}
BENCHMARK(BM_CachedPixmap)->Unit(benchmark::kMicrosecond);

void BM_QImageReaderReference(benchmark::State& state) {
  Thumb& t = thumb();
  QElapsedTimer wall;
  wall.start();
  for (auto _ : state) {
    QImageReader reader(t.file);
    const QImage image = reader.read();
    benchmark::DoNotOptimize(QPixmap::fromImage(image.scaled(QSize(128, 128), Qt::KeepAspectRatio, Qt::FastTransformation)));
  }
  summary().readerUs = wall.nsecsElapsed() / 1e3 / double(state.iterations());
}
BENCHMARK(BM_QImageReaderReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const Summary& s = summary();
  QStringList stalls;
  for (double v : s.stallsMs) stalls << QString::number(v, 'f', 0);
  // Judged on the worst fill: a user sees every stall, not the least of them.
  const double worstStall = s.stallsMs.isEmpty() ? 0 : *std::max_element(s.stallsMs.begin(), s.stallsMs.end());
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf(
      "100k listing into treeModel %.0f ms (cpu %.0f ms) / bare QXmlStreamReader pass %.0f ms (cpu %.0f ms): "
      "ratio %.2f, cpu ratio %.2f (goal <= 3); bytes per row %.0f / QStandardItemModel %.0f: ratio %.2f (goal <= 1); "
      "longest GUI stall of each fill %s ms, worst %.0f (goal < 50) beside an idle loop's %.0f ms; cached getPixmap %.1f us / QImageReader %.1f us: ratio %.2f (goal <= 1.2)\n",
      s.listingMs, s.listingCpuMs, s.bareMs, s.bareCpuMs, ratio(s.listingMs, s.bareMs), ratio(s.listingCpuMs, s.bareCpuMs),
      s.treeBytes, s.standardBytes, ratio(s.treeBytes, s.standardBytes), qPrintable(stalls.join(QLatin1Char('/'))),
      worstStall, s.idleGapMs, s.pixmapUs, s.readerUs,
      ratio(s.pixmapUs, s.readerUs));
  return 0;
}
