/*
 * Puts custom icons on the sync folder and on shared folders by reading an image from the
 * resources and handing its bytes to the shell helper. Setting and resetting both end in
 * set_shared_folder_icon, while clearing an icon, listing a tree and recognising icon files go
 * straight to common helpers.
 */
#include "sync/shares/foldericons.h"

#include <QFile>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/molvohelpers.h"
#include "common/mutil.h"
#include "common/shellutil.h"

// The icon images live in the common library's resources.
static void initFolderIconResources() { Q_INIT_RESOURCE(foldericons); }

namespace MSync {

namespace {
// The carriage return belongs to the file name, and the leading slash lets it be appended to a
// folder path: "/S/Docs" becomes "/S/Docs/Icon\r".
const QString kIconFile = QStringLiteral("/Icon\r");
MLogger::Logger foldericonsLog() { return MLogger::logger(QStringLiteral("SFM")); }
}  // namespace

QString syncFolderIconResource() { return QStringLiteral(":/images/appicons/finder_icns"); }
QString sharedFolderIconResource() { return QStringLiteral(":/images/appicons/finder_shared_icns"); }

void set_sync_folder_icon(const QString& folder) {
  if (!set_shared_folder_icon(folder, syncFolderIconResource())) foldericonsLog().warn(QStringLiteral("Unable to set .incs file"));
}

bool set_shared_folder_icon(const QString& folder, const QString& icon) {
  // Comes before the open, because resources built into a static library can stay unregistered
  // until asked for, and the open would then fail.
  initFolderIconResources();
  QFile resource(icon);
  if (!resource.open(QIODevice::ReadOnly)) return false;
  QByteArray bytes = resource.readAll();
  resource.close();
  if (!shellutil::setCustomFolderIcon(folder, bytes)) {
    foldericonsLog().debug(QStringLiteral("Unable to set folder icon for path %1").arg(folder));
    return false;
  }
  return true;
}

bool reset_shared_folder_icon(const QString& folder) {
  if (!FileSystem::remove_own_file(folder + kIconFile, true).ok()) return false;
  return set_shared_folder_icon(folder, sharedFolderIconResource());
}

bool unset_shared_folder_icon(const QString& folder) { return Molvo::unset_shared_folder_icon(folder); }

bool get_all_subfolders(const QDir& dir, QStringList& folders, QStringList& files) {
  return Molvo::get_all_subfolders(dir, folders, files);
}

bool is_iconfile(const QString& path) { return MUtil::is_iconfile(path); }

}  // namespace MSync
