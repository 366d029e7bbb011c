#pragma once

#include <QList>
#include <QString>

// One node of the remote tree as the browser shows it: a device, a folder, a file or one of a
// file's revisions. Only what readers of the tree rely on is here so far.
class treeItem {
 public:
  enum Kind { Folder, File, Revision, DotDot, Trash };

  treeItem(Kind kind, const QString& name, treeItem* parent = nullptr);
  ~treeItem();
  treeItem(const treeItem&) = delete;
  treeItem& operator=(const treeItem&) = delete;

  // Takes ownership.
  treeItem* appendChild(treeItem* child);
  treeItem* child(int row) const { return children.value(row); }
  int childCount() const { return int(children.size()); }
  int row() const;
  treeItem* parent() const { return m_parent; }

  bool isFile() const { return kind == File; }
  bool isRevision() const { return kind == Revision; }
  // The ".." entry of a listing.
  bool isDotDot() const { return kind == DotDot; }
  bool hasTrashParent() const;
  // The item's remote path without the leading "/": "user/device/folder/file".
  QString fullPath() const;
  QString name() const { return m_name; }

  qint64 fileSize() const { return size; }
  int revisionNumber() const { return revision; }
  QString md5() const { return checksum; }
  uint createdTime() const { return created; }
  // Shifted by the local time zone's offset, as the browser shows it.
  uint modifiedTime() const { return modified; }
  bool isDeleted() const { return deleted; }

  qint64 size = 0;
  int revision = 0;
  QString checksum;
  uint created = 0;
  uint modified = 0;
  bool deleted = false;

 private:
  Kind kind;
  QString m_name;
  treeItem* m_parent;
  QList<treeItem*> children;
};
