#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace emu {

// A route path pattern: literal segments, "{name}" for one segment and a trailing "{name*}"
// for the rest of the path (possibly empty). "/mfs/{device}/{rest*}" matches "/mfs/laptop/a/b"
// with device = "laptop" and rest = "a/b". Literal segments compare exactly.
class PathPattern {
 public:
  PathPattern() = default;
  explicit PathPattern(const QString& pattern);
  bool isEmpty() const { return m_pattern.isEmpty(); }
  QString pattern() const { return m_pattern; }
  // True when `path` matches; the captured values are added to `params` when it is given.
  bool match(const QString& path, QHash<QString, QString>* params = nullptr) const;

 private:
  QString m_pattern;
  QStringList m_segments;
};

}  // namespace emu
