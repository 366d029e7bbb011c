#include "sync/intake/mignorelist.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <cstdio>
#include <limits>

#include "sync/core/syncpaths.h"

namespace MSync {

QString toString(BusyType type) {
  switch (type) {
    case LocalDelete: return QStringLiteral("LocalDelete");
    case RemoteDelete: return QStringLiteral("RemoteDelete");
    case LocalRename: return QStringLiteral("LocalRename");
    case RemoteRename: return QStringLiteral("RemoteRename");
    case Upload: return QStringLiteral("Upload");
    case Download: return QStringLiteral("Download");
    case LocalFolder: return QStringLiteral("LocalFolder");
  }
  return QString();
}

QDebug operator<<(QDebug debug, BusyType type) {
  QDebugStateSaver saver(debug);
  debug.noquote() << toString(type);
  return debug;
}

namespace {
// The first 16 bytes of the SHA-256 of the texts' bytes, each text followed by a NUL.
QByteArray digestOf(const QByteArray& first, const char* second, int secondSize) {
  // One hash object per thread, reset for each key.
  thread_local QCryptographicHash h(QCryptographicHash::Sha256);
  h.reset();
  h.addData(first);
  h.addData("\0", 1);
  if (second) {
    h.addData(second, secondSize);
    h.addData("\0", 1);
  }
  QByteArray key = h.result();
  key.truncate(16);
  return key;
}
}  // namespace

QByteArray echo_key(const QString& text) { return digestOf(text.toUtf8(), nullptr, 0); }

QByteArray echo_key(const QString& first, const QString& second) {
  const QByteArray s = second.toUtf8();
  return digestOf(first.toUtf8(), s.constData(), s.size());
}

namespace {
// As echo_key(path, QString::number(type)), the number written in place.
QByteArray busyKey(const QString& path, int type) {
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", type);
  return digestOf(path.toUtf8(), digits, n);
}
}  // namespace

BusyPath::BusyPath(const QString& p, BusyType t) : path(p), type(t), key(busyKey(p, int(t))) {}

BusyPaths::BusyPaths(const QString& o, const QString& n) : oldpath(o), newpath(n), key(echo_key(o, n)) {}

MIgnoreList::MIgnoreList(QObject* parent) : QObject(parent) {
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, &MIgnoreList::timeoutSlot);
}

MIgnoreList::~MIgnoreList() { qDebug() << "virtual MSync::MIgnoreList::~MIgnoreList()"; }

qint64 MIgnoreList::now() const {
  if (m_clock) return m_clock();
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

namespace {
int typeSlot(int type) { return type > 0 && type < 8 ? type : 0; }
}  // namespace

void MIgnoreList::addBusyPath(QString path, BusyType bt) {
  const BusyPath entry(path, bt);
  // A repeat registration refreshes the entry's age; it is still one entry.
  auto it = m_paths.find(entry.key);
  if (it == m_paths.end()) {
    m_paths.insert(entry.key, Entry{path, toString(bt), now(), int(bt)});
    ++m_ofType[typeSlot(int(bt))];
  } else {
    *it = Entry{path, toString(bt), now(), int(bt)};
  }
}

void MIgnoreList::addBusyPaths(QString oldpath, QString newpath) {
  const BusyPaths entry(oldpath, newpath);
  m_renames.insert(entry.key, Entry{oldpath, newpath, now()});
}

bool MIgnoreList::mayHold(BusyType type) const {
  const int slot = typeSlot(int(type));
  return slot == 0 || m_ofType[slot] > 0;
}

void MIgnoreList::erase(QHash<QByteArray, Entry>& set, QHash<QByteArray, Entry>::iterator it) {
  if (&set == &m_paths) --m_ofType[typeSlot(it->type)];
  set.erase(it);
}

bool MIgnoreList::hasBusyPath(const QString& path, BusyType type) const {
  return mayHold(type) && m_paths.contains(BusyPath(path, type).key);
}

bool MIgnoreList::take(QHash<QByteArray, Entry>& set, const QByteArray& key, const MolvoCommon::MUuid& uuid) {
  auto it = set.find(key);
  if (it == set.end()) return false;
  const bool expired = now() - it->registered > m_lifetimeMs;
  erase(set, it);
  if (expired) return false;
  if (!uuid.isNull() && m_lastIgnored.toTimestamp() < uuid.toTimestamp()) m_lastIgnored = uuid;
  return true;
}

bool MIgnoreList::checkShouldIgnoreAndRelease(const QString& path, const MolvoCommon::MUuid& uuid, BusyType type) {
  // Most changes are no echo: while nothing of the type is expected, the key is not made.
  return mayHold(type) && take(m_paths, BusyPath(path, type).key, uuid);
}

bool MIgnoreList::checkShouldIgnoreAndReleaseRename(const QString& oldpath, const QString& newpath,
                                                   const MolvoCommon::MUuid& uuid) {
  return !m_renames.isEmpty() && take(m_renames, BusyPaths(oldpath, newpath).key, uuid);
}

void MIgnoreList::noteMove(const QString& from, const QString& to, bool byUser) {
  if (from.isEmpty() || to.isEmpty() || from == to) return;
  const qint64 t = now();
  while (!m_ownMoves.isEmpty() && t - m_ownMoves.first().at > m_lifetimeMs) m_ownMoves.removeFirst();
  // A burst of moves (a whole tree's files moved one by one) is held to a bound, as the gone
  // changes are: each gone change looks through them all.
  if (m_ownMoves.size() >= kGoneKept) m_ownMoves.removeFirst();
  m_ownMoves.append(OwnMove{from, to, t, byUser});
}

void MIgnoreList::noteGone(const QString& path, int type, bool isDir, qint64 size, qint64 modified) {
  if (path.isEmpty()) return;
  const qint64 t = now();
  while (!m_gone.isEmpty() && t - m_gone.first().at > m_lifetimeMs) m_gone.removeFirst();
  // A burst of changes to items gone at once is held to a bound; the oldest are let go first.
  if (m_gone.size() >= kGoneKept) m_gone.removeFirst();
  m_gone.append(GoneAt{Gone{path, type, isDir, size, modified}, t});
}

QList<MIgnoreList::Gone> MIgnoreList::takeGoneBelow(const QString& folder) {
  QList<Gone> out;
  if (m_gone.isEmpty() || folder.isEmpty()) return out;
  const qint64 t = now();
  for (int i = 0; i < m_gone.size();) {
    const GoneAt& g = m_gone.at(i);
    const bool fresh = t - g.at <= m_lifetimeMs;
    const bool below = path_is_within(folder, g.gone.path);
    if (!fresh || below) {
      if (fresh) out << g.gone;
      m_gone.removeAt(i);
    } else {
      ++i;
    }
  }
  return out;
}

void MIgnoreList::noteUploaded(const QString& path) {
  const qint64 t = now();
  // Oldest first: the stale ones go from the front, each once, however many are fresh.
  while (!m_uploadOrder.empty() && t - m_uploadOrder.front().first > m_lifetimeMs) {
    const auto it = m_uploaded.find(m_uploadOrder.front().second);
    // A path that went up again since keeps its later time.
    if (it != m_uploaded.end() && it.value() == m_uploadOrder.front().first) m_uploaded.erase(it);
    m_uploadOrder.pop_front();
  }
  m_uploaded.insert(path, t);
  m_uploadOrder.emplace_back(t, path);
}

bool MIgnoreList::uploadedSince(const QString& path, qint64 since) const {
  const auto it = m_uploaded.constFind(path);
  return it != m_uploaded.constEnd() && it.value() >= since && now() - it.value() <= m_lifetimeMs;
}

QString MIgnoreList::followMoves(const QString& path, const std::function<bool(const QString&)>& exists, bool byUserOnly) const {
  const qint64 t = now();
  QList<const OwnMove*> fresh;
  fresh.reserve(m_ownMoves.size());
  for (const OwnMove& m : m_ownMoves)
    if (t - m.at <= m_lifetimeMs && (m.byUser || !byUserOnly)) fresh << &m;
  auto through = [](const OwnMove& m, const QString& at) -> QString {
    return path_is_within(m.from, at) ? m.to + at.mid(m.from.size()) : QString();
  };
  // Each move that matches the path so far either carried the item or not: the ways are tried
  // with the fewest moves first found kept, skipping before taking, so that of two ways with as
  // many moves the one through the later moves wins. A burst of moves of one folder could make
  // the ways many, and deep: past a bound of either, the way through every matching move is the
  // answer, as it is when nothing shorter exists.
  constexpr int kWaysTried = 256;
  constexpr int kMatchesFollowed = 32;
  int tried = 0;
  int best = std::numeric_limits<int>::max();
  QString found;
  std::function<void(int, const QString&, int, int)> walk = [&](int i, const QString& at, int taken, int matched) {
    if (taken >= best || tried >= kWaysTried) return;
    for (; i < fresh.size(); ++i) {
      const QString next = through(*fresh.at(i), at);
      if (next.isEmpty()) continue;
      if (matched >= kMatchesFollowed) {
        tried = kWaysTried;
        return;
      }
      walk(i + 1, at, taken, matched + 1);  // this move did not carry the item
      walk(i + 1, next, taken + 1, matched + 1);
      return;
    }
    ++tried;
    if (taken > 0 && exists(at)) {
      best = taken;
      found = at;
    }
  };
  walk(0, path, 0, 0);
  if (!found.isEmpty()) return found;
  QString at = path;
  bool moved = false;
  for (const OwnMove* m : fresh) {
    const QString next = through(*m, at);
    if (next.isEmpty()) continue;
    at = next;
    moved = true;
  }
  return moved && exists(at) ? at : QString();
}

void MIgnoreList::clear() {
  if (!m_paths.isEmpty()) {
    m_pathSnapshot = m_paths.keys();
    m_renameSnapshot = m_renames.keys();
    m_timer.start(2000);
  }
  m_lastIgnored = MolvoCommon::MUuid();
}

void MIgnoreList::stopDelayedClear() {
  if (m_timer.isActive()) m_timer.stop();
  m_pathSnapshot.clear();
  m_renameSnapshot.clear();
}

void MIgnoreList::timeoutSlot() {
  while (!m_pathSnapshot.isEmpty()) {
    const auto it = m_paths.find(m_pathSnapshot.takeFirst());
    if (it != m_paths.end()) erase(m_paths, it);
  }
  while (!m_renameSnapshot.isEmpty()) m_renames.remove(m_renameSnapshot.takeFirst());
}

}  // namespace MSync
