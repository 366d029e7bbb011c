/*
 * Turns a refused sign-in into an outcome signal. handle() lets through only authentication
 * exceptions of a completed set-up, then the token store is asked for a new token. If that reports
 * an error, the login of the set-up assistant runs and its result picks the outcome. Both steps
 * answer through callbacks, so the result travels by signal and not as a return value.
 */
#include "app/autherrorexceptionhandler.h"

#include <QDebug>
#include <QPointer>
#include <QThread>

#include "auth/mauth.h"
#include "common/mlogger.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "setup/login.h"

namespace {
MLogger::Logger aeLog() { return MLogger::logger(QStringLiteral("AEEH")); }
}  // namespace

AuthErrorExceptionHandler::AuthErrorExceptionHandler(QObject* parent)
    : ExceptionHandler(QStringLiteral("AuthErrorExceptionHandler"), parent) {
  // Called for its side effect: it fills m_store now if the token module is already up.
  tokenStore();
}

// Null as long as the module has no instance, so callers must check; once created, the same store
// is kept.
std::shared_ptr<mauth::store> AuthErrorExceptionHandler::tokenStore() {
  // A handle needs the token module; one built before it is asked for later.
  if (!m_store && mauth::instance()) m_store = mauth::store::create();
  return m_store;
}

bool AuthErrorExceptionHandler::canHandle(const Exception* e) {
  return e && e->type == Exception::ExceptionTypeAuthentication;
}

void AuthErrorExceptionHandler::handle(Exception* e) {
  aeLog().trace(QStringLiteral("Handling AuthErrorException exception %1").arg(e ? int(e->type) : -1));
  if (!e || e->type != Exception::ExceptionTypeAuthentication || !MWSettings::instance()->hasSetupCompleted())
    return;
  m_handling = true;
  handle_auth_exception();
}

bool AuthErrorExceptionHandler::hasException(Exception::ExceptionType type) const {
  return type == Exception::ExceptionTypeAuthentication && m_handling;
}

void AuthErrorExceptionHandler::handle_auth_exception() {
  const std::shared_ptr<mauth::store> store = tokenStore();
  if (!store) {
    aeLog().warn(QStringLiteral("No token store to ask for a new token"));
    return;
  }
  QPointer<AuthErrorExceptionHandler> self(this);
  // The callback may run after this handler is destroyed; the QPointer is null by then and the
  // answer is dropped.
  store->authentication_error([self](std::shared_ptr<mauth::token>, std::shared_ptr<mauth::error> err) {
    if (!self) return;
    if (mauth::error::success(err)) {
      emit self->outcome(ExceptionFixed);
      return;
    }
    qDebug() << Q_FUNC_INFO << QThread::currentThread();
    self->get_new_password(err);
  });
}

void AuthErrorExceptionHandler::get_new_password(std::shared_ptr<mauth::error>) {
  // Checked again because handle_auth_exception() can be called directly, past the same check in
  // handle().
  if (!MWSettings::instance()->hasSetupCompleted()) return;
  QPointer<AuthErrorExceptionHandler> self(this);
  login::create()->startLogin(WhiteLabel::Get()->customerGroup(), [self](Error result) {
    if (!self) return;
    switch (result.type()) {
      case Error::NoError:
        emit self->outcome(ExceptionFixed);
        break;
      case Error::NewUser:
        emit self->outcome(ExceptionNewUser);
        break;
      case Error::ResetTriggered:
        emit self->outcome(ExceptionTriggeredReset);
        break;
      // Any result not named above, a plain login failure for example, ends as
      // ExceptionNeedToStop.
      default:
        aeLog().warn(QStringLiteral("Unable to login: %1").arg(result.errorString()));
        emit self->outcome(ExceptionNeedToStop);
        break;
    }
  });
}
