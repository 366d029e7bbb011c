/*
 * Connects the file manager extension to the backup managers. The shell manager is built with its
 * socket address, connect interval and a confirmation function that carries the question to the
 * GUI thread. Two readers then pick out what other managers need from shell messages: path queries
 * for the scan manager, and folder commands for the backup-folder manager.
 */
#include <QCoreApplication>
#include <QMetaObject>

#include "app/appwiring.h"
#include "app/clientmanagers.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/scan/scanmanager.h"
#include "gui/dialogs/shellcommandquestion.h"
#include "lib/shell-ext/extensionaddress.h"
#include "lib/shell-ext/shellmanager.h"
#include "lib/shell-ext/shellmanagermessage.h"
#include "lib/shell-ext/taskmanagerproxy.h"
#include "settings/whitelabel.h"

namespace {

// Called in the shell manager's thread; the question is asked on the GUI thread and its answer
// goes back by the callback, which the manager takes in its own thread.
void confirmOnGuiThread(ShellmanagerMessage::CommandType command, QString folder, std::function<void(bool)> answer) {
  QCoreApplication* app = QCoreApplication::instance();
  // Only these two commands have a question. Anything else, or a call without an application
  // object, is refused at once in the caller's thread.
  if (!app || (command != ShellmanagerMessage::Delete && command != ShellmanagerMessage::AddToBackup)) {
    answer(false);
    return;
  }
  const auto kind = command == ShellmanagerMessage::Delete ? ShellCommandQuestion::RemoveFromBackup
                                                           : ShellCommandQuestion::AddToBackup;
  // Queued, so the shell manager's thread does not wait for the user. The lambda holds copies of
  // the folder and the callback because this function has returned by the time it runs.
  QMetaObject::invokeMethod(
      app, [kind, folder, answer] { ShellCommandQuestion::ask(kind, folder, answer); }, Qt::QueuedConnection);
}

}  // namespace

namespace ClientManagers {

AbstractManager* makeShellManager(const QString& deviceName, const QString& userName, const QString& language) {
  auto* manager = new ShellManager(deviceName, userName, language);
  manager->worker()->setAddress(shellext::extensionAddress(WhiteLabel::Get()->applicationName()));
  // 5000 ms unless the settings store's timing/shellConnectMs overrides it.
  manager->worker()->setConnectInterval(AppWiring::timing(QStringLiteral("shellConnectMs"), 5000));
  manager->setConfirmation(confirmOnGuiThread);
  return manager;
}

AbstractManager* makeTaskManagerProxy() { return new TaskManagerProxy(); }

void installShellReaders() {
  ScanManager::setShellReader([](const MessageContent* c) -> std::optional<QString> {
    auto* m = dynamic_cast<const ShellmanagerMessage*>(c);
    // No value means the message is not a path query; an empty path in a query still counts as
    // one.
    if (!m || m->type() != ShellmanagerMessage::PathQuery) return std::nullopt;
    return m->path();
  });
  MountpointManager::setShellReader([](const MessageContent* c) -> std::optional<MountpointManager::FinderRequest> {
    auto* m = dynamic_cast<const ShellmanagerMessage*>(c);
    if (!m || m->type() != ShellmanagerMessage::Command) return std::nullopt;
    // Just these four commands concern backup folders; others give no value, so the folder manager
    // does not take them for a request.
    switch (m->command()) {
      case ShellmanagerMessage::Delete:
      case ShellmanagerMessage::AddToBackup:
      case ShellmanagerMessage::Exclude:
      // The number is passed on unchanged, so the two enums must keep the same values; renumbering
      // one alone would turn one command into another.
      case ShellmanagerMessage::Unexclude:
        // The backup-folder manager numbers these as the channel does.
        return MountpointManager::FinderRequest{int(m->command()), m->path()};
      default:
        return std::nullopt;
    }
  });
}

}  // namespace ClientManagers
