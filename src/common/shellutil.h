#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// The client's calls into the desktop: notifications with a click callback, custom folder
// icons, the file manager's side bar, dark mode, folder moves and free space.
namespace shellutil {

// Shows a notification; when the user clicks it, the callback stored under `key` runs once.
// A later notification with the same key replaces the callback.
void notify_with_callback(const char* title, const char* text, const char* key,
                          std::function<void()> callback);

// Gives the folder the custom icon `icon` (image file data). The data is kept in the
// folder's icon file "Icon\r", which the desktop is pointed at.
bool setCustomFolderIcon(QString path, QByteArray& icon);

// Whether the file manager's side bar lists the folder of `url`.
bool finderSideBarHasUrl(QUrl url);
// Adds the folder to the side bar, at its top, unless it is there already.
bool addFolderToFinderFavorites(QUrl& url);
void notify_finder_about_shit(const char* path);

bool isDarkMode();
// The first day of the week, 1 Monday to 7 Sunday.
int macosCommonFirstWeekday();
// Free bytes on the volume of `path`; `freeBytes` is left alone on failure.
bool get_free_space_for_path(QString path, qint64* freeBytes);
// The URL of the volume that holds `path`, valid until the calling thread's next call.
const char* get_host_from_path_cocoa(const char* path, bool* failed);

// Moves the folder `source` into `targetFolder`, keeping its name; across volumes too.
bool move_folder(const QString& source, const QString& targetFolder);

bool rename_folder(const QString& from, const QString& to);
void bringToForeground();
void set_wants_mouse_move(QWidget* widget);
void notify_on_theme_change(std::function<void()> callback);

}  // namespace shellutil
