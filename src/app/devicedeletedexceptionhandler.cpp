/*
 * Marks the tray, then asks the user, and turns the answer into one of two results: 1 runs the
 * reset action, anything else emits outcome(ExceptionNeedToStop). Both actions are stored
 * functions, set to a modal dialog and the real reset on construction. The stored exception
 * pointer doubles as the "already handled" flag.
 */
#include "app/devicedeletedexceptionhandler.h"

#include "common/mlogger.h"
#include "gui/dialogs/devicedeleteddialog.h"
#include "gui/tray/errorstation.h"
#include "gui/tray/mwsystemtray.h"
#include "managers/resetmolvoevent.h"

DeviceDeletedExceptionHandler::DeviceDeletedExceptionHandler(QObject* parent)
    : ExceptionHandler(parent),
      m_ask([] {
        // One device-deleted question at a time: the error station may be asking already.
        if (!errorstation::claimDeviceQuestion()) return 0;
        DeviceDeletedDialog dialog(nullptr);
        const int answer = dialog.exec();
        errorstation::releaseDeviceQuestion();
        return answer;
      }),
      m_reset([] { resetMolvoEvent::doReset(); }) {}

bool DeviceDeletedExceptionHandler::canHandle(const Exception* e) {
  return e && e->type == Exception::ExceptionTypeDeviceDeleted;
}

void DeviceDeletedExceptionHandler::handle(Exception* e) {
  // m_exception is never cleared, so a second exception is dropped here without a question or an
  // outcome.
  if (m_exception) return;
  m_exception = e;
  if (MWSystemTray* tray = Tray::ComponentPointer()) tray->SetDeviceDeleted();
  // If the question is already claimed elsewhere, m_ask gives 0 and the stop branch runs.
  if (m_ask() == 1) {
    MLogger::logger(QStringLiteral("DDEH")).trace(QStringLiteral("Reset requested"));
    m_reset();
  } else {
    emit outcome(ExceptionNeedToStop);
  }
}

bool DeviceDeletedExceptionHandler::hasException(Exception::ExceptionType type) const {
  return type == Exception::ExceptionTypeDeviceDeleted && m_exception;
}

void DeviceDeletedExceptionHandler::setQuestion(std::function<int()> ask) { m_ask = std::move(ask); }

void DeviceDeletedExceptionHandler::setResetAction(std::function<void()> reset) {
  m_reset = std::move(reset);
}
