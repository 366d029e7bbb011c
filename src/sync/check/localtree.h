#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <vector>

#include "sync/check/confirmfile.h"

namespace MSync {

class MPathBlackList;

// The folders and files of the local sync folder that sync takes part in: the root and every
// folder below it, and one record per file. Symbolic links are neither followed nor counted
// (a link to a folder outside would otherwise pull that folder into the comparison); folders
// the blacklist ignores are not entered, and files it ignores are left out.
struct LocalTree {
  QSet<QString> folders;
  QSet<MConfirmFile> files;
  // Folders that were no longer what their parent's listing saw when their turn came (swapped
  // for a link or another folder): nothing below them was read, so their rows must stay.
  QStringList unread;
  // Folders that could not be read (no permission, an I/O error, a stale network mount), with
  // the system's reason: what lies below them is not known, so their rows must stay too.
  QList<QPair<QString, QString>> unreadable;
  // Files and folders whose names are not UTF-8, as decoded (each bad byte as U+FFFD): they
  // cannot be named to the account, so they are neither counted nor entered.
  QStringList untextNames;
};

LocalTree collectLocalTree(const QString& root, const MPathBlackList* blacklist);

// The files and folders below `folder` whose names are not UTF-8 (see LocalTree): what a listing
// by name cannot see, and what the account never had.
QStringList untextNamesBelow(const QString& folder);

// What the full check's walk found below its starting folders. Like the name-fixing walker of
// the transforms, it neither follows nor reports links, skips folder icon files ("Icon\r") and
// still enters a folder whose name the blacklist ignores while leaving the folder itself out;
// unlike it, it changes nothing: an entry whose name needs a fix is neither reported nor
// entered but handed back, so that the fix can be made on the sync thread.
struct LocalWalk {
  QSet<QString> folders;  // every folder found below the starting folders
  QSet<MConfirmFile> files;
  QList<QPair<QString, bool>> toFix;  // (path, is a folder), in the order found
  bool stopped = false;               // the walk was asked to stop and is incomplete
  // Set by the full check: the places of its packed rows whose files it took (see SettledFile).
  std::vector<bool> settled;
  // Folders swapped since their parent was listed: not read, so the walk says nothing of them.
  QStringList unread;
  // Folders that could not be read, with the system's reason (see LocalTree).
  QList<QPair<QString, QString>> unreadable;
  // Names that are not UTF-8 (see LocalTree): neither reported as files or folders nor entered.
  QStringList untextNames;
};

// Walks below each of `starts` (absolute, clean paths) with lstat. Reads the disk only; safe on
// any thread while the blacklist lives. Checks `stop` before every folder and returns early,
// marked stopped, once it is set. A file whose record `settled` takes (returns true for) is not
// put into the walk's files: its caller accounts for it.
using SettledFile = std::function<bool(const MConfirmFile& file)>;
LocalWalk walkForCheck(const QStringList& starts, const MPathBlackList* blacklist, const std::atomic<bool>& stop,
                       const SettledFile* settled = nullptr);

// Test hook: called on the walk's thread before each folder of walkForCheck is read; null to
// remove it. What it returns is the error the folder's reading gives (an errno, as a folder
// the system cannot read gives it), 0 to read it.
using WalkHook = int (*)(const QString& folder);
void setWalkHook(WalkHook hook);

}  // namespace MSync
