#pragma once

// What the benchmarks of the real client read of its process while it runs: its resident
// memory now and at its peak (from /proc), and a wait for its output or its memory to settle.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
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
