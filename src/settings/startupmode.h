#pragma once

#include <QMetaType>
#include <QString>

// The start-up states that the settings store announces through startupModeChanged.
enum class StartupMode : int {
  Connecting = 0,
  PatchingClient = 1,
  Maintenance = 2,
  Confirm = 3,
  Paused = 4,
  DownloadingUpdate = 5,
  Done = 6,
};

Q_DECLARE_METATYPE(StartupMode)

// The state's log text; "Invalid startupmode : <n>" for the two states without one and for any
// value outside the enumeration.
QString toString(StartupMode mode);
