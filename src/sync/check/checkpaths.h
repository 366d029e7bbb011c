#pragma once

#include <QString>
#include <QStringList>

// How the state checks turn paths from outside (listings, pushed changes, share records) into
// local paths, and which paths they refuse outright.
namespace MSync {

// A remote name ending in "/." or "/.." never names an item of its own.
bool never_legal(const QString& path);

// True when no name fix of the transforms can apply to the text: it is printable ASCII
// without the characters Windows forbids, and neither it nor any "/" piece of it ends with a
// blank. Cheap enough to ask of every entry of a large folder before the full test.
bool fixFreeText(const QString& text);

// The local path of a remote path below the remote root: the remote root itself gives the
// local root; anything else must lie under remote root + "/" with no empty, ".", ".." or NUL
// segment, and the result lies under local root + "/". A refused path gives an empty text and,
// when asked, the reason. Every remote path of a check reaches the disk only through here.
QString checkedLocalPath(const QString& localRoot, const QString& remoteRoot, const QString& remotePath,
                         QString* reason = nullptr);

// The remote path of a local path under the local root, checked the same way.
QString checkedRemotePath(const QString& localRoot, const QString& remoteRoot, const QString& localPath,
                          QString* reason = nullptr);

// The paths that have no proper parent among the others. Containment is by "/" boundary and
// letter case counts: on a case-sensitive volume /a and /A are two folders, and the delete of
// one must not swallow the other.
QStringList reduceToRoots(const QStringList& paths);

}  // namespace MSync
