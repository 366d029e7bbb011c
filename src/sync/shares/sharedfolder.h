#pragma once

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "common/molvocommon.h"

namespace MSync {

// The record of one shared folder under the sync folder: share id, where it lies remotely and
// locally, its owner and its members. It is also what the marker file ".molvocloud" in the
// shared folder holds, so a moved or renamed share can be recognised by its content.
//
// Equal when both paths are equal (with letter case); hashed by the remote path alone, so a
// set keeps one record per folder whatever its members.
class SharedFolder {
 public:
  SharedFolder() = default;
  SharedFolder(QString id, const QString& localPath, const QString& remotePath, const QString& owner,
               const QStringList& members);
  // Reads the named columns of a row of the shares table; a column the row lacks stays empty.
  explicit SharedFolder(const QSqlRecord& row);
  // Reads marker-file bytes. The bytes come from disk and may be anything: each length is
  // checked against what is left, nothing is reserved from a count, and what cannot be read
  // stays empty (so isValid() tells a damaged file by its empty id).
  explicit SharedFolder(const QByteArray& bytes);

  QString id() const { return mId; }
  QString remotepath() const { return mRemotePath; }
  QString localpath() const { return mLocalPath; }
  QString owner() const { return mOwner; }
  QStringList members() const { return mMembers; }
  bool isValid() const { return mValid && !mId.isEmpty(); }

  bool hasMember(const QString& user) const { return mMembers.contains(user); }
  // False when already a member.
  bool addMember(const QString& user);
  // Removes every occurrence; false when not a member.
  bool removeMember(const QString& user);
  // Each member preceded by ";" (the form the shares table stores); empty for no members.
  QString membersToString() const;
  bool isOwner(const QString& user) const { return mOwner == user; }
  // Last part of the local path.
  QString folderName() const;
  MolvoCommon::PathInfo folderInfo() const;
  QString toString() const;
  // The marker-file bytes: a data stream of id, remote path, local path, owner, member count
  // and members.
  QByteArray toFile() const;

  bool moveTo(const QString& newLocal, const QString& newRemote);
  // Takes id, paths, members and validity of `other`; the owner stays.
  void update(const SharedFolder& other);
  // Members (in order), id or either path differ; the owner is not compared.
  bool needsUpdate(const SharedFolder& other) const;
  // Whether a member's copy goes when the share goes. The service says "deleteOnUnshare"
  // "false" when the member keeps the files; anything else removes them.
  bool ShouldDelete(const QHash<QString, QString>& extra) const;

  bool operator==(const SharedFolder& other) const {
    return mLocalPath == other.mLocalPath && mRemotePath == other.mRemotePath;
  }
  bool operator!=(const SharedFolder& other) const { return !(*this == other); }

 private:
  bool mValid = false;
  QString mId;
  QString mRemotePath;
  QString mLocalPath;
  QString mOwner;
  QStringList mMembers;
};

inline uint qHash(const SharedFolder& share, uint seed = 0) { return ::qHash(share.remotepath(), seed); }

// The path names a share marker file ".molvocloud". Markers are each client's own bookkeeping
// inside its sync folder: they are never uploaded, and one met in the remote tree is never
// brought down.
bool is_share_marker(const QString& path);

}  // namespace MSync

using SharedFolderSet = QSet<MSync::SharedFolder>;

Q_DECLARE_METATYPE(MSync::SharedFolder)
Q_DECLARE_METATYPE(SharedFolderSet)
