#pragma once

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

namespace MSync {

// The record of one shared folder under the sync folder: share id, both roots, owner and
// members. Equal when both paths are equal; hashed by the remote path.
class SharedFolder {
 public:
  SharedFolder() = default;
  SharedFolder(QString id, const QString& localPath, const QString& remotePath, const QString& owner,
               const QStringList& members);
  // Reads the named columns of a share row; a missing column is skipped.
  explicit SharedFolder(const QSqlRecord& row);

  QString id() const { return mId; }
  QString localpath() const { return mLocalPath; }
  QString remotepath() const { return mRemotePath; }
  QString owner() const { return mOwner; }
  QStringList members() const { return mMembers; }
  bool isOwner(const QString& user) const { return mOwner == user; }
  // Each member preceded by ";".
  QString membersToString() const;
  QString toString() const;
  bool isValid() const { return !mId.isEmpty(); }

  bool operator==(const SharedFolder& other) const {
    return mLocalPath == other.mLocalPath && mRemotePath == other.mRemotePath;
  }

 private:
  QString mId;
  QString mLocalPath;
  QString mRemotePath;
  QString mOwner;
  QStringList mMembers;
};

inline uint qHash(const SharedFolder& share, uint seed = 0) { return ::qHash(share.remotepath(), seed); }

}  // namespace MSync
