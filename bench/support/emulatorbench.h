#pragma once

#include <QCryptographicHash>
#include <QDebug>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/resource.h>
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

  // False when the emulator, the TLS set-up or the CA file could not be made.
  bool start() {
    if (!dir.isValid() || !emu.start()) return false;
    const QByteArray ca = emu::Emulator::caCertificate().toPem();
    tls = std::make_unique<TLSConfig>(ca);
    if (!tls->isValid()) return false;
    caPath = dir.filePath(QStringLiteral("ca.pem"));
    if (!MolvoTest::writeFile(caPath, ca)) return false;
    TokenFixture::get().install();
    emu.call([](emu::Emulator& e) {
      emu::mfs::acceptBearer(e, TokenFixture::get().token);
      e.account().user.username = TokenFixture::get().user;
      e.account().addDevice(QStringLiteral("laptop"));
      e.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    });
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
