#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <memory>

#include "common/mlogger.h"
#include "lib/file-socket/address.h"
#include "lib/shell-ext/shell.h"
#include "lib/shell-ext/shell-ext-net/values.h"
#include "managers/abstractmanagerworker.h"

// The shell manager's worker: the only owner of the connection to the extension. While the
// connect flag is set and no connection is held it tries to connect at most once per connect
// interval (5000 ms); once connected it sends the newest root list and every queued answer on
// each tick, and relays the extension's requests and commands to the manager by queued signals.
class ShellmanagerWorker : public AbstractManagerWorker, private shellext::RequestReceiver {
  Q_OBJECT

 public:
  // Answers wait at most this many; the oldest make way with a trace. Answers kept while no
  // extension is connected have nobody to reach.
  static constexpr int MaxAnswers = 1024;

  explicit ShellmanagerWorker(QString userName);
  ~ShellmanagerWorker() override;

  // Called from the manager's thread.
  void pathResponse(QString path, shellext::net::PathState state);
  // Takes ownership; replaces a root list still waiting, as every list is whole.
  void addRoots(shellext::net::RootList* list);
  void connectToShell();
  void disconnectFromShell();
  // Where the extension listens; without an address nothing is tried.
  void setAddress(const Filesocket::Address& address);
  void setConnectInterval(int ms);
  // The user the extension's process must run as; this process's user unless set.
  void setExpectedUid(uint uid);

  // Worker-thread side, also run by schedule().
  bool processConnection();
  void processRoots();
  void processResponses();

  // What waits to be sent, taken out (for tests; the worker's own ticks send it).
  shellext::PathAnswers takeAnswers();
  std::unique_ptr<shellext::net::RootList> takeRoots();
  // For tests, read under the queue lock.
  int queuedAnswers() const;
  bool hasQueuedRoots() const;
  int connectionAttempts() const;

 signals:
  void connectedToShell();
  void pathRequest(QString path, bool sync);
  void command(QString cmd, QString path);

 protected:
  void schedule() override;
  bool readyToStop() override;
  void threadFinishing() override;

 private slots:
  void shell_command(QString path, QString cmd);
  void shell_disconnected();
  void shell_pathRequest(shellext::request* request);

 private:
  void dropShell();
  void pathRequested(shellext::request* request) override { shell_pathRequest(request); }

  shellext::shell* m_shell = nullptr;
  shellext::PathAnswers m_answers;
  shellext::net::RootList* m_roots = nullptr;
  bool m_connect = true;
  QString m_userName;
  Filesocket::Address m_address;
  int m_connectInterval = 5000;
  bool m_hasExpectedUid = false;
  uint m_expectedUid = 0;
  QElapsedTimer m_lastAttempt;
  // A tick asked for by pathResponse and not yet run: answers given meanwhile go with it.
  std::atomic<bool> m_tickAsked{false};
  int m_attempts = 0;
  MLogger::Logger m_log;
};
