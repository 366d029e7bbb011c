#pragma once

// The steps the rows of the end-to-end tables share, over the real program of an E2EWorld:
// stop, start, settle, and the end of a row (both sides agree, nothing is lost or changed
// outside the roots, and a restart changes nothing); and a user's answer to one of the
// client's windows, found by its title on the X display the client draws on.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

#include "e2eworld.h"

namespace E2ERow {

inline bool stop(MolvoTest::E2EWorld& world) {
  QString why;
  const bool ok = world.quit(&why);
  if (!ok) qWarning("%s", qPrintable(why));
  return ok;
}

inline bool start(MolvoTest::E2EWorld& world, bool waitForSync = true) {
  QString why;
  const bool ok = world.launch(&why, 60000, waitForSync);
  if (!ok) qWarning("%s", qPrintable(why));
  return ok;
}

inline bool settled(MolvoTest::E2EWorld& world, int timeoutMs = 60000) {
  QString why;
  const bool ok = world.settle(&why, timeoutMs);
  if (!ok) qWarning("%s", qPrintable(why));
  return ok;
}

inline void setTime(const QString& path, qint64 seconds) {
  QFile f(path);
  if (f.open(QIODevice::ReadWrite)) f.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime);
}

// Bytes of a given size that differ with the seed.
inline QByteArray bytes(qint64 size, char seed) {
  QByteArray b(int(size), Qt::Uninitialized);
  quint32 x = quint32(seed) * 2654435761u + 1;
  for (int i = 0; i < b.size(); ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = char(x >> 24);
  }
  return b;
}

// The end of every row: both sides agree, nothing is lost or changed outside, and a restart
// changes nothing. A failure is recorded for the running test; the caller returns on
// QTest::currentTestFailed().
inline void end(MolvoTest::E2EWorld& world) {
  QVERIFY(settled(world));
  world.noteVersions();
  const QStringList wrong = world.problems();
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
  const QHash<QString, QString> before = world.state();
  QVERIFY(stop(world));
  QVERIFY(start(world));
  QVERIFY(settled(world));
  const QHash<QString, QString> after = world.state();
  if (after != before) {
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
      if (before.value(it.key()) != it.value()) changed << it.key() + QStringLiteral(": ") + it.value();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
      if (!after.contains(it.key())) changed << it.key() + QStringLiteral(": gone");
    QFAIL(qPrintable(QStringLiteral("the restart changed: ") + changed.join(QStringLiteral("; "))));
  }
}

// The peak resident memory of a process (VmHWM), in KiB; -1 when it cannot be read.
inline qint64 peakResidentKiB(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.simplified().split(' ');
    if (parts.size() >= 2 && parts[0] == "VmHWM:") return parts[1].toLongLong();
  }
  return -1;
}

// A type change of the item at `rel` of the sync folder, as a user makes it: made and synced
// first as a folder with a file in it (or as a file), then replaced by a file (or by a folder
// with a file in it), with `between` run in between (the client stopped, say). Afterwards the
// new item is the account's and the old one is not, and nothing was set aside as a conflict.
inline void changeType(MolvoTest::E2EWorld& world, const QString& rel, bool folderBecomesFile,
                       const std::function<bool()>& between = {}) {
  using MolvoTest::E2EWorld;
  QVERIFY(folderBecomesFile ? E2EWorld::write(world.sync(rel + "/inside.txt"), "inside the folder\n")
                            : E2EWorld::write(world.sync(rel), "the file\n"));
  QVERIFY(settled(world));
  world.noteVersions();
  if (between) QVERIFY(between());
  if (folderBecomesFile) {
    QVERIFY(QDir(world.sync(rel)).removeRecursively());
    QVERIFY(E2EWorld::write(world.sync(rel), "now a file\n"));
  } else {
    QVERIFY(QFile::remove(world.sync(rel)));
    QVERIFY(E2EWorld::write(world.sync(rel + "/now-inside.txt"), "now a folder\n"));
  }
  world.noteVersions();
}
inline void typeChanged(MolvoTest::E2EWorld& world, const QString& rel, bool folderBecomesFile) {
  using MolvoTest::E2EWorld;
  const E2EWorld::Tree remote = world.remoteSyncTree();
  if (folderBecomesFile) {
    QCOMPARE(E2EWorld::read(world.sync(rel)), QByteArray("now a file\n"));
    QVERIFY(remote.contains(rel) && !remote.contains(rel + "/inside.txt"));
  } else {
    QCOMPARE(E2EWorld::read(world.sync(rel + "/now-inside.txt")), QByteArray("now a folder\n"));
    QVERIFY(remote.contains(rel + "/now-inside.txt") && !remote.contains(rel));
  }
  const QString folder = world.sync(rel.section(QLatin1Char('/'), 0, 0));
  QVERIFY(QDir(folder).entryList({QStringLiteral("*(Conflicted*")}, QDir::AllEntries).isEmpty());
}

// The first window on this process's X display whose title starts with `title`, or "".
inline QString windowTitled(const QString& title) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                      QLatin1Char('^') + QRegularExpression::escape(title)});
  if (!p.waitForFinished(5000)) return QString();
  return QString::fromLatin1(p.readAllStandardOutput().split('\n').value(0).trimmed());
}

// Waits for the window titled so and presses the keys in it (xdotool names: "alt+b", "Return").
inline bool answerWindow(const QString& title, const QStringList& keys, int timeoutMs = 60000) {
  QString window;
  if (!QTest::qWaitFor([&] { return !(window = windowTitled(title)).isEmpty(); }, timeoutMs)) return false;
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  for (const QString& k : keys) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), window, k});
    QTest::qWait(200);
  }
  return true;
}

// Types text into the window titled so (which has the keyboard focus where the text goes).
inline bool typeIntoWindow(const QString& title, const QString& text, int timeoutMs = 30000) {
  QString window;
  if (!QTest::qWaitFor([&] { return !(window = windowTitled(title)).isEmpty(); }, timeoutMs)) return false;
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--window"), window, text});
  return true;
}

}  // namespace E2ERow
