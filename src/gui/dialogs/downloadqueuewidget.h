#pragma once

#include <QItemDelegate>
#include <QSet>
#include <QWidget>

class DownloadQueueModel;
class QLabel;
class QSignalMapper;
class QTableView;

// Makes the button of a download queue's last cell: "Clear" for a finished queue, "Abort" for
// a running one ("Cannot abort download queue when paused" while downloads are paused).
class DownloadQueueWidgetButtonDelegate : public QItemDelegate {
  Q_OBJECT

 public:
  explicit DownloadQueueWidgetButtonDelegate(DownloadQueueModel* model);
  ~DownloadQueueWidgetButtonDelegate() override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  // A queue came or went: the buttons must be made again.
  void rowsChanged();

 private slots:
  void abortClicked(int id);
  void clearClicked(int id);
  void rowsRemoved(QModelIndex parent, int first, int last);
  void rowsInserted(QModelIndex parent, int first, int last);

 private:
  DownloadQueueModel* m_model;
  QSignalMapper* m_abortMapper;
  QSignalMapper* m_clearMapper;
};

// The download jobs the user started: id, source, target, completed and total counts, and a
// button per row that aborts the running job or clears the finished one. The buttons are made
// again whenever rows or the paused state change, so each matches its queue. Closing emits
// closed() and deletes the window. GUI thread only.
class DownloadQueueWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DownloadQueueWidget(DownloadQueueModel* model, QWidget* parent = nullptr);
  ~DownloadQueueWidget() override;

  void add_links(QModelIndex index);
  void remove_links(QModelIndex index);
  void retext();

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void layoutchanged();

 private:
  DownloadQueueModel* m_model;
  DownloadQueueWidgetButtonDelegate* m_delegate = nullptr;
  QLabel* m_description = nullptr;
  QTableView* m_table = nullptr;
  QSet<int> m_rowsWithButtons;
};
