/*
 * Asks the settings portal over the session bus for the colour scheme and falls back to comparing
 * palette colours when the answer settles nothing. Nothing is cached, so each call repeats the
 * blocking query.
 */
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

#include "platform/darkmode.h"

namespace Platform {

namespace {
constexpr int kPortalTimeoutMs = 1000;

// 0 no preference, 1 prefers dark, 2 prefers light; -1 when the portal does not answer.
int portalColorScheme(const QDBusConnection& bus) {
  if (!bus.isConnected()) return -1;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
  // Holds up the calling thread until the reply or the timeout; a timeout comes back as an error
  // message, which the next check turns into -1.
  const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return -1;
  // The value comes wrapped in a variant, sometimes in two.
  QVariant value = reply.arguments().first();
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  bool ok = false;
  const uint scheme = value.toUInt(&ok);
  return ok ? int(scheme) : -1;
}

bool paletteIsDark() {
  // A palette needs a QGuiApplication; with a plain QCoreApplication or none, the answer is light.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  const QPalette palette = QGuiApplication::palette();
  // Window lightness 40 under text lightness 230 is dark; equal values are not.
  return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}
}  // namespace

bool desktopPrefersDark() { return desktopPrefersDark(QDBusConnection::sessionBus()); }

bool desktopPrefersDark(const QDBusConnection& sessionBus) {
  const int scheme = portalColorScheme(sessionBus);
  if (scheme == 1) return true;
  if (scheme == 2) return false;
  // Reached for 0, -1 and any value other than 1 or 2.
  return paletteIsDark();
}

}  // namespace Platform
