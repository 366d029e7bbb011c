#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace Ui {
class MountpointCreateDialog;
}

// Asks for another name when a new backup folder's name is taken on the service, and hands
// it to the callback that retries the creation. Closing it in any way drops the request and
// deletes the window.
class MountpointCreateDialog : public QWidget {
  Q_OBJECT

 public:
  MountpointCreateDialog(QString path, QString defaultname, QString reason, std::function<void(QString, QString)> fn,
                         QWidget* parent = nullptr);
  ~MountpointCreateDialog() override;

  // Trailing spaces, then trailing slashes, then leading spaces go.
  static QString cleanName(QString name);

 private slots:
  void on_submitButton_clicked();
  void on_cancelButton_clicked();

 protected:
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void retext();

  Ui::MountpointCreateDialog* ui;
  std::function<void(QString, QString)> callback;
  QString path;
  QString proposed_name;
  QString m_reason;
  bool m_nameRefused = false;  // a typed name was refused: the question says why
};
