#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <atomic>
#include <functional>

#include "sync/check/confirmfile.h"

namespace MSync {

// Files whose size and modification time still match their rows but whose content may not:
// a file moved onto a synced one carries its own size and time, and where those equal the
// target's row (two files written in the same second, say), size and time cannot tell the
// replaced content from the synced one. A file is suspect when its record matches its row and
// a vanished row (its file gone from the disk) has the same size and time; each suspect's MD5
// is then held against its row's checksum, which `rowChecksums` gives for the suspects' paths
// (a path it leaves out is not checked). Returns the paths whose content differs. Reads the
// disk; safe on any thread; stops early, returning what it has, once `stop` is set.
// `settled`, when given, hands each file left out of both sets because the disk holds it as its
// row has it (such a file counts as in both).
using RowChecksums = std::function<QHash<QString, QString>(const QSet<QString>& localPaths)>;
using SettledFiles = std::function<void(const std::function<void(const MConfirmFile&)>& each)>;
QStringList replacedContent(const QSet<MConfirmFile>& localFiles, const QSet<MConfirmFile>& databaseFiles,
                            const RowChecksums& rowChecksums, const std::atomic<bool>& stop,
                            const SettledFiles& settled = SettledFiles());

// The MD5 of a file as lower-case hexadecimal; empty when it cannot be read.
QString fileMd5(const QString& path);

}  // namespace MSync
