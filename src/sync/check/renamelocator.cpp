#include "sync/check/renamelocator.h"

#include <cstring>

namespace MSync {
namespace detail {

namespace {
const quint64 kMul = 0x9E3779B97F4A7C15ULL;

inline quint64 mix(quint64 h, quint64 w) {
  h = (h ^ w) * kMul;
  return h ^ (h >> 29);
}

// Where the bits of four 16-bit units lie that only a unit past ASCII (0x80 and up) has.
const quint64 kNonAscii = 0xFF80FF80FF80FF80ULL;

// Four ASCII units folded at once: a unit in 'A'..'Z' gains 0x20. A unit is below 0x80, so
// the sums stay inside their own 16 bits.
inline quint64 foldAscii(quint64 w) {
  const quint64 geA = w + 0x003F003F003F003FULL;  // 0x80 and up once a unit is 'A' (0x41) or more
  const quint64 gtZ = w + 0x0025002500250025ULL;  // 0x80 and up once a unit is past 'Z' (0x5A)
  return w | (((geA & ~gtZ) & 0x0080008000800080ULL) >> 2);
}

// Up to four units as one word; the unused units are zero.
inline quint64 word(const ushort* p, int n) {
  quint64 w = 0;
  std::memcpy(&w, p, size_t(n) * sizeof(ushort));
  return w;
}

// Hands `f` the text four units at a time (the last word padded with zero units) until it
// answers false; whether it never did.
template <typename F>
inline bool eachWord(const ushort* p, int n, F&& f) {
  int i = 0;
  for (; i + 4 <= n; i += 4)
    if (!f(word(p + i, 4))) return false;
  return i == n || f(word(p + i, n - i));
}

// The hash of a text as it stands, its length last.
quint64 unitsHash(quint64 h, const ushort* p, int n) {
  eachWord(p, n, [&h](quint64 w) {
    h = mix(h, w);
    return true;
  });
  return mix(h, quint64(n));
}

// The same hash of an ASCII text folded, or false, with `out` untouched, for other text.
bool asciiFoldedHash(quint64 h, const ushort* p, int n, quint64* out) {
  const bool ascii = eachWord(p, n, [&h](quint64 w) {
    if (w & kNonAscii) return false;
    h = mix(h, foldAscii(w));
    return true;
  });
  if (ascii) *out = mix(h, quint64(n));
  return ascii;
}

inline const ushort* units(const QString& s) { return reinterpret_cast<const ushort*>(s.constData()); }

bool isAscii(const QString& s) {
  return eachWord(units(s), s.size(), [](quint64 w) { return !(w & kNonAscii); });
}

// Whether two ASCII texts of one length are equal with A-Z taken as a-z.
bool sameAsciiFolded(const QString& a, const QString& b) {
  const ushort* x = units(a);
  const ushort* y = units(b);
  const int n = a.size();
  int i = 0;
  for (; i + 4 <= n; i += 4)
    if (foldAscii(word(x + i, 4)) != foldAscii(word(y + i, 4))) return false;
  return i == n || foldAscii(word(x + i, n - i)) == foldAscii(word(y + i, n - i));
}
// The last step of a key's hash: every bit of it reaches the low bits that pick a table slot.
inline quint64 finish(quint64 h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  return h ^ (h >> 33);
}
}  // namespace

quint64 numbersSeed(qint64 a, qint64 b) { return mix(mix(0x243F6A8885A308D3ULL, quint64(a)), quint64(b)); }

quint64 foldedNameHash(quint64 seed, const QString& name, bool* ascii) {
  quint64 h = 0;
  *ascii = asciiFoldedHash(seed, units(name), name.size(), &h);
  if (*ascii) return finish(h);
  const QString key = caseKey(name);
  return finish(unitsHash(seed, units(key), key.size()));
}

bool sameFoldedName(const QString& a, bool aAscii, const QString& b, bool bAscii) {
  if (aAscii && bAscii) return a.size() == b.size() && sameAsciiFolded(a, b);
  return caseKey(a) == caseKey(b);
}

quint64 lowerTextHash(quint64 seed, const QString& text) {
  quint64 h = 0;
  if (asciiFoldedHash(seed, units(text), text.size(), &h)) return h;
  const QString lower = text.toLower();
  return unitsHash(seed, units(lower), lower.size());
}

bool sameLowerText(const QString& a, const QString& b) {
  if (isAscii(a) && isAscii(b)) return a.size() == b.size() && sameAsciiFolded(a, b);
  return a.toLower() == b.toLower();
}

}  // namespace detail
}  // namespace MSync
