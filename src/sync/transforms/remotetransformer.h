#pragma once

#include <QMutex>
#include <QObject>
#include <functional>
#include <memory>

#include "common/error.h"
#include "sync/transforms/transform.h"

namespace Mftp {
class stub;
}

namespace transforms {

// Gives remote items their fixed names on the server ("mv" for a file, "mvDir" for a folder),
// one component per request, never a component of the remote sync root. Retries every 30 s,
// with conflict names for a taken name and at most three tries for an item the server cannot
// find. Belongs to the sync thread.
class remotetransformer : public QObject {
  Q_OBJECT

 public:
  struct todo {
    transform_ptr transform;
    std::function<void(Error)> callback;
    qint64 id = 0;
    int attempts = 0;
  };

  static void initialize();
  static std::shared_ptr<remotetransformer> get();
  // The engine's start, on its thread: the transformer is one of that thread's. One made on an
  // engine thread that has ended since (the engine was made anew) can neither tick nor be moved
  // from there; a fresh one takes its place.
  static std::shared_ptr<remotetransformer> forThisThread();
  // Replaces the process-wide transformer's stub and root (tests, and the engine at start).
  void setStub(std::shared_ptr<Mftp::stub> stub) { mStub = std::move(stub); }
  void setRemoteRoot(const QString& root) { mRemoteRoot = root; }
  void setInterval(int ms) { mInterval = ms; }
  int queued();
  // Forgets every queued transform without calling back (sync stops).
  void clear();

  void add(transform_ptr t, std::function<void(Error)> callback, int attempts = 0);

 public slots:
  void push();

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  remotetransformer();
  void answer(const std::shared_ptr<todo>& entry, const Error& error);

  std::shared_ptr<Mftp::stub> mStub;
  int mTimerId = -1;
  QMutex mLock;
  QList<std::shared_ptr<todo>> mQueue;
  QString mRemoteRoot;
  int mInterval = 30000;
  static qint64 next_todo_id;
};

// What the remote transformer did in the account, for the name-fix list and the engine: an item
// renamed on the service comes to the sync folder under its new name only once the engine
// looks for it there. Emitted on the transformer's thread; receivers elsewhere take them queued.
class remotenotes : public QObject {
  Q_OBJECT
 signals:
  // One item (a file, or a folder with what is in it) now has the name `to` in the account.
  void renamed(QString from, QString to, bool folder);
  // Given up: the item keeps its name in the account and does not come to the sync folder.
  void failed(QString path, QString reason);
};
remotenotes* remote_notes();

// Entry of remote change handling and the full state check.
void perform_remote(transform_ptr t, std::function<void(Error)> callback);

}  // namespace transforms
