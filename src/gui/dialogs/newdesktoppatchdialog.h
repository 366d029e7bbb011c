#pragma once

#include <QWidget>

namespace Ui {
class NewDesktopPatchDialog;
}

// Offers the service's new desktop application, once its package has been downloaded and
// verified. Answers once: okClicked (install) or cancelClicked ("Not now", also when the window
// is closed, so that the normal update check follows); then it closes and deletes itself.
// Where Prompt has an answerer, the answerer chooses in place of the user.
class NewDesktopPatchDialog : public QWidget {
  Q_OBJECT

 public:
  NewDesktopPatchDialog(QString version, QString productName, QWidget* parent = nullptr);
  ~NewDesktopPatchDialog() override;

  // Sets the four visible texts; again at a change of language.
  void reText();

 signals:
  void okClicked();
  void cancelClicked();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void on_okButton_clicked();
  void on_cancelButton_clicked();

 private:
  void answer(bool ok);

  QString m_productName;
  QString m_version;
  Ui::NewDesktopPatchDialog* ui;
  bool m_answered = false;
  bool m_asked = false;
};
