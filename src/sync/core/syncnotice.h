#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

namespace MSync {

// Something about the sync folder the user has to know, shown as a row of the problem list for
// as long as it lasts: one row per key, replaced when the notice is given again, gone when it is
// withdrawn. Some ask a question (the held deletes, a sync folder that is gone); the row then
// opens the question instead of the row's details.
struct SyncNotice {
  enum Kind {
    None = 0,
    // A folder of the sync folder that could not be read: nothing below it changes on either
    // side until it can be read again.
    UnreadableFolder = 1,
    // Files deleted here, most of the sync folder: their delete in the account waits for the
    // user's answer (delete them there, or bring them back here).
    HeldLocalDeletes = 2,
    // Files deleted in the account, most of the sync folder: their delete here waits for the
    // user's answer (delete them here, or send them to the account again).
    HeldRemoteDeletes = 3,
    // The sync folder is empty and has lost its state file, as the empty folder of a volume
    // that is not mounted looks: sync waits until its files are back.
    FolderNotHere = 4,
    // The sync folder is gone: sync waits until the user chooses it again.
    FolderMissing = 5,
    // The account's listing is larger than this computer can take in: the check that needed it
    // changes nothing.
    ListingTooLarge = 6,
    // A file or folder of the sync folder whose name is not UTF-8: the account cannot hold the
    // name, so it is left as it is here and nothing of it is sent.
    NameNotUtf8 = 7,
  };

  Kind kind = None;
  QString path;  // the folder concerned; the sync folder for the whole-folder kinds
  int count = 0;  // held deletes: the files held; a listing too large: the megabytes it may take
  int total = 0;  // held deletes: the files the sync folder held in step with the account
  // Held deletes: the paths the held deletes start from (local for HeldLocalDeletes, remote for
  // HeldRemoteDeletes), each a file or a folder with everything below it.
  QStringList roots;
  // Why, where the system said so (an unreadable folder's error).
  QString reason;

  // One key per row: the kind and the path.
  QString key() const { return QString::number(int(kind)) + QLatin1Char(':') + path; }
  bool asks() const { return kind == HeldLocalDeletes || kind == HeldRemoteDeletes || kind == FolderMissing; }
  bool isHeldDeletes() const { return kind == HeldLocalDeletes || kind == HeldRemoteDeletes; }
};

}  // namespace MSync

Q_DECLARE_METATYPE(MSync::SyncNotice)
