#pragma once

#include <QtGlobal>

namespace Platform {

// Sends the acknowledgement for what the connected TCP socket has received at once instead of
// holding it back for a reply to ride on. A peer that sends a request in two small writes waits
// for that acknowledgement before its second write leaves (Nagle), so a server that stays silent
// until the whole request is in would otherwise add the delayed-acknowledgement timeout to every
// such request. The system may go back to delaying later, so this is asked again after each
// read. Does nothing where the system has no such control or the descriptor is not a socket.
void acknowledgeNow(qintptr socketDescriptor);

}  // namespace Platform
