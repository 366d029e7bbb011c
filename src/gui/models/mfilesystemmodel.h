#pragma once

#include <QAbstractItemModel>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <memory>
#include <vector>

#include "backup/excludes/mexcluder.h"
#include "common/mlogger.h"

class MountpointModel;

// One entry of the local file tree: a file or folder with its absolute path. The invisible top
// entry has an empty path; its children are "/" and the mounted media.
class MFileSystemItem {
 public:
  enum class LoadState { NotLoaded, Loading, Loaded };

  MFileSystemItem(MFileSystemItem* parent, const QString& name, const QString& path, bool dir);

  const QString& name() const { return m_name; }
  const QString& path() const { return m_path; }
  bool isDir() const { return m_dir; }
  bool isTop() const { return m_parent == nullptr; }
  MFileSystemItem* parent() const { return m_parent; }
  int childCount() const { return int(m_children.size()); }
  // Null when out of range.
  MFileSystemItem* child(int row) const;
  // Null when no child has the name.
  MFileSystemItem* child(const QString& name) const;
  int row() const { return m_row; }
  qint64 size() const { return m_size; }
  const QDateTime& modified() const { return m_modified; }
  LoadState loadState() const { return m_loadState; }

 private:
  friend class MFileSystemModel;

  MFileSystemItem* m_parent;
  int m_row = 0;
  QString m_name;
  QString m_path;
  bool m_dir;
  qint64 m_size = 0;
  QDateTime m_modified;
  // Named in a path before its folder was listed; the listing confirms or removes it.
  bool m_provisional = false;
  LoadState m_loadState = LoadState::NotLoaded;
  std::vector<std::unique_ptr<MFileSystemItem>> m_children;
  QHash<QString, MFileSystemItem*> m_byName;
};

// The checkable local file tree in which the exclusions of one backup folder are edited. Checked
// means backed up. Ticking or clearing an entry only records a pending change (an addition to or
// a removal from the excludes); `commitExcludes` hands them over through `updatedExcludes`, and
// the backup-folder model's confirmations settle them. Folders are listed on a worker thread when
// a view first needs their entries; the rows arrive with proper insert signals. GUI thread.
class MFileSystemModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum Column { NameColumn = 0, SizeColumn, TypeColumn, ModifiedColumn, ColumnCount };
  // Sort keys of the columns, for the proxy: folders first, sizes and dates as numbers.
  static constexpr int SortRole = Qt::UserRole + 1;

  MFileSystemModel(QString path, MountpointModel* model, QObject* parent = nullptr);
  ~MFileSystemModel() override;

  // The client's data directory: that folder and everything below it can never be excluded
  // (compared by whole path segments: /data/app-old is not below /data/app).
  QString dataDirectoryPath;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // With the check-state role, toggles the pending exclusion of the entry. False for entries
  // that cannot change (the top entries, anything outside the backup folder or at or below the
  // data directory, entries excluded by a pattern or by an excluded folder above them).
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // Makes `path` the current path and finds its entry from the top, naming folders not yet
  // listed provisionally (their listing confirms or removes them). When found, starts listing
  // its entries and returns its index; otherwise an invalid index.
  QModelIndex setCurrentPath(QString path, bool);
  // The same; lists nothing for the top entry and returns index(path, 0).
  QModelIndex setCurrentPath(QString path);
  QString currentPath() const { return m_currentPath; }
  // The index of the entry for an absolute local path; invalid for a relative or empty path
  // and for a path that no top entry holds.
  QModelIndex index(const QString& path, int column = 0) const;
  // Empty for an invalid index and the top entry.
  QString absolutePath(const QModelIndex& index) const;
  bool isDir(const QModelIndex& index) const;
  // The entry behind an index; the invisible top entry for an invalid one.
  MFileSystemItem* getItem(const QModelIndex& index) const;
  bool hasChanges() const { return !m_pendingAdd.isEmpty() || !m_pendingRemove.isEmpty(); }
  QStringList pendingAdditions() const;
  QStringList pendingRemovals() const;
  // The path as the backup will treat it once the pending changes are applied.
  bool isExcluded(const QString& path) const;
  // A change of the check state of the entry would be accepted.
  bool isCheckable(const MFileSystemItem* item) const;

 signals:
  void updatedExcludes(MExcluder::MExcludes added, MExcluder::MExcludes removed);
  void modelchanged();
  // The entries of a folder have arrived (or the folder could not be read).
  void directoryLoaded(QString path);

 public slots:
  void commitExcludes();
  void cancelExcludes();
  void excludes(MExcluder::MExcludes);
  void excludesAdded(int mountpointId, QStringList paths, bool immediate);
  void excludesRemoved(int mountpointId, QStringList paths);
  void refreshIndex(const QModelIndex& index);

 private:
  struct Entry {
    QString name;
    bool dir = false;
    bool link = false;
    qint64 size = 0;
    QDateTime modified;
  };
  static std::vector<Entry> listFolder(const QString& path);

  QModelIndex indexFor(const MFileSystemItem* item, int column = 0) const;
  MFileSystemItem* itemFor(const QModelIndex& index) const;
  // The entry of the path; with `create`, folders not yet listed get provisional children.
  MFileSystemItem* find(const QString& path, bool create);
  void load(MFileSystemItem* item);
  void merge(const QString& path, std::vector<Entry> entries);
  void addChild(MFileSystemItem* parent, std::unique_ptr<MFileSystemItem> child);
  // Announces new check states for the entry and every listed entry below it.
  void refreshBelow(MFileSystemItem* item);
  void rebuildEffective();
  bool insideBackupFolder(const QString& path) const;
  bool insideDataDirectory(const QString& path) const;

  MountpointModel* m_model;
  QString m_backupPath;
  QString m_currentPath;
  MFileSystemItem m_top;
  MExcluder m_excluder;
  // The matcher with the pending changes applied: what the check boxes show.
  MExcluder m_effective;
  QSet<QString> m_pendingAdd;
  QSet<QString> m_pendingRemove;
  QSet<QString> m_userExcludes;
  // Listings in flight, by folder path, so that a folder is listed once at a time.
  QSet<QString> m_listing;
  MLogger::Logger m_log;
};

// The sorting proxy of the local file tree: folders before files, names without regard to case
// in natural order, sizes and dates by value.
class MFileSystemProxyModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit MFileSystemProxyModel(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
