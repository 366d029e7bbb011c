/*
 * Defines a message that pairs a type with the payload belonging to it, and the file record that
 * also travels without the message. The constructor chosen decides which payload is filled, and a
 * reader uses type, or kind for the broader sort, to know which fields to look at. Folder, move,
 * mountpoint and share payloads are owned raw pointers, while file records are held by value.
 */
#pragma once

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <vector>
#include <QString>

#include "managers/message.h"
#include "sync/core/pathstate.h"

// Payload type of the sync engine's messages. Only its nested SyncFile is in use: one file of a
// sync transfer, passed by value between the engine, its events, the facade and downloads.
class SyncManagerMessage : public MessageContent {
 public:
  struct SyncFile {
    enum State { Invalid = 0, Added = 1, Incomplete = 2, Completed = 3, Corrupt = 4 };

    // Identity is the pair of paths alone: two records with different sizes, checksums or states
    // are still equal, so this cannot tell whether a file changed.
    bool operator==(const SyncFile& other) const {
      return remotepath == other.remotepath && localpath == other.localpath;
    }
    bool operator!=(const SyncFile& other) const { return !(*this == other); }

    // The local path without its last "/" piece.
    QString folderPath() const { return localpath.section('/', 0, -2); }
    QString toString() const;
    static QString toString(State state);
    // Case-insensitive "COMPLETED", "CORRUPT", "ADDED", "INCOMPLETE"; anything else is Invalid.
    static State fromString(const QString& text);

    // Starts at -1 so that an unset size differs from the 0 of an empty file.
    qint64 size = -1;
    int revision = 0;
    int id = -1;
    int parent = -1;
    QString checksum;
    uint modified = 0;
    uint created = 0;
    QString name;
    QString localpath;
    QString remotepath;
    QString uuid;
    QString owner;
    bool deleted = false;
    State state = Invalid;
  };

  struct SyncFolder {
    explicit SyncFolder(const QString& path = QString()) : path(path) {}
    QString path;
  };

  struct SyncMove {
    SyncMove(const QString& from, const QString& to, bool folder) : from(from), to(to), folder(folder) {}
    QString from;
    QString to;
    bool folder = false;
  };

  struct SyncMountpoint {
    SyncMountpoint(const QString& a, const QString& b, const QString& c) : first(a), second(b), third(c) {}
    int id = -1;
    QString first;
    QString second;
    QString third;
    QString product = QStringLiteral("Molvo");
  };

  struct SharedFolderList {
    QList<QString> folders;
  };

  // The numbers index the name table in toString(Type), so a value added or moved here has to be
  // matched there.
  enum Type {
    None = 0,
    Create = 1,
    Get = 2,
    CancelUpload = 3,
    DeleteFile = 4,
    DeleteFolder = 5,
    MoveFile = 6,
    MoveFolder = 7,
    List = 8,
    ShareGet = 9,
    ShareLeave = 10,
    ShareCreate = 11,
    // Separate from SyncFile::Incomplete: inside SyncFile the bare name means the file state,
    // elsewhere in this class the message type.
    Incomplete = 12,
    Cphash = 13,
    UnavailiableMountpoint = 14,
    AvailiableMountpoint = 15,
    CancelUploads = 16,
    PathQueryResponse = 17,
    SharedFolderListResponse = 18,
  };

  SyncManagerMessage();
  explicit SyncManagerMessage(SharedFolderList* shares);
  SyncManagerMessage(const QString& path, shellext::net::PathState state);
  SyncManagerMessage(int requestId, Type type);
  SyncManagerMessage(const QString& a, const QString& b, const QString& c);
  SyncManagerMessage(int requestId, const QList<SyncFile>& files, Type type);
  SyncManagerMessage(int requestId, SyncFolder* folder, Type type);
  SyncManagerMessage(int requestId, SyncMove* move);
  ~SyncManagerMessage() override;
  // A copy would hold the same raw pointers and free them a second time.
  SyncManagerMessage(const SyncManagerMessage&) = delete;
  SyncManagerMessage& operator=(const SyncManagerMessage&) = delete;

  bool isValid() const override { return true; }

  SyncFolder* folder = nullptr;
  SyncMove* move = nullptr;
  int requestId = -1;
  SyncMountpoint* mountpoint = nullptr;
  SharedFolderList* shares = nullptr;
  QList<SyncFile> files;
  Type type = None;
  // Which payload is set: 0 for files, 1 for a folder, 2 for a mountpoint. Messages with none of
  // these also keep 0, so check type as well.
  int kind = 0;
  QString path;
  shellext::net::PathState pathState = shellext::net::NoState;
};

QString toString(SyncManagerMessage::Type type);
QDebug operator<<(QDebug debug, SyncManagerMessage::Type type);

Q_DECLARE_METATYPE(SyncManagerMessage::SyncFile)

// Files a server task wants sent again: (remote path, local path).
using missing_files_vector = std::vector<QPair<QString, QString>>;
// The alias is needed because the comma inside the pair type would split the macro's argument in
// two.
Q_DECLARE_METATYPE(missing_files_vector)
