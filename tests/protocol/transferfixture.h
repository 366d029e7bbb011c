/*
 * Brings up the surroundings of a transfer test in one setUp() call, then offers helpers that
 * make, read and describe files and wait for tasks. setUp() returns false when the emulator does
 * not start or the TLS setup is not valid, and leaves the later steps undone. The token service,
 * the URL table and the rate controller are set through static calls, while the emulator, the TLS
 * setup and the manager live as long as the fixture.
 */
#pragma once

// What the transfer task tests share: the emulator over HTTPS with its file transfers, a network
// manager trusting the test CA, the test token service, the base-URL table pointing at the
// emulator, and a local root folder mapped to /laptop/Docs.

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <memory>

#include "common/mnetworkaccessmanager.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/filetransfers.h"
#include "emulator/mfsconventions.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/mftp.h"
#include "protocol/core/networkrequest.h"
#include "protocol/core/serverpath.h"
#include "protocol/transfer/ratecontroller.h"
#include "testenv.h"
#include "tokenfixture.h"

struct TransferFixture {
  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  std::unique_ptr<MNetworkAccessManager> manager;
  QString localRoot;

  bool setUp() {
    if (!emu.start()) return false;
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    if (!tls->isValid()) return false;
    manager = std::make_unique<MNetworkAccessManager>();
    TokenFixture::get().install();
    emu::mfs::acceptBearer(emu, TokenFixture::get().token);
    // The emulator's account takes the name the token service gives out, so both sides speak of
    // the same user.
    emu.account().user.username = TokenFixture::get().user;
    emu.account().addDevice(QStringLiteral("laptop"));
    emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    Mftp::UrlTable t;
    // The URLs can only be asked for after emu.start(), as they name the running emulator.
    t[QStringLiteral("default")][QStringLiteral("default")] = base(emu::Role::FileSystem);
    t[QStringLiteral("mode")][QStringLiteral("bin")] = base(emu::Role::Download);
    t[QStringLiteral("umode")][QStringLiteral("nomultipart")] = base(emu::Role::Upload);
    Mftp::set_base_url(t);
    Mftp::set_useragent("Test agent");
    Mftp::set_default_device("Test PC");
    RateController::initialize(6, 0);
    localRoot = MolvoTest::makeTempFolder(QStringLiteral("root"));
    return true;
  }

  QString base(emu::Role role) const {
    // Every trailing slash goes, so "host//" becomes "host" and a path can bring its own slash.
    QString u = emu.url(role).toString();
    while (u.endsWith(QLatin1Char('/'))) u.chop(1);
    return u;
  }

  Mftp::ServerPath root() const {
    return Mftp::ServerPath(QStringLiteral("laptop"), QStringLiteral("Docs"), localRoot);
  }

  QString local(const QString& relative) const { return localRoot + QLatin1Char('/') + relative; }
  static QString remote(const QString& relative) { return QStringLiteral("/laptop/Docs/") + relative; }

  static QByteArray randomBytes(int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
  }
  static QString md5(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
  }
  // An unreadable file and an empty one both give an empty array, so an empty result does not
  // prove that the file exists.
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Makes missing parent folders first and replaces old content; a short write counts as a
  // failure.
  static bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
  }

  // The metadata of a local file as the upload side sees it.
  static Mftp::FileMetaData metadataOf(const QString& path) {
    const QFileInfo info(path);
    Mftp::FileMetaData m;
    m.localpath = path;
    m.size = info.size();
    m.checksum = md5(read(path));
    // Whole seconds only: a file changed at 12.9 s is described as 12.
    m.modified = quint32(info.lastModified().toSecsSinceEpoch());
    m.created = m.modified;
    return m;
  }

  // Runs the event loop until the task has finished; true when it did, exactly once.
  static bool waitFinished(Mftp::NetworkRequest* task, QSignalSpy& spy, int timeoutMs = 10000) {
    // The caller makes the spy before the task can finish, so a finish that came before this call
    // still counts.
    emu::Emulator::waitFor([&] { return spy.count() > 0; }, timeoutMs);
    // Gives a wrong second finished() time to show up before the count is checked.
    QTest::qWait(20);
    return spy.count() == 1 && spy.at(0).at(0).toInt() == task->id();
  }
};
