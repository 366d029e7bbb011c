/*
 * Carries the result of one network action from the code that ran it to whoever handles the
 * message. A constructor sets the type and whatever ids, paths, folder or list suit that outcome,
 * and the error goes to the base class. Fields a constructor leaves out keep their defaults, so a
 * reader checks type() first and then uses the fields that belong to it. The helpers at the end
 * turn type and entity into text for debug output.
 */
#pragma once

#include <QDebug>
#include <QString>
#include <memory>
#include <vector>

#include "managers/message.h"
#include "upload/network/backupfolder.h"

namespace Mftp {
// Names are enough here because a shared_ptr member needs no complete type; code that creates or
// looks into one of these objects has to include its full definition.
class ModeListResult;
class CreateShareRequestData;
class RemoveShareRequestData;
class CphashRequestData;
class ConfirmfileStore;
class File;
class MShare;
}  // namespace Mftp

// The payload of a Message of type NetworkManager: the outcome of one server-side action. For
// NetworkError the error of the base carries the failure.
//
// Kept inline: the exception manager, a lower layer, reads it without linking this library.
class NetworkManagerMessage : public MessageContent {
 public:
  // Declared ahead with a fixed underlying type so that m_type can be declared before the list of
  // values.
  enum Type : int;

 private:
  Type m_type;

 public:
  // The values index the table in networkManagerMessageName(), so they must stay contiguous from
  // 0. A value added at the end needs a name there and a new upper bound in the range check.
  enum Type : int {
    NetworkMountpointCreated = 0,
    NetworkMountpointDeleted = 1,
    Removed = 2,
    Renamed = 3,
    Created = 4,
    NetworkError = 5,
    ModeList = 6,
    GotShares = 7,
    Cphash = 8,
    IncompleteCheck = 9,
    ClearShare = 10,
    CreateShare = 11,
    NetworkMountpointAvailable = 12,
    NetworkMountpointUnavailable = 13,
    GotMaintanenceTasks = 14,
    GotReuploadList = 15,
    GotBackupConfirmList = 16,
  };
  enum Entity { ErrorEntity = 0, MountpointEntity = 1, FolderEntity = 2, FileEntity = 3 };

  NetworkManagerMessage(Type t, Entity e, int mp, const QString& p, int i, int parent, bool s, const Error& err)
      : MessageContent(err), m_type(t), id(i), parentid(parent), path(p), mountpointId(mp), sync(s), entity(e) {}
  // For results with two paths: id and parentid are not taken here and stay -1.
  NetworkManagerMessage(Type t, Entity e, int mp, QString p, QString p2, bool s, const Error& err)
      : MessageContent(err), m_type(t), path(std::move(p)), path2(std::move(p2)), mountpointId(mp), sync(s), entity(e) {}
  // Stores the whole folder and also copies its id into mountpointId, so readers that need just
  // the id work as with the other constructors.
  NetworkManagerMessage(Type t, Entity e, const BackupFolder& folder, const Error& err)
      : MessageContent(err), m_type(t), mountpointId(folder.id), entity(e), mountpoint(folder) {}
  NetworkManagerMessage(Type t, Entity e, const Error& err) : MessageContent(err), m_type(t), entity(e) {}
  // Takes no error, so the base is default-constructed; id -3 and parentid -2 set it apart from
  // the -1 that means nothing was given.
  NetworkManagerMessage(Type t, Entity e, int mp) : m_type(t), id(-3), parentid(-2), mountpointId(mp), entity(e) {}
  NetworkManagerMessage(std::shared_ptr<Mftp::ConfirmfileStore> store, const Error& err)
      : MessageContent(err), m_type(GotBackupConfirmList), confirmStore(std::move(store)) {}
  NetworkManagerMessage(Type t, std::vector<QString> list, const Error& err)
      : MessageContent(err), m_type(t), strings(std::move(list)) {}
  // For NetworkError alone.
  explicit NetworkManagerMessage(Type t, const Error& err = Error()) : MessageContent(err), m_type(t) {}
  // A result about one backup folder (created, deleted, started, stopped).
  NetworkManagerMessage(Type t, int mp, const Error& err = Error())
      : MessageContent(err), m_type(t), mountpointId(mp), entity(MountpointEntity) {}

  Type type() const { return m_type; }
  // Depends on the path alone: a message built from a folder id, a string list or a bare error has
  // none and gives false, which says nothing about whether the action succeeded.
  bool isValid() const override { return !path.isEmpty(); }

  int id = -1;
  int parentid = -1;
  QString path;
  QString path2;
  int mountpointId = -1;
  bool sync = false;
  Entity entity = ErrorEntity;
  BackupFolder mountpoint;
  // No constructor fills this pointer or the five after it; the sender sets the one that matches
  // the type after construction, and the others stay null.
  std::shared_ptr<Mftp::ModeListResult> modeList;
  std::shared_ptr<QList<Mftp::MShare>> shares;
  std::shared_ptr<QList<Mftp::File>> incompleteFiles;
  std::shared_ptr<Mftp::CreateShareRequestData> createShare;
  std::shared_ptr<Mftp::RemoveShareRequestData> removeShare;
  std::shared_ptr<Mftp::CphashRequestData> cphash;
  std::shared_ptr<Mftp::ConfirmfileStore> confirmStore;
  std::vector<QString> strings;

};

inline const char* networkManagerMessageName(NetworkManagerMessage::Type t) {
  static const char* const names[] = {"NetworkMountpointCreated",     "NetworkMountpointDeleted",
                                      "Removed",                      "Renamed",
                                      "Created",                      "NetworkError",
                                      "ModeList",                     "GotShares",
                                      "Cphash",                       "IncompleteCheck",
                                      "ClearShare",                   "CreateShare",
                                      "NetworkMountpointAvailable",   "NetworkMountpointUnavailable",
                                      "GotMaintanenceTasks",          "GotReuploadList",
                                      "GotBackupConfirmList"};
  // The range check comes before the lookup, so an integer cast to Type, such as 17, gives null
  // instead of reading past the 17 names.
  return (t >= 0 && t <= NetworkManagerMessage::GotBackupConfirmList) ? names[t] : nullptr;
}

inline QDebug operator<<(QDebug dbg, NetworkManagerMessage::Type t) {
  if (const char* n = networkManagerMessageName(t)) {
    // Copies of a QDebug share one stream, so nospace() would otherwise still be in force for the
    // caller's later output.
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "NetworkManagerMessage::" << n;
  }
  return dbg;
}

inline QDebug operator<<(QDebug dbg, NetworkManagerMessage::Entity e) {
  static const char* const names[] = {"ErrorEntity", "MountpointEntity", "FolderEntity", "FileEntity"};
  if (e >= 0 && e <= NetworkManagerMessage::FileEntity) {
    QDebugStateSaver saver(dbg);
    dbg.nospace() << "NetworkManagerMessage::" << names[e];
  }
  return dbg;
}
