#pragma once

// What the transfer events' tests share: the emulator over HTTPS with the account's sync area
// (/Molvo/Sync), a set-up sync folder with its real database, the sync context the events find
// through the process-wide holder, a sync engine object that is never started (only its
// download signals are used), the download manager wired to it as the backup side wires it,
// and the process's upload engine.

#include <QDateTime>
#include <QSignalSpy>
#include <memory>

#include "../../protocol/transferfixture.h"
#include "../core/syncfixture.h"
#include "common/filesystem.h"
#include "download/queue/downloadmanager.h"
#include "emulator/uploadservice.h"
#include "protocol/core/stub.h"
#include "sync/core/enginefilters.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "sync/transfers/mdownloadevent.h"
#include "upload/engine/uploadinstance.h"
#include "upload/engine/uploadstub.h"

struct SyncTransfersFixture : TransferFixture {
  std::unique_ptr<SyncTest::SyncFolder> folder;
  std::unique_ptr<MSync::MSyncManager> manager;
  std::shared_ptr<MSync::msynccontext> ctx;
  std::unique_ptr<Downloadmanager> dm;
  QString appdir;
  bool uploadsReady = false;

  bool setUpAll() {
    if (!setUp()) return false;
    Mftp::initialize_stubs();
    emu.account().addDevice(QStringLiteral("Molvo"));
    emu.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
    appdir = MolvoTest::makeTempFolder(QStringLiteral("app"));
    QDir().mkpath(appdir + QStringLiteral("/db"));
    mupl::uploadinstance::setCheckInterval(200);
    uploadsReady = mupl::initializeuploader(appdir + QStringLiteral("/db/reque_"),
                                            emu.url(emu::Role::Api).toString() + QStringLiteral("files/v1/allocate"))
                       .type() == Error::NoError;
    dm = std::make_unique<Downloadmanager>(4, 0, appdir + QStringLiteral("/db"), Credentials());
    dm->start();
    return uploadsReady;
  }

  // A fresh sync folder and context; with `downloads` the engine's requests reach the download
  // manager, else the test answers them itself.
  bool startSync(bool downloads = true) {
    stopSync();
    folder = std::make_unique<SyncTest::SyncFolder>(user());
    if (!folder->setUp()) return false;
    manager = std::make_unique<MSync::MSyncManager>(MSync::ConfigData{});
    ctx = std::make_shared<MSync::msynccontext>(folder->data);
    MSync::context_instance::mInstance = std::make_shared<MSync::context_instance>(ctx);
    ctx->mIgnoreList = std::make_shared<MSync::MIgnoreList>();
    ctx->mManager = manager.get();
    if (MSync::engine::buildComponents(ctx).type() != Error::NoError) return false;
    if (downloads) {
      QObject::connect(manager.get(), &MSync::MSyncManager::download_please, dm.get(), &Downloadmanager::download_please);
      QObject::connect(dm.get(), &Downloadmanager::download_completed, manager.get(),
                       &MSync::MSyncManager::download_completed);
    }
    return true;
  }

  void stopSync() {
    if (!ctx) return;
    MSync::MDownloadEvent::setFreeSpaceProbe(nullptr);
    if (dm) QObject::disconnect(dm.get(), nullptr, manager.get(), nullptr);
    MSync::BlockIndex::reset();
    ctx->reset();
    ctx.reset();
    MSync::context_instance::mInstance.reset();
    manager.reset();
  }

  QString user() const { return TokenFixture::get().user; }
  QString local(const QString& rel) const { return folder->local(rel); }
  QString remote(const QString& rel) const { return folder->remote(rel); }
  static QString accountPath(const QString& rel) { return QStringLiteral("/Molvo/Sync/") + rel; }

  // Puts a file into the account and gives its download record.
  SyncManagerMessage::SyncFile remoteFile(const QString& rel, const QByteArray& content, uint modified = 1600000000) {
    const emu::File* f = emu.account().putFile(accountPath(rel), content, modified);
    SyncManagerMessage::SyncFile s;
    s.size = content.size();
    s.revision = f->current()->number;
    s.checksum = md5(content);
    s.modified = modified;
    s.created = modified;
    s.localpath = local(rel);
    s.remotepath = remote(rel);
    return s;
  }

  // A local file with a row that says it is synced as it is.
  MSync::MSyncFile syncedFile(const QString& rel, const QByteArray& content, uint modified = 1500000000) {
    write(local(rel), content);
    FileSystem::setModifiedDate(local(rel), modified);
    ctx->mFolderCache->AddPathsForFile(local(rel));
    MSync::MSyncFile row{QFileInfo(local(rel))};
    row.setRemotePath(remote(rel));
    row.setChecksum(md5(content));
    row.setLocalSize(content.size());
    row.setRemoteSize(content.size());
    row.setModified(modified);
    row.setLocalState(MSync::UpdatedFileState);
    row.setFolderId(ctx->mFolderCache->GetParentFolderIdForFile(local(rel)));
    ctx->mDatabase->insertFile(row, false);
    return row;
  }

  MSync::MSyncFile row(const QString& rel) const { return ctx->mDatabase->getFileByLocalPath(local(rel)); }

  // Starts the event and waits for its one completion; false when it did not end in time.
  static bool run(MSync::MAbstractEvent* e, int timeoutMs = 20000) {
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    emu::Emulator::waitFor([&] { return done.count() > 0; }, timeoutMs);
    QTest::qWait(30);
    return done.count() == 1;
  }

  // The download requests of the emulator for one file of the sync area.
  int downloadsOf(const QString& rel) const {
    int n = 0;
    for (const emu::Request& r : emu.requests())
      if (r.role == emu::Role::Download && r.path.endsWith(accountPath(rel))) ++n;
    return n;
  }
};
