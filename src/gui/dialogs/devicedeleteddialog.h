#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Tells the user that this computer's device was deleted on the server, so the client's
// configuration must be reset to go on. Run with exec(): "Reset" accepts, "Close", Escape and
// the title bar's close reject.
class DeviceDeletedDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DeviceDeletedDialog(QWidget* parent = nullptr);
  ~DeviceDeletedDialog() override;

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void on_resetButton_clicked();
  void on_cancelButton_clicked();

 private:
  void retext();

  QLabel* m_title = nullptr;
  QPushButton* m_reset = nullptr;
  QPushButton* m_cancel = nullptr;
};
