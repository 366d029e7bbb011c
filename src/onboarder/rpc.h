#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <functional>
#include <memory>

#include "lib/login_rpc/login_ipc.h"
#include "lib/login_rpc/messages.h"

class QTcpSocket;

// The assistant's end of the local channel to the client: one connection to the port the
// client gave on the command line, frames in for one handler, frames out. GUI thread only.
class rpc : public std::enable_shared_from_this<rpc> {
 public:
  using Handler = std::function<void(message_type, QByteArray)>;

  static std::shared_ptr<rpc> create(int port);
  explicit rpc(int port);
  ~rpc();
  rpc(const rpc&) = delete;
  rpc& operator=(const rpc&) = delete;

  // Connects (waiting at most 2000 ms, blocking the caller) and sends the one-time secret the
  // client handed over on standard input as the first frame: the client serves nobody else.
  // True when connected. Every later frame from the client reaches the handler in order.
  bool connect(Handler handler, const QByteArray& secret = QByteArray());
  // Queues one frame; false, with a warning, when there is no connection.
  bool write(message_type type, const QByteArray& payload = QByteArray());
  bool connected() const { return m_socket != nullptr; }

 private:
  void readAvailable();
  void dropped();

  int m_port = 0;
  QList<QMetaObject::Connection> m_connections;
  QTcpSocket* m_socket = nullptr;
  std::shared_ptr<login_ipc::reader> m_reader;
  std::shared_ptr<login_ipc::writer> m_writer;
  Handler m_handler;
  QByteArray m_incoming;
  bool m_reading = false;
};
