#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "common/error.h"

class MNetworkAccessManager;

// The sync folder's place on the account, "/<user>/Molvo/Sync": the folder "Sync" of the
// account's device "Molvo". Set-up makes it when the account has none (a new account), and
// restores one the account holds as deleted, so that sync never starts against a folder that
// is not there.
namespace remotesyncfolder {

constexpr const char* Device = "Molvo";
constexpr const char* Folder = "Sync";

// The remote path of the sync folder for a user.
QString remotePath(const QString& username);

// Reads the account record of the signed-in user and creates (or restores) what is missing.
// `done` runs once, in the caller's thread, unless `context` is gone by then.
void ensure(const QString& username, MNetworkAccessManager* network, QObject* context,
            std::function<void(Error)> done);

}  // namespace remotesyncfolder
