/*
 * Builds, names and destroys sync messages, and turns file records and their states into log text.
 * Each constructor fills the fields one sort of message needs and leaves the others at the
 * defaults from the class. Payloads passed as pointers belong to the message from then on, and the
 * destructor frees them.
 */
#include "sync/core/syncmanagermessage.h"

// Each arg() call fills the lowest-numbered marker left, so the calls follow the numbers and not
// the layout: id comes eighth and lands in %8, at the front of the text.
QString SyncManagerMessage::SyncFile::toString() const {
  return QStringLiteral("\n\t[%8]%1  == %9\n\tChecksum:%2\n\tSize:\t%3\n\tRevision: %4\n\tModified: %5\n\tCreated: %6\n\tState:  %7")
      .arg(localpath)
      .arg(checksum)
      .arg(size)
      .arg(revision)
      .arg(modified)
      .arg(created)
      .arg(toString(state))
      .arg(id)
      .arg(remotepath);
}

// Invalid, and a value outside the enum, leave the switch and reach the last return.
QString SyncManagerMessage::SyncFile::toString(State state) {
  switch (state) {
    case Added: return QStringLiteral("SyncFile::Added");
    case Incomplete: return QStringLiteral("SyncFile::Incomplete");
    case Completed: return QStringLiteral("SyncFile::Completed");
    case Corrupt: return QStringLiteral("SyncFile::Corrupt");
    case Invalid: break;
  }
  return QStringLiteral("SyncFile::Invalid");
}

// Reads bare words only, so it does not reverse toString: "completed" gives Completed, but
// "SyncFile::Completed" gives Invalid.
SyncManagerMessage::SyncFile::State SyncManagerMessage::SyncFile::fromString(const QString& text) {
  if (text.compare(QLatin1String("COMPLETED"), Qt::CaseInsensitive) == 0) return Completed;
  if (text.compare(QLatin1String("CORRUPT"), Qt::CaseInsensitive) == 0) return Corrupt;
  if (text.compare(QLatin1String("ADDED"), Qt::CaseInsensitive) == 0) return Added;
  if (text.compare(QLatin1String("INCOMPLETE"), Qt::CaseInsensitive) == 0) return Incomplete;
  return Invalid;
}

SyncManagerMessage::SyncManagerMessage() : MessageContent(Error()) {}

SyncManagerMessage::SyncManagerMessage(SharedFolderList* s) : MessageContent(Error()), shares(s), type(SharedFolderListResponse) {}

SyncManagerMessage::SyncManagerMessage(const QString& p, shellext::net::PathState state)
    : MessageContent(Error()), type(PathQueryResponse), path(p), pathState(state) {}

SyncManagerMessage::SyncManagerMessage(int id, Type t) : MessageContent(Error()), requestId(id), type(t) {}

SyncManagerMessage::SyncManagerMessage(const QString& a, const QString& b, const QString& c)
    : MessageContent(Error()), mountpoint(new SyncMountpoint(a, b, c)), type(Create), kind(2) {}

SyncManagerMessage::SyncManagerMessage(int id, const QList<SyncFile>& f, Type t)
    : MessageContent(Error()), requestId(id), files(f), type(t), kind(0) {}

SyncManagerMessage::SyncManagerMessage(int id, SyncFolder* f, Type t)
    : MessageContent(Error()), folder(f), requestId(id), type(t), kind(1) {}

// The move's own folder flag picks type and kind together; a null move counts as a file move.
SyncManagerMessage::SyncManagerMessage(int id, SyncMove* m)
    : MessageContent(Error()),
      move(m),
      requestId(id),
      type(m && m->folder ? MoveFolder : MoveFile),
      kind(m && m->folder ? 1 : 0) {}

// Payloads must come from new and be given to one message only; the unset ones are null, which
// delete accepts.
SyncManagerMessage::~SyncManagerMessage() {
  delete folder;
  delete move;
  delete mountpoint;
  delete shares;
}

// The table is indexed by the enum's value, so both must keep the same order: 17 gives
// "PathQueryResponse". Values outside 1 to 18 read as "None"; a new type needs a name here and a
// higher upper bound.
QString toString(SyncManagerMessage::Type type) {
  static const char* const names[] = {"None", "Create", "Get", "CancelUpload", "DeleteFile", "DeleteFolder",
                                      "MoveFile", "MoveFolder", "List", "ShareGet", "ShareLeave", "ShareCreate",
                                      "Incomplete", "Cphash", "UnavailiableMountpoint", "AvailiableMountpoint",
                                      "CancelUploads", "PathQueryResponse", "SharedFolderListResponse"};
  const int v = int(type);
  return QStringLiteral("SyncManagerMessage::") + QLatin1String(v >= 1 && v <= 18 ? names[v] : names[0]);
}

QDebug operator<<(QDebug debug, SyncManagerMessage::Type type) {
  QDebugStateSaver saver(debug);
  debug.noquote() << toString(type);
  return debug;
}
