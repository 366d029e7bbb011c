#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "updater/clientversion.h"

namespace Ui {
class UpdateReadyDialog;
}

// Tells the user that a newer client has been downloaded, verified and is ready to install. The
// update button answers true (install now); "Not now", closing the window and the end of the
// countdown answer false: nothing installs without the user, and a dialog left alone puts the
// update off until it is offered again. It answers once, then hides and deletes itself.
// Where Prompt has an answerer, the answerer chooses in place of the user. GUI thread only.
class UpdateReadyDialog : public QWidget {
  Q_OBJECT

 public:
  UpdateReadyDialog(ClientVersion version, QString name, std::function<void(bool)> callback,
                    QWidget* parent = nullptr);
  ~UpdateReadyDialog() override;

  // True from the construction of a dialog until its destruction.
  static bool visible;
  // Wall-clock seconds of the last construction or destruction of a dialog.
  static qint64 last_presented;
  // Seconds a dialog waits for the user (120); shortened by settings for unattended runs.
  static int countdown_seconds;
  // Milliseconds the last words stay before the dialog puts the update off (2000).
  static int end_pause_ms;
  // Wall-clock seconds for last_presented; tests give their own.
  static std::function<qint64()> clock;

  // The countdown text for n seconds left.
  static QString countdownText(int seconds);
  int secondsLeft() const { return countdown; }

 public slots:
  // One second of the countdown; public so that tests drive it with their clock.
  void tick();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void on_updateButton_clicked();
  void on_cancelButton_clicked();

 private:
  void retext();
  void showCountdown();
  void answer(bool install);

  Ui::UpdateReadyDialog* ui;
  QTimer timer;
  int countdown;
  std::function<void(bool)> m_callback;
  bool m_answered = false;
  bool m_asked = false;
  QString m_name;
  ClientVersion m_version;
};
