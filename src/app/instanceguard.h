#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

// Keeps one running client per user. The first instance holds a lock file (a lock left by a
// process that has died is taken over) and listens on a local socket beside it; a later start
// finds the lock held and hands its message to the first instance over that socket. Both live
// in a folder only the user can enter, and the listener drops a peer of another user. A
// message is at most MaxMessageBytes of UTF-8 and must arrive within the read time-out, so a
// stuck or hostile peer costs nothing.
class InstanceGuard : public QObject {
  Q_OBJECT

 public:
  static constexpr int MaxMessageBytes = 1024;

  // folder: where the lock and the socket live; made 0700.
  explicit InstanceGuard(QString folder, QObject* parent = nullptr);
  ~InstanceGuard() override;

  // The folder of this user's instance of the application: "$XDG_RUNTIME_DIR/<org>-<app>",
  // else the user's private temporary folder for that name.
  static QString defaultFolder(const QString& organization, const QString& application);

  // Decided on the first call: false when this process took the lock (it then listens), true
  // when another live instance holds it.
  bool isRunning();

  // From a second instance: sends the message to the running one. False when it is too long,
  // nobody listens, or it was not taken within timeoutMs.
  bool sendMessage(const QString& message, int timeoutMs);

  // Milliseconds a peer has to deliver its whole message (default 2000).
  void setReadTimeout(int ms) { m_readTimeoutMs = ms; }
  QString lockPath() const;
  QString socketPath() const;

 signals:
  // On the thread of the guard, for each whole message of a peer of this user.
  void messageReceived(QString message);

 private:
  void listen();
  void accept();
  void readFrom(QLocalSocket* socket);

  QString m_folder;
  std::unique_ptr<QLockFile> m_lock;
  QLocalServer* m_server = nullptr;
  int m_decided = -1;  // -1 not yet, 0 we run, 1 another runs
  int m_readTimeoutMs = 2000;
};
