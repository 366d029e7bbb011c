#pragma once

#include <QObject>
#include <memory>

#include "lib/shell-ext/shell-ext-net/writer.h"

namespace Filesocket {
class Peer;
}

namespace shellext {
namespace net {

// Binds one writer to one socket peer: the writer's payloads go to the peer, every payload the
// peer receives is read and announced as a Message. A child of the peer; all three live in one
// thread and are connected directly, so a send's result is final when it returns.
class ReadWriter : public QObject {
  Q_OBJECT

 public:
  explicit ReadWriter(Filesocket::Peer* peer);
  ~ReadWriter() override;

  Filesocket::Peer* peer() const { return m_peer; }
  API* api() const { return m_writer; }
  bool isOpen() const { return m_writer && m_writer->is_open(); }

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

 private slots:
  void readyRead(QByteArray& data);
  void disconnected();
  void readyWrite(QByteArray& data, shellext::net::NetError* err);

 private:
  Writer* m_writer = nullptr;
  Filesocket::Peer* m_peer = nullptr;
  std::unique_ptr<semessage::Message> m_scratch;
  qint32 m_written = 0;
  qint64 m_bytesWritten = 0;
  qint32 m_status = 0;
};

}  // namespace net
}  // namespace shellext
