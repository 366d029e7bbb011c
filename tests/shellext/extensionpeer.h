#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <functional>

// The independent stand-in for the file manager's extension (peer/extension_peer.py), run as
// its own process: it listens on a socket path, and the test hands it steps and reads what it
// received. Every wait runs the event loop, so the client in this process keeps working.
class ExtensionPeer {
 public:
  ExtensionPeer();
  ~ExtensionPeer();

  // Starts the peer listening on socketPath; false (with the reason in error()) when the
  // interpreter or the peer's classes are missing or it does not say "listening" in time.
  bool start(const QString& socketPath, int timeoutMs = 20000);
  // Ends the peer by its process id.
  void stop();
  QString error() const { return m_error; }

  // Runs one step (see the peer's "op"s) and waits until the peer has done it.
  bool step(QJsonObject step, int timeoutMs = 20000);
  // A path query, a command or a ping as the extension sends them.
  bool query(const QString& path, bool sync, int split = 0);
  bool command(const QString& cmd, const QString& path);

  // Waits until an event matches; true when one did.
  bool waitFor(const std::function<bool(const QJsonObject&)>& match, int timeoutMs = 20000);
  bool waitForEvent(const QString& event, int timeoutMs = 20000);
  // The messages received, in order, as the peer decoded them.
  QList<QJsonObject> messages() const;
  QList<QJsonObject> events() const { return m_events; }
  // The path states answered for a path ("Updated", ...), oldest first.
  QStringList answersFor(const QString& path) const;
  // The root lists received, oldest first.
  QList<QJsonObject> rootLists() const;
  int count(const QString& event) const;
  void clear() { m_events.clear(); }

  static QString interpreter();

 private:
  void readLines();

  QProcess m_process;
  QByteArray m_pending;
  QList<QJsonObject> m_events;
  QString m_error;
  int m_seq = 0;
};
