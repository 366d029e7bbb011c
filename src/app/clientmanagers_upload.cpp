/*
 * Builds the network and upload error managers and installs the readers that translate folder,
 * scan and task messages into their own types. A reader returns no value when the message is of
 * another class; a message of the right class but an uninteresting type may still give an event,
 * so the two cases stay distinct. The network manager is told only of removals in a scan, the
 * upload error manager of all findings.
 */
#include "app/clientmanagers.h"

#include "backup/folders/mountpointmessage.h"
#include "backup/scan/scanmanagermessage.h"
#include "server/tasks/taskmanagermessage.h"
#include "upload/errors/uploaderrormanager.h"
#include "upload/network/networkmanager.h"

namespace {

// Any type other than Sync counts as Backup.
BackupFolder folderOf(const Mountpoint& m) {
  BackupFolder f;
  f.type = m.type == Mountpoint::Sync ? BackupFolder::Sync : BackupFolder::Backup;
  f.id = m.id;
  f.name = m.name;
  f.localPath = m.path;
  f.deviceName = m.device;
  return f;
}

}  // namespace

namespace ClientManagers {

AbstractManager* makeNetworkManager(const Credentials& credentials, const Mftp::Device& device) {
  return new NetworkManager(credentials, device);
}

AbstractManager* makeUploadErrorManager() { return new UploadErrorManager(); }

void installFolderAndScanReaders() {
    NetworkManager::MessageReaders net;
    net.folder = [](const MessageContent* c) -> std::optional<NetworkManager::FolderEvent> {
      auto* m = dynamic_cast<const MountpointMessage*>(c);
      if (!m) return std::nullopt;
      NetworkManager::FolderEvent e;
      switch (m->type) {
        case MountpointMessage::CreateMountpoint: e.type = NetworkManager::FolderEvent::Create; break;
        case MountpointMessage::DeleteMountpoint: e.type = NetworkManager::FolderEvent::Delete; break;
        case MountpointMessage::AvailiableMountpoint: e.type = NetworkManager::FolderEvent::Available; break;
        case MountpointMessage::UnavaliableMountpoint: e.type = NetworkManager::FolderEvent::Unavailable; break;
        case MountpointMessage::Mountpoints: e.type = NetworkManager::FolderEvent::List; break;
        // Still a folder message, so the event is returned with its default type and no folders
        // instead of nullopt.
        default: return e;
      }
      // A list carries many folders; the other types concern one, held in the message's single
      // mountpoint.
      if (m->type == MountpointMessage::Mountpoints) {
        for (const Mountpoint& mp : m->mountpoints) e.folders.push_back(folderOf(mp));
      } else {
        BackupFolder f = folderOf(m->mountpoint);
        // A negative id means the mountpoint was not filled in with one, so the message's own id
        // is used: mountpoint.id -1 with mountpoint_id 7 gives folder 7. An id of 0 is kept.
        if (f.id < 0) f.id = m->mountpoint_id;
        e.folders.push_back(f);
      }
      return e;
    };
    net.scan = [](const MessageContent* c) -> std::optional<NetworkManager::ScanEvent> {
      auto* m = dynamic_cast<const ScanManagerMessage*>(c);
      if (!m) return std::nullopt;
      NetworkManager::ScanEvent e;
      // False for other scan messages, which still yield an event with their mountpoint but no
      // removals.
      e.findings = m->type == ScanManagerMessage::ScanFindings;
      e.mountpoint = m->mountpointId;
      if (e.findings && m->findings()) {
        for (const auto& f : *m->findings()) {
          // Null entries and findings that are not removals are skipped: three findings with one
          // Removed give one Removal.
          if (!f || f->action != ScanManagerMessage::Removed) continue;
          NetworkManager::Removal r;
          r.path = f->path;
          r.folder = f->entryType == ScanManagerMessage::Folder;
          r.mountpoint = f->mountpoint;
          r.id = f->id;
          r.parentid = f->parent;
          e.removed.push_back(r);
        }
      }
      return e;
    };
    net.task = [](const MessageContent* c) -> std::optional<NetworkManager::TaskEvent> {
      auto* m = dynamic_cast<const TaskManagerMessage*>(c);
      if (!m) return std::nullopt;
      NetworkManager::TaskEvent e;
      // Passed as a bare number, so the network manager needs no task header, but it depends on
      // the values of TaskManagerMessage's types.
      e.type = int(m->type);
      return e;
    };
    // Handed over once all three readers are set.
    NetworkManager::setMessageReaders(net);

    UploadErrorManager::MessageReaders up;
    up.unavailableMountpoint = [](const MessageContent* c) -> std::optional<int> {
      auto* m = dynamic_cast<const MountpointMessage*>(c);
      if (!m || m->type != MountpointMessage::UnavaliableMountpoint) return std::nullopt;
      return m->mountpoint_id;
    };
    up.scanReport = [](const MessageContent* c) -> std::optional<UploadErrorManager::ScanReport> {
      auto* m = dynamic_cast<const ScanManagerMessage*>(c);
      if (!m) return std::nullopt;
      UploadErrorManager::ScanReport r;
      // These two types keep their number; the rest are folded into Other, so the receiver need
      // not know them.
      r.type = (m->type == ScanManagerMessage::ScanFindings || m->type == ScanManagerMessage::ScanRequestIgnored)
                   ? int(m->type)
                   : UploadErrorManager::ScanReport::Other;
      r.mountpoint = m->mountpointId;
      r.folder = m->folderId;
      // The list may be null. Unlike the network reader, this one copies findings of any action
      // and whatever the message type, leaving the choice to the error manager.
      if (m->findings()) {
        for (const auto& f : *m->findings()) {
          if (!f) continue;
          UploadErrorManager::Finding g;
          g.path = f->path;
          g.entryType = int(f->entryType);
          g.action = int(f->action);
          g.mountpoint = f->mountpoint;
          g.id = f->id;
          g.parent = f->parent;
          r.findings.push_back(g);
        }
      }
      return r;
    };
    UploadErrorManager::setMessageReaders(up);
}

}  // namespace ClientManagers
