/*
 * Takes the peer's user id from the kernel's SO_PEERCRED record for the socket, and writes *uid
 * only on success, so false leaves it untouched.
 */
#include "platform/peercred.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace Platform {

bool peerUid(qintptr socketDescriptor, uint* uid) {
  if (socketDescriptor < 0 || !uid) return false;
  struct ucred cred {};
  socklen_t len = sizeof(cred);
  if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  if (len != sizeof(cred)) return false;
  *uid = uint(cred.uid);
  return true;
}

uint ownUid() { return uint(::getuid()); }

}  // namespace Platform
