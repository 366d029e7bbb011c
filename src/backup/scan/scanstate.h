#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "backup/scan/scanmanagermessage.h"

// The scan worker's book of work in flight: which files have an upload or removal under way,
// which folders are waiting for them, and which actions wait until that work ends. A folder
// is settled (its row may become Persisted) only once nothing of it is in flight.
class ScanState {
 public:
  using Action = ScanManagerMessage::Action;

  // Records the folder's parent; false when the folder is registered already.
  bool add_subfolder_to_folder(int folder, int parent);
  bool remove_subfolder_from_folder(int folder);
  QList<int> get_parents_for_folder(int folder) const;
  // The folder has an operation of its own in flight (its removal).
  bool add_folder(int folder);
  bool add_file_to_folder(int file, int folder);
  // The same for many files of one folder.
  void add_files_to_folder(const int* files, int count, int folder);
  bool folder_is_active(int folder) const;
  bool file_is_active(int file) const { return folder_of_file.contains(file); }
  int folder_for_file(int file) const { return folder_of_file.value(file, -1); }
  bool add_action_for_folder(int folder, Action action);
  bool add_action_for_file(int file, Action action);
  bool folder_actions_ready() const { return !ready_folder_actions.isEmpty(); }
  bool file_actions_ready() const { return !ready_file_actions.isEmpty(); }
  QHash<int, Action> take_folder_actions();
  QHash<int, Action> take_file_actions();
  // Ends the folder's own activity; true when the folder became inactive.
  bool clear_folder(int folder);
  // Ends the file's activity. An error is remembered against its folder, so that the folder
  // is settled as holding failed files. Returns the folder that became inactive, or -1.
  int clear_file(int file, bool error);
  bool is_folder_free_of_errors(int folder) const { return !error_files.contains(folder); }
  // Forgets the errors of a folder once it has been settled with them.
  void forget_errors(int folder) { error_files.remove(folder); }
  void clear();

 private:
  void release(int folder);

  QHash<int, QSet<int>> error_files;
  QHash<int, int> parent_of_folder;
  QHash<int, int> folder_of_file;
  QHash<int, QSet<int>> active_children;
  QSet<int> active_alone;
  QHash<int, Action> queued_folder_actions;
  QHash<int, Action> queued_file_actions;
  QHash<int, Action> ready_folder_actions;
  QHash<int, Action> ready_file_actions;
};

QString to_string(const QSet<int>& set);
