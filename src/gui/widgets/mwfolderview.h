#pragma once

#include <QListView>

// The backup page's list of backup folders. Folders dragged from the file manager onto it are
// reported one by one (pathDropped) for the backup-folder manager to add; files, missing paths
// and non-local addresses are passed over. While the account is write-locked a drop adds
// nothing and says so (write_locked).
class mwFolderView : public QListView {
  Q_OBJECT

 public:
  explicit mwFolderView(QWidget* parent = nullptr);

 signals:
  void pathDropped(QString path);
  void write_locked();
  void doubleClickedManually();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  // An accepted drag stays accepted over the whole view: no drop indicator, no question to
  // the model.
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A list without rows shows the folder delegate's hint to drag folders in.
  void paintEvent(QPaintEvent* event) override;
};
