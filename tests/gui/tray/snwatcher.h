#pragma once

#include <QDBusConnection>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QStringList>
#include <QThread>

// The least of a desktop's StatusNotifierItem watcher: it says a host is there and records the
// items that register, so that Qt shows the tray icon over D-Bus. It answers on a thread of its
// own, since Qt asks it with blocking calls from the GUI thread.
class SnWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

 public:
  bool hostRegistered() const { return true; }
  int protocolVersion() const { return 0; }
  QStringList items() const {
    QMutexLocker lock(&m_lock);
    return m_items;
  }

  // Registers on the session bus under a connection of its own; false when there is no bus.
  bool start() {
    moveToThread(&m_thread);
    m_thread.start();
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher"));
    return bus.isConnected() && bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")) &&
           bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
  }
  void stop() {
    QDBusConnection bus(QStringLiteral("watcher"));
    bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
    m_thread.quit();
    m_thread.wait();
  }

 public slots:
  void RegisterStatusNotifierItem(const QString& service) {
    QMutexLocker lock(&m_lock);
    m_items << service;
  }
  void RegisterStatusNotifierHost(const QString&) {}

 private:
  mutable QMutex m_lock;
  QStringList m_items;
  QThread m_thread;
};
