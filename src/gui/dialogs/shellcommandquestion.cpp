/*
 * Builds the yes/no question for adding or removing a backup folder and turns the chosen button
 * into a bool. ask() passes the result of box() to Prompt::open, and the order of the buttons ties
 * the two together: index 0 has to stay the yes button.
 */
#include "gui/dialogs/shellcommandquestion.h"

#include <QDir>
#include <QObject>

#include "settings/whitelabel.h"

namespace ShellCommandQuestion {

Prompt::Box box(Kind kind, const QString& folder) {
  Prompt::Box b;
  const QString shown = QDir::toNativeSeparators(folder);
  b.icon = QMessageBox::Question;
  b.title = WhiteLabel::Get()->productDisplayName();
  if (kind == RemoveFromBackup) {
    b.name = QStringLiteral("shell-remove-backup");
    b.text = QObject::tr("Remove \"%1\" from your backup?").arg(shown);
    b.informativeText = QObject::tr("The folder stays on this computer. Its backup stops and is removed from your account.");
    b.buttons = {Prompt::Button{QObject::tr("Remove from backup"), QMessageBox::DestructiveRole, QMessageBox::NoButton},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  } else {
    b.name = QStringLiteral("shell-add-backup");
    b.text = QObject::tr("Add \"%1\" to your backup?").arg(shown);
    b.informativeText = QObject::tr("Everything in the folder will be uploaded to your account and kept up to date.");
    b.buttons = {Prompt::Button{QObject::tr("Add to backup"), QMessageBox::AcceptRole, QMessageBox::NoButton},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  }
  // The request came from another program: a stray Enter must not say yes.
  b.defaultButton = 1;
  // Builds the whole box afresh, so its texts go through tr() again; kind and folder are captured
  // by value because the callback outlives this call.
  b.retext = [kind, folder] { return box(kind, folder); };
  return b;
}

void ask(Kind kind, const QString& folder, std::function<void(bool)> answer) {
  // Only index 0 counts as yes, so any other value answers false.
  Prompt::open(box(kind, folder), [answer](int choice) { answer(choice == 0); });
}

}  // namespace ShellCommandQuestion
