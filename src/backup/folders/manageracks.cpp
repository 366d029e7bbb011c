/*
 * Tracks two pending acknowledgements per backup folder and reports completion once both have
 * arrived, in either order, repeats being harmless.
 */
#include "backup/folders/manageracks.h"

ManagerAckCounter::ManagerAckCounter(const Mountpoint& mp) : id(mp.id), name(mp.name) {
  acks.insert(Message::ScanManager, false);
  acks.insert(Message::NetworkManager, false);
}

bool ManagerAckCounter::complete(Message::Type type) {
  auto it = acks.find(type);
  if (it != acks.end()) *it = true;
  for (bool done : acks) {
    if (!done) return false;
  }
  return true;
}
