#pragma once

#include <QString>
#include <memory>

#include "sync/core/syncdata.h"

namespace Mftp {
class stub;
}
namespace MDao {
class MSyncDatabase;
}

namespace MSync {

class MSyncPathWatcher;
class MPathBlackList;
class MIgnoreList;
class UploadEchoes;
class MSyncFolderCache;
class SharedFolderManager;
class MSyncManager;

// Everything one run of sync shares: the settings record, the request stub and the engine's
// components. Lives on the sync thread; the components point back at it, and reset() breaks
// those cycles when sync stops.
class msynccontext {
 public:
  explicit msynccontext(std::shared_ptr<syncdata> data);
  ~msynccontext();

  std::shared_ptr<syncdata> data() const { return mData; }
  std::shared_ptr<Mftp::stub> mftp() const { return mStub; }

  // Checked mappings through the settings record in force.
  QString remote_path_from_local(const QString& local) const;
  QString local_path_from_remote(const QString& remote) const;

  // Shuts the database, drops the components and empties the process-wide holder.
  void reset();

  std::shared_ptr<syncdata> mData;
  std::shared_ptr<Mftp::stub> mStub;
  std::shared_ptr<MDao::MSyncDatabase> mDatabase;
  std::shared_ptr<MSyncPathWatcher> mPathWatcher;
  std::shared_ptr<MPathBlackList> mBlackList;
  std::shared_ptr<MIgnoreList> mIgnoreList;
  std::shared_ptr<UploadEchoes> mUploadEchoes;
  std::shared_ptr<MSyncFolderCache> mFolderCache;
  std::shared_ptr<SharedFolderManager> mSharedFolders;
  MSyncManager* mManager = nullptr;
  QString mFsUrl;
  QString mRestUrl;
  QString mWebHost;
};

// The process-wide holder through which events find the running sync's context. Set by the
// engine when it starts, emptied by msynccontext::reset().
class context_instance {
 public:
  explicit context_instance(std::shared_ptr<msynccontext> context) : mContext(std::move(context)) {}
  ~context_instance();

  std::shared_ptr<msynccontext> mContext;
  static std::shared_ptr<context_instance> mInstance;

  // The running sync's context, empty between a stop and the next start.
  static std::shared_ptr<msynccontext> current() { return mInstance ? mInstance->mContext : nullptr; }
};

}  // namespace MSync
