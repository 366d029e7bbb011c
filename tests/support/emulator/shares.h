#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Shared folders of the account on the web interface (filesystem role, bearer):
//   GET  /rest/webrest/{user}/action/listFolderShares    <sharedFolders><sharedFolder .../>..</sharedFolders>
//   POST /rest/webrest/{user}/action/initFolderShare     form path, authToken     -> the new share
//   POST /rest/webrest/{user}/action/unshareFolderShare  form uuid, authToken, deleteMembersFolder
//   POST /rest/webrest/{user}/action/leaveFolderShare    the same                 -> <operation
//   type="delete">
// The web login token must be one of `webTokens` and travels in the body; a request that puts it
// in its address is refused (400). The state is per emulator: `emu::Shares::of(emulator)`.
//
// Tests change the list between two checks of the client the way other users and devices do
// (`add`, `remove`, `setOwner`, `addMember`, `removeMember`); with `announce` the change is also
// pushed as the service's META frame, without it only the next full check finds it. `plantMarker`
// puts a share marker file ".molvocloud" into the remote tree, as a foreign client could upload
// one, so tests can see that the client never takes it for its own.
namespace emu {

class Emulator;

class Shares {
 public:
  struct Share {
    QString uuid;
    QString path;
    QString owner;
    QStringList members;
  };

  static Shares& of(Emulator& e);
  static void install(Emulator& e);

  // The share of a remote path ("/{user}/device/mountpoint/..."); null when none.
  Share* find(const QString& path);
  Share& add(Emulator& e, const QString& path, const QString& owner, const QStringList& members, bool announce);
  bool remove(Emulator& e, const QString& path, bool announce);
  bool setOwner(const QString& path, const QString& owner);
  bool addMember(Emulator& e, const QString& path, const QString& user, bool announce);
  bool removeMember(Emulator& e, const QString& path, const QString& user, bool announce);
  // A folder moved in the account takes its shares, and those below it, along (remote paths).
  void followMove(const QString& from, const QString& to);
  // False when the folder is not in the tree.
  static bool plantMarker(Emulator& e, const QString& folder, const QByteArray& bytes);

  QList<Share> shares;
  QSet<QString> webTokens;
  int next = 1;
};

}  // namespace emu
