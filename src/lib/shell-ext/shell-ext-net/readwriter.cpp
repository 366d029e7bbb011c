#include "lib/shell-ext/shell-ext-net/readwriter.h"

#include <google/protobuf/stubs/logging.h>

#include <QDebug>
#include <QMetaMethod>
#include <mutex>

#include "common/mlogger.h"

#include "lib/file-socket/peer.h"
#include "shell-ext-net/message.pb.h"

namespace shellext {
namespace net {

namespace {
// The protocol library reports what it finds wrong in received bytes itself (broken UTF-8, a
// missing field); a peer sending such bytes on end would fill the error output. Its lines go to
// our log instead, where the refused message is traced anyway.
void protobufLog(google::protobuf::LogLevel, const char*, int, const std::string& message) {
  MLogger::logger(QStringLiteral("shellext")).debug(QString::fromStdString(message));
}

void routeProtobufLog() {
  static std::once_flag once;
  std::call_once(once, [] { google::protobuf::SetLogHandler(&protobufLog); });
}
}  // namespace

ReadWriter::ReadWriter(Filesocket::Peer* peer) : QObject(peer), m_writer(new Writer(nullptr)), m_peer(peer) {
  qRegisterMetaType<shellext::net::Message>("shellext::net::Message");
  qRegisterMetaType<shellext::net::NetError>("shellext::net::NetError");
  qRegisterMetaType<Filesocket::Peer*>("Filesocket::Peer*");
  routeProtobufLog();
  m_writer->setSink(this);
  if (peer) {
    peer->setReceiver(this);
    m_receivingFrom = peer;
    connect(peer, &Filesocket::Peer::peerDisconnected, this, &ReadWriter::disconnected);
  }
  m_writer->setOpen(true);
}

ReadWriter::~ReadWriter() {
  // Gone already when the read-writer dies with its peer, as its child.
  if (m_receivingFrom) m_receivingFrom->setReceiver(nullptr);
  delete m_writer;
}

void ReadWriter::readyWrite(QByteArray& data, NetError* err) {
  if (!m_peer) {
    *err = NetError(NetError::ChannelError, QStringLiteral("Not connected"));
    return;
  }
  const int written = m_peer->write(data);
  if (written == data.size()) {
    ++m_written;
    m_bytesWritten += written;
    return;
  }
  m_status = 2;
  m_writer->setOpen(false);
  *err = NetError(NetError::ChannelError, QStringLiteral("Could not write to peer socket"));
}

bool ReadWriter::read(const QByteArray& payload, Message* message, NetError* error) {
  semessage::Message wire;
  return read(payload, wire, message, error);
}

bool ReadWriter::read(const QByteArray& payload, semessage::Message& wire, Message* message, NetError* error) {
  switch (readCanonicalPathQuery(payload.constData(), size_t(payload.size()), message)) {
    case 1:
      return true;
    case -1:
      *error = NetError(NetError::ChannelError, QStringLiteral("parse error"));
      return false;
    default:
      break;
  }
  routeProtobufLog();
  // Texts are checked as well: a path cut at a NUL or patched from broken UTF-8 is another
  // path than the one the extension meant.
  if (!wire.ParseFromArray(payload.constData(), payload.size()) || !textsAreClean(wire)) {
    *error = NetError(NetError::ChannelError, QStringLiteral("parse error"));
    return false;
  }
  if (wire.protocolversion() != 1) {
    *error = NetError(NetError::ChannelError, QStringLiteral("protocol mismatch"));
    return false;
  }
  *message = Message(&wire);
  return true;
}

void ReadWriter::readyRead(QByteArray& data) {
  Message m;
  NetError err;
  if (!m_scratch) m_scratch = std::make_unique<semessage::Message>();
  if (!read(data, *m_scratch, &m, &err)) {
    emit error(err);
    return;
  }
  if (m_receiver) m_receiver->messageReceived(m);
  if (m_messageConnected.load(std::memory_order_relaxed)) emit message(m);
}

void ReadWriter::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&ReadWriter::message)) m_messageConnected = true;
}

void ReadWriter::disconnected() {
  qDebug() << "Disconnected";
  m_status = 3;
  m_writer->setOpen(false);
  emit stopped(m_peer, NetError(NetError::ChannelError, QStringLiteral("Disconnected")));
}

}  // namespace net
}  // namespace shellext
