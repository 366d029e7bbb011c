/*
 * Asks for the public key in PEM form with an unauthenticated GET; the server path is empty
 * because the URL is fixed, and parseData appends whatever body data it is given.
 */
#include "protocol/tasks/getkeytask.h"

#include "protocol/core/factories.h"

namespace Mftp {

GetKeyTask::GetKeyTask(MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(ServerPath(QString(), QString(), QString()), manager, parent, Normal) {}

Error GetKeyTask::start() {
  return GetUnauthenticated(createRequest(QStringLiteral("/mfs/PublicKey"),
                                          {{QStringLiteral("encoding"), QStringLiteral("pem")}}, false));
}

GetKeyTask* GetKey(MNetworkAccessManager* manager) { return startTask(new GetKeyTask(manager)); }

}  // namespace Mftp
