#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace Filesocket {

// One frame on the channel: a 16-byte big-endian header (magic, version 1, payload length)
// and the payload as it is.
namespace Frame {
constexpr quint64 Magic = 0xF5ACA7B12FFB851DULL;
constexpr qint32 Version = 1;
constexpr int HeaderSize = 16;
// The largest payload taken. Every message of the channel is a path or a list of roots; a
// longer length is a peer out of step or a hostile one, and waiting for it would let the
// buffer grow without end.
constexpr int MaxPayload = 1 << 20;

QByteArray header(int payloadLength);
QByteArray build(const QByteArray& payload);
}  // namespace Frame

// Cuts a byte stream into payloads, with no socket: bytes go in as they arrive, and every
// complete payload comes out once, in order. A header that is not ours (another magic or
// version, a negative length or one above Frame::MaxPayload) drops everything buffered, as
// the stream can no longer be trusted up to that point; the next frame that arrives after it
// is read afresh. So the buffer never holds more than one frame and the bytes of one feed.
class FrameReader {
 public:
  using Deliver = std::function<void(QByteArray& payload)>;
  // Why buffered bytes were dropped.
  enum Refusal { BadMagic, BadVersion, BadLength };
  using Refused = std::function<void(Refusal why, qint64 value)>;

  void feed(const char* data, int size, const Deliver& deliver, const Refused& refused = nullptr);
  void feed(const QByteArray& data, const Deliver& deliver, const Refused& refused = nullptr) {
    feed(data.constData(), data.size(), deliver, refused);
  }

  int buffered() const { return m_buffer.size(); }
  // The payload length of the frame whose header has been read; -1 while none is open.
  int expected() const { return m_expected; }
  void clear();

  static QString toString(Refusal why);

 private:
  QByteArray m_buffer;
  // The array payloads are delivered in, kept for the next one. A receiver that keeps a copy
  // shares it, and the next payload then goes into a new array.
  QByteArray m_payload;
  int m_expected = -1;
};

}  // namespace Filesocket
