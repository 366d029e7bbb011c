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

  QList<Share> shares;
  QSet<QString> webTokens;
  int next = 1;
};

}  // namespace emu
