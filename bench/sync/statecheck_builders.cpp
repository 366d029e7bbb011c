// The full state check's builders at scale, on a real check of a real sync folder: the
// differences a comparison hands over for a large change (folder adds that are new under every
// letter case, many file moves into folders of their own among folder moves that cover some of
// them, many local and remote deletes among folder deletes, remote moves, and uploads and
// downloads meeting those deletes). Per-item time at 100,000 items should stay within 1.5 times
// that at 10,000; only the builder calls are timed, not the making of their input. The large
// size can be set with MOLVO_BENCH_ITEMS.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/mlogger.h"
#include "queueobserver.h"
#include "sync/check/confirmfile.h"
#include "sync/check/mconfirmstateevent.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"
#include "testenv.h"

namespace {

using Clock = std::chrono::steady_clock;

// The sync folder and the engine the checks are built in.
struct Scene {
  std::shared_ptr<MSync::syncdata> data;
  std::unique_ptr<MSync::MSyncManager> manager;
  QString local(const QString& rel) const { return data->local + '/' + rel; }
  QString remote(const QString& rel) const { return data->remote + '/' + rel; }
};
Scene* scene = nullptr;

// Folders that exist (so that a delete of a file in one stays a delete of that file) and files
// that exist (so that an upload of one is recorded), made once for the largest size.
const int kFolders = 100;
// The i-th file to upload, ten to a folder.
QString upRel(int i) { return QStringLiteral("e%1/d%2/up%3").arg((i / 10) % kFolders).arg(i / 10).arg(i); }
void makeTree(int uploads) {
  for (int f = 0; f < kFolders; ++f) QDir().mkpath(scene->local(QStringLiteral("e%1").arg(f)));
  for (int i = 0; i < uploads; ++i) {
    if (i % 10 == 0) QDir().mkpath(scene->local(upRel(i).section('/', 0, 1)));
    QFile(scene->local(upRel(i))).open(QIODevice::WriteOnly);
  }
}

// The calls of one group, made ready before the clock starts.
using Calls = std::vector<std::function<void(MSync::MConfirmStateEvent&)>>;

// Folder adds, local and remote, that no key matches even ignoring case (each a miss of the
// exact look-up and of the case-insensitive one), and a few that differ only in case.
Calls folderAdds(int n) {
  Calls out;
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const QString rel = QStringLiteral("New%1/Sub").arg(i);
    const QString path = (i % 2 ? scene->remote(rel) : scene->local(rel));
    const bool remote = i % 2;
    const QString again = (i % 100 == 99) ? path.toUpper() : QString();
    out.push_back([path, remote, again](MSync::MConfirmStateEvent& c) {
      if (remote)
        c.addRemotePathAdded(again.isEmpty() ? path : again);
      else
        c.addLocalPathAdded(again.isEmpty() ? path : again);
    });
  }
  return out;
}

// In every ten: five file moves into folders of their own, two moves that a folder move then
// replaces, the folder move, a move below it (covered), and a delete below its source (covered)
// or, remotely, another move below it.
Calls moves(int n, bool remote) {
  const auto at = [remote](const QString& rel) { return remote ? scene->remote(rel) : scene->local(rel); };
  Calls out;
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const int k = i / 10, j = i % 10;
    const QString s = QStringLiteral("s%1").arg(k), t = QStringLiteral("t%1").arg(k);
    QString from = at(QStringLiteral("%1/x%2").arg(s).arg(j)), to = at(QStringLiteral("%1/x%2").arg(t).arg(j));
    if (j < 5) to = at(QStringLiteral("u%1/x%2").arg(i).arg(j));
    if (j == 7) {
      from = at(s);
      to = at(t);
    }
    if (j == 9 && !remote) {
      out.push_back([from](MSync::MConfirmStateEvent& c) { c.addLocalPathDelete(from, false); });
      continue;
    }
    out.push_back([from, to, remote, folder = j == 7](MSync::MConfirmStateEvent& c) {
      if (remote)
        c.addRemotePathMoved(from, to);
      else
        c.addLocalPathMoved(from, to, folder);
    });
  }
  return out;
}
Calls localMoves(int n) { return moves(n, false); }
Calls remoteMoves(int n) { return moves(n, true); }

// Deletes of files in folders that still exist, each its own delete, and in every ten a
// folder delete with a file delete below it (raised to the same folder).
Calls localDeletes(int n) {
  Calls out;
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const QString e = QStringLiteral("e%1").arg(i % kFolders);
    QString path;
    bool folder = false;
    if (i % 10 == 8) {
      path = scene->local(QStringLiteral("%1/g%2/a").arg(e).arg(i / 10));
    } else if (i % 10 == 9) {
      path = scene->local(QStringLiteral("%1/g%2").arg(e).arg(i / 10));
      folder = true;
    } else {
      path = scene->local(QStringLiteral("%1/gone%2").arg(e).arg(i));
    }
    out.push_back([path, folder](MSync::MConfirmStateEvent& c) { c.addLocalPathDelete(path, folder); });
  }
  return out;
}

// Remote deletes of files, and in every ten a folder delete followed by a file delete below it
// (covered).
Calls remoteDeletes(int n) {
  Calls out;
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const int k = i / 10, j = i % 10;
    QString path;
    bool folder = false;
    if (j == 8) {
      path = scene->remote(QStringLiteral("rd%1").arg(k));
      folder = true;
    } else if (j == 9) {
      path = scene->remote(QStringLiteral("rd%1/f").arg(k));
    } else {
      path = scene->remote(QStringLiteral("r%1/gone%2").arg(k % 1000).arg(i));
    }
    out.push_back([path, folder](MSync::MConfirmStateEvent& c) { c.addRemotePathDelete(path, folder); });
  }
  return out;
}

// Uploads of files that exist, each taking out the remote deletes of its file and its folders,
// after as many remote deletes; downloads over local deletes; folder adds asked of the
// downloads; and renames that take a download and an upload back.
Calls transfers(int n) {
  Calls out;
  out.reserve(size_t(n) * 2);
  for (int i = 0; i < n / 4; ++i) {
    const QString remote = scene->remote(upRel(i));
    out.push_back([remote](MSync::MConfirmStateEvent& c) { c.addRemotePathDelete(remote, false); });
    if (i % 10 == 9) {
      const QString folder = scene->remote(upRel(i).section('/', 0, 1));
      out.push_back([folder](MSync::MConfirmStateEvent& c) { c.addRemotePathDelete(folder, true); });
    }
  }
  for (int i = 0; i < n / 4; ++i) {
    const QString path = scene->local(upRel(i));
    out.push_back([path](MSync::MConfirmStateEvent& c) { c.addUploadPathEvent(path); });
  }
  for (int i = 0; i < n / 4; ++i) {
    const QString rel = QStringLiteral("e%1/down%2").arg(i % kFolders).arg(i);
    SyncManagerMessage::SyncFile f;
    f.localpath = scene->local(rel);
    f.remotepath = scene->remote(rel);
    f.size = i;
    f.checksum = QStringLiteral("c");
    const MSync::MConfirmFileNoModified record(f);
    const QString path = f.localpath;
    if (i % 2) out.push_back([path](MSync::MConfirmStateEvent& c) { c.addLocalPathDelete(path, false); });
    out.push_back([record](MSync::MConfirmStateEvent& c) { c.addDownloadPathEvent(record); });
  }
  for (int i = 0; i < n / 4; ++i) {
    const QString down = scene->local(QStringLiteral("e%1/DOWN%2").arg(i % kFolders).arg(i));
    const QString up = scene->local(upRel(i));
    const QString add = scene->local(QStringLiteral("e%1/added%2").arg(i % kFolders).arg(i));
    out.push_back([down, up, add](MSync::MConfirmStateEvent& c) {
      c.addLocalPathAdded(add);
      if (c.downloadActive(down) || !c.uploadCancellable(up)) return;
      if (c.cancelDownload(down)) c.cancelUpload(up);
    });
  }
  return out;
}

struct Group {
  const char* what;
  Calls (*make)(int);
};
const Group kGroups[] = {
    {"contains_key misses (folder adds)", folderAdds}, {"local moves", localMoves},
    {"local deletes", localDeletes},                   {"remote deletes", remoteDeletes},
    {"remote moves", remoteMoves},                     {"uploads and downloads meeting deletes", transfers},
};

// Nanoseconds per call of the group's calls on a fresh check.
double nsPerItem(const Group& g, int n) {
  const Calls calls = g.make(n);
  MSync::MConfirmStateEvent check{MolvoCommon::MUuid()};
  const auto start = Clock::now();
  for (const auto& call : calls) call(check);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
  benchmark::DoNotOptimize(check.hasResults());
  return double(ns) / double(calls.size());
}

void BM_Builders(benchmark::State& state) {
  const Group& g = kGroups[state.range(0)];
  const int n = int(state.range(1));
  for (auto _ : state) state.SetIterationTime(nsPerItem(g, n) * n / 1e9);
  state.SetLabel(g.what);
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  const int large = qEnvironmentVariableIntValue("MOLVO_BENCH_ITEMS") > 0 ? qEnvironmentVariableIntValue("MOLVO_BENCH_ITEMS")
                                                                          : 100000;
  const int small = large / 10;
  MolvoTest::QueueObserver observer;  // nothing may run but the builders
  const QString base = MolvoTest::makeTempFolder(QStringLiteral("builders"));
  QDir().mkpath(base + "/app");
  Scene s;
  s.data = std::make_shared<MSync::syncdata>(QStringLiteral("/bench/Molvo/Sync"), base + "/Sync", QStringLiteral("bench"),
                                             base + "/app", base + "/app/sync.db");
  if (MSync::SyncSetup().start(s.data).type() != Error::NoError) return 2;
  scene = &s;
  makeTree(large / 4);
  s.manager = std::make_unique<MSync::MSyncManager>(MSync::ConfigData{});
  if (s.manager->start(s.data).type() != Error::NoError) return 3;
  if (MLogger::logger(QStringLiteral("MCONF")).isTraceEnabled())
    std::printf("note: MCONF traces are on; the builders then name every move they pass\n");

  for (int g = 0; g < int(std::size(kGroups)); ++g)
    benchmark::RegisterBenchmark("BM_Builders", BM_Builders)
        ->Args({g, small})
        ->Args({g, large})
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // The best of three runs of each size: the machine may be shared.
  const auto best = [](const Group& g, int n) {
    double out = nsPerItem(g, n);
    for (int i = 0; i < 2; ++i) out = std::min(out, nsPerItem(g, n));
    return out;
  };
  // MOLVO_BENCH_GROUP names the one group to measure (as printed), for profiling.
  const QString only = qEnvironmentVariable("MOLVO_BENCH_GROUP");
  for (const Group& g : kGroups) {
    if (!only.isEmpty() && !QString::fromLatin1(g.what).startsWith(only)) continue;
    const double a = best(g, small), b = best(g, large);
    std::printf("%s: %.0f ns per item at %dk, %.0f at %dk; ratio %.2f (at most 1.5)\n", g.what, a, small / 1000, b,
                large / 1000, b / a);
  }
  s.manager->stop([] {});
  QDir(base).removeRecursively();
  return 0;
}
