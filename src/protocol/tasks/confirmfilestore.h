#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "protocol/tasks/confirmfile.h"
#include "protocol/tasks/confirmfiledatabase.h"

class QTemporaryFile;

namespace Mftp {

// The service's file list of one mountpoint for the device check. It is kept in memory until the
// spill predicate, asked with the running count on every add, answers true; from then on the files
// live in a temporary SQLite file and at most a batch of 101 is held in memory.
//
// The spill file is made afresh for every store in the user's private temporary folder, so that
// two stores, an earlier run's leftover or another user can never share or plant it. The file name
// of databasePath is only the prefix of that file's name.
//
// Not thread-safe. After a spill, lookups must come from the thread that spilled.
class ConfirmfileStore {
 public:
  // The count at which the default predicate spills.
  static constexpr int DefaultSpillLimit = 20000;
  // How many files a spilled store holds back before it writes them as one batch.
  static constexpr int PendingBatch = 100;

  // Spills once count reaches DefaultSpillLimit.
  static std::function<bool(int)> defaultSpill();

  // An empty predicate stands for defaultSpill(). Opens nothing.
  ConfirmfileStore(std::function<bool(int)> spill, QString databasePath);
  ~ConfirmfileStore();
  ConfirmfileStore(const ConfirmfileStore&) = delete;
  ConfirmfileStore& operator=(const ConfirmfileStore&) = delete;

  void add(std::shared_ptr<ConfirmFile> file);
  // Never null: a miss gives an empty file in memory, a missing record once spilled. In memory
  // a hit is the object that was added (the first one added with that key).
  std::shared_ptr<ConfirmFile> get_by_checksum(const QString& checksum);
  std::shared_ptr<ConfirmFile> get_by_path(const QString& path);

  int count() const { return m_count; }
  bool spilled() const { return m_spilled; }
  int pendingCount() const { return static_cast<int>(m_pending.size()); }
  // The spill file in use; empty until the store has spilled.
  QString spillFile() const;

 private:
  struct KeyHash {
    size_t operator()(const QByteArray& key) const { return qHash(key); }
  };
  using Index = std::unordered_map<QByteArray, std::shared_ptr<ConfirmFile>, KeyHash>;

  bool trySpill();
  void flushPending();

  int m_count = 0;
  std::vector<std::shared_ptr<ConfirmFile>> m_pending;
  Index m_byChecksum;
  Index m_byPath;
  std::shared_ptr<ConfirmfileDatabase> m_database;
  std::unique_ptr<QTemporaryFile> m_spillFile;
  bool m_spilled = false;
  QString m_databasePath;
  std::function<bool(int)> m_spill;
};

}  // namespace Mftp
