#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "sync/check/confirmfile.h"

namespace MSync {

// The key under which two names count as one ignoring letter case: composed Unicode form,
// then simple case folding (what QString::compare(..., Qt::CaseInsensitive) does per character).
inline QString caseKey(const QString& path) { return path.normalized(QString::NormalizationForm_C).toCaseFolded(); }

namespace detail {

// The locator's keys are never built as texts. A name of plain ASCII is already composed and
// folds by hand (A-Z to a-z), so it is hashed and compared in place; any other name goes
// through caseKey. Both ways give one hash for one folded text, so an ASCII name and a
// non-ASCII one that fold alike (the Kelvin sign and "k") still meet.
//
// The hash of `name` folded, continuing from `seed`; `ascii` tells which way was taken.
quint64 foldedNameHash(quint64 seed, const QString& name, bool* ascii);
// Whether two names are one under caseKey; the flags are those foldedNameHash gave.
bool sameFoldedName(const QString& a, bool aAscii, const QString& b, bool bAscii);
// The same for a text compared in lower case (a checksum): hash, and equality under toLower().
quint64 lowerTextHash(quint64 seed, const QString& text);
bool sameLowerText(const QString& a, const QString& b);
// The seed for a key's numbers.
quint64 numbersSeed(qint64 a, qint64 b);

// A key is its numbers, in this order, then its texts: for a name, the name; for a file on
// disk, size, time and path; for a listed file, size, checksum in lower case and remote path.
inline quint64 renameHash(const QString& s, bool* ascii) { return foldedNameHash(numbersSeed(0, 0), s, ascii); }
inline quint64 renameHash(const MConfirmFile& f, bool* ascii) {
  return foldedNameHash(numbersSeed(f.size, f.modified), f.path, ascii);
}
inline quint64 renameHash(const MConfirmFileNoModified& f, bool* ascii) {
  return foldedNameHash(lowerTextHash(numbersSeed(f.size, 0), f.checksum), f.remotePath, ascii);
}
inline bool sameRenameKey(const QString& a, bool aAscii, const QString& b, bool bAscii) {
  return sameFoldedName(a, aAscii, b, bAscii);
}
inline bool sameRenameKey(const MConfirmFile& a, bool aAscii, const MConfirmFile& b, bool bAscii) {
  return a.size == b.size && a.modified == b.modified && sameFoldedName(a.path, aAscii, b.path, bAscii);
}
inline bool sameRenameKey(const MConfirmFileNoModified& a, bool aAscii, const MConfirmFileNoModified& b,
                          bool bAscii) {
  return a.size == b.size && sameLowerText(a.checksum, b.checksum) &&
         sameFoldedName(a.remotePath, aAscii, b.remotePath, bAscii);
}

inline void prefetch(const void* p) { __builtin_prefetch(p); }
// Where a text's header and first characters lie, found without reading them: the address is
// only asked for ahead of use, and reading the header to find the characters would wait for it.
inline const void* textBlock(const QString& s) { return const_cast<QString&>(s).data_ptr(); }
// The same for an element's name.
inline const void* nameData(const QString& s) { return textBlock(s); }
inline const void* nameData(const MConfirmFile& f) { return textBlock(f.path); }
inline const void* nameData(const MConfirmFileNoModified& f) { return textBlock(f.remotePath); }
// Asks for a name's block: its header and its characters, which for a path of usual length
// reach into the next cache line. Asking for the header alone leaves the rest to a second
// wait when the name is read.
inline void prefetchName(const void* block) {
  prefetch(block);
  prefetch(static_cast<const char*>(block) + 64);
}

}  // namespace detail

// Pairs the elements of two sets that are one item under names differing only in letter case
// (for files: with the same size and time, or size and checksum). The comparison passes what
// appeared as the first set and what vanished as the second, so a pair is (new name, old name).
// Each element pairs at most once, an element of the first set with the first unpaired match
// in the second set's order. The work is linear in the sizes of the two sets, which matters
// when a whole tree changed case.
//
// A whole tree is far larger than the processor's caches, so the work is laid out for memory:
// the sets are read in place through pointers, the second set's keys go into one flat table
// sized once (a 64-bit hash and the head of its chain, no allocation per key), and each pass
// asks for the memory it will read a few elements ahead. A hash only finds candidates: two
// elements pair only when their keys are equal.
template <typename T>
class CaseInsensitiveRenameLocator {
 public:
  CaseInsensitiveRenameLocator(const QSet<T>& first, const QSet<T>& second) { run(first, second); }

  QList<QPair<T, T>> renames;
  QList<T> unmatchedFirst;
  QList<T> unmatchedSecond;

 private:
  // What a pass keeps of one element: where it is, its key's hash and how its name folds.
  struct Element {
    const T* item;
    quint64 hash;
    bool ascii;
  };
  // A slot of the table: the hash of one key; an element with that key to compare against
  // (null in an empty slot) and where its name lies, both fetched at once ahead of a probe;
  // and the first element of the key's chain still unpaired (its index, -1 once none is left).
  // The element compared against is that head while there is one, so a probe pairs without a
  // further read.
  struct Slot {
    quint64 hash;
    const T* rep;
    const void* repName;
    int head;
    bool repAscii;
  };
  // How many elements ahead a pass asks for the memory it will read, per step of its chain of
  // reads (element, then its name, then the table, then the element found there).
  static constexpr size_t kAhead = 8;

  static Slot slotOf(const Element& e, int index) {
    return Slot{e.hash, e.item, detail::nameData(*e.item), index, e.ascii};
  }

  // Walking a hash set waits on each element in turn, so the two sets are walked side by side
  // (the waits overlap) and the walk only notes where the elements are.
  static void walk(const QSet<T>& a, std::vector<Element>* outA, const QSet<T>& b, std::vector<Element>* outB) {
    outA->reserve(size_t(a.size()));
    outB->reserve(size_t(b.size()));
    auto i = a.cbegin();
    auto j = b.cbegin();
    while (i != a.cend() && j != b.cend()) {
      outA->push_back(Element{&*i++, 0, false});
      outB->push_back(Element{&*j++, 0, false});
    }
    for (; i != a.cend(); ++i) outA->push_back(Element{&*i, 0, false});
    for (; j != b.cend(); ++j) outB->push_back(Element{&*j, 0, false});
  }

  // Hashes the element at `k` once those before it are done, asking ahead for the element
  // and the name that come 2 * kAhead and kAhead later.
  static void hashAt(std::vector<Element>& e, size_t k) {
    const size_t n = e.size();
    if (k + 2 * kAhead < n) detail::prefetch(e[k + 2 * kAhead].item);
    if (k + kAhead < n) detail::prefetchName(detail::nameData(*e[k + kAhead].item));
    e[k].hash = detail::renameHash(*e[k].item, &e[k].ascii);
  }

  void run(const QSet<T>& firstSet, const QSet<T>& secondSet) {
    if (firstSet.isEmpty() || secondSet.isEmpty()) {
      unmatchedFirst = firstSet.values();
      unmatchedSecond = secondSet.values();
      return;
    }
    std::vector<Element> first, second;
    walk(firstSet, &first, secondSet, &second);
    const size_t ns = second.size(), nf = first.size();
    for (size_t k = 0; k < ns; ++k) hashAt(second, k);

    size_t capacity = 16;
    while (capacity < 2 * ns) capacity *= 2;
    const size_t mask = capacity - 1;
    std::vector<Slot> table(capacity, Slot{0, nullptr, nullptr, -1, false});
    // A chain runs through `next` in the second set's order: filled from the back, each
    // element becomes its key's head and points at the one after it.
    std::vector<int> next(ns, -1);
    for (size_t k = ns; k-- > 0;) {
      if (k >= kAhead) detail::prefetch(&table[second[k - kAhead].hash & mask]);
      const Element& e = second[k];
      for (size_t s = e.hash & mask;; s = (s + 1) & mask) {
        Slot& slot = table[s];
        if (!slot.rep) {
          slot = slotOf(e, int(k));
          break;
        }
        if (slot.hash == e.hash && detail::sameRenameKey(*e.item, e.ascii, *slot.rep, slot.repAscii)) {
          next[k] = slot.head;
          slot = slotOf(e, int(k));
          break;
        }
      }
    }

    // The first set is hashed kAhead elements ahead of its probes, so that the table slot, and
    // then the element there with its name, are on their way when the probe comes; the
    // element probed is still at hand from its hashing when it is compared and copied.
    std::vector<bool> used(ns, false);
    renames.reserve(int(qMin(nf, ns)));
    size_t hashed = 0;
    for (size_t k = 0; k < nf; ++k) {
      for (; hashed < nf && hashed <= k + kAhead; ++hashed) {
        hashAt(first, hashed);
        detail::prefetch(&table[first[hashed].hash & mask]);
      }
      if (k + kAhead / 2 < nf) {
        const Slot& ahead = table[first[k + kAhead / 2].hash & mask];
        if (ahead.rep) {
          detail::prefetch(ahead.rep);
          detail::prefetchName(ahead.repName);
          detail::prefetch(&next[size_t(ahead.head < 0 ? 0 : ahead.head)]);
        }
      }
      const Element& e = first[k];
      const T* match = nullptr;
      for (size_t s = e.hash & mask;; s = (s + 1) & mask) {
        Slot& slot = table[s];
        if (!slot.rep) break;
        if (slot.hash != e.hash || !detail::sameRenameKey(*e.item, e.ascii, *slot.rep, slot.repAscii)) continue;
        if (slot.head >= 0) {
          match = slot.rep;
          used[size_t(slot.head)] = true;
          const int after = next[size_t(slot.head)];
          if (after >= 0)
            slot = slotOf(second[size_t(after)], after);
          else
            slot.head = -1;
        }
        break;
      }
      if (match) {
        // Filled in place: a pair built first and copied in would take and drop each text's
        // reference once more.
        renames.append(QPair<T, T>());
        QPair<T, T>& pair = renames.last();
        pair.first = *e.item;
        pair.second = *match;
      } else {
        unmatchedFirst.append(*e.item);
      }
    }

    unmatchedSecond.reserve(int(ns) - renames.size());
    for (size_t i = 0; i < ns; ++i) {
      if (i + kAhead < ns && !used[i + kAhead]) detail::prefetch(second[i + kAhead].item);
      if (!used[i]) unmatchedSecond.append(*second[i].item);
    }
  }
};

}  // namespace MSync
