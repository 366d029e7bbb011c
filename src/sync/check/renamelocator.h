#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <vector>

#include "sync/check/confirmfile.h"

namespace MSync {

// The key under which two names count as one ignoring letter case: composed Unicode form,
// then simple case folding (what QString::compare(..., Qt::CaseInsensitive) does per character).
inline QString caseKey(const QString& path) { return path.normalized(QString::NormalizationForm_C).toCaseFolded(); }

namespace detail {
inline QString renameKey(const QString& s) { return caseKey(s); }
inline QString renameKey(const MConfirmFile& f) {
  return QString::number(f.size) + QLatin1Char('\x1f') + QString::number(f.modified) + QLatin1Char('\x1f') +
         caseKey(f.path);
}
inline QString renameKey(const MConfirmFileNoModified& f) {
  return QString::number(f.size) + QLatin1Char('\x1f') + f.checksum.toLower() + QLatin1Char('\x1f') +
         caseKey(f.remotePath);
}
}  // namespace detail

// Pairs the elements of two sets that are one item under names differing only in letter case
// (for files: with the same size and time, or size and checksum). The comparison passes what
// appeared as the first set and what vanished as the second, so a pair is (new name, old name).
// Each element pairs at most once, an element of the first set with the first unpaired match
// in the second set's order. Bucketing by the folded key keeps the work linear in the sizes
// of the two sets, which matters when a whole tree changed case.
template <typename T>
class CaseInsensitiveRenameLocator {
 public:
  CaseInsensitiveRenameLocator(QSet<T> first, QSet<T> second) { run(first.values(), second.values()); }

  QList<QPair<T, T>> renames;
  QList<T> unmatchedFirst;
  QList<T> unmatchedSecond;

 private:
  void run(const QList<T>& first, const QList<T>& second) {
    if (first.isEmpty()) {
      unmatchedSecond = second;
      return;
    }
    // A bucket is a chain through `next` in the second set's order, its head the first element
    // still unpaired (-1 once none is left): one hash entry and one int per element, where a
    // queue per bucket would allocate a block for every distinct name.
    QHash<QString, int> heads;
    heads.reserve(second.size());
    std::vector<int> next(static_cast<size_t>(second.size()), -1);
    for (int i = second.size() - 1; i >= 0; --i) {
      const QString key = detail::renameKey(second.at(i));
      const auto it = heads.find(key);
      if (it == heads.end()) {
        heads.insert(key, i);
      } else {
        next[static_cast<size_t>(i)] = *it;
        *it = i;
      }
    }
    std::vector<bool> used(static_cast<size_t>(second.size()), false);
    for (const T& a : first) {
      const auto it = heads.find(detail::renameKey(a));
      if (it == heads.end() || *it < 0) {
        unmatchedFirst.append(a);
        continue;
      }
      const int j = *it;
      *it = next[static_cast<size_t>(j)];
      used[static_cast<size_t>(j)] = true;
      renames.append(qMakePair(a, second.at(j)));
    }
    for (int i = 0; i < second.size(); ++i)
      if (!used[static_cast<size_t>(i)]) unmatchedSecond.append(second.at(i));
  }
};

}  // namespace MSync
