#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>

#include "common/mlogger.h"
#include "lib/file-socket/address.h"
#include "lib/shell-ext/shell-ext-net/readwriter.h"
#include "lib/shell-ext/shell-ext-net/values.h"

namespace shellext {

// One path query of the extension waiting for its answer.
class request {
 public:
  enum Type { Backup = 0, Sync = 1, Generic = 2 };

  // A typed query waits 200 ms for its answer, a generic one 500 ms.
  request(QString path, Type type);
  explicit request(QString path);

  const QString& path() const { return m_path; }
  net::PathState pathState() const { return m_state; }
  Type type() const { return m_type; }
  void setState(net::PathState state) { m_state = state; }
  qint64 elapsed() const { return m_clock.elapsed(); }
  // Waits again: 400 ms, then 200 ms more with each further restart. Returns the new timeout.
  int restartRequest();
  bool hasTimedOut() const { return elapsed() > m_timeout; }
  int timeout() const { return m_timeout; }

 private:
  // The shell's pending map makes a request's entry first and fills it after: one look-up for
  // both the duplicate test and the new entry.
  template <class K, class V>
  friend class ::QHash;
  request() = default;

  QString m_path;
  net::PathState m_state = net::NoState;
  QElapsedTimer m_clock;
  int m_restarts = 0;
  int m_timeout = 200;
  Type m_type = Generic;
};

// Takes each new request of a shell, called before its pathRequest() signal: the shell's owner
// sits in its thread and takes every request, and a plain call spares each a signal's dispatch.
// The request lives until it is answered.
class RequestReceiver {
 public:
  virtual void pathRequested(request* request) = 0;

 protected:
  ~RequestReceiver() = default;
};

class shell;

// Takes the messages the extension sends and acts on the shell's queue: called by the shell's
// read-writer directly, or through its slot.
class shell_p : public QObject, public net::MessageReceiver {
  Q_OBJECT
 public:
  explicit shell_p(shell* owner);

  void messageReceived(const net::Message& msg) override;

 public slots:
  void message(shellext::net::Message msg) { messageReceived(msg); }

 private:
  shell* m_shell;
  MLogger::Logger m_log;
};

// The client's end of one connection to the extension. Each path query becomes a request that
// is reported to the owner and waits until its answer is sent or it times out (answered Working).
// Lives and is used in one thread (the shell manager worker's); takes no lock.
class shell : public QObject {
  Q_OBJECT

 public:
  // Pending queries beyond this many are not taken: a peer that asks faster than anyone can
  // answer must not grow the queue without end.
  static constexpr int MaxPending = 4096;

  explicit shell(QObject* parent = nullptr);
  ~shell() override;

  bool connectTo(const Filesocket::Address& address);
  void disconnectFromServer();
  bool connected() const { return m_peer != nullptr; }
  int pending() const { return m_queue.size(); }
  // The peer of the connection, for tests that look at its buffers; null when not connected.
  Filesocket::Peer* peer() const { return m_peer; }
  // The user the extension's process must run as (this process's unless set).
  void setExpectedUid(uint uid);
  // Not owned; null removes it. It must stay valid while set.
  void setRequestReceiver(RequestReceiver* receiver) { m_requestReceiver = receiver; }

 signals:
  void disconected();
  void command(QString path, QString cmd);
  void pathRequest(shellext::request* request);

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 public slots:
  void pathResponse(QString path, shellext::net::PathState state);
  // Several answers, written to the socket together.
  void pathResponses(const shellext::PathAnswers& answers);
  void rootList(shellext::net::RootList rootlist);

 private slots:
  void shell_disconnected();
  void timeout();
  void frameRefused(QString why);
  void readError(shellext::net::NetError err);

 private:
  friend class shell_p;
  void queryArrived(const QString& path, request::Type type);
  void answer(const QString& path, net::PathState state);
  void sendFailed(const net::NetError& err);

  net::ReadWriter* m_rw = nullptr;
  Filesocket::Peer* m_peer = nullptr;
  Filesocket::Address m_address;
  // The pending requests in arrival order; each lives in its entry of m_pending, by its path,
  // which spares an allocation per query.
  QList<request*> m_queue;
  QHash<QString, request> m_pending;
  QTimer m_timer;
  shell_p* m_dispatcher;
  RequestReceiver* m_requestReceiver = nullptr;
  // Set once anything connects to pathRequest(); until then only the receiver is called.
  std::atomic<bool> m_pathRequestConnected{false};
  bool m_hasExpectedUid = false;
  uint m_expectedUid = 0;
  MLogger::Logger m_log;
};

}  // namespace shellext
