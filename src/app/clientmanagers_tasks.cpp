/*
 * Builds the task manager and gives it two readers, one for folder notices and one for network
 * answers. Each tries a dynamic_cast and copies the needed fields into the task manager's own
 * struct; foreign content comes back as a struct with its defaults untouched.
 */
#include "app/clientmanagers.h"

#include "backup/folders/mountpointmessage.h"
#include "server/tasks/taskmanager.h"
#include "server/tasks/taskmanagermessage.h"
#include "upload/networkmanagermessage.h"

namespace ClientManagers {

AbstractManager* makeTaskmanager(const QString& dataFolder) { return new Taskmanager(dataFolder); }

void installTaskReaders() {
    Taskmanager::setReaders(
        [](const MessageContent* c) {
          Taskmanager::MountpointNotice n;
          auto* m = dynamic_cast<const MountpointMessage*>(c);
          if (!m) return n;
          // The id is filled for any folder message, while kind changes only for the three types
          // below, so kind must be looked at before the id is used.
          n.id = m->mountpoint_id;
          if (m->type == MountpointMessage::AvailiableMountpoint) n.kind = Taskmanager::MountpointNotice::Available;
          if (m->type == MountpointMessage::UnavaliableMountpoint) n.kind = Taskmanager::MountpointNotice::Unavailable;
          if (m->type == MountpointMessage::StartMaintanence) n.kind = Taskmanager::MountpointNotice::StartMaintenance;
          return n;
        },
        [](const MessageContent* c) {
          Taskmanager::NetworkAnswer a;
          auto* m = dynamic_cast<const NetworkManagerMessage*>(c);
          if (!m) return a;
          // Copied before the type is examined, so an answer of another type still carries its
          // error and lists, with kind left at its default.
          a.error = m->error();
          a.strings = m->strings;
          a.store = m->confirmStore;
          switch (m->type()) {
            case NetworkManagerMessage::GotMaintanenceTasks: a.kind = Taskmanager::NetworkAnswer::Tasks; break;
            case NetworkManagerMessage::GotReuploadList: a.kind = Taskmanager::NetworkAnswer::Checksums; break;
            case NetworkManagerMessage::GotBackupConfirmList: a.kind = Taskmanager::NetworkAnswer::ConfirmList; break;
            default: break;
          }
          return a;
        });

}

}  // namespace ClientManagers
