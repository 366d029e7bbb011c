#pragma once

#include <optional>

#include "emulator/http.h"

namespace emu {

// A misbehaviour the emulator shows instead of, or while, answering a request.
struct Fault {
  enum Kind {
    Status,     // answer with `status`, `headers` and `body` instead of the route's handler
    Stall,      // read the request and never answer; the connection stays open
    DropAfter,  // write the first `bytes` bytes of the real answer, then cut the connection
    Slow,       // wait `delayMs`, then write the real answer `chunkBytes` at a time every `intervalMs`
    Endless,    // answer `status` with `headers`, a chunked body of `body` and then `filler` over
                // and over, as fast as the client takes it, until the client goes away
  };
  Kind kind = Status;
  int status = 500;
  Headers headers;
  QByteArray body;
  qint64 bytes = 0;
  int delayMs = 0;
  int chunkBytes = 0;
  int intervalMs = 0;
  QByteArray filler;

  static Fault withStatus(int status, const QByteArray& body = {}, const QByteArray& contentType = {});
  static Fault stall();
  static Fault dropAfter(qint64 bytes);
  static Fault slow(int delayMs, int chunkBytes = 0, int intervalMs = 0);
  // An answer that never ends: `prefix` opens it (say, the start of an XML element or a JSON
  // string) so that what follows lands inside one value; `filler` is repeated for ever.
  static Fault endless(int status, const QByteArray& contentType, const QByteArray& prefix,
                       const QByteArray& filler = QByteArray(16384, 'x'));
};

// When a fault fires. Empty members match anything.
struct FaultRule {
  std::optional<Role> role;
  QByteArray method;  // e.g. "GET"; empty: any
  QString path;       // a route pattern ("/mfs/{rest*}"); empty: any
  // Fires from the nth matching request on (1-based), `times` times; -1 fires forever.
  // With no role, method and path, nth is the emulator's request number.
  int nth = 1;
  int times = -1;
  Fault fault;
};

}  // namespace emu
