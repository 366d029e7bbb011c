/*
 * Turns messages into length-prefixed frames on the way out, and chunks of a byte stream back into
 * whole messages on the way in. The writer adds each frame to the end of one pending buffer and
 * offers the device that whole buffer, so bytes leave in the order of the write() calls. The
 * reader carries an unfinished header or payload over from one chunk to the next, since chunks
 * need not end where frames do.
 */
#include "lib/login_rpc/login_ipc.h"

#include <QIODevice>
#include <QtDebug>
#include <QtEndian>

namespace login_ipc {

namespace {
constexpr int RetryMs = 100;

qint64 readBigEndian(const char* at) { return qFromBigEndian<qint64>(reinterpret_cast<const uchar*>(at)); }
}  // namespace

writer::writer(QIODevice* device) : m_device(device) {
  m_retry.setSingleShot(true);
  m_retry.setInterval(RetryMs);
  QObject::connect(&m_retry, &QTimer::timeout, [this]() { push(); });
}

writer::~writer() = default;

QByteArray writer::frame(message_type type, const QByteArray& payload) {
  // The header can start uninitialized because the two 8-byte writes below fill all 16 bytes.
  QByteArray out(HeaderSize, Qt::Uninitialized);
  qToBigEndian<qint64>(payload.size(), reinterpret_cast<uchar*>(out.data()));
  qToBigEndian<qint64>(qint64(qint32(type)), reinterpret_cast<uchar*>(out.data() + 8));
  out.append(payload);
  return out;
}

void writer::write(message_type type, const QByteArray& payload) {
  m_pending.append(frame(type, payload));
  push();
}

void writer::push() {
  if (m_pending.isEmpty()) return;
  if (!m_device) {
    // The socket is gone: nothing will ever take these bytes.
    m_retry.stop();
    return;
  }
  const qint64 n = m_device->write(m_pending);
  if (n == m_pending.size()) {
    m_pending.clear();
    m_retry.stop();
    return;
  }
  if (n < 0) {
    qDebug("ipc::writer::error %s", m_device->errorString().toUtf8().constData());
    return;
  }
  m_pending.remove(0, int(n));
  m_retry.start();
}

bool reader::addData(const QByteArray& bytes, const std::function<void(message_type, QByteArray)>& handler) {
  if (m_broken) return false;
  m_backlog.append(bytes);
  if (m_delivering) return true;
  m_delivering = true;
  while (!m_backlog.isEmpty() && !m_broken) {
    QByteArray chunk;
    // The swap empties the backlog before delivery, so a nested addData() can append to it without
    // touching the chunk being read; the loop then picks those bytes up.
    chunk.swap(m_backlog);
    consume(chunk, handler);
  }
  m_delivering = false;
  if (m_broken) m_backlog.clear();
  return !m_broken;
}

void reader::consume(const QByteArray& bytes, const std::function<void(message_type, QByteArray)>& handler) {
  const char* at = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    if (!m_current) {
      const int take = int(qMin<qint64>(left, HeaderSize - m_header.size()));
      m_header.append(at, take);
      at += take;
      left -= take;
      if (m_header.size() < HeaderSize) return;
      auto packet = std::make_shared<Packet>();
      packet->length = readBigEndian(m_header.constData());
      packet->type = readBigEndian(m_header.constData() + 8);
      m_header.clear();
      if (packet->length > m_maxPayload) {
        qDebug("ipc::reader::oversized_frame %lld", static_cast<long long>(packet->length));
        m_broken = true;
        return;
      }
      m_current = std::move(packet);
    }
    const qint64 need = m_current->length - m_current->data.size();
    // With a declared length of 10 and 4 bytes left, the 4 are stored and the next chunk owes 6.
    // An empty payload needs 0, so its frame is delivered at once, even when the chunk ends with
    // the header.
    if (left < need) {
      m_current->data.append(at, int(left));
      qDebug("ipc::reader::still_missing_data %d / %lld", int(m_current->data.size()),
             static_cast<long long>(m_current->length));
      return;
    }
    if (need > 0) {
      m_current->data.append(at, int(need));
      at += need;
      left -= need;
    }
    // The frame leaves m_current before the handler runs, so buffered() no longer counts it and
    // the next byte starts a new header.
    const std::shared_ptr<Packet> done = std::move(m_current);
    m_current.reset();
    if (handler) handler(message_type(qint32(done->type)), done->data);
    if (m_broken) return;
  }
}

}  // namespace login_ipc
