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

// Entry of remote change handling and the full state check.
void perform_remote(transform_ptr t, std::function<void(Error)> callback);

}  // namespace transforms
