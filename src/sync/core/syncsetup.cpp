#include "sync/core/syncsetup.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/shellutil.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfolder.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
// Unlinked, never sent to the Trash: these are the client's own bookkeeping files.
bool unlinkIfThere(const QString& path) { return !QFileInfo::exists(path) || QFile::remove(path); }
}  // namespace

SyncSetup::SyncSetup(QObject* parent) : QObject(parent) {}

Error SyncSetup::start(std::shared_ptr<syncdata> data) {
  if (!data) return Error(Error::InvalidRequest, QStringLiteral("No sync settings"));
  // An old database goes with its write-ahead log and shared-memory files: a fresh database
  // next to an old log would replay the old rows into it.
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    if (!unlinkIfThere(data->databasepath + suffix))
      return Error(Error::AlreadyExists, QStringLiteral("Unable to clear old db file"));
  // A link, pipe or socket at the state file's name is no state file of ours: it stays as it is,
  // and so does the record's only copy then, the one in the settings.
  const Platform::Confined cleared = FileSystem::remove_own_file(data->syncstatefilepath());
  if (!cleared.ok() && !FileSystem::left_alone(cleared))
    return Error(Error::AlreadyExists, QStringLiteral("Unable to clear old syncstate file"));

  auto context = std::make_shared<msynccontext>(data);
  context->mDatabase = std::make_shared<MDao::MSyncDatabase>(data->databasepath, data);
  context->mIgnoreList = std::make_shared<MIgnoreList>();
  struct Closer {
    std::shared_ptr<msynccontext> ctx;
    ~Closer() {
      if (ctx->mDatabase) ctx->mDatabase->shutdown();
      ctx->mFolderCache.reset();
      ctx->mDatabase.reset();
    }
  } closer{context};

  if (!context->mDatabase->isValid()) return Error(Error::DatabaseError, QStringLiteral("Invalid database"));
  if (!FileSystem::exists(data->local) && !FileSystem::mkpath(data->local)) {
    MLogger::logger(QStringLiteral("SyncSetup")).error(QStringLiteral("Could not create folder folder %1").arg(data->local));
    return Error(Error::DoesNotExist, QStringLiteral("Unable to create folder"));
  }
  MSyncFolder root(QFileInfo(data->local), data->local, data->remote);
  context->mFolderCache = std::make_shared<MSyncFolderCache>(context);
  if (!context->mFolderCache->InitializeRoot(&root))
    return Error(Error::DatabaseError, QStringLiteral("Unable to insert sync root folder"));
  bool leftAlone = false;
  if (!data->save(data->syncstatefilepath(), &leftAlone) && !leftAlone)
    return Error(Error::CannotCreate, QStringLiteral("Could not save syncstate"));
  QUrl url(QStringLiteral("file://") + data->local);
  if (!shellutil::addFolderToFinderFavorites(url)) qWarning("Could not add folder to finder %s", url.toString().toUtf8().constData());
  MLogger::logger(QStringLiteral("SyncSetup")).info(QStringLiteral("Sync set up in %1 for %2").arg(data->local, data->remote));
  return Error();
}

}  // namespace MSync
