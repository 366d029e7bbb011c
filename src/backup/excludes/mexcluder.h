#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QMultiHash>
#include <QRegExp>
#include <QSet>
#include <QString>

// The exclude matcher shared by the backup folders. Full paths exclude themselves and
// everything below them; any other text is a wildcard pattern matched against the path.
class MExcluder {
 public:
  // Patterns per backup-folder id; the id -1 stands for every backup folder.
  using MExcludes = QMultiHash<int, QString>;

  MExcluder() = default;

  // A pattern that does not compile is dropped. Empty or blank text is ignored.
  void addExclude(const QString& pattern);
  // Takes the pattern out, given exactly as it was added.
  void removeExclude(const QString& pattern);
  // The path itself, a folder above it, or a matching wildcard is excluded.
  bool isExcluded(const QString& path) const;

 private:
  QSet<QString> m_paths;
  QHash<QString, QRegExp> m_wildcards;
};

Q_DECLARE_METATYPE(MExcluder::MExcludes)
