/*
 * Builds Fault values, one factory per kind: each sets the kind and the fields it uses, and leaves
 * the others at their defaults.
 */
#include "emulator/fault.h"

namespace emu {

Fault Fault::withStatus(int status, const QByteArray& body, const QByteArray& contentType) {
  Fault f;
  f.kind = Status;
  f.status = status;
  f.body = body;
  if (!contentType.isEmpty()) f.headers.append({"Content-Type", contentType});
  return f;
}

Fault Fault::stall() {
  Fault f;
  f.kind = Stall;
  return f;
}

Fault Fault::dropAfter(qint64 bytes) {
  Fault f;
  f.kind = DropAfter;
  f.bytes = bytes;
  return f;
}

Fault Fault::slow(int delayMs, int chunkBytes, int intervalMs) {
  Fault f;
  f.kind = Slow;
  f.delayMs = delayMs;
  f.chunkBytes = chunkBytes;
  f.intervalMs = intervalMs;
  return f;
}

Fault Fault::endless(int status, const QByteArray& contentType, const QByteArray& prefix,
                     const QByteArray& filler) {
  Fault f;
  f.kind = Endless;
  f.status = status;
  f.body = prefix;
  // An empty filler passed on purpose also becomes 16384 bytes of 'x', because repeating nothing
  // would add nothing to the answer.
  f.filler = filler.isEmpty() ? QByteArray(16384, 'x') : filler;
  if (!contentType.isEmpty()) f.headers.append({"Content-Type", contentType});
  return f;
}

}  // namespace emu
