#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>

#include "platform/sleepinhibit.h"

Q_LOGGING_CATEGORY(lcSleep, "molvo.platform.sleep")

namespace Platform {

namespace {
const char* const kService = "org.freedesktop.login1";
const char* const kPath = "/org/freedesktop/login1";
const char* const kInterface = "org.freedesktop.login1.Manager";
constexpr int kCallTimeoutMs = 5000;
}  // namespace

SleepInhibitor::SleepInhibitor() : m_bus(QDBusConnection::systemBus()) {}

SleepInhibitor::SleepInhibitor(const QDBusConnection& bus) : m_bus(bus) {}

SleepInhibitor::~SleepInhibitor() { release(); }

bool SleepInhibitor::acquire(const QString& who, const QString& why, QString* errorText) {
  if (isHeld()) return true;
  auto fail = [&](const QString& reason) {
    qCWarning(lcSleep) << "No sleep inhibitor lock:" << reason;
    if (errorText) *errorText = reason;
    return false;
  };
  if (!m_bus.isConnected()) return fail(QStringLiteral("no system bus"));
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
  // "idle" keeps the idle timeout from suspending the machine; a sleep the user asks for
  // still happens, as it would with the machine's own idle-sleep assertion.
  call << QStringLiteral("idle") << who << why << QStringLiteral("block");
  const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (!reply.isValid()) return fail(reply.error().message());
  if (!reply.value().isValid()) return fail(QStringLiteral("the login manager sent no lock"));
  m_lock = reply.value();
  return true;
}

bool SleepInhibitor::release(QString* errorText) {
  Q_UNUSED(errorText)
  // The lock is the descriptor: dropping the last copy closes it, and the login manager lets go.
  m_lock = QDBusUnixFileDescriptor();
  return true;
}

bool SleepInhibitor::isHeld() const { return m_lock.isValid(); }

}  // namespace Platform
