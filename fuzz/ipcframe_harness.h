#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <algorithm>
#include <functional>

#include "lib/login_rpc/login_ipc.h"
#include "lib/login_rpc/messages.h"

// The set-up channel's frame reader and message classes, on bytes a local program sends. The
// first byte of the input picks the size of the pieces the rest arrives in. Answers false only
// for a broken promise of the reader.
namespace MolvoFuzz {

inline bool ipcFrame(const QByteArray& input) {
  if (input.isEmpty()) return true;
  const int piece = 1 + (static_cast<unsigned char>(input.at(0)) % 64);
  const QByteArray stream = input.mid(1);

  using Frames = QList<QPair<qint32, QByteArray>>;
  auto run = [](const QByteArray& bytes, int step, Frames* frames, bool* broken) {
    login_ipc::reader reader;
    bool ok = true;
    for (int at = 0; at < bytes.size(); at += step) {
      const int n = std::min(step, int(bytes.size()) - at);
      const bool fine = reader.addData(bytes.mid(at, n), [&](message_type type, const QByteArray& payload) {
        if (payload.size() > login_ipc::MaxPayload) ok = false;
        frames->append(qMakePair(qint32(type), payload));
      });
      if (fine == reader.broken()) ok = false;
      // Never more than one frame's header and payload held.
      if (reader.buffered() > login_ipc::HeaderSize + login_ipc::MaxPayload) ok = false;
    }
    *broken = reader.broken();
    return ok;
  };

  Frames split, whole;
  bool splitBroken = false, wholeBroken = false;
  if (!run(stream, piece, &split, &splitBroken)) return false;
  if (!run(stream, std::max(1, int(stream.size())), &whole, &wholeBroken)) return false;
  // The pieces make no difference, to the frames nor to where an oversized one breaks the reader.
  if (split != whole || splitBroken != wholeBroken) return false;

  // Nor does a handler that reads the rest of the stream into the reader while the first frame
  // is delivered (as one whose modal box runs the event loop does): same frames, same order.
  {
    login_ipc::reader reader;
    Frames nested;
    int next = 0;  // the first byte not yet handed to the reader
    std::function<void(message_type, QByteArray)> handler;
    auto feed = [&] {
      while (next < stream.size()) {
        const QByteArray piecePart = stream.mid(next, piece);
        next += int(piecePart.size());
        reader.addData(piecePart, handler);
      }
    };
    handler = [&](message_type type, const QByteArray& payload) {
      nested.append(qMakePair(qint32(type), payload));
      feed();
    };
    feed();
    if (nested != whole || reader.broken() != wholeBroken) return false;
  }

  // Every payload reads into every message class without complaint, and what a class writes
  // reads back to the same payload.
  for (const auto& frame : split) {
    const QJsonObject o = login_rpc::parse(frame.second);
    const QByteArray written[] = {
        app_settings(o).toDATA(),          login_request(o).toDATA(),
        login_response(o).toDATA(),        create_device_request(o).toDATA(),
        create_device_response(o).toDATA(), add_backup_folders_request(o).toDATA(),
        setup_sync_request(o).toDATA(),    install_by_code_request(o).toDATA(),
        install_by_code_request_name_ok(o).toDATA(), hello(o).toDATA()};
    if (app_settings(login_rpc::parse(written[0])).toDATA() != written[0]) return false;
    if (login_response(login_rpc::parse(written[2])).toDATA() != written[2]) return false;
    if (add_backup_folders_request(login_rpc::parse(written[5])).toDATA() != written[5]) return false;
    if (install_by_code_request_name_ok(login_rpc::parse(written[8])).toDATA() != written[8]) return false;
  }
  return true;
}

}  // namespace MolvoFuzz
