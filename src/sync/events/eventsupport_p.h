#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "common/error.h"

namespace MSync {

class msynccontext;

// Helpers the change events share. Sync thread only.
namespace eventsupport {

// True when the engine may trash, rename or create at `path`: it lies strictly below the local
// sync root, its remainder is clean, and no folder on the way is a symbolic link.
bool mayChangeLocally(const std::shared_ptr<msynccontext>& context, const QString& path);

// The first file or folder element of an answer: whether it carries "deleted" and its full path.
struct AnsweredItem {
  bool deleted = false;
  QString fullPath;
};
AnsweredItem answeredFile(const QByteArray& body);
AnsweredItem answeredFolder(const QByteArray& body);

// Two regular files with the same bytes.
bool sameContent(const QString& a, const QString& b);
// The first conflict name of `path` ("name (Conflicted).ext", then numbered) with nothing at it.
QString freeConflictPath(const QString& path);

// Tells the engine, after the current turn of the sync thread, of an item the engine itself put
// at `path` (a file, or a folder with everything in it) as of a new local item, so that it
// travels like one the user made. Links are not followed.
void announceNewLocalItem(const std::shared_ptr<msynccontext>& context, const QString& path);

// `path` with its leading `from` (the folder itself or from + "/") replaced by `to`; any other
// occurrence of `from` stays. Empty when `path` is not `from` or below it.
QString rebase(const QString& path, const QString& from, const QString& to);

// Carries the share records along with a folder moved from `from` to `to`: the folder's own
// share and every share below it. False when a record could not be moved.
bool followShares(const std::shared_ptr<msynccontext>& context, const QString& from, const QString& to);

// A pushed item of the account inside a synced folder the user has just moved or deleted here
// (the watcher has still to say which) would make that folder again at its old path: the
// nearest folder above `path` that the engine knows, when `isHere` says it is gone; empty when
// it is here, or when no folder above is known.
QString knownFolderGoneAbove(const std::shared_ptr<msynccontext>& context, const QString& path,
                             const std::function<bool(const QString&)>& isHere);

}  // namespace eventsupport
}  // namespace MSync
