#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class MWFile;
struct MWFileRevision;

// The signals of a search root: it asks for the next page of its results.
class treeItemSignals : public QObject {
  Q_OBJECT
 signals:
  void searchMorePlease();
};

// One node of the remote tree as the browser shows it: the user's root, a device, a backup
// folder, a folder, a file, one of a file's revisions, the ".." entry of a listing, a special
// root (trash, photos, archive) or the root of a search result. A node owns its children.
class treeItem {
 public:
  enum Kind { Folder, File, Revision, DotDot, Trash, Device, Mountpoint, SearchRoot };
  enum SpecialRoot { NoSpecialRoot, ArchiveRoot, TrashRoot, PhotosRoot };

  treeItem(Kind kind, const QString& name, treeItem* parent = nullptr);
  ~treeItem();
  treeItem(const treeItem&) = delete;
  treeItem& operator=(const treeItem&) = delete;

  static treeItem* fromFile(const MWFile& file, bool searchResult);
  static treeItem* fromRevision(const MWFileRevision& revision);

  // Takes ownership.
  treeItem* appendChild(treeItem* child);
  // Deletes the children from `first` on.
  void removeChildren(int first, int count);
  // Hands every child over to the caller, who deletes them.
  QVector<treeItem*> takeChildren();
  void removeChild(int row) { removeChildren(row, 1); }
  treeItem* child(int row) const { return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr; }
  treeItem* childAt(int row) const { return child(row); }
  int childCount() const { return int(m_children.size()); }
  int row() const { return m_row; }
  treeItem* parent() const { return m_parent; }

  Kind kind() const { return m_kind; }
  bool isFile() const { return m_kind == File; }
  bool isRevision() const { return m_kind == Revision; }
  bool isFolderLike() const { return m_kind == Folder || m_kind == Device || m_kind == Mountpoint || m_kind == Trash; }
  // The ".." entry of a listing.
  bool isDotDot() const { return m_kind == DotDot; }
  bool isLevelUp() const { return isDotDot(); }
  bool isSearchRoot() const { return m_kind == SearchRoot; }
  // An item made from a search result.
  bool isSearchResult() const { return m_searchResult; }
  bool hasTrashParent() const;
  bool isShared() const { return m_shared; }
  void setShared(const bool& shared) { m_shared = shared; }
  QString publicUrl() const { return m_publicUrl; }
  void setPublicUrl(const QString& url) { m_publicUrl = url; }
  bool isDownloading() const { return m_downloading; }
  void setDownloading(bool on) { m_downloading = on; }
  bool hasGottenChildren() const { return m_gottenChildren; }
  void setGottenChildren(bool on) { m_gottenChildren = on; }
  bool hasGottenRevisions() const { return m_gottenRevisions; }
  void setGottenRevisions(bool on) { m_gottenRevisions = on; }
  bool isDevice() const { return m_kind == Device; }
  void setDeviceType(const QString& type) {
    m_kind = Device;
    m_deviceType = type;
  }
  QString deviceType() const { return m_deviceType; }
  SpecialRoot specialRoot() const { return m_special; }
  void setSpecialRoot(SpecialRoot s) { m_special = s; }

  // The search of a search root: its text, whether more may be asked for, and whether an ask
  // is under way. A short page or a failure ends the asking.
  QString searchText() const { return m_searchText; }
  void setSearchText(const QString& text) { m_searchText = text; }
  bool searchExhausted() const { return m_searchExhausted; }
  void setSearchExhausted(bool on) { m_searchExhausted = on; }
  void setSearchPending(bool on) { m_searchPending = on; }
  treeItemSignals* searchSignals();

  // The item's remote path without the leading "/": "user/device/folder/file".
  QString fullPath() const;
  // The path an item keeps of its own (a file listed with its absolute path, a search result's
  // folder); empty for most.
  void setStoredPath(const QString& path) { m_storedPath = path; }
  QString name() const { return m_name; }
  void setName(const QString& name) { m_name = name; }
  QString headerDisplayText() const { return m_name; }

  // The display value of a column (0 name, 1 state, 2 size, 3 modified, 4 uploaded, 5 md5,
  // 6 revisions, 7 created, 8 MIME type); other kinds than files and revisions have only 0.
  QVariant data(int column) const;
  // The item's icon (a file's and a revision's by its MIME type); asks its search root for more
  // results when it lies near their end. GUI thread.
  QIcon icon() const;
  static QIcon mimeIcon(const QString& mime);
  bool hasThumbVersion() const;

  qint64 fileSize() const { return size; }
  int revisionNumber() const { return revision; }
  QString md5() const { return checksum; }
  uint createdTime() const { return created; }
  // Shifted by the local time zone's offset, as the browser shows it.
  uint modifiedTime() const { return modified; }
  bool isDeleted() const { return deleted; }

  qint64 size = 0;
  int revision = 0;
  int revisionCount = 0;
  QString checksum;
  QString state;
  QString mime;
  uint created = 0;
  uint modified = 0;
  uint uploaded = 0;
  bool deleted = false;

 private:
  Kind m_kind;
  QString m_name;
  treeItem* m_parent;
  int m_row = 0;
  QVector<treeItem*> m_children;
  QString m_storedPath;
  QString m_publicUrl;
  QString m_deviceType;
  QString m_searchText;
  std::unique_ptr<treeItemSignals> m_signals;
  SpecialRoot m_special = NoSpecialRoot;
  bool m_shared = false;
  bool m_downloading = false;
  bool m_gottenChildren = false;
  bool m_gottenRevisions = false;
  bool m_searchResult = false;
  bool m_searchExhausted = false;
  mutable bool m_searchPending = false;
};

Q_DECLARE_METATYPE(treeItem*)
