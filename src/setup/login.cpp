#include "setup/login.h"

#include <QPointer>
#include <QTimer>

#include "common/mlogger.h"

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("LOGIN")); }
}  // namespace

std::shared_ptr<login> login::create() {
  // Lives for the process, so that a run outlasts the callers that started it.
  static const std::shared_ptr<login> instance(new login);
  return instance;
}

QString login::setupUnavailableText() {
  return tr("The set-up assistant is not available in this build. Prepare the profile of a finished set-up and start again.");
}

void login::startLogin(QString customerGroup, std::function<void(Error)> done) {
  if (m_active) {
    log().warn(QStringLiteral("double login ?"));
    if (done) done(Error(Error::AlreadyStarted, QString()));
    return;
  }
  m_active = true;
  m_setupByCode = false;
  m_customerGroup = customerGroup;
  m_done = std::move(done);
  // The assistant is not part of this build: say so once, plainly; the run stays open so the
  // client waits stopped instead of guessing a result.
  log().warn(QStringLiteral("Signing in again needs the set-up assistant, which this build lacks; the client stays stopped"));
}

Error login::startSetup(QString customerGroup, std::function<void(Error)> done) {
  const Error failure(Error::NotSetup, setupUnavailableText());
  if (m_active) {
    log().warn(QStringLiteral("double login ?"));
    const Error busy(Error::AlreadyStarted, QString());
    QTimer::singleShot(0, [done, busy]() {
      if (done) done(busy);
    });
    return busy;
  }
  m_customerGroup = customerGroup;
  m_setupByCode = false;
  log().error(failure.errorString());
  // Reported after this returns, as an assistant's result would be.
  QTimer::singleShot(0, [done, failure]() {
    if (done) done(failure);
  });
  return failure;
}

void login::showWindow() {
  if (m_active) log().info(QStringLiteral("The set-up assistant has no window in this build"));
}

void login::finishLogin(const Error& result) {
  if (!m_active) return;
  m_active = false;
  std::function<void(Error)> done = std::move(m_done);
  m_done = nullptr;
  if (done) done(result);
}
