#pragma once

#include <QObject>
#include <memory>

#include "common/error.h"
#include "sync/core/syncdata.h"

namespace MSync {

// Prepares a folder to become the sync folder: a fresh database with the root row, the folder
// itself, the state file and the sidebar favourite. Synchronous, on the caller's thread.
class SyncSetup : public QObject {
  Q_OBJECT
 public:
  explicit SyncSetup(QObject* parent = nullptr);
  Q_INVOKABLE Error start(std::shared_ptr<MSync::syncdata> data);

 signals:
  void completed(Error err);
};

}  // namespace MSync
