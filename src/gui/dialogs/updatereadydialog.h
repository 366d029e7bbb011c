#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

#include "updater/clientversion.h"

class QLabel;

// Announces that a new version is ready. Only "Restart now" answers true: nothing installs
// without the user. "Not now", closing the window and the end of the countdown answer false,
// so a dialog left alone puts the update off. It answers once, then hides and deletes itself.
// Where Prompt has an answerer, the answerer chooses in place of the user.
class UpdateReadyDialog : public QDialog {
  Q_OBJECT

 public:
  UpdateReadyDialog(ClientVersion version, QString productName, std::function<void(bool)> answer,
                    QWidget* parent = nullptr);
  ~UpdateReadyDialog() override;

  // Client-clock seconds at which the last dialog was made.
  static qint64 last_presented;
  // A dialog is on screen.
  static bool visible;
  // Seconds the dialog waits for the user before it puts the update off by itself.
  static int countdown_seconds;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void tick();
  QString countdownText(int seconds) const;
  void finish(bool install);

  std::function<void(bool)> m_answer;
  QLabel* m_countdown = nullptr;
  QTimer m_timer;
  int m_left = 0;
  bool m_answered = false;
  ClientVersion m_version;
  QString m_productName;
};
