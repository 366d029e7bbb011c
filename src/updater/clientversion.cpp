#include "updater/clientversion.h"

#include <QStringList>

ClientVersion::ClientVersion(int major, int minor, int patch, int build, bool forced)
    : m_parts{major, minor, patch, build}, m_forced(forced) {}

ClientVersion ClientVersion::fromString(const QString& text) {
  ClientVersion v;
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  for (int i = 0; i < 4 && i < parts.size(); ++i) {
    bool ok = false;
    const int n = parts.at(i).toInt(&ok);
    v.m_parts[i] = ok && n >= 0 ? n : -1;
  }
  return v;
}

QString ClientVersion::toString() const {
  if (!isValid()) return QStringLiteral("Unknown");
  return QStringLiteral("%1.%2.%3.%4").arg(m_parts[0]).arg(m_parts[1]).arg(m_parts[2]).arg(m_parts[3]);
}

bool ClientVersion::operator<(const ClientVersion& other) const {
  for (int i = 0; i < 4; ++i)
    if (m_parts[i] != other.m_parts[i]) return m_parts[i] < other.m_parts[i];
  return false;
}

bool ClientVersion::operator==(const ClientVersion& other) const {
  for (int i = 0; i < 4; ++i)
    if (m_parts[i] != other.m_parts[i]) return false;
  return true;
}
