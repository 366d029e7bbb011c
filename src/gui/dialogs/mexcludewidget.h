#pragma once

#include <QModelIndex>
#include <QString>
#include <QWidget>
#include <functional>

class MFileSystemModel;
class MFileSystemProxyModel;
class MountpointModel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeView;

// The exclusions of one backup folder: its local tree with a check box per entry (checked is
// backed up). Each change is only pending, in the window's own file model, until "Apply
// Changes" hands them all to the backup-folder model at once, after saying what becomes of the
// copies already in the account; "Cancel" drops them. Closing the window with changes pending
// asks whether to apply or drop them. The window never leads above its backup folder, and the
// client's data directory and anything below it can never be changed. GUI thread only.
class MExcludeWidget : public QWidget {
  Q_OBJECT

 public:
  MExcludeWidget(QString path, MountpointModel* model, QWidget* parent = nullptr);
  ~MExcludeWidget() override;

  MFileSystemModel* fileSystemModel() const { return m_fsModel; }

 signals:
  void commitExcludes();
  void cancelExcludes();
  // Declared for the opener; nothing emits it.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void doubleClicked(QModelIndex index);
  void modelchanged();
  void updateCurrentPath(QModelIndex index);
  void on_levelUpButton_clicked();
  void on_CancelButton_clicked();
  void on_applyButton_clicked();
  void showOrHideBottomBar();

 private:
  void retext();
  // Applies the pending changes once the user has agreed to what follows from them; then calls
  // `done` with whether they were applied.
  void applyAfterQuestion(std::function<void(bool)> done);
  bool atTop() const;

  QString m_root;
  bool m_closing = false;
  MountpointModel* m_model;
  MFileSystemModel* m_fsModel;
  MFileSystemProxyModel* m_proxy;
  QWidget* m_levelUpBar = nullptr;
  QPushButton* m_levelUp = nullptr;
  QLabel* m_location = nullptr;
  QStackedWidget* m_stack = nullptr;
  QTreeView* m_tree = nullptr;
  QTableView* m_table = nullptr;
  QWidget* m_bottomBar = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_apply = nullptr;
};
