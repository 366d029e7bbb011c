/*
 * Tracks files and folders in flight and holds actions back until that work ends. An action is
 * queued only for an active file or folder; clear_file() and clear_folder() end the activity and
 * move the action to a ready map, which the take functions empty. A folder is active while it is
 * in active_alone or has files in active_children. folder_of_file leads from a file back to its
 * folder, so it changes together with active_children.
 */
#include "backup/scan/scanstate.h"

#include <QStringList>
#include <algorithm>

bool ScanState::add_subfolder_to_folder(int folder, int parent) {
  if (parent_of_folder.contains(folder)) return false;
  parent_of_folder.insert(folder, parent);
  return true;
}

bool ScanState::remove_subfolder_from_folder(int folder) { return parent_of_folder.remove(folder) > 0; }

QList<int> ScanState::get_parents_for_folder(int folder) const {
  QList<int> out;
  QSet<int> seen;
  int cur = folder;
  while (parent_of_folder.contains(cur)) {
    const int p = parent_of_folder.value(cur);
    // The nearest parent comes first. The walk ends at parent 0 or -1, or at one already listed,
    // so a loop in the links cannot keep it running.
    if (p == 0 || p == -1 || seen.contains(p)) break;
    seen.insert(p);
    out.append(p);
    cur = p;
  }
  return out;
}

bool ScanState::add_folder(int folder) {
  active_alone.insert(folder);
  return true;
}

bool ScanState::add_file_to_folder(int file, int folder) {
  folder_of_file.insert(file, folder);
  active_children[folder].insert(file);
  return true;
}

void ScanState::add_files_to_folder(const int* files, int count, int folder) {
  // Returns before the lookup below, which would create an empty set for the folder.
  if (count <= 0) return;
  QSet<int>& children = active_children[folder];
  children.reserve(children.size() + count);
  for (int i = 0; i < count; ++i) {
    folder_of_file.insert(files[i], folder);
    children.insert(files[i]);
  }
}

bool ScanState::folder_is_active(int folder) const {
  return active_alone.contains(folder) || !active_children.value(folder).isEmpty();
}

bool ScanState::add_action_for_folder(int folder, Action action) {
  // False tells the caller that nothing is in flight, so the action has nothing to wait for and is
  // not kept.
  if (!folder_is_active(folder)) return false;
  // One action per folder: a later one replaces the one still waiting.
  queued_folder_actions.insert(folder, action);
  return true;
}

bool ScanState::add_action_for_file(int file, Action action) {
  if (!file_is_active(file)) return false;
  queued_file_actions.insert(file, action);
  return true;
}

QHash<int, ScanState::Action> ScanState::take_folder_actions() {
  QHash<int, Action> out;
  // The swap empties the ready map, so an action is handed out once.
  out.swap(ready_folder_actions);
  return out;
}

QHash<int, ScanState::Action> ScanState::take_file_actions() {
  QHash<int, Action> out;
  out.swap(ready_file_actions);
  return out;
}

void ScanState::release(int folder) {
  auto it = queued_folder_actions.find(folder);
  if (it != queued_folder_actions.end()) {
    ready_folder_actions.insert(folder, it.value());
    queued_folder_actions.erase(it);
  }
}

bool ScanState::clear_folder(int folder) {
  active_alone.remove(folder);
  // Files still in flight keep the folder active; its action then waits for the last clear_file().
  if (folder_is_active(folder)) return false;
  release(folder);
  return true;
}

// With files 7 and 8 as the only work in folder 3, ending 7 returns -1; ending 8 makes the
// folder's waiting action ready and returns 3. An unknown file also gives -1.
int ScanState::clear_file(int file, bool error) {
  auto it = folder_of_file.find(file);
  if (it == folder_of_file.end()) return -1;
  // Copied out before the erase, which invalidates the iterator.
  const int folder = it.value();
  folder_of_file.erase(it);
  auto kids = active_children.find(folder);
  if (kids != active_children.end()) {
    kids->remove(file);
    if (kids->isEmpty()) active_children.erase(kids);
  }
  if (error) error_files[folder].insert(file);
  auto q = queued_file_actions.find(file);
  if (q != queued_file_actions.end()) {
    ready_file_actions.insert(file, q.value());
    queued_file_actions.erase(q);
  }
  if (folder_is_active(folder)) return -1;
  release(folder);
  return folder;
}

void ScanState::clear() {
  error_files.clear();
  parent_of_folder.clear();
  active_children.clear();
  queued_folder_actions.clear();
  ready_folder_actions.clear();
}

QString to_string(const QSet<int>& set) {
  QList<int> ids = set.values();
  // A QSet has no fixed order; sorting makes the text repeatable: 3 and 1 give [1, 3].
  std::sort(ids.begin(), ids.end());
  QStringList parts;
  for (int id : ids) parts.append(QString::number(id));
  return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}
