/*
 * Sends notifications over D-Bus and matches the service's signals to the caller's keys. notify()
 * stores the key under the id the service returns; a click takes it out and emits it, and a
 * closing discards it. m_lock guards the keys and the remembered markup answer, and is never held
 * during a D-Bus call or while a signal is emitted.
 */
#include <QDBusMessage>
#include <QDBusReply>
#include <QLoggingCategory>
#include <QStringList>
#include <QVariantMap>

#include "platform/notifications.h"

Q_LOGGING_CATEGORY(lcNotify, "molvo.platform.notifications")

namespace Platform {

namespace {
const char* const kService = "org.freedesktop.Notifications";
const char* const kPath = "/org/freedesktop/Notifications";
const char* const kInterface = "org.freedesktop.Notifications";
const char* const kDefaultAction = "default";
constexpr int kCallTimeoutMs = 3000;
}  // namespace

Notifier::Notifier(QObject* parent) : Notifier(QDBusConnection::sessionBus(), parent) {}

Notifier::Notifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) { subscribe(); }

void Notifier::subscribe() {
  // Without a bus there is nothing to subscribe to, and notify() returns false.
  if (!m_bus.isConnected()) return;
  m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
  m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

// Two threads may both ask the first time, as the lock is released during the blocking call; each
// then stores the answer it got.
bool Notifier::bodyIsMarkup() {
  {
    QMutexLocker locker(&m_lock);
    if (m_markup >= 0) return m_markup == 1;
  }
  QDBusMessage ask =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
  const QDBusReply<QStringList> reply = m_bus.call(ask, QDBus::Block, kCallTimeoutMs);
  // A service without the call reads no markup; it is asked once.
  const bool markup = reply.isValid() && reply.value().contains(QStringLiteral("body-markup"));
  QMutexLocker locker(&m_lock);
  m_markup = markup ? 1 : 0;
  return markup;
}

bool Notifier::notify(const QString& appName, const QString& title, const QString& plainText, const QString& key) {
  if (!m_bus.isConnected()) {
    qCInfo(lcNotify) << "No session bus; notification not shown:" << title;
    return false;
  }
  const QString text = bodyIsMarkup() ? plainText.toHtmlEscaped() : plainText;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  // The "default" action is what the server runs when the notification itself is clicked.
  const QStringList actions = {QLatin1String(kDefaultAction), QStringLiteral("Open")};
  // An id of 0 asks for a new notification instead of replacing one, and -1 leaves the display
  // time to the service.
  call << appName << uint(0) << QString() << title << text << actions << QVariantMap() << int(-1);
  const QDBusReply<uint> reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (!reply.isValid()) {
    qCInfo(lcNotify) << "Notification service unavailable; notification not shown:" << title
                     << reply.error().message();
    return false;
  }
  QMutexLocker locker(&m_lock);
  m_keys.insert(reply.value(), key);
  return true;
}

void Notifier::onActionInvoked(uint id, const QString& action) {
  Q_UNUSED(action)
  QString key;
  {
    QMutexLocker locker(&m_lock);
    // The signal goes to every client of the service; ids that are not ours are ignored.
    if (!m_keys.contains(id)) return;
    // Taking the key out makes a second signal for this id find nothing. The lock ends with this
    // block, so a slot may call notify() without a deadlock.
    key = m_keys.take(id);
  }
  emit activated(key);
}

void Notifier::onClosed(uint id, uint reason) {
  Q_UNUSED(reason)
  QMutexLocker locker(&m_lock);
  // Drops keys of notifications that were never clicked, which would otherwise pile up. After a
  // click the key is already gone and this does nothing.
  m_keys.remove(id);
}

}  // namespace Platform
