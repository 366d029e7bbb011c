#pragma once

#include <QString>

namespace Platform {

// Moves one file or folder into the user's trash, from where the desktop can restore it.
// False when the item stays where it is; `errorText` then says why.
bool moveToTrash(const QString& path, QString* errorText = nullptr);

}  // namespace Platform
