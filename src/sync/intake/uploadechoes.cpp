/*
 * Matches upload answers with pushed announcements by MD5, keeping one entry per remote path. An
 * entry opens when an upload starts or is queued, and answer and announcement may then come in
 * either order: whichever is first waits in the entry for the other. When they meet, the held
 * changes are split by revision number around the upload's own. The entry closes once nothing is
 * running, queued or unannounced, or when it has gone too long without activity.
 */
#include "sync/intake/uploadechoes.h"

#include "sync/core/syncpaths.h"

namespace MSync {

namespace {
// An empty MD5 matches nothing, not even another empty one, so a change announced without a
// checksum is never taken for an upload's own.
bool sameMd5(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

UploadEchoes::UploadEchoes() { m_since.start(); }

qint64 UploadEchoes::now() const { return m_clock ? m_clock() : m_since.elapsed(); }

void UploadEchoes::started(const QString& remote) {
  if (remote.isEmpty()) return;
  Entry& e = m_entries[remote];
  e.awaited = false;
  ++e.running;
  e.touched = now();
}

void UploadEchoes::awaitStart(const QString& remote) {
  if (remote.isEmpty() || m_entries.contains(remote)) return;
  Entry& e = m_entries[remote];
  e.awaited = true;
  e.touched = now();
}

UploadEchoes::Outcome UploadEchoes::decide(const QString& remote, Entry& entry, const QString& md5, const Held& echo) {
  const int revision = echo.note.revision();
  Outcome out;
  out.echo = echo.note;
  out.afterDelete = echo.deleted;
  out.remote = remote;
  out.md5 = md5;
  out.own = true;
  out.revision = revision;
  if (onItsWayAtTheMove(entry, md5)) {
    out.moveFrom = echo.moveFrom;
    out.moveTo = echo.moveTo;
  }
  // Without numbers nothing can be ordered: what is held goes on as a change, as before.
  if (revision > 0) {
    for (auto it = entry.held.begin(); it != entry.held.end();) {
      // With own revision 7, a held revision 5 with another MD5 is covered, while a held 9 stays
      // and leaves through release() as later. An unnumbered one stays too.
      if (it->note.revision() > 0 && it->note.revision() < revision && !sameMd5(it->note.checksum(), md5)) {
        out.covered << it->note;
        it = entry.held.erase(it);
      } else {
        ++it;
      }
    }
  }
  return out;
}

bool UploadEchoes::onItsWayAtTheMove(const Entry& entry, const QString& md5) {
  for (const QString& moved : entry.movedMd5s)
    if (sameMd5(moved, md5)) return true;
  return false;
}

void UploadEchoes::release(const QString& remote, Entry& entry, Outcome* out) {
  // Any of these three can still bring an announcement that decides about the held changes, so
  // they stay until then.
  if (entry.running > 0 || entry.awaited || !entry.answered.isEmpty()) return;
  for (const Held& h : entry.held) out->later << h.note;
  // This destroys the entry the caller's reference points to, so release() has to be the caller's
  // last use of it.
  m_entries.remove(remote);
}

UploadEchoes::Outcome UploadEchoes::answered(const QString& remote, const QString& md5) {
  Outcome out;
  out.remote = remote;
  out.md5 = md5;
  const auto found = m_entries.find(remote);
  if (found == m_entries.end()) return out;
  Entry& e = *found;
  // Uploads of one path answer in the order they started: while some that were on their way at
  // the move are still to answer, this is one of them.
  if (e.movedRunning > 0 && e.running > 0) {
    // With two uploads running at the move and a third started afterwards, the first two answers
    // count as moved and the third does not. This comes before decide(), which reads the list.
    --e.movedRunning;
    if (!md5.isEmpty()) e.movedMd5s << md5;
  }
  e.running = qMax(0, e.running - 1);
  e.touched = now();
  if (!md5.isEmpty()) {
    // The announcement may come before the answer: it waits among the held changes.
    int echo = -1;
    for (int i = 0; i < e.held.size() && echo < 0; ++i)
      if (sameMd5(e.held.at(i).note.checksum(), md5)) echo = i;
    if (echo >= 0) {
      const Held own = e.held.takeAt(echo);
      out = decide(remote, e, md5, own);
    } else {
      e.answered << md5;
    }
  }
  release(remote, e, &out);
  return out;
}

bool UploadEchoes::take(const MNote::MNotification& note, Outcome* out) {
  if (note.isMove() || note.isDelete()) {
    // A move or delete announced while an upload at or below it waits for its announcement.
    const QString from = note.remotePath();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it.key() != from && !path_is_below(from, it.key())) continue;
      if (note.isDelete()) {
        it->deleted = true;
      } else {
        it->moveFrom = from;
        it->moveTo = note.remotePath2();
        it->movedRunning = it->running;
        // Uploads already answered but not yet announced were also sent before the move, so their
        // MD5s count as well.
        for (const QString& md5 : qAsConst(it->answered)) it->movedMd5s << md5;
      }
    }
    // The move or delete is only remembered here; the caller still has to carry it out.
    return false;
  }
  if (!note.isDownload() || note.eventSubType() != MNote::Upload || note.isFolder()) return false;
  const QString remote = note.remotePath();
  const auto found = m_entries.find(remote);
  if (found == m_entries.end()) return false;
  Entry& e = *found;
  e.touched = now();
  int index = -1;
  for (int i = 0; i < e.answered.size() && index < 0; ++i)
    if (sameMd5(e.answered.at(i), note.checksum())) index = i;
  if (index < 0) {
    // Another device's revision, or this upload's own before its answer: held.
    e.held << Held{note, e.moveFrom, e.moveTo, e.deleted};
    *out = Outcome();
    out->remote = remote;
    return true;
  }
  const QString md5 = e.answered.takeAt(index);
  *out = decide(remote, e, md5, Held{note, e.moveFrom, e.moveTo, e.deleted});
  release(remote, e, out);
  return true;
}

QList<UploadEchoes::Outcome> UploadEchoes::expire() {
  QList<Outcome> out;
  const qint64 t = now();
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // An entry idle for exactly 30000 ms stays; at 30001 it lapses, even with an upload still
    // running, whose answer then finds no entry.
    if (t - it->touched <= LifetimeMs) {
      ++it;
      continue;
    }
    Outcome o;
    o.remote = it.key();
    if (!it->moveFrom.isEmpty()) {
      // Searches from the newest answer back, so the last upload that was under way at the move is
      // the one reported.
      for (int i = it->answered.size() - 1; i >= 0 && o.md5.isEmpty(); --i) {
        if (!onItsWayAtTheMove(*it, it->answered.at(i))) continue;
        o.md5 = it->answered.at(i);
        o.moveFrom = it->moveFrom;
        o.moveTo = it->moveTo;
      }
    }
    for (const Held& h : it->held) o.later << h.note;
    out << o;
    it = m_entries.erase(it);
  }
  return out;
}

}  // namespace MSync
