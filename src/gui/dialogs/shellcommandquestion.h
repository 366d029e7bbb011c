#pragma once

#include <QString>
#include <functional>

#include "gui/prompt.h"

// The question asked before the file manager's extension may change what is backed up:
// removing a backup folder, or adding a folder. Both name the folder. On the GUI thread.
namespace ShellCommandQuestion {

enum Kind { RemoveFromBackup, AddToBackup };

// The box as it is shown: named "shell-remove-backup" or "shell-add-backup"; the first button
// says yes, the second (the default) no.
Prompt::Box box(Kind kind, const QString& folder);

// Shows the question and returns at once; `answer` gets true only for the yes button, once,
// after this returns. A box closed without a choice, or one that cannot be shown, is a no.
void ask(Kind kind, const QString& folder, std::function<void(bool)> answer);

}  // namespace ShellCommandQuestion
