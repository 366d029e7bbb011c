/*
 * Holds one process-wide tray object, created by the first start() and deleted by stop(), after
 * which ComponentPointer() returns null until another start().
 */
#include "gui/mwsystemtray.h"

namespace {
MWSystemTray* g_tray = nullptr;
}

MWSystemTray::MWSystemTray(QObject* parent) : QObject(parent) {}

void MWSystemTray::setTrayState(MWSystemTray::TrayState state) { m_state = state; }

void MWSystemTray::SetDeviceDeleted() { m_deviceDeleted = true; }

void Tray::start() {
  if (!g_tray) g_tray = new MWSystemTray;
}

void Tray::stop() {
  delete g_tray;
  g_tray = nullptr;
}

MWSystemTray* Tray::ComponentPointer() { return g_tray; }
