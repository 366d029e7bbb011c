#pragma once

#include <QtGlobal>

namespace Platform {

// The user id of the process at the other end of a connected local (Unix-domain) socket, as
// the kernel recorded it when the peer connected; the peer cannot claim another. False when
// the descriptor is not such a socket or the system does not tell.
bool peerUid(qintptr socketDescriptor, uint* uid);

// The real user id of this process.
uint ownUid();

}  // namespace Platform
