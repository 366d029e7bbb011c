#include "onboarder/rpc.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include "common/mlogger.h"

namespace {
MLogger::Logger rpcLog() { return MLogger::logger(QStringLiteral("IPC")); }
}  // namespace

std::shared_ptr<rpc> rpc::create(int port) { return std::make_shared<rpc>(port); }

rpc::rpc(int port) : m_port(port), m_reader(std::make_shared<login_ipc::reader>()) {}

rpc::~rpc() {
  for (const QMetaObject::Connection& c : m_connections) QObject::disconnect(c);
  m_connections.clear();
  m_writer.reset();
  m_reader.reset();
  if (m_socket) {
    // What was written goes out before the socket is dropped.
    m_socket->flush();
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
  }
}

bool rpc::connect(Handler handler, const QByteArray& secret) {
  rpcLog().debug(QStringLiteral("ipc::connecting on %1").arg(m_port));
  auto* socket = new QTcpSocket();
  socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(m_port), QIODevice::ReadWrite,
                        QAbstractSocket::AnyIPProtocol);
  if (!socket->waitForConnected(2000)) {
    rpcLog().debug(QStringLiteral("ipc::error could not connect %1").arg(socket->errorString()));
    delete socket;
    return false;
  }
  rpcLog().debug(QStringLiteral("ipc::connected to server"));
  m_socket = socket;
  m_handler = std::move(handler);
  m_writer = std::make_shared<login_ipc::writer>(socket);
  if (!secret.isEmpty()) m_writer->write(message_type::hello, hello(QString::fromLatin1(secret)).toDATA());
  // Frames the client sent the moment it accepted are read on the first notification.
  m_connections << QObject::connect(socket, &QTcpSocket::readyRead, socket, [this]() { readAvailable(); });
  m_connections << QObject::connect(socket, &QTcpSocket::disconnected, socket, [this]() { dropped(); });
  if (socket->bytesAvailable() > 0) readAvailable();
  return true;
}

void rpc::readAvailable() {
  if (!m_socket) return;
  m_incoming += m_socket->readAll();
  // A handler that opens a modal box runs a nested event loop, in which more bytes arrive:
  // they wait here until the frame in hand is done, so frames are read whole and in order.
  if (m_reading) return;
  m_reading = true;
  const std::shared_ptr<login_ipc::reader> reader = m_reader;
  const Handler handler = m_handler;
  while (!m_incoming.isEmpty() && m_socket) {
    QByteArray chunk;
    chunk.swap(m_incoming);
    if (!reader->addData(chunk, handler)) {
      rpcLog().warn(QStringLiteral("ipc::error frame over %1 bytes; channel closed").arg(login_ipc::MaxPayload));
      m_incoming.clear();
      if (m_socket) m_socket->abort();
      break;
    }
  }
  m_reading = false;
}

// The channel is the assistant's only tie to the client: once it drops (the client ended or
// crashed, or closed it), nothing the assistant does can take effect any more, so it ends
// instead of staying behind as a window nobody answers.
void rpc::dropped() {
  rpcLog().debug(QStringLiteral("ipc::disconnected"));
  QTcpSocket* s = m_socket;
  m_socket = nullptr;
  if (s) s->deleteLater();
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
}

bool rpc::write(message_type type, const QByteArray& payload) {
  if (!m_socket || !m_writer) {
    rpcLog().warn(QStringLiteral("ipc::error write with no active socket"));
    return false;
  }
  m_writer->write(type, payload);
  // Handed to the system at once: the last word (a cancel, the end of a set-up) is often
  // written just before this program ends, and bytes still in the socket's buffer then are lost.
  m_socket->flush();
  return true;
}
