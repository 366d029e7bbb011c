#pragma once

#include <QDebug>
#include <QString>

#include "managers/message.h"

// What the shell manager tells the other managers, in a Message of type ShellManager (10): a
// path query for the scanner, or a command of the extension's context menu for the
// backup-folder manager and the task-manager proxy.
class ShellmanagerMessage : public MessageContent {
 public:
  enum Type { PathQuery = 0, Command = 2 };
  enum CommandType {
    NoCommand = 0,
    View = 1,
    Share = 2,
    SharedFolderOptions = 4,
    Delete = 5,
    AddToBackup = 6,
    CopyToSync = 7,
    Exclude = 8,
    Unexclude = 9,
  };

  ShellmanagerMessage(QString path, Type type) : m_path(std::move(path)), m_type(type) {}
  ShellmanagerMessage(QString path, Type type, CommandType command)
      : m_path(std::move(path)), m_type(type), m_command(command) {}

  bool isValid() const override { return true; }

  // A local path; for View the remote path.
  QString path() const { return m_path; }
  Type type() const { return m_type; }
  CommandType command() const { return m_command; }

 private:
  QString m_path;
  Type m_type;
  CommandType m_command = NoCommand;
};

QString toString(ShellmanagerMessage::CommandType command);
