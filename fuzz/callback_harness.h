#pragma once

#include <QByteArray>
#include <algorithm>

#include "onboarder/httpserver.h"

// The sign-in callback server's request reader, on whatever a local program sends to its
// port. The first byte of the input picks the size of the pieces the rest arrives in. Answers
// false only for a broken promise of the reader.
namespace MolvoFuzz {

inline bool callbackRequest(const QByteArray& input) {
  if (input.isEmpty()) return true;
  const int piece = 1 + (static_cast<unsigned char>(input.at(0)) % 64);
  const QByteArray stream = input.mid(1);
  using R = mauth::httpserver::QHttpRequest;
  auto run = [&stream](int step, R* request) {
    int result = R::Incomplete;
    for (int at = 0; at < stream.size() && result == R::Incomplete; at += step) {
      result = request->feed(stream.mid(at, step));
      // Never more than one line held, never more header lines than the bound.
      if (request->buffer.size() > mauth::httpserver::MaxLineBytes + 2) return -1;
      if (result != R::Invalid && request->headerLines > mauth::httpserver::MaxHeaderLines) return -1;
    }
    return result;
  };
  R split(8080), whole(8080);
  const int a = run(piece, &split);
  const int b = run(std::max(1, int(stream.size())), &whole);
  if (a < 0 || b < 0) return false;
  // A target, once known, is a URL on this server's loopback origin.
  if (a == R::TargetKnown && (split.url.host() != QLatin1String("localhost") || split.url.port() != 8080)) return false;
  // The pieces make no difference to the target read or to a rejection.
  if ((a == R::Invalid) != (b == R::Invalid) && a != R::TargetKnown && b != R::TargetKnown) return false;
  if (a == R::TargetKnown && b == R::TargetKnown && split.url != whole.url) return false;
  return true;
}

}  // namespace MolvoFuzz
