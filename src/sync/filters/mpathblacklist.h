#pragma once

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace MSync {

// Local paths the engine never treats as content: temporary and partial files, editors' lock
// and backup files, system metadata and thumbnail caches, and the engine's own marker, download
// and state files. The patterns are fixed; queries only read, so one instance may be asked from
// any thread.
class MPathBlackList : public QObject {
  Q_OBJECT

 public:
  explicit MPathBlackList(QObject* parent = nullptr);
  ~MPathBlackList() override;

  // A file is ignored by its own name or by a whole-path pattern, never by a folder above it.
  bool shouldIgnoreFile(const QString& path) const;
  // Folders are never blacklisted: the path list stays empty.
  bool shouldIgnorePath(const QString& path) const { return mPaths.contains(path); }
  QStringList getPathList() const { return mPaths.values(); }

 private:
  void load_shizzle();

  QSet<QString> mPaths;
  // Each list's patterns joined into one alternation: a file costs one match per list.
  QRegularExpression mNames;
  QRegularExpression mPathPatterns;
};

// A whole-text, case-insensitive pattern from wildcard syntax: "*" matches any run of
// characters ("/" included), "?" one character, "[...]" one of a set.
QRegularExpression wildcardPattern(const QString& wildcard);

}  // namespace MSync
