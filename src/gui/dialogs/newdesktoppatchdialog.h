#pragma once

#include <QDialog>

// Offers the new desktop client. Answered once: okClicked or cancelClicked (also on closing).
// Where Prompt has an answerer, the answerer chooses in place of the user.
class NewDesktopPatchDialog : public QDialog {
  Q_OBJECT

 public:
  NewDesktopPatchDialog(QString version, QString productName, QWidget* parent = nullptr);

 signals:
  void okClicked();
  void cancelClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void finish(bool ok);

  QString m_text;
  bool m_answered = false;
};
