/*
 * Holds a folder row whose members are public, so the accessors are a convenience and enforce
 * nothing. Rows come from a disk entry, a record or a query through fromRow, and these routes mark
 * the row valid, while a default-built one stays invalid. The ids stay -1 until a record, a setter
 * or updateData fills them in.
 */
#pragma once

#include <QFileInfo>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace MSync {

class syncdata;

// The state column is read as text, not as these numbers: a stored 0 would read as "0" and so as
// NotUpdated.
enum FolderState { Updated = 0, NotUpdated = 1 };

QString folder_state_to_string(FolderState state);
// "Updated" in any letter case is Updated; every other text, the empty one included, NotUpdated.
FolderState folder_state_from_string(const QString& text);

// One row of the sync database's folder table as a plain value; the pending new path lives
// in memory only.
class MSyncFolder {
 public:
  MSyncFolder() = default;
  MSyncFolder(const QFileInfo& info, const QString& basePath, const QString& remotePath);
  MSyncFolder(const QFileInfo& info, const std::shared_ptr<syncdata>& settings,
              const QString& remotePath);
  explicit MSyncFolder(const QSqlRecord& record);
  // The pointer is dereferenced at once and must not be null.
  explicit MSyncFolder(const MSyncFolder* other) : MSyncFolder(*other) {}

  void load_from_sql(const QSqlRecord& record);

  struct Columns {
    explicit Columns(const QSqlRecord& record);
    int id, remotepath, localpath, basepath, parent, newpath, state;
  };
  // Query needs only a value(int) member and must stand on a row when this is called. The Columns
  // must come from the same statement, as the positions are used unchecked by name.
  template <typename Query>
  static MSyncFolder fromRow(const Query& q, const Columns& c) {
    MSyncFolder f;
    f.mValid = true;
    f.read([&q](int i) { return q.value(i); }, c);
    return f;
  }
  // `value` is called only for positions of 0 and above, so it need not handle -1.
  void read(const std::function<QVariant(int)>& value, const Columns& c);
  void setup_local_path(const QFileInfo& info);

  QString basePath() const { return mBasePath; }
  QString remotePath() const { return mRemotePath; }
  QString localPath() const { return mLocalPath; }
  QString newPath() const { return mNewPath; }
  qint64 databaseID() const { return mDatabaseID; }
  qint64 parentID() const { return mParentID; }
  FolderState folderState() const { return mFolderState; }

  void setBasePath(const QString& path) { mBasePath = path; }
  void setRemotePath(const QString& path) { mRemotePath = path; }
  void setDatabaseID(qint64 id) { mDatabaseID = id; }
  void setParentID(qint64 id) { mParentID = id; }
  void setFolderState(FolderState state) { mFolderState = state; }

  // Changes the local path alone and stores it as given, without cutting a closing "/"; the remote
  // path and a pending rename are untouched.
  void moveTo(const QString& path) { mLocalPath = path; }
  void updateData(const MSyncFolder& other);
  QString parentPath() const;
  bool isRenaming() const { return !mNewPath.isEmpty(); }
  bool isValid() const { return mValid; }
  bool isRoot() const;
  bool exists() const;
  bool isEmpty() const;
  // The absolute form is kept because setRenameCompleted compares it with an absolute path.
  void setRenaming(const QFileInfo& info) { mNewPath = info.absoluteFilePath(); }
  bool setRenameCompleted(const QFileInfo& info, const std::shared_ptr<syncdata>& settings);
  bool compare(const MSyncFolder& other) const;
  QString toString() const;

  FolderState mFolderState = NotUpdated;
  QString mBasePath;
  QString mRemotePath;
  QString mNewPath;
  QString mLocalPath;
  qint64 mDatabaseID = -1;
  qint64 mParentID = -1;
  bool mValid = false;
};

bool is_root(const MSyncFolder& folder, const QString& path);

}  // namespace MSync
