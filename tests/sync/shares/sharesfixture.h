/*
 * Gives shared-folder tests a sync folder on disk, a database and a folder cache with a manager
 * wired to them, while time and the icon tool stay under the test's control. The manager reads its
 * clock from a field that tests move by hand, so holds run out without real waiting. Helpers turn
 * paths relative to the sync folder into local and remote ones.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <memory>

#include "../core/syncfixture.h"
#include "platform/foldericon.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/shares/sharedfoldermanager.h"
#include "testenv.h"

namespace SharesTest {

// A stand-in for the desktop's icon tool that records each folder it is asked about.
inline QString fakeIconTool(const QString& dir) {
  const QString script = dir + "/gio";
  // Logs the second argument, one line per call, so the newlines in gio.log count the calls.
  MolvoTest::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$2\" >> \"" + QFile::encodeName(dir) + "/gio.log\"\n");
  QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return script;
}

// A set-up sync folder with its database and folder cache, and a shared-folder manager on a
// test clock.
struct Fixture {
  SyncTest::SyncFolder folder;
  std::shared_ptr<MSync::msynccontext> context;
  std::shared_ptr<MSync::SharedFolderManager> manager;
  qint64 now = 100000;
  QString toolDir;

  Fixture() {
    toolDir = MolvoTest::makeTempFolder("tool");
    Platform::setFolderIconTool(fakeIconTool(toolDir));
    if (!folder.setUp()) QTest::qFail("sync folder set-up failed", __FILE__, __LINE__);
    context = std::make_shared<MSync::msynccontext>(folder.data);
    context->mDatabase = std::make_shared<MDao::MSyncDatabase>(folder.data->databasepath, folder.data);
    if (!context->mDatabase->isValid()) QTest::qFail("sync database did not open", __FILE__, __LINE__);
    context->mFolderCache = std::make_shared<MSync::MSyncFolderCache>(context);
    context->mFolderCache->Initialize();
    manager = std::make_shared<MSync::SharedFolderManager>(context);
    // The lambda reads now through this at each call, so the fixture must stay at its address
    // while the manager can still ask for the time.
    manager->setClock([this] { return now; });
    context->mSharedFolders = manager;
  }
  ~Fixture() {
    // Drops only the fixture's reference; the context holds another in mSharedFolders. The reset()
    // below is the context's own, not the pointer's.
    manager.reset();
    context->mDatabase->shutdown();
    context->reset();
    Platform::setFolderIconTool(QString());
  }

  QString local(const QString& rel) const { return folder.local(rel); }
  QString remote(const QString& rel) const { return folder.remote(rel); }
  MSync::SharedFolder share(const QString& id, const QString& rel, const QStringList& members = {"bob"}) const {
    return MSync::SharedFolder(id, local(rel), remote(rel), "alice", members);
  }
  MDao::MSyncDatabase* db() const { return context->mDatabase.get(); }
  MSync::SharedFolder markerIn(const QString& rel) const { return MSync::SharedFolderManager::LoadDotFile(local(rel)); }
  bool hasMarker(const QString& rel) const { return QFile::exists(local(rel) + "/.molvocloud"); }
  bool hasIcon(const QString& rel) const { return QFile::exists(local(rel) + "/Icon\r"); }
  // Runs the manager's 1 s timers once, after the clock has moved on.
  void tick(qint64 ms = 1000) {
    now += ms;
    // Slots are looked up by name and run before tick() returns. The timers for other events and
    // for clearing markers are not run here; tests fire those themselves.
    for (const char* slot : {"timeout_delayed_deletes", "timeout_delayed_parent_deletes", "timeout_delayed_subshare_deletes"})
      QMetaObject::invokeMethod(manager.get(), slot, Qt::DirectConnection);
  }
};

}  // namespace SharesTest
