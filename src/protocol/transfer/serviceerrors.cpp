/*
 * Judges from a failed transfer's code and message text whether sending again can help, with one
 * exception name replaceable at run time under a mutex.
 */
#include "protocol/transfer/serviceerrors.h"

#include <QMutex>
#include <QMutexLocker>

namespace Mftp {

namespace {
QMutex s_mutex;
// Hands out a reference, so callers hold s_mutex for as long as they use it.
QString& exceptionName() {
  static QString name = QStringLiteral("com.molvo.backup.errors.UniqueMountPointException");
  return name;
}
}  // namespace

QString uniqueMountPointExceptionName() {
  QMutexLocker l(&s_mutex);
  return exceptionName();
}

void setUniqueMountPointExceptionName(const QString& name) {
  QMutexLocker l(&s_mutex);
  exceptionName() = name;
}

bool isRetriableTransferFailure(const MfsError& error, bool anyServerError) {
  const QString& m = error.message;
  switch (error.code) {
    case 500:
      return anyServerError || m.contains(QLatin1String("java.io.IOException: Permission denied"));
    case 409:
      return m.contains(QLatin1String("org.hibernate.exception.ConstraintViolationException"));
    case 400:
      // Takes s_mutex, which is not recursive: calling this with it held would deadlock.
      return m.contains(uniqueMountPointExceptionName());
    default:
      return false;
  }
}

}  // namespace Mftp
