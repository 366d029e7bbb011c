#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include "backup/watcher/event.h"
#include "common/error.h"
#include "platform/filewatch.h"


// One watched root. Emits changed(Event) on the watcher's thread for each change below it.
class Watch : public QObject {
  Q_OBJECT
 public:
  enum Options { WatchTree = 1 };

  Watch(int id, const QString& root, int options) : m_id(id), m_root(root), m_options(options) {}

  int id() const { return m_id; }
  QString root() const { return m_root; }
  Error error() const { return m_error; }
  int flags() const { return m_options; }
  void setError(const Error& e) { m_error = e; }

 signals:
  void changed(Event e);
  // The system refused further watches below this root: some changes go unseen, so the
  // owner has to look at the tree by other means (rescans).
  void limitReached();

 private:
  int m_id;
  QString m_root;
  Error m_error;
  int m_options;
};

// Watches folder trees and reports every change as an Event. The platform back end runs on a
// thread of its own; watches emit on the thread this object lives in.
class FilesystemWatcher : public QObject {
  Q_OBJECT
 public:
  struct AddResult {
    Watch* watch = nullptr;
    Error error;
  };

  explicit FilesystemWatcher(QObject* parent = nullptr);
  ~FilesystemWatcher() override;

  // The watch belongs to the watcher until remove_path. A root already watched gives
  // AlreadyExists with an empty message; a back end that has not answered within the answer
  // timeout gives an error, and the watch it may still make is taken down.
  AddResult add_path(const QString& root, int options);
  static constexpr int AnswerTimeoutMs = 10000;
  void setAnswerTimeout(int ms) { m_answerTimeoutMs = ms; }
  // Reaches the back end on its thread (tests tune its intervals).
  Platform::FileWatchBackend* backend() const { return m_backend; }
  Error remove_path(const QString& root);
  QStringList watches() const { return m_watchesByPath.keys(); }

 signals:
  void pathChanged(QString path);

 private slots:
  void changes(const QVector<Platform::FileChange>& batch);

 private:
  void added(int id, bool isDir, const QString& path);
  void updated(int id, bool isDir, const QString& path);
  void deleted(int id, bool isDir, const QString& path);
  void moved(int id, bool isDir, const QString& from, const QString& to);
  void needsAttention(int id, const QString& root);
  void limitReached(int id, const QString& root);
  void report(int id, Event::Type type, bool isDir, const QString& path, const QString& to = QString());

  Platform::FileWatchBackend* m_backend;
  QThread m_thread;
  int m_nextId = 1;
  int m_answerTimeoutMs = AnswerTimeoutMs;
  QHash<int, QString> m_pathsById;
  QHash<QString, Watch*> m_watchesByPath;
};
