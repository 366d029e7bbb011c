#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>

namespace MSync {

// Remote paths the local file system cannot hold. Linux holds every character and name the
// service allows, so only the length rule applies: the character and reserved-name lists stay
// empty (a ":" or a "con" is an ordinary name here).
class SelectiveFilter {
 public:
  static bool MatchesRemotePath(const QString& path);
  static bool MatchesRemoteFileName(const QString& path);
  static bool MatchesLocalPath(const QString&) { return false; }

  class FilterInstance {
   public:
    bool filter_remote_path(const QString& path, QString* reason) const;
  };
};

class Filtered {
 public:
  Filtered(const QString& path, bool directory);
  QString path() const { return mPath; }
  bool isDirectory() const { return mDirectory; }
  bool isFile() const { return !mDirectory; }
  QList<QChar> conflicts() const { return mConflicts; }

 private:
  QString mPath;
  bool mDirectory;
  QList<QChar> mConflicts;
};

struct SelectiveFilterState {
  QStringList folders;
  QStringList files;
};

// The remote paths left out of sync, for the whole process. Paths compare exactly.
class SelectiveIndex : public QObject {
  Q_OBJECT

 public:
  static void AddFolder(QString path);
  static void AddFile(QString path);
  static void Clear(const QString& path);
  static void Reset();
  static SelectiveIndex* Instance();

 signals:
  void StateChanged(MSync::SelectiveFilterState state);

 private slots:
  void tick() {}

 private:
  SelectiveIndex() = default;
  static void add(const QString& path, bool directory);
  SelectiveFilterState state() const;

  QHash<QString, Filtered*> mEntries;
  static SelectiveIndex* mInstance;
};

}  // namespace MSync

Q_DECLARE_METATYPE(MSync::SelectiveFilterState)
