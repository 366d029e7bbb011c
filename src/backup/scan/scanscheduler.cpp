/*
 * Collects scan tasks as they come and sorts them out only when one is asked for. Tasks wait in
 * m_pending until next() calls organise(), which splits them into m_tree and m_folder beside those
 * still waiting, merges duplicates and drops folder scans that a tree scan covers. next() then
 * takes the head of one of the two lists, with m_sinceTreeScan deciding which. A task may be in
 * any of the three lists, so lookups and removals go through them all.
 */
#include "backup/scan/scanscheduler.h"

#include <QMap>

void ScanScheduler::add(const Task& task) { m_pending.append(task); }

void ScanScheduler::clear() {
  m_pending.clear();
  m_tree.clear();
  m_folder.clear();
}

void ScanScheduler::removeMountpoint(int mountpoint) {
  for (QList<Task>* list : {&m_pending, &m_tree, &m_folder}) {
    // Backwards, so that a removal shifts only entries already looked at.
    for (int i = list->size() - 1; i >= 0; --i)
      if (list->at(i).mountpoint == mountpoint) list->removeAt(i);
  }
}

int ScanScheduler::calculateRelationship(const QString& a, const QString& b) {
  auto below = [](const QString& parent, const QString& child) {
    if (child.size() <= parent.size() || !child.startsWith(parent)) return false;
    // A parent ending in a slash, such as /, brings its own boundary; otherwise the child's next
    // character must be the slash.
    return parent.endsWith(QLatin1Char('/')) || child.at(parent.size()) == QLatin1Char('/');
  };
  if (below(a, b)) return -1;
  if (below(b, a)) return 1;
  return 0;
}

QList<ScanScheduler::Task> ScanScheduler::removeDuplicates(const QList<Task>& list) {
  // The task queued last survives, forced when any of its duplicates was.
  QList<Task> out;
  // Going from the newest back and prepending keeps the survivors in queue order: A, B, A gives B,
  // A.
  for (int i = list.size() - 1; i >= 0; --i) {
    const Task& t = list[i];
    bool merged = false;
    for (Task& kept : out) {
      if (kept.mountpoint == t.mountpoint && kept.path == t.path) {
        kept.force = kept.force || t.force;
        merged = true;
        break;
      }
    }
    if (!merged) out.prepend(t);
  }
  return out;
}

QList<ScanScheduler::Task> ScanScheduler::compressByMountpoint(const QList<Task>& list) {
  QList<Task> out;
  QList<int> order;
  QMap<int, QMap<QString, Task>> byMp;
  for (const Task& t : list) {
    // The map iterates by number, so the order of first appearance is kept apart.
    if (!byMp.contains(t.mountpoint)) order.append(t.mountpoint);
    byMp[t.mountpoint].insert(t.path, t);
  }
  for (int mp : order) {
    const QMap<QString, Task>& tasks = byMp[mp];
    bool haveRoot = false;
    Task root;
    // The map sorts by path, so a parent comes before the paths below it.
    for (auto it = tasks.constBegin(); it != tasks.constEnd(); ++it) {
      if (haveRoot && calculateRelationship(root.path, it.key()) == -1) {
        // Covered by the root scan; a forced part keeps the whole scan forced.
        root.force = root.force || it->force;
        if (it->type == Scan::MountpointScan) root.type = Scan::MountpointScan;
        continue;
      }
      if (haveRoot) out.append(root);
      root = it.value();
      haveRoot = true;
    }
    if (haveRoot) out.append(root);
  }
  return out;
}

void ScanScheduler::organise() {
  for (const Task& t : m_pending) (t.kind == Task::TreeScan ? m_tree : m_folder).append(t);
  m_pending.clear();
  // Duplicates go first: compressByMountpoint() keys by path, and a second task for one path would
  // replace the first and lose its force flag.
  m_tree = compressByMountpoint(removeDuplicates(m_tree));
  m_folder = removeDuplicates(m_folder);
  // A folder scan below a waiting tree scan of the same backup folder adds nothing.
  for (int i = m_folder.size() - 1; i >= 0; --i) {
    for (Task& tree : m_tree) {
      if (tree.mountpoint != m_folder[i].mountpoint) continue;
      const int rel = calculateRelationship(tree.path, m_folder[i].path);
      if (rel == -1 || tree.path == m_folder[i].path) {
        tree.force = tree.force || m_folder[i].force;
        m_folder.removeAt(i);
        break;
      }
    }
  }
}

bool ScanScheduler::next(Task* task) {
  if (!m_pending.isEmpty()) organise();
  if (m_tree.isEmpty() && m_folder.isEmpty()) return false;
  // The count goes on while no tree scan waits: after seven folder scans in a row, a newly queued
  // tree scan is taken at once, ahead of waiting folder scans.
  if (!m_tree.isEmpty() && (m_sinceTreeScan >= 5 || m_folder.isEmpty())) {
    *task = m_tree.takeFirst();
    m_sinceTreeScan = 0;
    return true;
  }
  *task = m_folder.takeFirst();
  m_sinceTreeScan += 1;
  return true;
}

bool ScanScheduler::hasMountpoint(int mountpoint) const {
  for (const QList<Task>* list : {&m_pending, &m_tree, &m_folder})
    for (const Task& t : *list)
      if (t.mountpoint == mountpoint) return true;
  return false;
}
