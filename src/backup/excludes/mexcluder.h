#pragma once

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QMultiHash>
#include <QSet>
#include <QString>

class MExcluderPrivate;

// Decides whether a local path is left out of the backup. Two kinds of entries: full paths
// (first character "/"), which exclude themselves and everything below them, and patterns of
// "/"-separated components with "*" wildcards, matched component by component. A fixed list
// of system and temporary file names always applies. Case-sensitive; no lock, one owner thread.
class MExcluder {
 public:
  // Entries per backup-folder id; the id -1 stands for every backup folder.
  using MExcludes = QMultiHash<int, QString>;

  // What matched: 0 nothing, 1 a full-path entry, 2 a one-star pattern by its ending,
  // 3 any other pattern match, 4 the default list.
  enum Status { NotExcluded = 0, FullPath = 1, PatternSuffix = 2, PatternMatch = 3, DefaultList = 4 };

  MExcluder();
  ~MExcluder();
  MExcluder(const MExcluder& other);
  MExcluder& operator=(const MExcluder& other);

  // A pattern with an empty component (a//b, foo/, the empty text) is dropped silently.
  void addExclude(const QString& entry);
  void removeExclude(const QString& entry);
  int status(const QString& path) const;
  bool isExcluded(const QString& path) const { return status(path) != NotExcluded; }
  // The pattern that matches the path; empty for full paths and the default list.
  QString patternForPath(const QString& path) const;
  // Some pattern begins with the path's components.
  bool isChildExcluded(const QString& path) const;
  QList<QString> userExcludes() const;
  QList<QString> excludes() const;
  // No pattern is held (full-path entries are not counted).
  bool isEmpty() const;

 private:
  MExcluderPrivate* d;
};

// The entry is a full path: its first character is "/".
bool isFullPathPattern(const QString& entry);

// The fixed names every matcher applies as suffixes of the whole path (entries that begin
// and end with "*" are kept for the list's completeness and not used).
const QSet<QString>& defaultExcludeList();

Q_DECLARE_METATYPE(MExcluder::MExcludes)
