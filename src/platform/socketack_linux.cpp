#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "platform/socketack.h"

namespace Platform {

void acknowledgeNow(qintptr socketDescriptor) {
  if (socketDescriptor < 0) return;
  const int on = 1;
  // Failure only leaves the system's usual acknowledgement timing.
  (void)::setsockopt(int(socketDescriptor), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof(on));
}

}  // namespace Platform
