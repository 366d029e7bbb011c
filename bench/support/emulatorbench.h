#pragma once

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <memory>

#include "../../tests/protocol/tokenfixture.h"
#include "common/tlsconfig.h"
#include "emulator/emulatorthread.h"
#include "emulator/mfsconventions.h"
#include "protocol/core/mftp.h"
#include "testenv.h"

// What the benchmarks against the local service emulator share: the emulator on its own thread,
// the client's TLS set-up trusting the emulator's test CA (the CA also written out, for curl),
// the test token accepted, and the test account with the device "laptop" and its folder "Docs".
struct EmulatorBench {
  emu::EmulatorThread emu;
  std::unique_ptr<TLSConfig> tls;
  QTemporaryDir dir;
  QString caPath;
  // The cores the emulator's thread was put on (MOLVO_BENCH_SERVER_CORES), empty while it
  // shares those of the client under test.
  QString serverCores;

  // False when the emulator, the TLS set-up or the CA file could not be made.
  bool start() {
    if (!dir.isValid() || !emu.start()) return false;
    const QByteArray ca = emu::Emulator::caCertificate().toPem();
    tls = std::make_unique<TLSConfig>(ca);
    if (!tls->isValid()) return false;
    caPath = dir.filePath(QStringLiteral("ca.pem"));
    if (!MolvoTest::writeFile(caPath, ca)) return false;
    TokenFixture::get().install();
    if (!placeServer()) return false;
    emu.call([](emu::Emulator& e) {
      emu::mfs::acceptBearer(e, TokenFixture::get().token);
      e.account().user.username = TokenFixture::get().user;
      e.account().addDevice(QStringLiteral("laptop"));
      e.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    });
    return true;
  }

  // The emulator stands for a service on other machines. On the client's own cores it takes
  // them from a client that runs several threads, while a one-thread reference leaves it a core
  // of its own: MOLVO_BENCH_SERVER_CORES (such as "12" or "12,15") puts it apart, so that both
  // sides have the pinned cores to themselves. False when those cores cannot be had.
  bool placeServer() {
    const QString wanted = qEnvironmentVariable("MOLVO_BENCH_SERVER_CORES").trimmed();
    if (wanted.isEmpty()) return true;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const QString& part : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      bool ok = false;
      const int core = part.trimmed().toInt(&ok);
      if (!ok || core < 0 || core >= CPU_SETSIZE) {
        qWarning() << "MOLVO_BENCH_SERVER_CORES: not a core number:" << part;
        return false;
      }
      CPU_SET(core, &set);
    }
    const int placed = emu.call([&set](emu::Emulator&) { return sched_setaffinity(0, sizeof set, &set); });
    if (placed != 0) {
      qWarning() << "MOLVO_BENCH_SERVER_CORES: the emulator cannot run on" << wanted;
      return false;
    }
    serverCores = wanted;
    return true;
  }

  // The emulator's address for a role, without a trailing slash.
  QString url(emu::Role role) {
    QString u = emu.url(role).toString();
    while (u.endsWith(QLatin1Char('/'))) u.chop(1);
    return u;
  }

  // The file protocol's service addresses (listings, downloads, uploads) on the emulator.
  void pointProtocolAt() {
    Mftp::UrlTable t;
    t[QStringLiteral("default")][QStringLiteral("default")] = url(emu::Role::FileSystem);
    t[QStringLiteral("mode")][QStringLiteral("bin")] = url(emu::Role::Download);
    t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = url(emu::Role::Upload);
    Mftp::set_base_url(t);
    Mftp::set_useragent("bench");
  }

  // Seconds curl took with these arguments (it trusts the emulator's CA), -1 when it failed.
  double curl(const QStringList& args) const {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("curl"),
            QStringList{QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("--cacert"), caPath} << args);
    p.waitForFinished(-1);
    if (p.exitCode() != 0) qWarning() << "curl" << p.exitCode() << p.readAllStandardError().left(400);
    return p.exitCode() == 0 ? double(t.nsecsElapsed()) / 1e9 : -1;
  }
};

inline QString md5Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Bytes that neither compress nor repeat.
inline QByteArray randomBytes(qint64 n) {
  QByteArray b(int(n), Qt::Uninitialized);
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(b.data()), int(n / 4));
  return b;
}

// CPU seconds (user and system) of this process, or of its waited-for children.
inline double cpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of each live thread of this process by its name (threads of one name summed),
// under the name with " sys" added the part of them spent in the kernel, and with
// " preempted" the times it was taken off a core it could have kept running on.
inline QMap<QString, double> threadSeconds() {
  QMap<QString, double> out;
  const double tick = double(sysconf(_SC_CLK_TCK));
  for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    const int open = line.indexOf('('), close = line.lastIndexOf(')');
    if (open < 0 || close < open) continue;
    // After the name: state, then 10 fields before utime and stime.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 13) continue;
    const QString name = QString::fromLatin1(line.mid(open + 1, close - open - 1));
    out[name] += (fields.at(11).toDouble() + fields.at(12).toDouble()) / tick;
    out[name + QStringLiteral(" sys")] += fields.at(12).toDouble() / tick;
    // How often it was made to wait for a core while it could run.
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
    if (status.open(QIODevice::ReadOnly))
      for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("nonvoluntary_ctxt_switches:"))
          out[name + QStringLiteral(" preempted")] += l.mid(l.indexOf(':') + 1).trimmed().toDouble();
  }
  return out;
}

// What each thread of this process spent between two looks, the busiest first, on one line.
inline QString threadUse(const QMap<QString, double>& before, const QMap<QString, double>& after) {
  QList<QPair<double, QString>> used;
  for (auto it = after.begin(); it != after.end(); ++it) {
    if (it.key().endsWith(QLatin1String(" sys")) || it.key().endsWith(QLatin1String(" preempted"))) continue;
    const double s = it.value() - before.value(it.key());
    if (s >= 0.01) used << qMakePair(s, it.key());
  }
  std::sort(used.begin(), used.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList parts;
  for (const auto& u : used) {
    const QString sys = u.second + QStringLiteral(" sys");
    const QString preempted = u.second + QStringLiteral(" preempted");
    parts << QStringLiteral("%1 %2 s (kernel %3 s, preempted %4 times)")
                 .arg(u.second)
                 .arg(u.first, 0, 'f', 2)
                 .arg(after.value(sys) - before.value(sys), 0, 'f', 2)
                 .arg(after.value(preempted) - before.value(preempted), 0, 'f', 0);
  }
  return parts.join(QStringLiteral(", "));
}

// Bytes per second of `openssl speed -evp md5` over 1 MiB blocks, 0 when it gave none.
inline double md5Rate() {
  QProcess p;
  p.start(QStringLiteral("openssl"), {QStringLiteral("speed"), QStringLiteral("-evp"), QStringLiteral("md5"),
                                      QStringLiteral("-bytes"), QStringLiteral("1048576"), QStringLiteral("-seconds"),
                                      QStringLiteral("2"), QStringLiteral("-elapsed"), QStringLiteral("-mr")});
  if (!p.waitForFinished(-1) || p.exitCode() != 0) return 0;
  double rate = 0;
  // The machine-readable result: "+F:<n>:md5:<bytes per second>".
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (line.startsWith("+F:")) rate = line.split(':').value(3).trimmed().toDouble();
  return rate;
}

// The best ratio (curl's seconds over the client's) a download can reach when it does curl's
// work and hashes every byte besides: curl and the emulator used `busyCpu` seconds of processor
// in curl's `curlSeconds`, hashing takes `md5Seconds`, and the machine gives `cores` (the two
// pinned cores, or MOLVO_BENCH_CORES).
inline double md5BoundRatio(double curlSeconds, double busyCpu, double md5Seconds) {
  const int pinned = qEnvironmentVariableIntValue("MOLVO_BENCH_CORES");
  const double cores = pinned > 0 ? pinned : 2;
  const double best = std::max(curlSeconds, (busyCpu + md5Seconds) / cores);
  return best > 0 ? curlSeconds / best : 0;
}
