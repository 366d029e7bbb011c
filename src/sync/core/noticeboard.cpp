/*
 * Keeps the current notices by key and reports only what changes when a new list for one kind
 * arrives. set() does the comparing, and approve() reaches it through clear() with an empty list.
 * Approved roots wait in a separate map until takeApproved() removes them.
 */
#include "sync/core/noticeboard.h"

namespace MSync {

namespace {
bool same(const SyncNotice& a, const SyncNotice& b) {
  return a.kind == b.kind && a.path == b.path && a.count == b.count && a.total == b.total && a.roots == b.roots &&
         a.reason == b.reason;
}
}  // namespace

void NoticeBoard::set(SyncNotice::Kind kind, const QList<SyncNotice>& notices) {
  QHash<QString, SyncNotice> next;
  for (const SyncNotice& n : notices)
    if (n.kind == kind) next.insert(n.key(), n);
  for (auto it = m_notices.begin(); it != m_notices.end();) {
    if (it->kind != kind || next.contains(it.key())) {
      ++it;
      continue;
    }
    // Copied before the erase, which destroys the entry that holds the key.
    const QString key = it.key();
    it = m_notices.erase(it);
    emit withdrawn(key);
  }
  for (auto it = next.cbegin(); it != next.cend(); ++it) {
    const auto was = m_notices.constFind(it.key());
    if (was != m_notices.constEnd() && same(*was, *it)) continue;
    m_notices.insert(it.key(), *it);
    emit given(*it);
  }
}

void NoticeBoard::clearAll() {
  const QStringList keys = m_notices.keys();
  m_notices.clear();
  m_approved.clear();
  for (const QString& key : keys) emit withdrawn(key);
}

QList<SyncNotice> NoticeBoard::of(SyncNotice::Kind kind) const {
  QList<SyncNotice> out;
  for (const SyncNotice& n : m_notices)
    if (n.kind == kind) out << n;
  return out;
}

void NoticeBoard::approve(SyncNotice::Kind kind, const QStringList& roots) {
  m_approved[int(kind)] += roots;
  clear(kind);
}

QStringList NoticeBoard::takeApproved(SyncNotice::Kind kind) { return m_approved.take(int(kind)); }

bool massDelete(int count, int total) {
  constexpr int kHandful = 10;
  // 11 of 20 is a mass delete, since 22 > 20; 11 of 22 is not, nor is 10 of 10. The 64-bit product
  // cannot overflow.
  return count > kHandful && qint64(count) * 2 > qint64(total);
}

}  // namespace MSync
