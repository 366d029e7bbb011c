#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>

#include "sync/core/pathstate.h"

namespace MSync {

class msynccontext;

// Answers the file manager's question "in which sync state is this path?" from the blocked
// operations, the folder cache and the file rows. Sync thread only; no lock.
class MSyncPathWatcher : public QObject {
  Q_OBJECT

 public:
  explicit MSyncPathWatcher(std::shared_ptr<msynccontext> context, QObject* parent = nullptr);
  ~MSyncPathWatcher() override;

  shellext::net::PathState query(const QString& path);
  // 0 not synchronised, 1 work pending, 2 up to date, 3 blocked or failed.
  int stateForPath(const QString& path);
  QStringList get_folders(const QString& root, const QString& path) const;

 public slots:
  void addWorkingFile(QString filepath);
  void removeWorkingFile(QString filepath);
  void addErrorFile(QString filepath);
  void removeErrorFile(QString filepath);

 private:
  std::shared_ptr<msynccontext> mContext;
  QSet<QString> mWorking;
  QSet<QString> mErrors;
};

}  // namespace MSync
