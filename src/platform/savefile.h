#pragma once

#include <QSaveFile>

namespace Platform {

// Puts a QSaveFile's new contents in place of the old file, or keeps the old file. Qt's own
// commit() writes out what it still buffers at that moment and, when that fails (a full
// volume), still renames the short file over the old one and answers true: the user's file is
// then empty although the write was reported done. Here the buffer is written first, and on
// failure the writing is cancelled, the old file stays and the answer is false, with the reason
// in `errorText` when given.
bool commitSaveFile(QSaveFile& file, QString* errorText = nullptr);

}  // namespace Platform
