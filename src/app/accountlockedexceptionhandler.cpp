/*
 * Keeps asking for the user record of a locked account and reports ExceptionFixed once a usable
 * one arrives. handle() starts the timer, a tick starts a request unless one is under way, and
 * checkFinished() takes the answer; after a failure the timer simply runs on. Two fields carry the
 * state: a null m_task means no request, and an m_timerId of -1 means no polling.
 */
#include "app/accountlockedexceptionhandler.h"

#include <QTimerEvent>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "protocol/core/generictasks.h"
#include "protocol/core/serverpath.h"
#include "protocol/types/user.h"
#include "server/applicationstate.h"

namespace {
MLogger::Logger alLog() { return MLogger::logger(QStringLiteral("ALEH")); }
}  // namespace

AccountLockedExceptionHandler::AccountLockedExceptionHandler(QObject* parent)
    : ExceptionHandler(parent), m_network(new MNetworkAccessManager()) {}

AccountLockedExceptionHandler::~AccountLockedExceptionHandler() {
  delete m_task;  // before the access manager it uses
}

bool AccountLockedExceptionHandler::canHandle(const Exception* e) {
  return e && e->type == Exception::ExceptionTypeAccountLocked;
}

void AccountLockedExceptionHandler::handle(Exception*) {
  alLog().trace(QStringLiteral("Account locked handler called"));
  Molvo::ApplicationState::setAccountLocked(true);
  // Further reports of the same lock must not start a second timer: its id would replace the
  // first, which could then no longer be stopped.
  if (m_timerId == -1) m_timerId = startTimer(m_pollInterval, Qt::CoarseTimer);
}

bool AccountLockedExceptionHandler::hasException(Exception::ExceptionType type) const {
  return type == Exception::ExceptionTypeAccountLocked && m_timerId > 0;
}

void AccountLockedExceptionHandler::setPollInterval(int ms) { m_pollInterval = ms; }

void AccountLockedExceptionHandler::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timerId) {
    ExceptionHandler::timerEvent(event);
    return;
  }
  // An answer may take longer than one poll interval; this tick is then skipped.
  if (m_task) return;
  const QString user = Molvo::ApplicationState::accountInfo().userName();
  // The user name is one path segment: a name holding "/" or "?" must not reach another
  // resource of the service.
  const QUrl url = Mftp::NetworkRequest::createUrl(QStringLiteral("/") + Mftp::encodePathSegment(user), {},
                                                   true, Mftp::NetworkRequest::PathForm::Encoded);
  if (user.isEmpty() || !url.isValid() || url.isEmpty()) {
    alLog().trace(QStringLiteral("No user to check the lock of"));
    return;
  }
  m_task = new Mftp::GetTask(url.toString(QUrl::FullyEncoded), m_network.get(), nullptr);
  const Error started = m_task->start();
  if (started.type() != Error::NoError) {
    alLog().error(QStringLiteral("Unable to start lock-resolve-task: %1").arg(started.errorString()));
    m_task->deleteLater();
    m_task = nullptr;
    return;
  }
  connect(m_task, &Mftp::NetworkRequest::finished, this, &AccountLockedExceptionHandler::checkFinished,
          Qt::DirectConnection);
}

void AccountLockedExceptionHandler::checkFinished() {
  Mftp::GetTask* task = m_task;
  // Cleared first, so the next tick can start a new request. The task itself is deleted later,
  // because this runs inside its own finished signal.
  m_task = nullptr;
  if (!task) return;
  if (task->error().type() == Error::NoError) {
    QXmlStreamReader reader(task->data());
    const Mftp::User user(reader);
    if (!reader.hasError() && !user.username.isEmpty()) {
      Molvo::AccountInfo info = Molvo::ApplicationState::accountInfo();
      info.update(user);
      // Stored before the signal, so a directly connected listener already reads the new record.
      Molvo::ApplicationState::setAccountInfo(info);
      emit outcome(ExceptionFixed);
      killTimer(m_timerId);
      // Lets a later handle() start polling again.
      m_timerId = -1;
    }
  }
  // A failed check, or an answer that is no user record, is tried again at the next poll.
  task->deleteLater();
}
