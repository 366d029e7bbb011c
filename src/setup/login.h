#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "common/error.h"

// The client side of the set-up assistant: first-run set-up and signing this device in again.
// The assistant program is not part of this build. First-run set-up therefore fails at once,
// with a text that says so; a sign-in run stays open until its result is reported through
// finishLogin (the assistant's side of the channel), so the client waits stopped meanwhile.
class login : public QObject {
  Q_OBJECT

 public:
  // The shared single object, created on the first call.
  static std::shared_ptr<login> create();

  // Starts the assistant to sign this device in again for customerGroup; done receives the
  // run's result on the GUI thread: NoError with a new token, Cancelled when the assistant
  // ended without one. While a run is active, logs "double login ?" and calls done at once
  // with AlreadyStarted; the active run keeps its own completion.
  void startLogin(QString customerGroup, std::function<void(Error)> done);
  // Starts the assistant for first-run set-up. The error it returns is also what done gets
  // (on the GUI thread, after this has returned): here always a failure saying that set-up is
  // not available.
  Error startSetup(QString customerGroup, std::function<void(Error)> done);

  // A run of the assistant is active.
  bool isRunning() const { return m_active; }
  bool isActive() const { return m_active; }
  // Brings the assistant's window to the front.
  void showWindow();
  QString customerGroup() const { return m_customerGroup; }
  // The last run ended with the set-up-by-code message (installation code finished set-up).
  bool autoSetupCompleted() const { return m_setupByCode; }

  // Ends the active run with its result. The assistant's side of the channel reports here.
  void finishLogin(const Error& result);

  // The text of the set-up failure, for the client's own messages.
  static QString setupUnavailableText();

 private:
  login() = default;

  bool m_active = false;
  bool m_setupByCode = false;
  QString m_customerGroup;
  std::function<void(Error)> m_done;
};
