#include "lib/file-socket/peer.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QtEndian>
#include <cstring>

#include "platform/peercred.h"

namespace Filesocket {

const QString Peer::LOG_KEY = QStringLiteral("Peer  ");

namespace {
// The socket takes framed bytes in pieces of this size, so that what waits is ours to bound.
constexpr qint64 SocketHighWater = 256 << 10;
}  // namespace

Peer::Peer(bool debug) : m_debug(debug), m_expectedUid(Platform::ownUid()) { m_writeBuffer.reserve(SocketHighWater); }

Peer::Peer(QLocalSocket* socket, bool debug) : m_debug(debug), m_expectedUid(Platform::ownUid()) {
  if (socket) attach(socket);
}

Peer::~Peer() {
  if (m_socket) {
    m_socket->disconnect(this);
    m_socket->abort();
    delete m_socket;
  }
}

QString Peer::key(QLocalSocket* socket) { return QString::asprintf("%p", static_cast<void*>(socket)); }

bool Peer::setError(const QString& text) {
  m_error = text;
  return false;
}

void Peer::debugLine(const QString& text) const {
  qDebug().noquote() << LOG_KEY + QLatin1Char('[') + m_id + QLatin1Char(']') << text;
}

void Peer::attach(QLocalSocket* socket) {
  m_socket = socket;
  m_id = key(socket);
  // Qt's own buffer of received bytes stays small: what it holds beyond one read waits in the
  // system until the frames before it are delivered.
  socket->setReadBufferSize(ReadChunk);
  connect(socket, &QLocalSocket::readyRead, this, &Peer::readyRead);
  connect(socket, &QLocalSocket::disconnected, this, &Peer::socketDisconnected);
  connect(socket, &QLocalSocket::bytesWritten, this, &Peer::flush);
}

bool Peer::connectToServer(const Address& address) {
  if (!address.isValid()) return setError(QStringLiteral("Invalid addr"));
  if (m_socket) return setError(QStringLiteral("Already a socket"));
  auto* socket = new QLocalSocket;
  QElapsedTimer clock;
  clock.start();
  socket->connectToServer(address.addr(), QIODevice::ReadWrite);
  if (!socket->waitForConnected(2000)) {
    const QString text = QStringLiteral("Could not connect (%2ms): %1").arg(socket->errorString()).arg(clock.elapsed());
    socket->abort();
    socket->deleteLater();
    return setError(text);
  }
  uint uid = 0;
  if (!Platform::peerUid(socket->socketDescriptor(), &uid) || uid != m_expectedUid) {
    socket->abort();
    socket->deleteLater();
    return setError(QStringLiteral("peer is not this user"));
  }
  attach(socket);
  m_error.clear();
  // Bytes the extension sent before we listened are read now.
  if (socket->bytesAvailable() > 0) QMetaObject::invokeMethod(this, &Peer::readyRead, Qt::QueuedConnection);
  return true;
}

bool Peer::disconnectFromServer() {
  if (!m_socket) return false;
  QLocalSocket* socket = m_socket;
  m_socket = nullptr;
  socket->disconnect(this);
  // What is still queued goes out if the other side takes it in time; one that stopped reading
  // does not hold us any longer than that.
  socket->disconnectFromServer();
  if (socket->state() != QLocalSocket::UnconnectedState && !socket->waitForDisconnected(2000)) socket->abort();
  socket->deleteLater();
  m_writeBuffer.clear();
  return true;
}

qint64 Peer::writeBacklog() const { return m_writeBuffer.size() + (m_socket ? m_socket->bytesToWrite() : 0); }

int Peer::write(QByteArray& payload) {
  if (!m_socket) return -9;
  if (payload.size() > Frame::MaxPayload) {
    setError(QStringLiteral("payload too long"));
    return -1;
  }
  const qint64 frameLength = Frame::HeaderSize + payload.size();
  if (writeBacklog() + frameLength > MaxWriteBacklog) {
    if (m_debug) debugLine(QStringLiteral("write fail       bytes [0] expected [%1]").arg(frameLength));
    setError(QStringLiteral("write backlog full"));
    return -1;
  }
  // The frame goes straight into the buffer; what is written while corked leaves together.
  const int at = m_writeBuffer.size();
  m_writeBuffer.resize(at + int(frameLength));
  uchar* h = reinterpret_cast<uchar*>(m_writeBuffer.data() + at);
  qToBigEndian<quint64>(Frame::Magic, h);
  qToBigEndian<qint32>(Frame::Version, h + 8);
  qToBigEndian<qint32>(payload.size(), h + 12);
  if (!payload.isEmpty()) memcpy(h + Frame::HeaderSize, payload.constData(), size_t(payload.size()));
  if (!m_corked) flush();
  return payload.size();
}

void Peer::setCorked(bool corked) {
  m_corked = corked;
  if (!corked) flush();
}

void Peer::flush() {
  if (!m_socket || m_writeBuffer.isEmpty()) return;
  const qint64 room = SocketHighWater - m_socket->bytesToWrite();
  if (room <= 0) return;
  const qint64 n = std::min<qint64>(room, m_writeBuffer.size());
  const qint64 taken = m_socket->write(m_writeBuffer.constData(), n);
  if (taken < 0) {
    if (m_debug) debugLine(QStringLiteral("rewrite fail    bytes [%1] expected [%2]").arg(taken).arg(m_writeBuffer.size()));
    return;
  }
  if (taken == m_writeBuffer.size())
    m_writeBuffer.resize(0);
  else
    m_writeBuffer.remove(0, int(taken));
  if (m_debug) debugLine(QStringLiteral("wrote            bytes [%1]").arg(taken));
}

void Peer::readyRead() {
  // One read at a time, each cut into frames before the next: the buffer holds at most one
  // frame and one read, whatever the other side sends.
  QByteArray nested;
  QByteArray& chunk = m_reading ? nested : m_readBuffer;
  const bool outer = !m_reading;
  m_reading = true;
  while (m_socket && m_socket->bytesAvailable() > 0) {
    if (chunk.size() != ReadChunk) chunk.resize(ReadChunk);
    const qint64 n = m_socket->read(chunk.data(), std::min<qint64>(m_socket->bytesAvailable(), ReadChunk));
    if (n <= 0) break;
    if (m_debug) debugLine(QStringLiteral("bytes arrived    buffer at [%1]").arg(m_reader.buffered() + n));
    QLocalSocket* before = m_socket;
    m_reader.feed(
        chunk.constData(), int(n),
        [this](QByteArray& payload) {
          if (m_debug) debugLine(QStringLiteral("parse packet     bytes [%1]").arg(payload.size()));
          if (m_receiver) m_receiver->payloadReceived(payload);
          if (m_newDataConnected.load(std::memory_order_relaxed)) emit newData(payload);
        },
        [this](FrameReader::Refusal why, qint64 value) {
          if (m_debug) debugLine(QStringLiteral("invalid protocol [%1]").arg(value));
          emit frameRefused(FrameReader::toString(why));
        });
    // A receiver may have let the connection go.
    if (m_socket != before) break;
  }
  if (outer) m_reading = false;
}

void Peer::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&Peer::newData)) m_newDataConnected = true;
}

void Peer::socketDisconnected() {
  if (m_debug) debugLine(QStringLiteral("Socket disconnected"));
  if (!m_socket) return;
  QLocalSocket* socket = m_socket;
  m_socket = nullptr;
  socket->disconnect(this);
  socket->deleteLater();
  m_writeBuffer.clear();
  emit peerDisconnected();
}

}  // namespace Filesocket
