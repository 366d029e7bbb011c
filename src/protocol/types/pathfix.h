#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <functional>

#include "common/error.h"

namespace Mftp {

// Rewrites a remote path in place; the second argument is the signed-in user's name.
using PathFixer = std::function<void(QString&, QString)>;

// The service sometimes answers with the user name in other letter case. When the first
// section of a path under a sync folder ("/<name>/Molvo/Sync") differs from userName, every
// "/<that section>/Molvo/Sync" in the path becomes "/<userName>/Molvo/Sync".
void fix_username_case_bork(QString& path, QString userName);

// SHA-1 (40 lower-case hex digits) of info.path() + "/" + info.fileName().
QString file_path_hash(const QFileInfo& info);
// SHA-1 of info.path() alone.
QString path_hash(const QFileInfo& info);

// Checks a path that the service gave below some root ("a/b" or "/a/b") before it is joined
// to a local folder: it must name at least one segment, and no segment may be empty, "." or
// "..", nor hold a NUL. Returns an XmlError naming the path otherwise.
Error checkRelativePath(const QString& relative);

// localRoot + "/" + relative, confined to localRoot. When relative fails checkRelativePath the
// result is empty and *error (when given) holds the reason.
QString localPathBelow(const QString& localRoot, const QString& relative, Error* error = nullptr);

// The local counterpart of a remote path (of a listing, say) under a remote root that maps
// to localRoot: localRoot itself for the remote root, localPathBelow() for what lies below
// it, and an empty text with *error set for a path outside the root or one that fails
// checkRelativePath.
QString localPathFor(const QString& localRoot, const QString& remoteRoot, const QString& remotePath,
                     Error* error = nullptr);

}  // namespace Mftp
