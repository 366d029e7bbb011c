/*
 * Builds the messages about backup folders and names their types for the log; each constructor
 * fills the fields its kind of message needs and leaves the others at their defaults.
 */
#include "backup/folders/mountpointmessage.h"

MountpointMessage::MountpointMessage(Type t, const Mountpoint& mp, bool sd)
    : type(t), shutdown(sd), mountpoint_id(mp.id), mountpoint(mp) {}

MountpointMessage::MountpointMessage(Type t, int id) : type(t), mountpoint_id(id) {}

MountpointMessage::MountpointMessage(const QList<Mountpoint>& list)
    : type(Mountpoints), mountpoint_id(-1), mountpoints(list) {}

MountpointMessage::MountpointMessage(Type t, int id, const QStringList& p, bool imm)
    : type(t), mountpoint_id(id), immediate(imm), paths(p) {}

MountpointMessage::~MountpointMessage() = default;

QDebug operator<<(QDebug dbg, MountpointMessage::Type type) {
  static const char* const names[] = {
      "InvalidMessageType", "CreateMountpoint", "DeleteMountpoint",     "AvailiableMountpoint",
      "UnavaliableMountpoint", "Mountpoints",   "UpdatedState",         "StartScanning",
      "CreatedSyncMountpoint", "AddExcludes",   "RemoveExcludes",       "PathEvent",
      "StartMaintanence",   "RemoteAddError",   "StopEverything",       "StartEverything",
      "HeldRemovalsAnswer"};
  // The value is the index into the table, so the 17 names must stay in enum order, and a new type
  // needs both a name and a higher bound. 16 prints HeldRemovalsAnswer, 17 prints nothing.
  int v = static_cast<int>(type);
  if (v < 0 || v > 16) return dbg;
  QDebugStateSaver saver(dbg);
  dbg.nospace().noquote() << "MountpointMessage::" << names[v];
  return dbg;
}
