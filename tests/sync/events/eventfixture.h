#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <memory>

#include "../../protocol/taskemulator.h"
#include "../core/syncfixture.h"
#include "emulator/account.h"
#include "emulator/syncanswers.h"
#include "protocol/core/stub.h"
#include "sync/core/enginefilters.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/mabstractevent.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "upload/engine/uploadstub.h"

namespace SyncTest {

// A running sync's context without the engine: the sync folder "/tester/Molvo/Sync" with its
// database, folder cache, busy-path list and share records, its request stub pointed at the
// emulator over HTTPS, and the account's device "Molvo" with the mountpoint "Sync". Events made
// while it lives find it as the current context; they run outside any queue.
struct EventBench {
  TaskEmulator& service;
  std::unique_ptr<SyncFolder> folder;
  std::shared_ptr<MSync::msynccontext> ctx;

  explicit EventBench(TaskEmulator& s) : service(s) {}
  ~EventBench() { stop(); }

  bool start() {
    service.reset("tester");
    service.emu.account().root().folders.clear();
    service.emu.account().addDevice("Molvo");
    service.emu.account().addMountpoint("Molvo", "Sync");
    folder = std::make_unique<SyncFolder>("tester");
    if (!folder->setUp()) return false;
    ctx = std::make_shared<MSync::msynccontext>(folder->data);
    ctx->mFsUrl = service.base(emu::Role::FileSystem);
    MSync::context_instance::mInstance = std::make_shared<MSync::context_instance>(ctx);
    ctx->mIgnoreList = std::make_shared<MSync::MIgnoreList>();
    if (MSync::engine::buildComponents(ctx).type() != Error::NoError) return false;
    ctx->mSharedFolders = std::make_shared<MSync::SharedFolderManager>(ctx);
    // The events that upload (a move of a file the rows do not know) need the upload engine.
    static const bool uploads =
        mupl::initializeuploader(MolvoTest::makeTempFolder("uploads") + "/reque_",
                                 service.emu.url(emu::Role::Api).toString() + "files/v1/allocate")
            .type() == Error::NoError;
    return uploads;
  }
  void stop() {
    if (!ctx) return;
    MSync::engine::shutdownDatabase(ctx);
    ctx->reset();
    ctx.reset();
    MSync::engine::resetBlocks();
  }

  MDao::MSyncDatabase* db() const { return ctx->mDatabase.get(); }
  MSync::MSyncFolderCache* cache() const { return ctx->mFolderCache.get(); }
  emu::Account& account() { return service.emu.account(); }
  QString local(const QString& rel = QString()) const { return folder->local(rel); }
  QString remote(const QString& rel = QString()) const { return folder->remote(rel); }
  // The account's path of a path below the sync root.
  static QString accountPath(const QString& rel) { return "/Molvo/Sync/" + rel; }

  static QString md5(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
  }
  static bool write(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // A folder that is synced: on disk, in the rows and in the account.
  bool syncedFolder(const QString& rel) {
    return QDir().mkpath(local(rel)) && cache()->AddPathsForFolder(local(rel)) > 0 &&
           account().makeFolders(accountPath(rel)) != nullptr;
  }
  // A file that is synced: the same bytes on disk and in the account, and a settled row.
  bool syncedFile(const QString& rel, const QByteArray& data) {
    if (!write(local(rel), data) || !account().putFile(accountPath(rel), data)) return false;
    return addRow(rel, md5(data));
  }
  bool addRow(const QString& rel, const QString& checksum) {
    const QFileInfo info(local(rel));
    MSync::MSyncFile row(info);
    row.setRemotePath(remote(rel));
    row.setChecksum(checksum);
    row.setLocalSize(info.size());
    row.setRemoteSize(info.size());
    row.setModified(info.lastModified().toSecsSinceEpoch());
    row.setFolderId(cache()->AddPathsForFile(local(rel)));
    row.setLocalState(MSync::UpdatedFileState);
    return db()->insertFile(row);
  }
  bool hasRow(const QString& rel) const { return db()->getFileByLocalPath(local(rel)).isValid(); }

  // Starts the event outside any queue and waits for its one completion.
  static bool run(MSync::MAbstractEvent* event, int timeoutMs = 10000) {
    QSignalSpy done(event, &MSync::MAbstractEvent::eventCompleted);
    event->startEvent();
    if (done.isEmpty() && !done.wait(timeoutMs)) return false;
    QTest::qWait(30);
    return done.size() == 1;
  }

  // The file-system actions the events sent, as "action remote-path" ("GET path" for a plain read).
  QStringList actions() const {
    QStringList out;
    for (const emu::Request& r : service.emu.requests(emu::Role::FileSystem)) {
      if (!r.path.startsWith("/mfs/")) continue;
      QString what = QString::fromLatin1(r.method);
      for (const char* item : {"dl", "dlDir", "mkDir", "mv", "mvDir", "mode"})
        if (r.query.hasQueryItem(item)) what = QLatin1String(item) + '=' + r.query.queryItemValue(item, QUrl::FullyDecoded);
      out << what + ' ' + r.path.mid(4);
    }
    return out;
  }
};

}  // namespace SyncTest
