#pragma once

#include <QString>

namespace Platform {

// Makes path (with missing parents) a folder that only the user can enter (mode 0700). An existing
// folder is accepted only when it is a real folder, not a link, owned by the user; its mode is then
// narrowed to 0700. False when that cannot be had.
bool makePrivateFolder(const QString& path);

// Makes the file at path one that only the user can read (mode 0600): with `create`, a missing
// file is made empty and private; an existing regular file of the user's is narrowed to 0600.
// A link, another kind of entry or another user's file at the name is left as it is (false);
// so is a missing file without `create`.
bool makePrivateFile(const QString& path, bool create = true);

// The user's private temporary folder for name: "<system temp>/<name>-<uid>", made 0700.
// When that cannot be had, "<home>/.cache/<name>/tmp", made likewise. Returns the path chosen
// (the second one also when it could not be made either).
QString privateTempFolder(const QString& name, const QString& tempRoot = QString());

}  // namespace Platform
