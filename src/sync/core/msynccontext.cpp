/*
 * Holds what one run of sync shares, forwards path mapping to the settings record (an empty string
 * without one) and takes the run apart in reset().
 */
#include "sync/core/msynccontext.h"

#include <QDebug>

#include "protocol/core/stub.h"
#include "sync/database/msyncdatabase.h"

namespace MSync {

std::shared_ptr<context_instance> context_instance::mInstance;

context_instance::~context_instance() { qDebug() << "MSync::context_instance::~context_instance()"; }

msynccontext::msynccontext(std::shared_ptr<syncdata> data) : mData(std::move(data)), mStub(Mftp::stub::create()) {}

msynccontext::~msynccontext() = default;

QString msynccontext::remote_path_from_local(const QString& local) const {
  return mData ? mData->remote_path_from_local(local) : QString();
}

QString msynccontext::local_path_from_remote(const QString& remote) const {
  return mData ? mData->local_path_from_remote(remote) : QString();
}

// Shuts the database while the other components still exist. Emptying the holder comes last
// because it drops a reference to this very context, so the caller has to hold one of its own.
// mData and mStub stay set.
void msynccontext::reset() {
  if (mDatabase) mDatabase->shutdown();
  mDatabase.reset();
  mPathWatcher.reset();
  mBlackList.reset();
  mIgnoreList.reset();
  mUploadEchoes.reset();
  mFolderCache.reset();
  mSharedFolders.reset();
  mManager = nullptr;
  context_instance::mInstance.reset();
}

}  // namespace MSync
