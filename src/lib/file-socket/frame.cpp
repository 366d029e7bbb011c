#include "lib/file-socket/frame.h"

#include <QtEndian>
#include <cstring>

namespace Filesocket {

namespace Frame {

QByteArray header(int payloadLength) {
  QByteArray h(HeaderSize, Qt::Uninitialized);
  uchar* p = reinterpret_cast<uchar*>(h.data());
  qToBigEndian<quint64>(Magic, p);
  qToBigEndian<qint32>(Version, p + 8);
  qToBigEndian<qint32>(payloadLength, p + 12);
  return h;
}

QByteArray build(const QByteArray& payload) {
  QByteArray f;
  f.reserve(HeaderSize + payload.size());
  f.append(header(payload.size()));
  f.append(payload);
  return f;
}

}  // namespace Frame

void FrameReader::clear() {
  m_buffer.clear();
  m_expected = -1;
}

QString FrameReader::toString(Refusal why) {
  switch (why) {
    case BadMagic: return QStringLiteral("invalid magic");
    case BadVersion: return QStringLiteral("invalid version");
    case BadLength: return QStringLiteral("invalid length");
  }
  return QString();
}

void FrameReader::feed(const char* data, int size, const Deliver& deliver, const Refused& refused) {
  // With nothing held back, the frames are cut from the bytes as they came, and only what is
  // left of the last one is kept.
  const bool direct = m_buffer.isEmpty();
  if (!direct && size > 0) m_buffer.append(data, size);
  const char* bytes = direct ? data : m_buffer.constData();
  const int total = direct ? size : m_buffer.size();
  int at = 0;
  for (;;) {
    if (m_expected < 0) {
      if (total - at < Frame::HeaderSize) break;
      const uchar* p = reinterpret_cast<const uchar*>(bytes + at);
      const quint64 magic = qFromBigEndian<quint64>(p);
      const qint32 version = qFromBigEndian<qint32>(p + 8);
      const qint32 length = qFromBigEndian<qint32>(p + 12);
      Refusal why = BadMagic;
      qint64 value = qint64(magic);
      bool bad = magic != Frame::Magic;
      if (!bad && version != Frame::Version) {
        bad = true;
        why = BadVersion;
        value = version;
      }
      if (!bad && (length < 0 || length > Frame::MaxPayload)) {
        bad = true;
        why = BadLength;
        value = length;
      }
      if (bad) {
        clear();
        if (refused) refused(why, value);
        return;
      }
      at += Frame::HeaderSize;
      m_expected = length;
    }
    if (total - at < m_expected) break;
    // A frame of no payload carries nothing to deliver; what follows it is read at once.
    if (m_expected > 0) {
      // Taken out while it is delivered, so that a feed from inside the receiver uses its own.
      QByteArray payload;
      payload.swap(m_payload);
      payload.resize(m_expected);
      memcpy(payload.data(), bytes + at, size_t(m_expected));
      at += m_expected;
      m_expected = -1;
      deliver(payload);
      m_payload.swap(payload);
    } else {
      m_expected = -1;
    }
  }
  if (direct) {
    if (at < total) m_buffer.append(bytes + at, total - at);
  } else if (at > 0) {
    m_buffer.remove(0, at);
  }
}

}  // namespace Filesocket
