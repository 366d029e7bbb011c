#pragma once

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <memory>

#include "common/mlogger.h"

class MNetworkAccessManager;
class QLabel;
class QPushButton;
namespace MFTP {
class ResolveLockPronblemTask;
}

// Tells the user that the account is locked over a payment, offers the brand's page to update
// the payment information, closing the product and resetting the client, and asks the service
// on its own whether the account is still locked: about every 30 s after each answer, the
// first a second after it is made. An unlocked answer accepts the dialog and ends the asking.
class AccountLockedDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AccountLockedDialog(QWidget* parent = nullptr);
  ~AccountLockedDialog() override;

  // True once the user pressed "Close"; read after closed().
  bool exitOnClose() const { return m_exitOnClose; }
  // Hides the dialog, then emits closed() (queued).
  void closeDialog();

  int lockedAnswers() const { return m_lockedAnswers; }
  bool checkRunning() const { return m_check != nullptr; }
  bool timerActive() const { return m_timer.isActive(); }
  QLabel* titleLabel() const { return m_titleLabel; }
  QLabel* messageLabel() const { return m_messageLabel; }
  QPushButton* okButton() const { return m_okButton; }
  QPushButton* cancelButton() const { return m_cancelButton; }
  QPushButton* hideButton() const { return m_hideButton; }

  // For tests: the tick (1000 ms), how long one second of the retry delay lasts, the wait
  // after an answer (10000 ms) and after a check that did not start (5000 ms).
  void setIntervals(int tickMs, int secondMs, int afterAnswerMs, int afterFailedStartMs);

 signals:
  void resetPlease();
  void closed();

 public slots:
  void accountLockedMessage(bool locked);
  void StartDelayed(bool force_visible);

 protected:
  void changeEvent(QEvent* event) override;

 private slots:
  void startTask();
  void completedTask();
  void on_okButton_clicked();
  void on_cancelButton_clicked();
  void on_hideButton_clicked();

 private:
  void retext();
  void closeDialogSuccess();

  std::unique_ptr<MNetworkAccessManager> m_manager;
  QTimer m_timer;
  MFTP::ResolveLockPronblemTask* m_check = nullptr;
  int m_lockedAnswers = 0;
  bool m_hidden = false;
  QDateTime m_lastCheck;
  bool m_exitOnClose = false;
  int m_retryDelay = 20;
  int m_secondMs = 1000;
  int m_afterAnswerMs = 10000;
  int m_afterFailedStartMs = 5000;
  QLabel* m_iconLabel = nullptr;
  QLabel* m_titleLabel = nullptr;
  QLabel* m_messageLabel = nullptr;
  QPushButton* m_okButton = nullptr;
  QPushButton* m_cancelButton = nullptr;
  QPushButton* m_hideButton = nullptr;
  MLogger::Logger m_log;
};
