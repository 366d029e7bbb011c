/*
 * Turns the scan message's enums into text for debug output, limits scan types to the known values
 * and frees the answer a message may own.
 */
#include "backup/scan/scanmanagermessage.h"

// Null unless the message answers a path query, and deleting null does nothing. Copying is
// disabled, so no two messages free the same answer.
ScanManagerMessage::~ScanManagerMessage() { delete pathAnswer; }

QString ScanManagerMessage::toString(Type type) {
  // Indexed by the enum's value, so a new type needs its name at the same position and the bound
  // below moved: 11 gives ScanCancelledAction.
  static const char* const names[] = {
      "Invalid", "ScanStarted", "ScanDone", "ScanFindings", "ScanStats", "ScanMountpointAvailable",
      "ScanMountpointUnavailable", "ScanMountpointCreated", "ScanMountpointDeleted",
      "ScanMountpointExcludeAdded", "ScanMountpointExcludeRemoved", "ScanCancelledAction",
      "ScanMountpointStatus", "ScanRequestIgnored", "ScanManagerError", "ScanPathQueryResponse"};
  if (int(type) < 0 || int(type) > ScanPathQueryResponse) return QStringLiteral("invalid type");
  return QStringLiteral("ScanManagerMessage::") + QLatin1String(names[type]);
}

QString ScanManagerMessage::toString(EntryType type) {
  switch (type) {
    case Unknown:
      return QStringLiteral("ScanManagerMessage::Unknown");
    case File:
      return QStringLiteral("File");
    case Folder:
      return QStringLiteral("Folder");
  }
  // Reached only by a value cast from outside the enum.
  return QStringLiteral("invalid entry type");
}

QString ScanManagerMessage::toString(Action action) {
  static const char* const names[] = {"None",    "Added",     "Removed",        "CancelUpload", "RemovePersisted",
                                      "Updated", "Persisted", "PersistedError", "CancelUpdate"};
  // CancelUpdate is 8, so 9 or -1 is answered here instead of reading past the table.
  if (int(action) < 0 || int(action) > CancelUpdate) return QStringLiteral("invalid action");
  return QStringLiteral("ScanManagerMessage::") + QLatin1String(names[action]);
}

int scanTypeValue(int type) { return type >= Scan::MountpointScan && type <= Scan::FolderScan ? type : Scan::NoScan; }

QDebug operator<<(QDebug dbg, ScanManagerMessage::Type type) {
  // Restores the caller's quoting on return; otherwise noquote would also apply to what is
  // streamed afterwards.
  QDebugStateSaver saver(dbg);
  dbg.noquote() << ScanManagerMessage::toString(type);
  return dbg;
}
QDebug operator<<(QDebug dbg, ScanManagerMessage::EntryType type) {
  QDebugStateSaver saver(dbg);
  dbg.noquote() << ScanManagerMessage::toString(type);
  return dbg;
}
QDebug operator<<(QDebug dbg, ScanManagerMessage::Action action) {
  QDebugStateSaver saver(dbg);
  dbg.noquote() << ScanManagerMessage::toString(action);
  return dbg;
}
