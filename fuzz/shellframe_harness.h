#pragma once

#include <QByteArray>
#include <QList>
#include <algorithm>

#include "lib/file-socket/frame.h"
#include "lib/shell-ext/shell-ext-net/readwriter.h"
#include "shell-ext-net/message.pb.h"

// The extension channel's frame reader and message reader, on bytes a local program sends.
// The first byte of the input picks the size of the pieces the rest arrives in. Answers false
// only for a broken promise of the readers.
namespace MolvoFuzz {

inline bool shellFrame(const QByteArray& input) {
  if (input.isEmpty()) return true;
  const int piece = 1 + (static_cast<unsigned char>(input.at(0)) % 64);
  const QByteArray stream = input.mid(1);

  auto run = [](const QByteArray& bytes, int step, QList<QByteArray>* payloads, int* refusals) {
    Filesocket::FrameReader reader;
    bool ok = true;
    for (int at = 0; at < bytes.size(); at += step) {
      const int n = std::min(step, int(bytes.size()) - at);
      reader.feed(
          bytes.constData() + at, n,
          [&](QByteArray& payload) {
            if (payload.isEmpty() || payload.size() > Filesocket::Frame::MaxPayload) ok = false;
            payloads->append(payload);
          },
          [&](Filesocket::FrameReader::Refusal, qint64) { ++*refusals; });
      // Never more than one frame and the piece just fed.
      if (reader.buffered() > Filesocket::Frame::HeaderSize + Filesocket::Frame::MaxPayload + n) ok = false;
    }
    return ok;
  };

  QList<QByteArray> split, whole;
  int splitRefusals = 0, wholeRefusals = 0;
  if (!run(stream, piece, &split, &splitRefusals)) return false;
  if (!run(stream, std::max(1, int(stream.size())), &whole, &wholeRefusals)) return false;
  // Without a refused header, the pieces make no difference.
  if (splitRefusals == 0 && wholeRefusals == 0 && split != whole) return false;

  for (const QByteArray& payload : split) {
    shellext::net::Message message;
    shellext::net::NetError error;
    const bool read = shellext::net::ReadWriter::read(payload, &message, &error);
    // Path queries in their usual form are read without the protocol library: what it makes
    // of the same bytes must be the same.
    semessage::Message wire;
    const bool byLibrary = wire.ParseFromArray(payload.constData(), payload.size()) &&
                           shellext::net::textsAreClean(wire) && wire.protocolversion() == 1;
    if (read != byLibrary) return false;
    if (read) {
      const shellext::net::Message expected(&wire);
      if (message.type() != expected.type() || message.pathQuery().path != expected.pathQuery().path ||
          message.pathQuery().type != expected.pathQuery().type)
        return false;
    }
    if (read) {
      if (message.type() < 1 || message.type() > 7) return false;
      // Every text read is clean: no NUL made it into a path.
      if (message.pathQuery().path.contains(QChar(0)) || message.command().path.contains(QChar(0))) return false;
      for (const auto& root : message.rootList().roots)
        if (root.kind < 1 || root.kind > 4) return false;
    } else if (error.code != shellext::net::NetError::ChannelError) {
      return false;
    }
  }
  return true;
}

}  // namespace MolvoFuzz
