/*
 * Gives a context-menu command's enumerator name as text, spelled as in the code and not
 * translated.
 */
#include "lib/shell-ext/shellmanagermessage.h"

QString toString(ShellmanagerMessage::CommandType command) {
  switch (command) {
    case ShellmanagerMessage::View: return QStringLiteral("View");
    case ShellmanagerMessage::Share: return QStringLiteral("Share");
    case ShellmanagerMessage::SharedFolderOptions: return QStringLiteral("SharedFolderOptions");
    case ShellmanagerMessage::Delete: return QStringLiteral("Delete");
    case ShellmanagerMessage::AddToBackup: return QStringLiteral("AddToBackup");
    case ShellmanagerMessage::CopyToSync: return QStringLiteral("CopyToSync");
    case ShellmanagerMessage::Exclude: return QStringLiteral("Exclude");
    case ShellmanagerMessage::Unexclude: return QStringLiteral("Unexclude");
    // NoCommand and any value without a case end here as a null string, so callers must expect an
    // empty name.
    default: return QString();
  }
}
