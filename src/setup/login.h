#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "common/error.h"

// The client side of a run of the set-up assistant.
class login : public QObject {
  Q_OBJECT

 public:
  // The shared single object, created on the first call.
  static std::shared_ptr<login> create();

  // Starts the assistant to sign this device in for customerGroup; done receives the run's
  // result. While a run is active it returns AlreadyStarted and never calls done.
  Error startLogin(QString customerGroup, std::function<void(Error)> done);

  bool isActive() const { return m_active; }
  QString customerGroup() const { return m_customerGroup; }

  // Ends the active run with its result. The assistant's side of the channel reports here.
  void finishLogin(const Error& result);

 private:
  login() = default;

  bool m_active = false;
  QString m_customerGroup;
  std::function<void(Error)> m_done;
};
