// Two-way sync of small files end to end: half of them written into the sync folder, the other
// half put into the account (each announced by a push) at the same moment, on a running engine
// with a real sync folder, database and watcher. Timed from the first change until a full
// check that starts once both trees agree reports the folder up to date. Beside it, in the same
// run, curl makes the same transfer requests to the loopback emulator one after another: a GET
// per downloaded file, an allocation and a data POST per uploaded one. Prints files per second
// of both and the ratio (sync / curl).

#include <benchmark/benchmark.h>
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <atomic>

#include "curlreference.h"
#include "emulator/uploadservice.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/sync.h"
#include "sync/core/syncthreadwrapper.h"
#include "synce2e.h"
#include "testenv.h"

namespace {

QString g_scratch;

// Notes when the full check says the folder is up to date (it does so on the sync thread).
class UpToDateWatch : public log4cxx::AppenderSkeleton {
 public:
  void append(const log4cxx::spi::LoggingEventPtr& e, log4cxx::helpers::Pool&) override {
    if (QString::fromStdString(e->getMessage()).startsWith(QLatin1String("UP TO DATE"))) ++reports;
  }
  void close() override {}
  bool requiresLayout() const override { return false; }
  std::atomic<int> reports{0};
};

QByteArray content(int i) { return QByteArray::number(i).repeated(64); }

void BM_TwoWay(benchmark::State& state) {
  const int n = int(state.range(0));
  const int down = n / 2;
  const int up = n - down;
  auto watch = std::make_shared<UpToDateWatch>();
  const log4cxx::LoggerPtr check = log4cxx::Logger::getLogger("MCONF");
  check->addAppender(watch);
  for (auto _ : state) {
    MolvoTest::SyncE2E s;
    QString why;
    if (!s.start(&why) || !s.settle()) {
      state.SkipWithError(("no running sync: " + why).toUtf8().constData());
      break;
    }
    bool working = false;
    int changes = 0;
    QObject::connect(s.engine(), &MSync::Sync::working, [&](bool w) {
      working = w;
      ++changes;
    });

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < up; ++i)
      MolvoTest::SyncE2E::write(s.local(QStringLiteral("up/%1/f%2.txt").arg(i % 50).arg(i)), content(i));
    for (int i = 0; i < down; ++i) s.putRemote(QStringLiteral("down/%1/f%2.txt").arg(i % 50).arg(i), content(n + i));

    // Both trees hold every file; looked at only when the engine has gone idle since last time.
    int looked = -1;
    const bool agreed = emu::Emulator::waitFor(
        [&] {
          if (working || looked == changes) return false;
          looked = changes;
          const QHash<QString, QString> local = s.localTree();
          return local.size() == n && local == s.remoteTree();
        },
        600000);
    const int before = watch->reports;
    MSync::MSyncManager* manager = s.engine()->wrapper()->manager();
    QMetaObject::invokeMethod(manager, [manager] { manager->confirm_sub_tree(QString()); }, Qt::QueuedConnection);
    const bool upToDate = agreed && emu::Emulator::waitFor([&] { return watch->reports > before; }, 120000);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!agreed) state.SkipWithError("the trees never agreed");
    else if (!upToDate) state.SkipWithError("the full check did not report the folder up to date");

    // The reference asks for the same revisions and uploads the same bytes to new paths.
    QHash<QString, int> revisions;
    for (int i = 0; i < down; ++i) {
      const QString rel = QStringLiteral("down/%1/f%2.txt").arg(i % 50).arg(i);
      const emu::File* f = s.emulator().account().file(MolvoTest::SyncE2E::accountPath(rel));
      revisions.insert(rel, f && f->current() ? f->current()->number : 1);
    }
    s.stop();
    CurlReference curl(s.emulator(), g_scratch);
    const int firstToken = s.emulator().state<emu::UploadService>().nextToken;
    const QString tag = QString::number(QRandomGenerator::global()->generate());
    QByteArray first;
    QByteArray data;
    for (auto it = revisions.constBegin(); it != revisions.constEnd(); ++it)
      first += curl.download(s.remote(it.key()), it.value(), tag + QLatin1Char('/') + it.key());
    for (int i = 0; i < up; ++i) {
      first += curl.allocate(QStringLiteral("/Molvo/Sync/curl%1/f%2.txt").arg(tag).arg(i), content(i));
      data += curl.data(firstToken + i, content(i));
    }
    const double a = curl.run(first);
    const double d = a > 0 ? curl.run(data) : -1;
    const double reference = a > 0 && d > 0 ? a + d : -1;

    state.SetIterationTime(seconds);
    state.counters["sync_files_per_s"] = n / seconds;
    state.counters["curl_files_per_s"] = reference > 0 ? n / reference : 0;
    state.counters["ratio"] = reference > 0 ? reference / seconds : 0;
  }
  check->removeAppender(watch);
}

BENCHMARK(BM_TwoWay)->Arg(2000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  QTemporaryDir scratch;
  g_scratch = scratch.path();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
