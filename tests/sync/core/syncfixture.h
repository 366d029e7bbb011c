/*
 * Gives engine tests a real sync folder to start from. Constructing a SyncFolder makes only the
 * base and app folders and the set of paths; setUp() then runs the engine's own setup on them, and
 * its result has to be checked before the folder is used.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <memory>

#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"
#include "testenv.h"

namespace SyncTest {

// A set-up sync folder in a fresh temporary folder: the folder, its database with the root
// row and its state file.
struct SyncFolder {
  QString base;
  std::shared_ptr<MSync::syncdata> data;

  explicit SyncFolder(const QString& user = QStringLiteral("alice")) {
    base = MolvoTest::makeTempFolder(QStringLiteral("sync"));
    QDir().mkpath(base + "/app");
    data = std::make_shared<MSync::syncdata>("/" + user + "/Molvo/Sync", base + "/Sync", user, base + "/app",
                                             base + "/app/sync.db");
  }
  bool setUp() { return MSync::SyncSetup().start(data).type() == Error::NoError; }
  // An empty rel gives the root itself, without a trailing slash.
  QString local(const QString& rel = QString()) const { return rel.isEmpty() ? data->local : data->local + '/' + rel; }
  QString remote(const QString& rel = QString()) const { return rel.isEmpty() ? data->remote : data->remote + '/' + rel; }
};

// Version 1 UUIDs that differ only in their lowest time field, 1e0a1b00, 1f0a1b00 and 200a1b00, so
// they run from oldest to newest.
inline const MolvoCommon::MUuid kUuid1("{1e0a1b00-0000-1000-8000-000000000001}");
inline const MolvoCommon::MUuid kUuid2("{1f0a1b00-0000-1000-8000-000000000001}");
inline const MolvoCommon::MUuid kUuid3("{200a1b00-0000-1000-8000-000000000001}");

}  // namespace SyncTest
