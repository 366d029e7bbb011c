#pragma once

#include <QItemDelegate>
#include <QSet>
#include <QWidget>

class QLabel;
class QSignalMapper;
class QTableView;
class transformerrorwidget;
class transformmodel;

// Makes the link button of a problem's first cell, which opens the problem's details, and
// carries the details window's Retry to the name fixes.
class transformmodelwidgetdelegate : public QItemDelegate {
  Q_OBJECT

 public:
  // `window` is the parent of the details windows; none makes them top-level.
  transformmodelwidgetdelegate(transformmodel* model, transformerrorwidget* window);
  ~transformmodelwidgetdelegate() override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 public slots:
  // A name fix is retried (with every pending one) by a queued call to the transform index;
  // a blocked item, or a row that has gone, is not.
  void retryClicked(int id);

 signals:
  void rowsChanged();

 private slots:
  void viewDetailsClicked(int id);
  void rowsRemoved(QModelIndex parent, int first, int last);
  void rowsInserted(QModelIndex parent, int first, int last);

 private:
  transformmodel* m_model;
  QSignalMapper* m_retryMapper;
  QSignalMapper* m_detailsMapper;
  transformerrorwidget* m_window;
};

// "Synchronization errors": the pending name fixes and blocked items, one row each, with a link
// button per row that opens its details. Closing only hides it; the tray shows it again.
class transformerrorwidget : public QWidget {
  Q_OBJECT

 public:
  explicit transformerrorwidget(transformmodel* model, QWidget* parent = nullptr);
  ~transformerrorwidget() override;

  void add_links(QModelIndex index);
  void remove_links(QModelIndex index);

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void removed_id(int id);
  void layoutchanged();
  void on_pushButton_clicked();

 private:
  void retext();

  transformmodel* m_model;
  transformmodelwidgetdelegate* m_delegate = nullptr;
  QLabel* m_title = nullptr;
  QTableView* m_table = nullptr;
  QSet<int> m_linkedRows;
};
