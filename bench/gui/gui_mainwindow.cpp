// The main window's remote list opening a folder of 100,000 files from the emulator (on a thread
// of its own, over HTTPS), as the user opens it by double clicks: the time until every row is
// in the list, the longest gap of a 1 ms timer on the GUI thread meanwhile beside the same
// timer's longest gap on an idle loop, and the heap bytes per row the window holds for the folder
// beside those of the bare tree model holding the same listing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <QXmlStreamReader>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "../support/emulatorbench.h"
#include "emulator/browse.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/downloadmodel.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/mwfolder.h"
#include "gui/models/treemodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/models/uploadmodel.h"
#include "platform/residentmemory.h"
#include "protocol/core/stub.h"
#include "settings/mwsettings.h"
#include "settings/startupmode.h"

namespace {

constexpr int kEntries = 100000;

// What the last line reports.
struct Summary {
  double fillMs = 0, windowBytes = 0;
  QList<double> stallsMs;  // one per fill
  double idleGapMs = 0, bareBytes = 0;
};
Summary& summary() {
  static Summary s;
  return s;
}

// Bytes of the heap in use. Unlike the resident size it does not depend on what earlier runs
// gave back to the heap, so the window and the bare model are measured alike.
qint64 heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return qint64(m.uordblks) + qint64(m.hblkhd);
}

EmulatorBench& bench() {
  static EmulatorBench b;
  return b;
}

// Runs an event loop, as the program's own, until `done` or the time is over. A loop of its own
// and not processEvents(): objects handed to deleteLater are freed only by a running loop, and
// the program frees them so too.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  poll.start();
  loop.exec();
  return done();
}

// The large folder's listing fetched in pieces, as the window takes it (it is larger than any
// single answer); empty when it failed.
QByteArray fetchLargeListing(Mftp::stub* stub, QString* why) {
  QByteArray body;
  bool done = false;
  Error error;
  stub->get_stream_data(QStringLiteral("/%1/laptop/Docs/Big").arg(MWSettings::instance()->uname()),
                        [&](QByteArray chunk, bool last, Error e) {
                          body.append(chunk);
                          if (!last) return true;
                          error = e;
                          done = true;
                          return false;
                        });
  if (!waitUntil([&] { return done; }, 60000)) {
    *why = QStringLiteral("no listing");
    return {};
  }
  if (error.type() != Error::NoError) {
    *why = error.errorString();
    return {};
  }
  return body;
}

// The longest gap between two ticks of a 1 ms timer while it runs.
struct StallMeter {
  QTimer tick;
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longest = 0;
  StallMeter() {
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [this] {
      const qint64 now = clock.elapsed();
      longest = qMax(longest, now - last);
      last = now;
    });
    clock.start();
    tick.start();
  }
};

QModelIndex rowNamed(QTableView* view, const QString& name) {
  for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
    const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
    if (i.data().toString() == name) return i;
  }
  return {};
}

bool open(mwGui* w, const QString& name, int timeoutMs) {
  QTableView* view = w->ui()->tableView;
  if (!waitUntil([&] { return rowNamed(view, name).isValid(); }, timeoutMs)) return false;
  view->setCurrentIndex(rowNamed(view, name));
  QMetaObject::invokeMethod(w, "listDoubleclicked", Q_ARG(QModelIndex, rowNamed(view, name)));
  return true;
}

struct Models {
  UploadModel uploads;
  UploadErrorModel errors;
  MountpointModel mountpoints;
  DownloadModel downloads;
  DownloadQueueModel queues;
};

void BM_OpenLargeFolder(benchmark::State& state) {
  Models m;
  for (auto _ : state) {
    auto* w = new mwGui(&m.uploads, &m.errors, &m.mountpoints, &m.downloads, &m.queues, nullptr);
    w->show();
    if (!waitUntil([&] { return w->remoteModel() != nullptr; }, 20000) || !open(w, QStringLiteral("laptop"), 20000) ||
        !open(w, QStringLiteral("Docs"), 20000)) {
      state.SkipWithError("the folders above the large one did not open");
      delete w;
      return;
    }
    QTableView* view = w->ui()->tableView;
    if (!waitUntil([&] { return rowNamed(view, QStringLiteral("Big")).isValid(); }, 20000)) {
      state.SkipWithError("no large folder listed");
      delete w;
      return;
    }
    QThreadPool::globalInstance()->waitForDone();
    const qint64 before = heapInUse();
    const qint64 residentBefore = Platform::residentMemoryBytes();
    StallMeter stalls;
    QElapsedTimer fill;
    fill.start();
    open(w, QStringLiteral("Big"), 1000);
    const bool filled = waitUntil([&] { return view->model()->rowCount(view->rootIndex()) >= kEntries + 1; }, 120000);
    state.counters["fill_ms"] = double(fill.elapsed());
    state.counters["longest_stall_ms"] = double(stalls.longest);
    // What the window keeps once the fill is over (buffers of the way there are gone by then) is
    // what it gives back when it goes. The emulator shares the heap and keeps buffers of its
    // own after answering, so the growth since the start alone would count them too.
    QThreadPool::globalInstance()->waitForDone();
    waitUntil([] { return false; }, 200);
    const qint64 filledHeap = heapInUse();
    state.counters["resident_bytes_per_row"] = double(Platform::residentMemoryBytes() - residentBefore) / kEntries;
    Summary& s = summary();
    // The least disturbed fill; every fill's longest stall.
    if (s.fillMs <= 0 || state.counters["fill_ms"] < s.fillMs) s.fillMs = state.counters["fill_ms"];
    s.stallsMs << double(stalls.longest);
    delete w;
    // The tree goes by deleteLater, and its rows on the pool.
    waitUntil([] { return false; }, 500);
    QThreadPool::globalInstance()->waitForDone();
    const qint64 gone = heapInUse();
    state.counters["bytes_per_row"] = double(filledHeap - gone) / kEntries;
    state.counters["held_elsewhere_mb"] = double(gone - before) / 1e6;
    s.windowBytes = qMax(s.windowBytes, double(state.counters["bytes_per_row"]));
    if (!filled) state.SkipWithError("the large folder was not filled in");
  }
}
BENCHMARK(BM_OpenLargeFolder)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for the stall: the same timer on a loop with nothing to do, as long as a fill.
void BM_IdleLoopGap(benchmark::State& state) {
  for (auto _ : state) {
    StallMeter stalls;
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    state.counters["longest_gap_ms"] = double(stalls.longest);
    summary().idleGapMs = double(stalls.longest);
  }
}
BENCHMARK(BM_IdleLoopGap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for memory: the same listing fetched the same way and put into a bare tree model.
void BM_BareTreeModelMemory(benchmark::State& state) {
  auto stub = Mftp::stub::create();
  QString why;
  const QByteArray body = fetchLargeListing(stub.get(), &why);
  if (body.isEmpty()) {
    state.SkipWithError(qPrintable(why));
    return;
  }
  for (auto _ : state) {
    const qint64 before = heapInUse();
    auto* model = new treeModel;
    auto* folder = model->root()->appendChild(new treeItem(treeItem::Folder, QStringLiteral("Big")));
    {
      // Only the rows stay, as in the window: the records they were made of go.
      QXmlStreamReader reader(body);
      const MWFolder listing(&reader);
      model->addToModel(folder, model->indexOf(folder), listing);
    }
    const qint64 filledHeap = heapInUse();
    delete model;
    QThreadPool::globalInstance()->waitForDone();
    // Measured as the window is: what the model gives back when it goes.
    state.counters["bytes_per_row"] = double(filledHeap - heapInUse()) / kEntries;
    state.counters["growth_bytes_per_row"] = double(filledHeap - before) / kEntries;
    summary().bareBytes = state.counters["bytes_per_row"];
  }
}
BENCHMARK(BM_BareTreeModelMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  MolvoTest::isolateHome();
  QApplication app(argc, argv);
  EmulatorBench& b = bench();
  if (!b.start()) {
    qWarning("the emulator did not start");
    return 1;
  }
  b.pointProtocolAt();
  b.emu.call([](emu::Emulator& e) { emu::seedLargeFolder(e, QStringLiteral("/laptop/Docs/Big"), kEntries); });
  Mftp::initialize_stubs();
  MWSettings* s = MWSettings::instance();
  s->setUname(TokenFixture::get().user);
  s->setupCompleted();
  s->setStartupMode(StartupMode::Done);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Mftp::stub::shutdown();
  const Summary& r = summary();
  QStringList stalls;
  for (double v : r.stallsMs) stalls << QString::number(v, 'f', 0);
  // Judged on the worst fill: a user sees every stall, not the least of them.
  const double worstStall = r.stallsMs.isEmpty() ? 0 : *std::max_element(r.stallsMs.begin(), r.stallsMs.end());
  std::printf(
      "100k folder opened in the window: filled in %.0f ms; longest GUI-thread stall of each fill %s ms, worst %.0f "
      "(goal < 50) beside an idle loop's %.0f ms; bytes per row %.0f / bare tree model %.0f: ratio %.2f (goal <= 1.2)\n",
      r.fillMs, qPrintable(stalls.join(QLatin1Char('/'))), worstStall, r.idleGapMs, r.windowBytes, r.bareBytes,
      r.bareBytes > 0 ? r.windowBytes / r.bareBytes : 0.0);
  return 0;
}
