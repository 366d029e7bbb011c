#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

namespace Platform {

// Posts desktop notifications through the freedesktop notification service and tells which
// one the user clicked. Each notification carries a key of the caller's; `activated` gives
// it back once, when the user clicks that notification.
class Notifier : public QObject {
  Q_OBJECT

 public:
  // On the session bus, where the desktop's notification service lives.
  explicit Notifier(QObject* parent = nullptr);
  Notifier(const QDBusConnection& bus, QObject* parent = nullptr);

  // Shows a notification. The texts are plain: where the service reads markup in bodies
  // ("body-markup"), the text is escaped so that it shows as given. False, and logged, when no
  // notification service answers; that costs the caller nothing but the notification.
  bool notify(const QString& appName, const QString& title, const QString& text, const QString& key);

 signals:
  void activated(const QString& key);

 private slots:
  void onActionInvoked(uint id, const QString& action);
  void onClosed(uint id, uint reason);

 private:
  void subscribe();
  bool bodyIsMarkup();

  QDBusConnection m_bus;
  QMutex m_lock;
  QHash<uint, QString> m_keys;  // notification id -> the caller's key
  int m_markup = -1;            // the service's "body-markup": -1 not asked yet
};

}  // namespace Platform
