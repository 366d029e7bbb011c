/*
 * Turns account locks, the deletion of this computer and service messages into stop or start
 * requests, tray texts and prompt boxes. A lock goes from report_lock_error() through a stop
 * signal carrying a callback to presentLock(), which runs when the receiver calls that callback. A
 * deletion hands over its question in the same way, while a message is shown at once. The times of
 * past warnings are loaded by the constructor and written back at each change. The device question
 * claim and the clock are shared by the whole process.
 */
#include "gui/tray/errorstation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <atomic>

#include "common/mlogger.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "managers/resetmolvoevent.h"
#include "platform/savefile.h"
#include "server/applicationstate.h"
#include "settings/whitelabel.h"

namespace {
MLogger::Logger errorstationLog() { return MLogger::logger(QStringLiteral("ERRST")); }

std::atomic<bool> g_deviceQuestion{false};
std::function<qint64()> g_clock;

qint64 now() { return g_clock ? g_clock() : QDateTime::currentSecsSinceEpoch(); }

// The history is small; anything larger is not ours.
constexpr qint64 kMaxHistoryBytes = 64 * 1024;
}  // namespace

errorstation::errorstation(QString appDir, QObject* parent) : QObject(parent), m_appDir(std::move(appDir)) {
  // Queued connections look argument types up by the name written in the signal or slot, so the
  // qualified and the short spelling are both registered.
  qRegisterMetaType<errorstation::after_func>("errorstation::after_func");
  qRegisterMetaType<errorstation::after_func>("after_func");
  loadHistory();
}

void errorstation::setClock(std::function<qint64()> clock) { g_clock = std::move(clock); }

// exchange() sets the flag and returns its old value in one step, so of several threads asking at
// once just one gets true.
bool errorstation::claimDeviceQuestion() { return !g_deviceQuestion.exchange(true); }

void errorstation::releaseDeviceQuestion() { g_deviceQuestion.store(false); }

QString errorstation::historyPath() const {
  return m_appDir.isEmpty() ? QString() : QDir(m_appDir).filePath(QStringLiteral("errorstation.json"));
}

void errorstation::loadHistory() {
  const QString path = historyPath();
  if (path.isEmpty()) return;
  QFile f(path);
  if (!f.exists()) return;
  if (f.size() > kMaxHistoryBytes || !f.open(QIODevice::ReadOnly)) {
    errorstationLog().warn(QStringLiteral("Warning history not readable; starting a new one"));
    return;
  }
  // Unreadable JSON or a missing "warned" object yields an empty object, so the history simply
  // starts empty.
  const QJsonObject warned = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("warned")).toObject();
  for (auto it = warned.constBegin(); it != warned.constEnd(); ++it) {
    bool ok = false;
    const int type = it.key().toInt(&ok);
    // JSON numbers are doubles, which hold whole seconds exactly far beyond any present date. Text
    // or other non-numeric values become 0 and are dropped below, as are keys that are not
    // integers.
    const qint64 when = qint64(it.value().toDouble());
    if (ok && when > 0) m_history.insert(type, when);
  }
}

void errorstation::saveHistory() const {
  const QString path = historyPath();
  if (path.isEmpty()) return;
  QJsonObject warned;
  for (auto it = m_history.constBegin(); it != m_history.constEnd(); ++it)
    warned.insert(QString::number(it.key()), double(it.value()));
  Platform::SaveFile out(path);
  if (!out.open(0600)) {
    errorstationLog().warn(QStringLiteral("Cannot write the warning history: %1").arg(out.errorString()));
    return;
  }
  out.setPermissions(0600);
  out.write(QJsonDocument(QJsonObject{{QStringLiteral("warned"), warned}}).toJson(QJsonDocument::Compact));
  if (!Platform::commitSaveFile(out)) errorstationLog().warn(QStringLiteral("Cannot write the warning history: %1").arg(out.errorString()));
}

void errorstation::report_lock_error(Error lock, Mftp::User) {
  if (lock.type() == Error::NoError) {
    // An empty error with no lock on record is the normal case and must not start everything
    // again.
    if (m_lockError.type() == Error::NoError) return;
    errorstationLog().info(QStringLiteral("Account lock cleared"));
    m_lockError = Error();
    // A new lock after this one is warned of at once.
    m_history.clear();
    saveHistory();
    if (MWSystemTray* tray = Tray::ComponentPointer()) tray->setException(false, QString());
    emit start_everything([]() {});
    return;
  }
  if (!lock.is_lock() || lock.type() == m_lockError.type()) return;
  // Stored before the signal goes out, because presentLock() compares against it and a receiver
  // may run the callback at once.
  m_lockError = lock;
  errorstationLog().warn(QStringLiteral("Account lock: %1").arg(int(lock.type())));
  // The callback may run after this object is gone; the guarded pointer then turns it into a
  // no-op.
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
  // A lock cleared, or replaced, while the stop was carried out is not shown any more.
  if (m_lockError.type() != lock.type()) return;
  const Molvo::LockErrorMessage m = Molvo::ApplicationState::GetErrorStringForLock(lock);
  const QString title = m.title.isEmpty() ? tr("Your account is locked") : m.title;
  const QString summary = m.summary.isEmpty() ? lock.errorString() : m.summary;
  if (MWSystemTray* tray = Tray::ComponentPointer()) tray->setException(true, title);

  const int type = int(lock.type());
  const qint64 last = m_history.value(type, 0);
  // With a last warning at 1000000, a lock at 1080000 is 80000 seconds later, under 86400, and
  // stays in the tray alone; from 1086400 on the box is shown again. The stored time is left as it
  // is here, so quiet repeats do not extend the wait.
  if (last > 0 && now() - last < kWarnAgainSecs) {
    errorstationLog().info(QStringLiteral("Lock %1 was warned of recently; the tray shows it").arg(type));
    return;
  }
  m_history.insert(type, now());
  saveHistory();

  Prompt::Box box;
  box.name = QStringLiteral("account-locked");
  box.icon = QMessageBox::Warning;
  box.title = WhiteLabel::Get()->productDisplayName();
  box.text = title;
  box.informativeText = summary;
  box.textFormat = Qt::PlainText;
  QStringList links;
  for (const Molvo::LockErrorMessage::LockButton& b : m.buttons) {
    // Buttons and links are filled in step, since the answer is an index used for both. An entry
    // without a link just closes the box.
    box.buttons << Prompt::Button{b.label, b.link.isEmpty() ? QMessageBox::RejectRole : QMessageBox::AcceptRole};
    links << b.link;
  }
  if (box.buttons.isEmpty()) {
    box.buttons << Prompt::Button{tr("Close"), QMessageBox::RejectRole};
    links << QString();
  }
  Prompt::open(box, [links](int choice) {
    // A choice of -1 means the box was closed without a button.
    if (choice < 0 || choice >= links.size() || links.at(choice).isEmpty()) return;
    Tray::openUrl(QUrl(links.at(choice)));
  });
}

void errorstation::report_device_deleted() {
  // The claim is held from here until the answer callback releases it, so a second report during
  // the stop or while the box is open is ignored.
  if (!claimDeviceQuestion()) {
    errorstationLog().info(QStringLiteral("The device-deleted question is already open"));
    return;
  }
  errorstationLog().warn(QStringLiteral("This computer was deleted from the account"));
  emit stop_everything([]() {
    Prompt::Box box;
    box.name = QStringLiteral("device-deleted");
    box.icon = QMessageBox::Critical;
    box.title = WhiteLabel::Get()->productDisplayName();
    box.text = tr("This computer has been deleted from your account");
    box.informativeText = tr("The configuration of %1 must be reset").arg(WhiteLabel::Get()->productDisplayName());
    box.buttons = {Prompt::Button{tr("Reset"), QMessageBox::AcceptRole}, Prompt::Button{tr("Close"), QMessageBox::RejectRole}};
    Prompt::open(box, [](int choice) {
      releaseDeviceQuestion();
      if (choice == 0) resetMolvoEvent::doReset();
    });
  });
}

void errorstation::report_message(accountinfo::message message) {
  if (!message.hasMessage()) return;
  Prompt::Box box;
  box.name = QStringLiteral("account-message");
  box.icon = QMessageBox::Information;
  box.title = WhiteLabel::Get()->productDisplayName();
  box.text = message.title;
  box.informativeText = message.text;
  box.textFormat = Qt::PlainText;
  const QString link = message.content_ref.trimmed();
  // The link button needs both an address and a label. Without it, index 0 is the Close button,
  // which is why the answer checks this flag as well as the index.
  const bool opens = !link.isEmpty() && !message.button_text.isEmpty();
  if (opens) box.buttons << Prompt::Button{message.button_text, QMessageBox::AcceptRole};
  box.buttons << Prompt::Button{tr("Close"), QMessageBox::RejectRole};
  Prompt::open(box, [opens, link](int choice) {
    if (opens && choice == 0) Tray::openUrl(QUrl(link));
  });
}
