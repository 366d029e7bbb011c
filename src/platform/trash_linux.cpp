#include <QFile>
#include <QLoggingCategory>

#include "platform/trash.h"

Q_LOGGING_CATEGORY(lcTrash, "molvo.platform.trash")

namespace Platform {

bool moveToTrash(const QString& path, QString* errorText) {
  // The freedesktop trash keeps the original location in an info file next to the item,
  // which is what lets the file manager put it back.
  QFile file(path);
  if (file.moveToTrash()) return true;
  const QString why = file.errorString();
  qCWarning(lcTrash) << "Could not move to trash" << path << why;
  if (errorText) *errorText = why;
  return false;
}

}  // namespace Platform
