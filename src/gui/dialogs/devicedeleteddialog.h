#pragma once

#include <QDialog>

// Tells the user that this computer was deleted on the server. Accepted means reset.
class DeviceDeletedDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DeviceDeletedDialog(QWidget* parent = nullptr);
};
