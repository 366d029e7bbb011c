#pragma once

// What the benchmarks of the real client read of its process while it runs: its resident
// memory now and at its peak (from /proc), and a wait for its output or its memory to settle;
// and the driver that runs a benchmark once per size, each in a process of its own, so that the
// memory a tracked file costs is read above the idle client and as the slope between sizes,
// not as the whole client divided by the number of files.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>

#include "e2eworld.h"
#include "testenv.h"

namespace ClientProcess {

// Before the application object: the isolated home, the offscreen platform and the client's log
// level unless the caller set them; then the number of files a run makes (MOLVO_BENCH_FILES, or
// `fallback`).
inline int prepare(int fallback) {
  MolvoTest::isolateHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("MWB_LOGLEVEL")) qputenv("MWB_LOGLEVEL", "INFO");
  const int files = qEnvironmentVariableIntValue("MOLVO_BENCH_FILES");
  return files > 0 ? files : fallback;
}

struct Memory {
  qint64 residentKb = -1;  // VmRSS
  qint64 peakKb = -1;      // VmHWM
};

inline Memory memoryOf(qint64 pid) {
  Memory m;
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (pid <= 0 || !f.open(QIODevice::ReadOnly)) return m;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const auto value = [&line] { return line.mid(6).trimmed().split(' ').value(0).toLongLong(); };
    if (line.startsWith("VmRSS:")) m.residentKb = value();
    else if (line.startsWith("VmHWM:")) m.peakKb = value();
  }
  return m;
}

// Resident memory once it has stayed within 1 % for `quietMs` (at most `timeoutMs`).
inline qint64 settledResidentKb(MolvoTest::E2EWorld& world, int quietMs = 4000, int timeoutMs = 120000) {
  QElapsedTimer total, quiet;
  total.start();
  quiet.start();
  qint64 last = memoryOf(world.pid()).residentKb;
  while (total.elapsed() < timeoutMs && quiet.elapsed() < quietMs) {
    MolvoTest::E2EWorld::waitFor([] { return false; }, 250);
    world.output();  // keeps the pipe from filling
    const qint64 now = memoryOf(world.pid()).residentKb;
    if (now < 0) return -1;
    if (qAbs(now - last) * 100 > last) quiet.restart();
    last = now;
  }
  return last;
}

// Waits for a line of output; the peak is taken along the way by the kernel (VmHWM).
inline bool waitForLine(MolvoTest::E2EWorld& world, const QByteArray& line, int timeoutMs) {
  return world.waitForOutput(line, timeoutMs);
}

// The client's output of every launch, with its times, into MOLVO_BENCH_CLIENT_LOG when set.
inline void keepClientLog(const MolvoTest::E2EWorld& world) {
  const QString keep = qEnvironmentVariable("MOLVO_BENCH_CLIENT_LOG");
  QFile out(keep);
  if (!keep.isEmpty() && out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(world.allRuns());
}

// The figures of one size's run, as it prints them on one line: "figures: name=value ...".
using Figures = QMap<QString, double>;

inline void printFigures(const Figures& figures) {
  QByteArray line = "figures:";
  for (auto it = figures.cbegin(); it != figures.cend(); ++it)
    line += ' ' + it.key().toUtf8() + '=' + QByteArray::number(it.value(), 'f', 3);
  std::printf("%s\n", line.constData());
  std::fflush(stdout);
}

// The sizes a driver runs (MOLVO_BENCH_SIZES, "100,100000,300000" unless set): the first is
// the idle client, the base of every figure above idle. (An empty folder is no idle client: the
// client takes it for a folder it cannot see and waits.)
inline QList<int> benchSizes() {
  const QByteArray given = qgetenv("MOLVO_BENCH_SIZES");
  QList<int> sizes;
  for (const QByteArray& s : (given.isEmpty() ? QByteArray("100,100000,300000") : given).split(','))
    if (!s.trimmed().isEmpty()) sizes << s.trimmed().toInt();
  return sizes;
}

// Runs `program` once per size with MOLVO_BENCH_FILES set to it and reads each run's figures; a size whose run failed is missing. Each run's other
// output goes to stderr as it is.
inline QMap<int, Figures> runSizes(const QString& program, const QList<int>& sizes) {
  QMap<int, Figures> out;
  for (int n : sizes) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MOLVO_BENCH_FILES"), QString::number(n));
    env.insert(QStringLiteral("MOLVO_BENCH_ONE_SIZE"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, QStringList());
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
      std::fprintf(stderr, "the run of %d files failed\n", n);
      continue;
    }
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
      if (!line.startsWith("figures:")) {
        if (!line.isEmpty()) std::fprintf(stderr, "%s\n", line.constData());
        continue;
      }
      Figures f;
      for (const QByteArray& pair : line.mid(8).trimmed().split(' ')) {
        const int eq = pair.indexOf('=');
        if (eq > 0) f.insert(QString::fromUtf8(pair.left(eq)), pair.mid(eq + 1).toDouble());
      }
      out.insert(n, f);
    }
  }
  return out;
}

// One line per figure of memory (kB in the runs): bytes per file above the idle run (the
// smallest) at each size, and the slope between the two largest sizes, with the goal for the
// slope.
inline bool printMemoryGoals(const QMap<int, Figures>& runs, const QStringList& names, double goalBytes) {
  if (runs.size() < 3) {
    std::printf("memory: needs the idle run and two sizes, got %d runs\n", int(runs.size()));
    return false;
  }
  const QList<int> sizes = runs.keys();
  const int base = sizes.first();
  const int small = sizes.at(sizes.size() - 2), large = sizes.last();
  bool met = true;
  for (const QString& name : names) {
    const double idle = runs[base].value(name, -1), a = runs[small].value(name, -1), b = runs[large].value(name, -1);
    if (idle < 0 || a < 0 || b < 0) {
      std::printf("%s: missing\n", qPrintable(name));
      met = false;
      continue;
    }
    const double slope = (b - a) * 1024 / (large - small);
    met = met && slope <= goalBytes;
    std::printf("%s: idle %.1f MB; above idle %.0f bytes per file at %d files, %.0f at %d; slope %d..%d %.0f bytes per "
                "file (goal <= %.0f: %s)\n",
                qPrintable(name), idle / 1024, (a - idle) * 1024 / (small - base), small, (b - idle) * 1024 / (large - base), large, small,
                large, slope, goalBytes, slope <= goalBytes ? "met" : "not met");
  }
  return met;
}

// Seconds `find -printf` takes to walk the tree printing each entry's path, size and time, as
// the reference for a scan of the same tree; -1 when it failed.
inline double findSeconds(const QString& root) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer t;
  t.start();
  p.start(QStringLiteral("find"), {root, QStringLiteral("-printf"), QStringLiteral("%p %s %T@\\n")});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return -1;
  return t.nsecsElapsed() / 1e9;
}

}  // namespace ClientProcess
