// A blocked download asks the emulated service for the file's current revision and refreshes
// its row and its transfer record from the answer.
#include <QCryptographicHash>
#include <QtTest>

#include "../../protocol/tokenfixture.h"
#include "blockfixture.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "sync/core/syncmanagermessage.h"

using namespace SyncDbTest;

class TestBlockRefresh : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;

 private slots:
  void initTestCase() {
    // The emulator has to run first, because its address goes into the URL table below.
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    TokenFixture::get().install();
    QString base = emu.url(emu::Role::FileSystem).toString();
    while (base.endsWith('/')) base.chop(1);
    Mftp::UrlTable t;
    t[QStringLiteral("default")][QStringLiteral("default")] = base;
    // The base URL is set before the stubs are initialised, so that they talk to the emulator.
    Mftp::set_base_url(t);
    Mftp::initialize_stubs();
    emu.account().addDevice("Molvo");
    emu.account().addMountpoint("Molvo", "Sync");
  }

  void refreshFromTheCurrentRevision() {
    BlockFixture fx(QStringLiteral("/tester/Molvo/Sync"));
    emu.account().putFile("/Molvo/Sync/d.txt", "fresh content", 1700000000, 1600000000);
    const QString remote = QStringLiteral("/tester/Molvo/Sync/d.txt");
    auto row = fileRow(fx.root + "/d.txt", remote, 1);
    // The wrong checksum makes the later match meaningful: it can only come from the service's
    // answer.
    row.setChecksum("stale");
    QVERIFY(fx.db()->insertFile(row));
    auto* transfer = new SyncManagerMessage::SyncFile;
    transfer->remotepath = remote;
    MSync::BlockIndex::AddBlockedEvent(MSync::Block(MSync::BlockedDownload, remote, transfer));
    const QString md5 = QCryptographicHash::hash("fresh content", QCryptographicHash::Md5).toHex();
    // The answer arrives through the event loop, so this keeps processing events until the row
    // changes or the wait runs out.
    QTRY_COMPARE(fx.db()->getFileByRemotePath(remote).mChecksum, md5);
    const MSync::MSyncFile refreshed = fx.db()->getFileByRemotePath(remote);
    QCOMPARE(refreshed.mRevision, 1);
    // "fresh content" is 13 bytes long.
    QCOMPARE(refreshed.mRemoteSize, qint64(13));
    auto* data = static_cast<SyncManagerMessage::SyncFile*>(fx.index()->blocks().value(remote)->data());
    // The refresh puts a new record in place of the one handed in. The old pointer is compared but
    // never read, since the block may have freed it.
    QVERIFY(data && data != transfer);
    QCOMPARE(data->checksum, md5);
    // No local path was set on the record handed in, so this one was filled in by the refresh.
    QCOMPARE(data->localpath, fx.root + "/d.txt");
  }
};

MOLVO_TEST_MAIN(TestBlockRefresh)
#include "tst_blockrefresh.moc"
