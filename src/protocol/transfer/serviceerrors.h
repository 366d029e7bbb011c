#pragma once

#include <QString>

#include "protocol/core/mfserror.h"

namespace Mftp {

// The fully qualified name of the service's exception for a mountpoint that already exists; the
// package prefix is the service's own and can be changed for another deployment.
QString uniqueMountPointExceptionName();
void setUniqueMountPointExceptionName(const QString& name);

// Service failures after which sending a file again can succeed: the service failed on its side
// before it kept anything. `anyServerError` lets every code 500 through, not just the
// permission failure.
bool isRetriableTransferFailure(const MfsError& error, bool anyServerError);

}  // namespace Mftp
