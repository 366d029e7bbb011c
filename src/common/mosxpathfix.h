#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

// One path reported by a fix: as it was, and without its line feeds.
class CompleteOstPathFix {
 public:
  CompleteOstPathFix() = default;
  explicit CompleteOstPathFix(const QString& path);
  bool operator==(const CompleteOstPathFix& other) const;

  QString originalPath;
  QString normalizedPath;
};

uint qHash(const CompleteOstPathFix& fix, uint seed = 0);

// Renames one item whose name holds line feeds, retrying every 10 ms. A folder waits until
// no path inside it has been reported for 20 ticks, so its content is renamed with it.
class MOSXPathFixInstance : public QObject {
  Q_OBJECT

 public:
  MOSXPathFixInstance(const QString& path, QObject* parent);

  QString originalPath() const;
  QString newPath() const;
  bool isFolder() const { return m_isFolder; }
  void addPath(const QString& path);
  bool hasAddedPaths() const;
  QList<CompleteOstPathFix> addedPaths() const;
  // One attempt at the rename.
  bool performFix();
  bool rename_dir();
  bool rename_file();
  int attempts() const { return m_attempts; }
  void stop();

 signals:
  void tryMe();

 private slots:
  void tickPriv();

 private:
  bool m_isFolder = false;
  QSet<CompleteOstPathFix> m_added;
  QString m_original;
  QString m_new;
  QTimer m_timer;
  int m_ticks = 0;
  int m_ticksAtLastAdd = 0;
  int m_attempts = 0;
};

// Repairs names with line feeds: renames each item to the name without them and reports
// every old and new path with completedFileFix.
class MOSXPathFix : public QObject {
  Q_OBJECT

 public:
  explicit MOSXPathFix(QObject* parent = nullptr);
  ~MOSXPathFix() override;

  static bool needs_fix(const QString& path);
  static bool force_fix(const QString& path);
  void addFileToFix(const QString& path);
  MOSXPathFixInstance* isFixingAlready(const QString& path);
  // A rename that keeps failing is given up after this many attempts (500, five seconds).
  void setMaxAttempts(int attempts) { m_maxAttempts = attempts; }

 signals:
  void completedFileFix(QString original_path, QString normalized_path);

 private slots:
  void fixTimeout();

 private:
  QHash<QString, MOSXPathFixInstance*> m_fixes;
  int m_maxAttempts = 500;
};
