#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <functional>

namespace emu {
class Emulator;
}

// The development account and a client profile that looks as a finished set-up leaves it, so
// that the real client (in a test or beside molvo-devservice) starts signed in without the
// set-up assistant. Nothing in the client knows about it: it finds settings, a data folder and
// a stored token, exactly as after a set-up.
namespace MolvoTest {

struct DevAccount {
  QString username;
  QString password;
  QString device;  // this computer as a device of the account
  QString customerGroup;
};

// The development seed (tests/support/devseed.json): the user, this device, and backup folders
// with files. The same file seeds `molvo-devservice --seed`.
QString devSeedPath();
QJsonObject devSeed();
DevAccount devAccount();

// The service hosts of a client that talks to this emulator: "MOLVO_HOST_<NAME>" ->
// "127.0.0.1:<port>" (TLS ports).
QMap<QString, QString> clientHostEnvironment(const emu::Emulator& e);
// The same for the program molvo-devservice, from the ports file it wrote (--ports-file), with
// the new desktop application's host and, when the program opened plain ports, the online
// check's target.
QMap<QString, QString> clientHostEnvironment(const QJsonObject& portsFile);
// Puts them into this process's environment (and so into every child started afterwards).
void pointClientAt(const emu::Emulator& e);

// Gives this process the client's organisation and application names, which key the settings
// file and the data folder. prepareFinishedSetup calls it; call it yourself before anything
// else touches the settings store, which keeps the names it was made with.
void useClientNames();

// Stores one record of the sign-in service (its key, the record's plain bytes) the way the
// client does: the client's own record store (AuthRecordStore::storeRecord).
using RecordStore = std::function<void(const QString& key, const QByteArray& plain)>;

// Prepares the current HOME as a finished set-up leaves it: the settings (user, device, set-up
// completed), the private data folder with its "db" folder, and a token obtained from the
// sign-in provider by the password grant, stored through `store`. The service hosts must be
// set (pointClientAt, or the built-in development hosts of molvo-devservice). Waits (running
// the event loop) at most `timeoutMs`. False with the reason in `error` on failure; the token
// and password never appear in it.
bool prepareFinishedSetup(const DevAccount& account, const RecordStore& store, QString* error,
                          int timeoutMs = 20000);

}  // namespace MolvoTest
