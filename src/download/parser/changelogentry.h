#pragma once

#include <QString>
#include <optional>

#include "download/database/downloadjobdatabase.h"
#include "download/parser/changelogreader.h"
#include "sync/core/syncmanagermessage.h"

namespace MDownload {

// Turns what the service said about a file into a job file, refusing what cannot be trusted.
namespace ChangeLogEntry {

// "yyyy-MM-dd-'T'HH:mm:ss'Z'" as UTC seconds; 0 when the text is not such a time.
quint32 parseTime(const QString& text);

// The path with its first folder written as the user name when it is the user name in another
// letter case; every other path stays as the service gave it.
QString fixUserCase(const QString& path, const QString& username);

// The remote file of a change-log element, its path already joined with its name. Refuses
// (with the reason) a name that is empty, ".", ".." or holds "/" or NUL, a size that is not a
// non-negative 64-bit number, a negative or unreadable revision, an MD5 that is not 32 hex digits.
std::optional<SyncManagerMessage::SyncFile> toSyncFile(const ChangeLogFile& entry, const QString& username, QString* why);

// The job file of a remote file below root: relativeuri is the root's last name followed by the
// file's path below the root. Refuses a file whose path is not below root + "/" and a
// relativeuri that is not a clean relative path.
std::optional<DownloadJobDatabase::File> toJobFile(const SyncManagerMessage::SyncFile& file, const QString& root,
                                                   QString* why);

bool isMd5(const QString& text);

}  // namespace ChangeLogEntry
}  // namespace MDownload
