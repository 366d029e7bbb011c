#pragma once

#include <QDir>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// Small stateless helpers about disks, paths, numbered names and folder icons.
namespace Molvo {

// The two paths of a move.
class PathPair {
 public:
  PathPair() = default;
  PathPair(const QString& from_, const QString& to_) : from(from_), to(to_) {}
  // The topmost pair of folders that the move changed: both paths cut after their first
  // differing component. Unchanged when one path lies inside the other or both are equal.
  PathPair GetMoveRoot() const;

  QString from;
  QString to;
};

int get_drive_type(QString path);
// The file system that holds the path is not a network one.
bool is_local_drive(QString path);
// Local, and not on a removable or plugged-in disk.
bool is_internal_drive(QString path);
// The computer's name on the network; empty when unknown.
QString getComputerName();
// The proposed sync folder: the home folder and the brand's sync folder name.
QString getDefaultSyncLocation(const QString& syncFolderName);

// The inode number; false when the path cannot be examined.
QPair<bool, quint64> get_inode_for_path(const QString& path);
bool dir_is_empty(const QDir& dir);
// Appends every folder and file below `dir`, depth first, without following links.
bool get_all_subfolders(QDir dir, QStringList& folders, QStringList& files);
QString get_real_case(const QString& path);
bool validate_path_case(const QString& path);
// 'Report (2)' becomes 'Report (3)'; a name without a trailing number gets " (1)".
QString increase_or_add_path_num(QString name);
QStringList ToStringList(const QString& text, QString separator);
QStringList ToStringList(const QVariant& value, QString separator);

bool set_shared_folder_icon(const QString& folder, const QString& iconResource);
bool unset_shared_folder_icon(const QString& folder);
bool reset_shared_folder_icon(const QString& folder);
// Puts the folder into the file manager's side bar and gives it the sync-folder icon.
bool set_sync_folder_icon(const QString& folder);

}  // namespace Molvo

// Dirs, Files, NoSymLinks, Readable, Hidden, NoDotAndDotDot.
int checkFlags();
// `count` spaces for 0 to 5, six for anything else.
QString num_ws(int count);
