#pragma once

#include <QString>

#include "common/error.h"
#include "protocol/core/filemetadata.h"

// Where a job file is written and how it is put in place. Every look and change goes through
// the job's chosen folder held open (see FileSystem::add_confined_root), never through a link. A job file is downloaded under the
// partial suffix, so that what we leave behind after a crash is never mistaken for a user's
// file, and it only takes its real name once the download task has verified it. A different
// file the user already has there is replaced only when it is older than the remote revision;
// a newer one keeps its bytes and time, and the download takes the next conflict name.
namespace JobFilePlacement {

QString partialPath(const QString& finalPath);

// The local file already holds exactly this revision (size and MD5), so nothing needs to be
// fetched.
bool alreadyInPlace(const Mftp::FileMetaData& remote, const QString& finalPath);

// Moves the verified partial file to finalPath, or next to it under a conflict name when a
// different, newer file is in the way. *placed receives the path the file ended at.
Error place(const Mftp::FileMetaData& remote, const QString& partial, const QString& finalPath, QString* placed);

// For a file the user may already have: the path that a revision modified at `modified`
// may take without overwriting something newer (finalPath itself when nothing is in the way or
// what is there is older); empty when a folder on the way is a link.
QString targetFor(const QString& finalPath, quint32 modified);

// Whether the file system of `folder` finds a name in any mix of letter case (FAT and exFAT
// drives, for one), told by a side file made there and looked for under its name in capitals.
// False when the folder cannot be written to.
bool foldsCase(const QString& folder);

// Removes what a download left under the partial name of finalPath.
void removePartial(const QString& finalPath);

// Puts an empty file modified at `modified` at finalPath, or at the conflict name that
// targetFor gives; *placed receives the path. *dated tells whether the time could be set.
Error placeEmpty(const QString& finalPath, quint32 modified, QString* placed, bool* dated);

}  // namespace JobFilePlacement
