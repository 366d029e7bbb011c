#pragma once

#include <QString>
#include <QStringList>

// A set of named built-in values, each of which a deployment may override. The value in use is
// the first non-empty one (blanks trimmed) of:
//   1. the environment variable <prefix><NAME> (the name in upper case),
//   2. the settings store key "<group>/<name>",
//   3. the built-in value.
// Reads and writes go through the settings store: never call them while holding the store lock.
class OverridableValues {
 public:
  struct Entry {
    const char* name;
    const char* builtIn;  // null: the owner supplies it
  };

  OverridableValues(const char* environmentPrefix, const char* storeGroup, const Entry* entries, int count);

  const Entry* find(const QString& name) const;
  QStringList names() const;
  QString environmentName(const QString& name) const;
  // The override in use, or an empty text when there is none.
  QString overrideOf(const QString& name) const;
  // Stores (or, with an empty value, removes) the store override, and writes the store out.
  void setStored(const QString& name, const QString& value) const;

 private:
  QString storeKey(const QString& name) const;

  const char* m_prefix;
  const char* m_group;
  const Entry* m_entries;
  int m_count;
};
