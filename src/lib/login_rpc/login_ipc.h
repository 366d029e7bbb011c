#pragma once

#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "lib/login_rpc/messages.h"

class QIODevice;

// Frames of the local channel between the client and its set-up assistant: a signed 64-bit
// payload length and a signed 64-bit message type, both big-endian, then the payload.
namespace login_ipc {

constexpr int HeaderSize = 16;
// The largest payload either side accepts. The biggest message (a list of backup folders) stays
// far below it; a larger length is a broken or hostile peer.
constexpr qint64 MaxPayload = qint64(1) << 20;

// Writes frames to a device (the connected socket), keeping what the device did not take and
// offering it again: after a partial write every 100 ms, after a refused one with the next
// write. The device is not owned; the writer stops offering once it is gone, and its retry
// dies with it.
class writer {
 public:
  explicit writer(QIODevice* device);
  ~writer();
  writer(const writer&) = delete;
  writer& operator=(const writer&) = delete;

  void write(message_type type, const QByteArray& payload);
  void push();

  // Bytes accepted but not yet taken by the device.
  qint64 pending() const { return m_pending.size(); }
  static QByteArray frame(message_type type, const QByteArray& payload);

 private:
  QPointer<QIODevice> m_device;
  QByteArray m_pending;
  QTimer m_retry;
};

// Gathers frames from the chunks a socket delivers and hands each complete one to a handler.
class reader {
 public:
  struct Packet {
    qint64 type = 0;
    qint64 length = 0;
    QByteArray data;
  };

  reader() = default;

  // Consumes one chunk; calls handler once per frame the chunk completes, in order, before it
  // returns. Answers false once a frame declared a payload over the limit (setMaxPayload): the reader is then
  // broken, takes nothing more and the owner is expected to drop the connection.
  // A handler that runs a nested event loop (a modal box) may be called back into by the next
  // read of its socket: such a call only queues its bytes and answers true; the call in
  // progress delivers their frames after the frame in hand and those before them, with its own
  // handler, so frames always come whole and in the order they were sent.
  bool addData(const QByteArray& bytes, const std::function<void(message_type, QByteArray)>& handler);

  bool broken() const { return m_broken; }
  // The largest payload a frame may declare (MaxPayload unless lowered, as for a peer that
  // has not proved who it is yet and may only say hello).
  void setMaxPayload(qint64 bytes) { m_maxPayload = bytes; }
  // Bytes held of an unfinished frame (header and payload).
  qint64 buffered() const { return m_header.size() + (m_current ? m_current->data.size() : 0) + m_backlog.size(); }

 private:
  void consume(const QByteArray& bytes, const std::function<void(message_type, QByteArray)>& handler);

  std::shared_ptr<Packet> m_current;
  QByteArray m_header;
  QByteArray m_backlog;  // what calls made during a delivery handed over
  bool m_delivering = false;
  bool m_broken = false;
  qint64 m_maxPayload = MaxPayload;
};

}  // namespace login_ipc
