#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The custom icons of the sync folder and of the shared folders inside it, and the path helpers
// the folder mover uses while it carries a folder tree with its icon files. Sync thread.
namespace MSync {

// Resources of the two icons.
QString syncFolderIconResource();
QString sharedFolderIconResource();

// Gives the folder the icon of the sync folder; failure is only logged, sync starts anyway.
void set_sync_folder_icon(const QString& folder);
// Writes the icon from the resource into the folder every time, an existing icon included.
// False, without a log line, when the resource cannot be opened; false when the folder refuses.
bool set_shared_folder_icon(const QString& folder, const QString& icon);
// Drops the folder's icon file and writes the shared-folder icon afresh.
bool reset_shared_folder_icon(const QString& folder);
// Deletes the folder's icon file; false when it has none or it cannot be deleted.
bool unset_shared_folder_icon(const QString& folder);
// Every folder (before its contents) and file below `dir`, depth first, hidden ones included,
// links neither listed nor followed. Appends; always true.
bool get_all_subfolders(const QDir& dir, QStringList& folders, QStringList& files);
// The path names an icon file: it ends with "Icon\r" (letter case counts).
bool is_iconfile(const QString& path);

}  // namespace MSync
