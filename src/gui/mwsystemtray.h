#pragma once

#include <QObject>

// The tray icon with its menu.
class MWSystemTray : public QObject {
  Q_OBJECT

 public:
  enum TrayState { Exception = 7 };

  explicit MWSystemTray(QObject* parent = nullptr);

  // Stores the state and refreshes the icon, status and menu texts.
  void setTrayState(MWSystemTray::TrayState state);
  int trayState() const { return m_state; }

  // Marks this computer as deleted on the server and refreshes the status text.
  void SetDeviceDeleted();
  bool deviceDeleted() const { return m_deviceDeleted; }

 private:
  int m_state = 0;
  bool m_deviceDeleted = false;
};

// The running tray component.
class Tray {
 public:
  static void start();
  static void stop();
  // The tray of the running component, or null when the tray has not been started.
  static MWSystemTray* ComponentPointer();
};
