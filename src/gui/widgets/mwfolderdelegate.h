#pragma once

#include <QAbstractItemDelegate>
#include <QString>

class Mountpoint;
class MountpointModel;

// Paints a row of the backup-folder list: the folder icon, the name and three blocks of rich
// text (size or condition; progress, schedule or errors; a percentage or "Up to date"). A row
// without a folder, the one row of an empty list, is painted as a hint in the middle of the
// view inviting the user to drag folders in. Rows are 50 px high.
class mwFolderDelegate : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  explicit mwFolderDelegate(MountpointModel* model, QObject* parent = nullptr);

  // The list view painted for; its size places the blocks. Set by the owner.
  QWidget* view = nullptr;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Each block's rich text, or empty when the block is not shown.
  QString getBlockOneString(const Mountpoint* mp) const;
  QString getBlockTwoString(const Mountpoint* mp) const;
  QString getBlockThreeString(const Mountpoint* mp) const;
  // The rich text of the folder's name (escaped).
  static QString nameString(const Mountpoint* mp);
  // The three-line hint of an empty list, and its painting near the middle of a view of the
  // given size whose top left is at (x, y).
  static QString emptyHintString();
  static void paintEmptyHint(QPainter* painter, int x, int y, const QSize& viewSize);

 private:
  bool accountLocked() const;

  MountpointModel* m_model;
};
