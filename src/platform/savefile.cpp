/*
 * Commits a save file only once its flush has succeeded; otherwise it keeps the error text and
 * discards the new file.
 */
#include "platform/savefile.h"

namespace Platform {

bool commitSaveFile(QSaveFile& file, QString* errorText) {
  if (!file.flush()) {
    if (errorText) *errorText = file.errorString();
    file.cancelWriting();
    file.commit();  // discards the new file
    return false;
  }
  if (file.commit()) return true;
  if (errorText) *errorText = file.errorString();
  return false;
}

}  // namespace Platform
