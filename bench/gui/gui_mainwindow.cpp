// The main window's remote list opening a folder of 100,000 files from the emulator (on a thread
// of its own, over HTTPS), as the user opens it by double clicks: the time until every row is
// in the list, the longest gap of a 1 ms timer on the GUI thread meanwhile beside the same
// timer's longest gap on an idle loop, and the resident memory per row beside the bare tree
// model holding the same listing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QXmlStreamReader>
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

EmulatorBench& bench() {
  static EmulatorBench b;
  return b;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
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
    const qint64 before = Platform::residentMemoryBytes();
    StallMeter stalls;
    QElapsedTimer fill;
    fill.start();
    open(w, QStringLiteral("Big"), 1000);
    const bool filled = waitUntil([&] { return view->model()->rowCount(view->rootIndex()) >= kEntries + 1; }, 120000);
    state.counters["fill_ms"] = double(fill.elapsed());
    state.counters["longest_stall_ms"] = double(stalls.longest);
    state.counters["bytes_per_row"] = double(Platform::residentMemoryBytes() - before) / kEntries;
    if (!filled) state.SkipWithError("the large folder was not filled in");
    delete w;
    QCoreApplication::processEvents();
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
  }
}
BENCHMARK(BM_IdleLoopGap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for memory: the same listing fetched the same way and put into a bare tree model.
void BM_BareTreeModelMemory(benchmark::State& state) {
  auto stub = Mftp::stub::create();
  QByteArray body;
  bool done = false;
  Error error;
  // In pieces, as the window takes it: the listing is larger than any single answer.
  stub->get_stream_data(QStringLiteral("/%1/laptop/Docs/Big").arg(MWSettings::instance()->uname()),
                        [&](QByteArray chunk, bool last, Error e) {
                          body.append(chunk);
                          if (!last) return true;
                          error = e;
                          done = true;
                          return false;
                        });
  if (!waitUntil([&] { return done; }, 60000)) {
    state.SkipWithError("no listing");
    return;
  }
  if (error.type() != Error::NoError) {
    state.SkipWithError(qPrintable(error.errorString()));
    return;
  }
  for (auto _ : state) {
    const qint64 before = Platform::residentMemoryBytes();
    QXmlStreamReader reader(body);
    const MWFolder listing(&reader);
    auto* model = new treeModel;
    auto* folder = model->root()->appendChild(new treeItem(treeItem::Folder, QStringLiteral("Big")));
    model->addToModel(folder, model->indexOf(folder), listing);
    state.counters["bytes_per_row"] = double(Platform::residentMemoryBytes() - before) / kEntries;
    delete model;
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
  return 0;
}
