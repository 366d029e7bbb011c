#pragma once

#include <QMetaType>
#include <QString>

// A client version of four numbered parts ("3.2.104.1160"), -1 for a part that is missing, and
// whether the update channel forces it.
class ClientVersion {
 public:
  ClientVersion() = default;
  ClientVersion(int major, int minor, int patch, int build, bool forced = false);

  // Reads up to four parts separated by "."; a part that is missing or not a number is -1.
  static ClientVersion fromString(const QString& text);
  // "%1.%2.%3.%4", or "Unknown" when the first part is missing.
  QString toString() const;

  bool isValid() const { return m_parts[0] >= 0; }
  bool forced() const { return m_forced; }
  void setForced(bool forced) { m_forced = forced; }
  int part(int i) const { return i >= 0 && i < 4 ? m_parts[i] : -1; }

  // Orders by the parts only; the forced flag is not part of the version.
  bool operator<(const ClientVersion& other) const;
  bool operator==(const ClientVersion& other) const;
  bool operator!=(const ClientVersion& other) const { return !(*this == other); }

 private:
  int m_parts[4] = {-1, -1, -1, -1};
  bool m_forced = false;
};

Q_DECLARE_METATYPE(ClientVersion)
