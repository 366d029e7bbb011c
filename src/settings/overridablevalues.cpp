/*
 * Resolves overrides for a fixed table of names. A name is first checked against the table, then
 * turned into an environment variable or a store key; reads try the environment before the store,
 * while writes go only to the store.
 */
#include "settings/overridablevalues.h"

#include <QMutexLocker>

#include "settings/mwsettings.h"

// Keeps the pointers without copying, so the prefix, group and entry table must outlive this
// object; static arrays and literals do.
OverridableValues::OverridableValues(const char* environmentPrefix, const char* storeGroup,
                                     const Entry* entries, int count)
    : m_prefix(environmentPrefix), m_group(storeGroup), m_entries(entries), m_count(count) {}

const OverridableValues::Entry* OverridableValues::find(const QString& name) const {
  for (int i = 0; i < m_count; ++i) {
    if (name == QLatin1String(m_entries[i].name)) return &m_entries[i];
  }
  return nullptr;
}

QStringList OverridableValues::names() const {
  QStringList list;
  for (int i = 0; i < m_count; ++i) list << QString::fromLatin1(m_entries[i].name);
  return list;
}

QString OverridableValues::environmentName(const QString& name) const {
  return QLatin1String(m_prefix) + name.toUpper();
}

QString OverridableValues::storeKey(const QString& name) const {
  return QLatin1String(m_group) + QLatin1Char('/') + name;
}

QString OverridableValues::overrideOf(const QString& name) const {
  if (!find(name)) return QString();
  const QString env = qEnvironmentVariable(environmentName(name).toLatin1().constData()).trimmed();
  // A variable that is set but blank counts as absent, so the store still gets its turn.
  if (!env.isEmpty()) return env;
  return MWSettings::instance()->get(storeKey(name)).toString().trimmed();
}

void OverridableValues::setStored(const QString& name, const QString& value) const {
  if (!find(name)) return;
  MWSettings* settings = MWSettings::instance();
  QMutexLocker lock(&MWSettings::mutex);
  if (value.isEmpty()) {
    settings->_remove(storeKey(name));
  } else {
    settings->_put(storeKey(name), value);
  }
  settings->_flush();
}
