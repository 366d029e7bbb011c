#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>

#include "updater/clientversion.h"

class QLabel;

// Announces that a new version is ready. "Restart now", or the end of the countdown, answers
// true; "Not now" or closing the window answers false. It answers once, then hides and deletes
// itself. Where Prompt has an answerer, the answerer chooses in place of the user.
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
  // Seconds of the countdown before the update installs by itself.
  static int countdown_seconds;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void tick();
  void finish(bool install);

  std::function<void(bool)> m_answer;
  QLabel* m_countdown = nullptr;
  QTimer m_timer;
  int m_left = 0;
  bool m_answered = false;
  ClientVersion m_version;
  QString m_productName;
};
