#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

#include "managers/message.h"

class Mountpoint;

// A file found for upload again: (checksum the service named, path as the matching database
// stores it).
using ReuploadFile = QPair<QString, QString>;
using ReuploadFiles = std::vector<ReuploadFile>;

// What the task manager tells the other managers, in a Message of type TaskManager (7).
// Kept inline: the scan manager reads it without linking the server library.
class TaskManagerMessage : public MessageContent {
 public:
  enum Type {
    MountpointUnavailable = 0,
    MountpointAvailable = 1,
    GetMaintanenceTasks = 2,
    GetBackupConfirmList = 3,
    GetReuploadChecksums = 4,
    ReuploadFiles = 6,
  };

  TaskManagerMessage() = default;
  TaskManagerMessage(Type type, int id) : id(id), type(type) {}
  TaskManagerMessage(Type type, ::ReuploadFiles files) : type(type), files(std::move(files)) {}

  bool isValid() const override { return true; }

  int id = -1;
  Type type = GetMaintanenceTasks;
  ::ReuploadFiles files;
};
