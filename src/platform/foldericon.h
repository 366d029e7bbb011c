#pragma once

#include <QString>

namespace Platform {

// Custom folder icons, as the GIO metadata attribute that the GTK file managers show.
// The attribute is set by the "gio" tool; where it is absent, folders keep their usual icon.

// Points the folder's icon at an image file. True when the desktop took it or when there is
// no tool to tell it (nothing else can be done then); false when the tool refused.
bool setFolderIcon(const QString& folder, const QString& imageFile);

// Replaces the tool, for tests and for systems where it lives elsewhere. Empty restores "gio".
void setFolderIconTool(const QString& program);

}  // namespace Platform
