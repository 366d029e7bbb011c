#pragma once

#include <QHash>
#include <QSet>
#include <QObject>
#include <QStringList>
#include <memory>

#include "common/molvocommon.h"
#include "sync/shares/sharedfolder.h"

class Event;
using SharedFolderSet = QSet<MSync::SharedFolder>;

namespace MSync {

class msynccontext;

// What the engine reads and changes of a share record beyond its fields.
namespace shares {
QString folderName(const SharedFolder& share);
MolvoCommon::PathInfo folderInfo(const SharedFolder& share);
SharedFolder withMembers(const SharedFolder& share, const QStringList& members);
// Whether a member's copy goes when the share goes: kept only when the service says
// "deleteOnUnshare" "false".
bool ShouldDelete(const QHash<QString, QString>& extras);
}  // namespace shares

// Keeps the shared folders under the sync root: an index by remote and local root, and the
// marker dotfile ".molvocloud" in each share's local root. Lives on the sync thread.
class SharedFolderManager : public QObject {
  Q_OBJECT
 public:
  explicit SharedFolderManager(std::shared_ptr<msynccontext> context);
  ~SharedFolderManager() override;

  bool InitializeLocalShares();
  bool AddShare(const SharedFolder& share);
  bool UpdateSharedFolder(const SharedFolder& share);
  bool RemoveShare(SharedFolder share);
  bool RemoveShareByRemotePath(const QString& remotePath);

  // By remote root first, then by local root; an invalid record when neither matches.
  SharedFolder GetSharedFolder(const QString& path) const;
  bool IsSharedFolder(const QString& path) const;
  MolvoCommon::PathInfo ChildOfSharedFolder(const QString& remotePath) const;
  MolvoCommon::PathInfo SharedFolderInfo(const QString& path) const;
  bool hasSharedParentOrChild(const QString& localPath, QString* conflict) const;
  bool IsParentOfSharedFolder(const QString& path, QStringList* shares) const;
  bool DeleteEventMatchesSharedSubFolder(const QString& path) const;

  bool DotFileExists(const QString& folder) const;
  SharedFolder LoadDotFile(const QString& folder) const;
  bool ParentHasDotFile(const QString& path, QString* holder) const;
  void ClearSharedFolderDotFile(const QString& folder);
  SharedFolderSet shares() const;
  void printShares() const {}

  static QString dotFileName() { return QStringLiteral(".molvocloud"); }

 signals:
  void DelayedEvent(std::shared_ptr<Event> event);
  void SharesUpdated(SharedFolderSet shares);

 private:
  bool writeDotFile(const SharedFolder& share) const;

  std::shared_ptr<msynccontext> m_context;
  QHash<QString, SharedFolder> m_byRemote;
};

}  // namespace MSync
