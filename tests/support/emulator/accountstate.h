#pragma once

#include <QString>

namespace emu {

class Emulator;

// The account of the emulator program kept in a folder between its runs (`--state`): the
// account in the seed format ("account.json", small revisions inline), large revisions as files
// beside it ("contents/"), and the uuid of the push channel's last change. A client that comes
// back to a restarted service finds its files, their revisions and its place in the change
// history as it left them, and takes nothing for a remote deletion. Partial uploads are not
// kept: an upload cut by a restart of the service begins again.
class AccountState {
 public:
  explicit AccountState(QString folder);

  // Whether the folder holds a saved account.
  bool exists() const;
  // Replaces the emulator's account with the saved one; false with the reason.
  bool load(Emulator& e, QString* error) const;
  // Saves the account (atomically: a program ended in the middle leaves the last save).
  bool save(Emulator& e, QString* error) const;

  QString contentsFolder() const;
  // Where the program makes new large contents while it runs (StoredContent::setStoreFolder),
  // so that saving one is a link; what a program that ended left there is nobody's.
  QString storeFolder() const;

 private:
  QString m_folder;
};

}  // namespace emu
