#pragma once

// What the upload pipeline's integration tests share: the emulator over HTTPS with its upload
// service, the test token service, the process's upload engine over queue files in a temporary
// data folder, one stub, and a local root folder mapped to /laptop/Docs. Every test ends by
// asserting that each id start or post returned got exactly one `finished`.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "../protocol/tokenfixture.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/uploadservice.h"
#include "protocol/transfer/ratecontroller.h"
#include "testenv.h"
#include "upload/engine/uploader.h"
#include "upload/engine/uploadinstance.h"
#include "upload/engine/uploadstub.h"

struct UploadFixture {
  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  std::shared_ptr<mupl::uploadstub> stub;
  std::shared_ptr<mupl::root> root;
  QString localRoot;
  QString dataFolder;
  // Every finish the stub relayed, by id, and the ids start and post returned.
  QMap<mupl::upload_id_t, QList<Error>> finishes;
  QList<mupl::upload_id_t> started;

  bool setUp(int maxUploads = 6) {
    if (!emu.start()) return false;
    // The account's backup folder that the root uploads into.
    emu.account().addDevice(QStringLiteral("laptop"));
    emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    if (!tls->isValid()) return false;
    TokenFixture::get().install();
    emu::mfs::acceptBearer(emu, TokenFixture::get().token);
    RateController::initialize(maxUploads, 0);
    mupl::uploadinstance::setCheckInterval(200);
    localRoot = MolvoTest::makeTempFolder(QStringLiteral("root"));
    dataFolder = MolvoTest::makeTempFolder(QStringLiteral("data"));
    QDir().mkpath(dataFolder + QStringLiteral("/db"));
    const Error e = mupl::initializeuploader(dataFolder + QStringLiteral("/db/reque_"),
                                             emu.url(emu::Role::Api).toString() + QStringLiteral("files/v1/allocate"));
    if (e.type() != Error::NoError) return false;
    stub = mupl::uploadstub::create();
    QObject::connect(stub.get(), &mupl::uploadstub::finished,
                     [this](std::shared_ptr<mupl::uploadrequest> r, Error err) { finishes[r->id] << err; });
    root = mupl::root::create(localRoot, QStringLiteral("/laptop/Docs"));
    return true;
  }

  emu::UploadService& service() { return emu.state<emu::UploadService>(); }

  QString local(const QString& name) const { return localRoot + QLatin1Char('/') + name; }
  static QString remote(const QString& name) { return QStringLiteral("/laptop/Docs/") + name; }

  static QByteArray randomBytes(int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
  }
  static QByteArray md5(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex(); }

  mupl::upload_id_t start(const QString& name, int timeout = 0, mupl::tag_t tag = 7) {
    auto data = mupl::uploaddata::create(root, local(name));
    data->timeout = timeout;
    data->tag = tag;
    const mupl::upload_id_t id = stub->start(data);
    started << id;
    return id;
  }

  bool waitDone(mupl::upload_id_t id, int ms = 15000) {
    return emu::Emulator::waitFor([&] { return finishes.contains(id); }, ms);
  }
  bool waitAll(int ms = 20000) {
    return emu::Emulator::waitFor(
        [&] {
          for (auto id : started)
            if (!finishes.contains(id)) return false;
          return true;
        },
        ms);
  }
  Error::ErrorType outcome(mupl::upload_id_t id) const {
    const auto list = finishes.value(id);
    return list.isEmpty() ? Error::ErrorType(-1) : list.first().type();
  }

  // Each id returned by start or post got exactly one `finished`, and no other id got one.
  bool eachOnce(QString* why) {
    QTest::qWait(50);
    for (auto id : started) {
      if (finishes.value(id).size() != 1) {
        *why = QStringLiteral("id %1 finished %2 times").arg(id).arg(finishes.value(id).size());
        return false;
      }
    }
    for (auto it = finishes.begin(); it != finishes.end(); ++it) {
      if (!started.contains(it.key())) {
        *why = QStringLiteral("unknown id %1 finished").arg(it.key());
        return false;
      }
    }
    return true;
  }

  // Runs fn in the upload thread and waits for it.
  template <class Fn>
  static void inEngine(Fn fn) {
    auto e = mupl::engine();
    QMetaObject::invokeMethod(e.get(), [e, fn] { fn(*e); }, Qt::BlockingQueuedConnection);
  }
};

#define UPLOAD_EACH_ONCE(fx)            \
  do {                                  \
    QString why;                        \
    QVERIFY2((fx).eachOnce(&why), qPrintable(why)); \
  } while (0)
