#include "setup/login.h"

#include "common/mlogger.h"

std::shared_ptr<login> login::create() {
  // Lives for the process, so that a run outlasts the callers that started it.
  static const std::shared_ptr<login> instance(new login);
  return instance;
}

Error login::startLogin(QString customerGroup, std::function<void(Error)> done) {
  if (m_active) {
    MLogger::logger(QStringLiteral("MW")).warn(QStringLiteral("double login ?"));
    return Error(Error::AlreadyStarted, QString());
  }
  m_active = true;
  m_customerGroup = customerGroup;
  m_done = std::move(done);
  return Error();
}

void login::finishLogin(const Error& result) {
  if (!m_active) return;
  m_active = false;
  std::function<void(Error)> done = std::move(m_done);
  m_done = nullptr;
  if (done) done(result);
}
