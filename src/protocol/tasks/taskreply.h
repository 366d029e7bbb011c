#pragma once

class QNetworkReply;

namespace Mftp {

class NetworkRequest;

// The running reply of the task's current request, found among its manager's replies by the
// request's X-ID; null when there is none.
QNetworkReply* runningReply(const NetworkRequest* task);

}  // namespace Mftp
