#pragma once

#include <QCoreApplication>
#include <QSettings>

#include "settings/whitelabel.h"

// Gives the application object the brand's names, as the start-up does before the first use of the store.
inline void useBrandNames() {
  QCoreApplication::setOrganizationName(WhiteLabel::Get()->organizationName());
  QCoreApplication::setApplicationName(WhiteLabel::Get()->applicationName());
}

// The native store, read and written directly (behind the settings object's back).
inline QSettings& rawStore() {
  static QSettings store;
  return store;
}
