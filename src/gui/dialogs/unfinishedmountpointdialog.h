#pragma once

#include <QDialog>
#include <QStringList>

class QAbstractButton;
class QLabel;

// Lists the backup folders that could not be created and were deleted again, one name a line,
// as plain text. OK accepts; Escape and the title bar's close reject.
class UnfinishedMountpointDialog : public QDialog {
  Q_OBJECT

 public:
  explicit UnfinishedMountpointDialog(QStringList names, QWidget* parent = nullptr);
  ~UnfinishedMountpointDialog() override;

  // Every name followed by a line break, in order.
  static QString listText(const QStringList& names);

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void on_buttonBox_clicked(QAbstractButton* button);

 private:
  void retext();

  QStringList m_names;
  QLabel* m_label = nullptr;
};
