#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

#include "lib/file-socket/peer.h"
#include "lib/shell-ext/shell-ext-net/writer.h"

namespace shellext {
namespace net {

// Takes each message a read-writer reads, called before its message() signal. The shell's
// dispatcher is one: it sits in the same thread and takes every message, and a plain call
// spares each message the signal's dispatch and a copy.
class MessageReceiver {
 public:
  virtual void messageReceived(const Message& message) = 0;

 protected:
  ~MessageReceiver() = default;
};

// Binds one writer to one socket peer: the writer's payloads go to the peer, every payload the
// peer receives is read and handed to the receiver, then announced as a Message. A child of the
// peer; all three live in one thread and call each other directly, so a send's result is final
// when it returns.
class ReadWriter : public QObject, private Filesocket::PayloadReceiver, private PayloadSink {
  Q_OBJECT

 public:
  explicit ReadWriter(Filesocket::Peer* peer);
  ~ReadWriter() override;

  Filesocket::Peer* peer() const { return m_peer; }
  API* api() const { return m_writer; }
  Writer* writer() const { return m_writer; }
  bool isOpen() const { return m_writer && m_writer->is_open(); }
  // Not owned; null removes it. It must stay valid while set.
  void setReceiver(MessageReceiver* receiver) { m_receiver = receiver; }

  // Reads one received payload: true with the message, or false with the error ("parse error"
  // for bytes that are no whole message or hold a text that is not clean UTF-8, "protocol
  // mismatch" for another protocol version).
  static bool read(const QByteArray& payload, Message* message, NetError* error);
  // The same, parsing into `scratch`, whose memory is kept from one message to the next.
  static bool read(const QByteArray& payload, semessage::Message& scratch, Message* message, NetError* error);

 signals:
  void stopped(Filesocket::Peer* peer, shellext::net::NetError err);
  void message(shellext::net::Message message);
  void error(shellext::net::NetError err);

 protected:
  void connectNotify(const QMetaMethod& signal) override;

 private slots:
  void readyRead(QByteArray& data);
  void disconnected();
  void readyWrite(QByteArray& data, shellext::net::NetError* err);

 private:
  void payloadReceived(QByteArray& payload) override { readyRead(payload); }
  void writePayload(QByteArray& data, NetError* err) override { readyWrite(data, err); }

  Writer* m_writer = nullptr;
  Filesocket::Peer* m_peer = nullptr;
  // The peer while it lives, so that a read-writer deleted before it leaves no receiver behind.
  QPointer<Filesocket::Peer> m_receivingFrom;
  MessageReceiver* m_receiver = nullptr;
  // Set once anything connects to message(); until then only the receiver is called.
  std::atomic<bool> m_messageConnected{false};
  std::unique_ptr<semessage::Message> m_scratch;
  qint32 m_written = 0;
  qint64 m_bytesWritten = 0;
  qint32 m_status = 0;
};

}  // namespace net
}  // namespace shellext
