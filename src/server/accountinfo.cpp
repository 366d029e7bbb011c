/*
 * Keeps the last account record together with the login flag, the device name and the last HTTP
 * error, and answers questions about quota, devices and login from them. update() spreads the
 * record over single fields, which the other methods read; it must have run before the quota
 * answers mean anything. A capacity or device limit of -1 stands for unlimited throughout.
 */
#include "server/accountinfo.h"

#include <atomic>

namespace Molvo {

void AccountInfo::update(Mftp::User user) {
  m_user = std::move(user);
  m_lastHttpError = 0;
  // The parameter has been moved from, so the fields are copied out of m_user.
  m_capacity = m_user.capacity;
  m_usage = m_user.usage;
  m_readLocked = m_user.readLocked;
  m_writeLocked = m_user.writeLocked;
  m_userName = m_user.username;
  m_devices = m_user.devices;
  m_deviceLimit = m_user.maxDevices;
  m_quotaLocked = m_user.quotaWriteLocked;
  m_businessRole = m_user.businessRole;
  m_businessName = m_user.businessName;
  m_lockError = m_user.lockError;
}

bool AccountInfo::isLoggedIn() const { return m_loggedIn && m_lastHttpError == 0; }

bool AccountInfo::isUnlimited() const { return m_capacity == -1; }

qint64 AccountInfo::freeSpace() const {
  if (m_quotaLocked) return 0;
  if (m_capacity == -1) return -1;
  return m_capacity - m_usage;
}

bool AccountInfo::isOverCapacity() const {
  if (m_quotaLocked) return true;
  // A capacity of 0 is also the value before the first update(), so it does not count as full.
  if (m_capacity == -1 || m_capacity == 0) return false;
  // Exactly full already counts as over: 100 used of 100 gives true, while freeSpace() gives 0.
  return m_usage >= m_capacity;
}

bool AccountInfo::isBusinessUser() const { return m_businessRole != 0; }

bool AccountInfo::hasDevice() const {
  if (m_deviceName.isEmpty() || m_devices.size() < 2) return true;
  for (const Mftp::Device& d : m_devices) {
    if (d.name.compare(m_deviceName, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool AccountInfo::canCreateDesktopDevice() const {
  if (m_deviceLimit == -1) return true;
  int desktops = 0;
  for (const Mftp::Device& d : m_devices) {
    // A desktop device named "Molvo" takes no place in the count. With a limit of 2, two other
    // desktops give false.
    if (d.isDesktopDevice() && d.name.compare(QLatin1String("Molvo"), Qt::CaseInsensitive) != 0) ++desktops;
  }
  return desktops < m_deviceLimit;
}

QString AccountInfo::useAsGB() const {
  return QString::number(double(m_usage) / 1073741824.0, 'f', 2);
}

QString AccountInfo::useAsPercent() const {
  if (m_capacity == -1) return QString();
  if (m_capacity == 0) return QStringLiteral("0.00");
  // Converted to double before multiplying, so a large usage cannot overflow qint64.
  return QString::number(double(m_usage) * 100.0 / double(m_capacity), 'f', 2);
}

namespace {
// Atomic, so messages built in different threads still get different ids.
std::atomic<long long> g_nextMessageId{12345};
}

TrayMessage::TrayMessage(QString title, QString text, std::function<void()> action, Kind kind)
    : m_title(std::move(title)),
      m_text(std::move(text)),
      m_id(QString::number(g_nextMessageId.fetch_add(1))),
      m_action(std::move(action)),
      m_kind(kind) {}

}  // namespace Molvo
