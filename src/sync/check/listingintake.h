#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>

#include "common/error.h"
#include "protocol/types/modeliststream.h"
#include "sync/check/confirmfile.h"
#include "sync/core/syncmanagermessage.h"

namespace MSync {

// The remote side of a full state check, taken from a streamed listing.
struct RemoteView {
  QList<SyncManagerMessage::SyncFile> files;
  QSet<QString> folders;
  int refused = 0;  // entries left out because their path could not be mapped safely
};

// Turns a finished listing into remote file records and folders. A listing whose totals differ
// from what it announced is refused whole (XmlError, view untouched): a short listing would read
// as a wave of remote deletes. Paths ending in "/." or "/..", paths that leave the remote root or
// hold an empty, "." or ".." segment, and folders above the sync folder are left out and logged.
Error takeListing(const Mftp::ModeListStreamResult& listing, const QString& userName, const QString& localRoot,
                  const QString& remoteRoot, RemoteView* view);

// True when the part of a remote path below the remote root holds a name the service wants
// fixed (see transforms::transform::create).
bool remoteNeedsFix(const QString& remoteRoot, const QString& remotePath);

// A listing as the full check takes it in, made off the sync thread: the plain files and
// folders ready to compare, and what only the sync thread may see to (names to fix, deleted,
// incomplete and corrupt files), in listing order.
struct ListingIntake {
  Error error;
  QSet<MConfirmFileNoModified> files;
  int fileCount = 0;  // records that went into `files`
  QSet<QString> folders;
  QList<SyncManagerMessage::SyncFile> filesToHandle;
  QStringList foldersToFix;
  int refused = 0;
  bool stopped = false;
};

// takeListing, with every file that needs nothing else sealed for the comparison. Reads only
// its arguments; safe on any thread. Checks `stop` between entries.
ListingIntake takeListingForCheck(const Mftp::ModeListStreamResult& listing, const QString& userName,
                                  const QString& localRoot, const QString& remoteRoot, const std::atomic<bool>& stop);

}  // namespace MSync
