#pragma once

#include <QSet>
#include <QString>

// Local paths of job files are built from names the service gave us. These checks keep every
// one of them inside the folder the user chose.
namespace JobPaths {

// A relative path made only of real names: no empty, "." or ".." segment, no leading "/",
// no NUL character.
bool isCleanRelative(const QString& relative);

// target + "/" + relative, cleaned; empty when the result would not lie below the target or
// when an existing folder on the way is a symbolic link (which could lead out of it).
// `seen`, when given, holds the folders already found to be real folders (added to here): a
// batch of files in the same folders looks at each folder once. `missing`, when given, is set
// when a folder on the way is not there at all (the look said so, not merely that it failed).
QString confinedPath(const QString& target, const QString& relative, QSet<QString>* seen = nullptr,
                     bool* missing = nullptr);

}  // namespace JobPaths
