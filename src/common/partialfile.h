#pragma once

#include <QString>

// The name a file being brought in is written under until it is complete, next to the file's
// final place. Every writer and every reader of these files (the download task, the job file
// placement, the local copier, the sync engine's filters) takes the name from here, so they
// agree on it, and an interrupted download finds its partial file again.
namespace PartialFile {

// ".molvoclouddownload": every partial name ends in it, shortened ones too.
const QString& suffix();

// The longest file name, in bytes, that the file systems the client writes to take.
constexpr int NameLimit = 255;

// The partial file of `finalName` (a file name, no folder). A name that leaves room for the
// suffix gets it appended, as it always has. A longer one is cut, at a character's boundary,
// to make room for a short hash of the whole name and the suffix: the partial name fits, is
// never the final name itself, and two long names sharing their beginning get two partials.
QString nameFor(const QString& finalName);

// The partial file of the file at `finalPath`, in the same folder.
QString pathFor(const QString& finalPath);

// Whether `path` names a partial file (of any final name).
bool isPartial(const QString& path);

}  // namespace PartialFile
