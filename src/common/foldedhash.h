#pragma once

#include <QString>

// A hash of a text as a comparison that ignores letter case sees it: per character simple case
// folding, as QString::compare applies it (a pair of surrogates folds as the one character it
// encodes), then FNV-1a over the folded characters. Texts that differ only in case hash alike;
// the folded text itself is never built. H is the width: 32 bits (offset 2166136261, prime
// 16777619) or 64 bits (offset 14695981039346656037, prime 1099511628211).
template <typename H>
H foldedFnv1a(const QString& text, H offset, H prime) {
  H h = offset;
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    uint c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate())
      c = QChar::surrogateToUcs4(ushort(c), text.at(++i).unicode());
    h = (h ^ H(QChar::toCaseFolded(c))) * prime;
  }
  return h;
}
