#pragma once

#include <QString>

#include "common/mfilecopy.h"

// The local copier of the sync folder: a file whose content is already in the sync folder is
// copied instead of downloaded. The copy itself is the common copier's.
namespace MSync {

using CopyFileInstance = Molvo::CopyFileInstance;
using CopyResult = Molvo::CopyResult;
using MFileCopy = Molvo::MFileCopy;

// The suffix of a file being brought into the sync folder, until it is complete.
const QString& download_suffix();
// Where the file at `localPath` is written until it is complete. Its name ends in the suffix,
// and is shortened where the suffix would not fit after the whole name.
QString download_path(const QString& localPath);

// One copy on a thread of the shared pool; the default result when the source is gone.
CopyResult CopyFileAsync(CopyFileInstance instance);

}  // namespace MSync
