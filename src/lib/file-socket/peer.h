#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>

#include "lib/file-socket/address.h"
#include "lib/file-socket/frame.h"

class QLocalSocket;

namespace Filesocket {

// Takes each payload a peer receives, called before the peer's newData() signal. The layer
// above a peer sits in its thread and reads every payload: a plain call spares each payload a
// signal's dispatch, on a channel that carries hundreds of thousands of them a second.
class PayloadReceiver {
 public:
  virtual void payloadReceived(QByteArray& payload) = 0;

 protected:
  ~PayloadReceiver() = default;
};

// One end of a connection to the extension: connects to an address (or adopts a socket a
// server accepted), frames each payload it writes, hands out each payload it receives whole
// and reports the loss of the connection. Used only in the thread it lives in; it blocks
// that thread for up to 2000 ms while it connects or disconnects.
class Peer : public QObject {
  Q_OBJECT

 public:
  static const QString LOG_KEY;
  // Frames waiting beyond this many bytes mean a peer that stopped reading: the next write
  // fails instead of buffering without end.
  static constexpr int MaxWriteBacklog = 4 << 20;
  // What one read takes from the socket at most, and what the socket itself keeps unread.
  static constexpr int ReadChunk = 64 << 10;

  explicit Peer(bool debug);
  // Takes a socket a local server accepted (the server checks the peer itself).
  Peer(QLocalSocket* socket, bool debug);
  ~Peer() override;

  // Connects, waiting up to 2000 ms; then makes sure the process at the other end is this
  // user's: a socket of another user's program is closed at once ("peer is not this user").
  // False with the reason in errorString().
  bool connectToServer(const Address& address);
  // False when no socket was held. Emits no peerDisconnected().
  bool disconnectFromServer();
  // Frames and sends one payload: its length when the frame was written or queued; -9
  // without a socket, -1 when the write backlog is full or the payload too long.
  int write(QByteArray& payload);

  QString id() const { return m_id; }
  static QString key(QLocalSocket* socket);
  bool setError(const QString& text);
  QString errorString() const { return m_error; }
  bool connected() const { return m_socket != nullptr; }

  // One receiver at a time, not owned; null removes it. It must stay valid while set.
  void setReceiver(PayloadReceiver* receiver) { m_receiver = receiver; }

  // While corked, written frames wait in the peer and leave together, in one write to the
  // socket, when it is uncorked.
  void setCorked(bool corked);

  // The user the process at the other end must run as; this process's user unless set.
  void setExpectedUid(uint uid) { m_expectedUid = uid; }
  // Bytes framed and not yet taken by the system, and bytes received not yet delivered.
  qint64 writeBacklog() const;
  int readBuffered() const { return m_reader.buffered(); }

 signals:
  void newData(QByteArray& data);
  void peerDisconnected();
  // Buffered bytes were dropped because a header was not ours (the reason as text).
  void frameRefused(QString why);

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 private slots:
  void readyRead();
  void socketDisconnected();
  void flush();

 private:
  void attach(QLocalSocket* socket);
  void debugLine(const QString& text) const;

  QByteArray m_writeBuffer;
  // Received bytes land here, one read at a time; a read started from inside a receiver
  // (a nested event loop) uses an array of its own.
  QByteArray m_readBuffer;
  bool m_reading = false;
  FrameReader m_reader;
  QString m_error;
  QString m_id;
  bool m_debug = false;
  bool m_corked = false;
  uint m_expectedUid;
  QLocalSocket* m_socket = nullptr;
  PayloadReceiver* m_receiver = nullptr;
  // Set once anything connects to newData(): until then a payload goes to the receiver alone,
  // as a signal that nobody takes still costs its dispatch.
  std::atomic<bool> m_newDataConnected{false};
};

}  // namespace Filesocket
