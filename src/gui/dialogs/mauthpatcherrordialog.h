#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "auth/error.h"

class QLabel;
class QPushButton;

// Tells the user that the client could not renew its sign-in with the service, with the
// error's text and a countdown to the next attempt (the token patcher's retry interval). Later
// failures restart the countdown; a success emits patch_over() and closes the window, and its
// owner deletes it. "Hide" only hides it: it goes on counting. GUI thread only.
class MAuthPatchErrorDialog : public QWidget {
  Q_OBJECT

 public:
  explicit MAuthPatchErrorDialog(std::shared_ptr<mauth::error> error, QWidget* parent = nullptr);
  ~MAuthPatchErrorDialog() override;

  // A failure restarts the countdown and shows its text, without showing a hidden window; a
  // success ends the dialog.
  void update(std::shared_ptr<mauth::error> error);

  // The wall clock in seconds that the countdown reads; tests set it. Null restores the
  // client's clock.
  static void setClock(std::function<qint64()> seconds);
  // The id of the one-second countdown timer; 0 once the dialog has ended.
  int countdownTimerId() const { return m_timerId; }

 signals:
  void patch_over();

 protected:
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void set_texts();
  void tick();

  QLabel* m_title = nullptr;
  QLabel* m_message = nullptr;
  QLabel* m_countdown = nullptr;
  QPushButton* m_hide = nullptr;
  qint64 m_errorTime = 0;
  int m_timerId = 0;
};
