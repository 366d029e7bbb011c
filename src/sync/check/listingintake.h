#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "common/error.h"
#include "protocol/types/modeliststream.h"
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

}  // namespace MSync
