#include "gui/tray/errorstation.h"

#include "common/mlogger.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/prompt.h"
#include "managers/resetmolvoevent.h"
#include "server/applicationstate.h"
#include "settings/whitelabel.h"

#include <QPointer>

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("ERRST")); }
}  // namespace

errorstation::errorstation(QString appDir, QObject* parent) : QObject(parent), m_appDir(std::move(appDir)) {
  qRegisterMetaType<errorstation::after_func>("errorstation::after_func");
  qRegisterMetaType<errorstation::after_func>("after_func");
}

void errorstation::report_lock_error(Error lock, Mftp::User) {
  if (lock.type() == Error::NoError) {
    if (m_lockError.type() == Error::NoError) return;
    log().info(QStringLiteral("Account lock cleared"));
    m_lockError = Error();
    if (MWSystemTray* tray = Tray::ComponentPointer()) tray->setException(false, QString());
    emit start_everything([]() {});
    return;
  }
  if (!lock.is_lock() || lock.type() == m_lockError.type()) return;
  m_lockError = lock;
  log().warn(QStringLiteral("Account lock: %1").arg(int(lock.type())));
  QPointer<errorstation> self(this);
  after_func present = [self, lock]() {
    if (self) self->presentLock(lock);
  };
  if (lock.is_read_locked())
    emit stop_everything(present);
  else
    emit stop_only_sync(present);
}

void errorstation::presentLock(const Error& lock) {
  const Molvo::LockErrorMessage m = Molvo::ApplicationState::GetErrorStringForLock(lock);
  const QString title = m.title.isEmpty() ? tr("Your account is locked") : m.title;
  const QString text = m.summary.isEmpty() ? lock.errorString() : m.summary;
  if (MWSystemTray* tray = Tray::ComponentPointer()) {
    tray->setException(true, title);
    tray->notify(title, text);
  } else {
    log().warn(QStringLiteral("%1: %2").arg(title, text));
  }
}

void errorstation::report_device_deleted() {
  log().warn(QStringLiteral("This computer was deleted from the account"));
  emit stop_everything([]() {
    Prompt::Box box;
    box.name = QStringLiteral("device-deleted");
    box.icon = QMessageBox::Critical;
    box.title = WhiteLabel::Get()->productDisplayName();
    box.text = tr("This computer has been deleted from your account");
    box.informativeText = tr("The configuration of %1 must be reset").arg(WhiteLabel::Get()->productDisplayName());
    box.buttons = {Prompt::Button{tr("Reset"), QMessageBox::AcceptRole}, Prompt::Button{tr("Close"), QMessageBox::RejectRole}};
    Prompt::open(box, [](int choice) {
      if (choice == 0) resetMolvoEvent::doReset();
    });
  });
}

void errorstation::report_message(accountinfo::message message) {
  if (!message.hasMessage()) return;
  if (MWSystemTray* tray = Tray::ComponentPointer())
    tray->notify(message.title, message.text);
  else
    log().info(QStringLiteral("%1: %2").arg(message.title, message.text));
}
