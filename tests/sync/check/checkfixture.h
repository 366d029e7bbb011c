#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <memory>
#include <utime.h>

#include "../../protocol/taskemulator.h"
#include "../core/syncfixture.h"
#include "emulator/accountchanges.h"
#include "emulator/shares.h"
#include "protocol/core/stub.h"
#include "queueobserver.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/fsevents.h"

namespace SyncTest {

inline const qint64 kTime = 1700000000;

// A running sync engine on a fresh sync folder against the emulator (its sync folder the
// mountpoint /Molvo/Sync of user "tester"), with every queued event recorded and completed by
// the queue observer except the one the test runs for real (`native`).
struct CheckScene {
  TaskEmulator& service;
  SyncFolder folder{QStringLiteral("tester")};
  std::unique_ptr<MSync::MSyncManager> manager;
  MolvoTest::QueueObserver obs;
  const MSync::MAbstractEvent* native = nullptr;
  bool watchLocal = false;  // keep the sync folder's watcher running

  explicit CheckScene(TaskEmulator& s) : service(s) {
    service.reset(QStringLiteral("tester"));
    emu::clearListingSwitches(service.emu);
    emu::Shares::of(service.emu).shares.clear();
    service.emu.account() = emu::Account();
    service.emu.account().user.username = QStringLiteral("tester");
    service.emu.account().addDevice(QStringLiteral("Molvo"));
    service.emu.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
    MSync::MAbstractEvent::setNative([this](const MSync::MAbstractEvent* e) { return e == native; });
  }
  ~CheckScene() {
    if (manager && manager->context() && MSync::context_instance::mInstance) manager->stop([] {});
    manager.reset();
    MSync::MAbstractEvent::setNative(nullptr);
  }
  bool start() {
    if (!folder.setUp()) return false;
    MSync::ConfigData config{service.base(emu::Role::FileSystem), service.base(emu::Role::FileSystem),
                             QStringLiteral("web.example")};
    manager = std::make_unique<MSync::MSyncManager>(config);
    if (manager->start(folder.data).type() != Error::NoError) return false;
    // The events under test come from the check alone: what the test itself writes into the
    // sync folder would otherwise reach the queue through the watcher whenever a slow machine
    // lets the holding stage release it during the check.
    if (!watchLocal) manager->fileSystemEvents()->stop();
    return true;
  }

  std::shared_ptr<MSync::msynccontext> ctx() const { return manager->context(); }
  QString local(const QString& rel = QString()) const { return folder.local(rel); }
  QString remote(const QString& rel = QString()) const { return folder.remote(rel); }
  static QString account(const QString& rel) { return QStringLiteral("/Molvo/Sync/") + rel; }

  static void setTime(const QString& path, qint64 seconds) {
    struct utimbuf t{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
    ::utime(QFile::encodeName(path).constData(), &t);
  }

  bool writeLocal(const QString& rel, const QByteArray& content, qint64 time = kTime) const {
    const QString path = local(rel);
    if (!MolvoTest::writeFile(path, content)) return false;
    setTime(path, time);
    return true;
  }

  // A database row for a file on disk, in the given state, with its checksum.
  bool addRow(const QString& rel, const QByteArray& content, MSync::LocalFileState state = MSync::UpdatedFileState) {
    const QString path = local(rel);
    const QString parent = QFileInfo(path).path();
    if (parent != local()) ctx()->mFolderCache->AddPathsForFolder(parent);
    MSync::MSyncFile row{QFileInfo(path)};
    row.setRemotePath(remote(rel));
    row.setChecksum(QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));
    row.setLocalSize(content.size());
    row.setRemoteSize(content.size());
    row.setModified(kTime);
    row.setCreated(kTime);
    row.setRevision(1);
    row.setLocalState(state);
    row.setFolderId(ctx()->mFolderCache->GetParentFolderIdForFile(path));
    return ctx()->mDatabase->insertFile(row);
  }

  // A file present alike on disk, on the account and in the database.
  bool seed(const QString& rel, const QByteArray& content) {
    const bool ok = writeLocal(rel, content) && service.emu.account().putFile(account(rel), content, kTime, kTime) &&
                    addRow(rel, content);
    // Its folders have been through a sync that ended well.
    ctx()->mFolderCache->SetAllFoldersToUpdated();
    return ok;
  }

  // Starts the event for real and waits for its one completion; false when none or two came.
  bool run(MSync::MAbstractEvent* e, int timeoutMs = 15000) {
    native = e;
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    const bool ok = done.count() == 1 || done.wait(timeoutMs);
    QTest::qWait(20);
    native = nullptr;
    return ok && done.count() == 1;
  }
};

}  // namespace SyncTest
