#include "sync/core/syncsetup.h"

#include "common/filesystem.h"
#include "common/mlogger.h"

namespace MSync {

SyncSetup::SyncSetup(QObject* parent) : QObject(parent) {}

Error SyncSetup::start(std::shared_ptr<syncdata> data) {
  if (!data) return Error(Error::InvalidRequest, QStringLiteral("No sync settings"));
  if (!FileSystem::exists(data->local) && !FileSystem::mkpath(data->local)) {
    MLogger::logger(QStringLiteral("SyncSetup")).error(QStringLiteral("Could not create folder folder %1").arg(data->local));
    return Error(Error::DoesNotExist, QStringLiteral("Unable to create folder"));
  }
  if (!data->save(data->syncstatefilepath())) return Error(Error::CannotCreate, QStringLiteral("Could not save syncstate"));
  return Error();
}

}  // namespace MSync
