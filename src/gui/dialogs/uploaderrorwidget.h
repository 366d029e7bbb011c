#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;
class UploadErrorModel;

// The failed uploads of every backup folder in a table, with a note that they are retried on
// their own and a Retry button that asks for all of them to be tried again now. Closing emits
// closed(); the window does not delete itself, its opener decides. GUI thread only.
class UploadErrorWidget : public QWidget {
  Q_OBJECT

 public:
  // `mountpointId` is the folder it was opened for (-1 for all); the list is always of all.
  UploadErrorWidget(int mountpointId, UploadErrorModel* model, QWidget* parent = nullptr);
  ~UploadErrorWidget() override;

  int mountpointId() const { return m_mountpointId; }

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  void on_retry_clicked();
  void timeout();

 private:
  void retext();

  UploadErrorModel* m_model;
  int m_mountpointId;
  QTimer m_timer;
  QLabel* m_label = nullptr;
  QPushButton* m_retry = nullptr;
  QTableView* m_table = nullptr;
};
