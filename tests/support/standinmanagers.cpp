/*
 * Takes messages off the manager's subscription, records them and publishes the acknowledgement
 * that fits its kind. processMessages() passes starts and stops to answer(), and handles creations
 * and deletions itself. Both reply through publishLater(), whose zero timer keeps a reply from
 * going out while the message that caused it is still being handled.
 */
#include "standinmanagers.h"

#include <QTimer>

#include "backup/scan/scanmanagermessage.h"
#include "download/downloadmanagermessage.h"
#include "upload/networkmanagermessage.h"

namespace MolvoTest {

StandInManager::StandInManager(Kind kind, QString t, QStringList* journal, QObject* parent)
    : AbstractManager(nullptr, parent), tag(std::move(t)), m_kind(kind), m_journal(journal) {}

void StandInManager::start() {
  // Written before the base class acts, so the journal shows the order of the calls, not of their
  // effects. The journal may be null.
  if (m_journal) m_journal->append(QStringLiteral("start:") + tag);
  AbstractManager::start();
}

void StandInManager::stop(bool immediate) {
  if (m_journal) m_journal->append(QStringLiteral("stop:") + tag);
  AbstractManager::stop(immediate);
}

void StandInManager::publishLater(Message::Type type, MessageContent* content) {
  // The timer is bound to this, so a reply still waiting when the manager is destroyed is not
  // published.
  QTimer::singleShot(0, this, [this, type, content] { publish(new Message(type, content)); });
}

void StandInManager::answer(int id, bool start) {
  // Looked at when the message is handled, so setting it later does not hold back replies already
  // queued.
  if (silent) return;
  switch (m_kind) {
    case Quiet:
      break;
    case Scanner:
      publishLater(Message::ScanManager,
                   new ScanManagerMessage(id, start ? ScanManagerMessage::ScanMountpointAvailable
                                                    : ScanManagerMessage::ScanMountpointUnavailable));
      break;
    case Network:
      publishLater(Message::NetworkManager,
                   new NetworkManagerMessage(start ? NetworkManagerMessage::NetworkMountpointAvailable
                                                   : NetworkManagerMessage::NetworkMountpointUnavailable,
                                             id));
      break;
    case Downloader:
      publishLater(Message::Downloader,
                   new DownloadManagerMessage(start ? DownloadManagerMessage::MountpointAvailiable
                                                    : DownloadManagerMessage::MountpointUnavailiable,
                                              id));
      break;
  }
}

void StandInManager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    // Recorded before the type is looked at, so messages that get no answer show up here too.
    from.append({m->source, int(m->type)});
    auto* msg = m->type == Message::MountpointMessage ? dynamic_cast<MountpointMessage*>(m->content) : nullptr;
    if (!msg) continue;
    received.append(msg->type);
    switch (msg->type) {
      case MountpointMessage::Mountpoints:
        // A list of three folders gives three separate replies.
        for (const Mountpoint& mp : msg->mountpoints) answer(mp.id, true);
        break;
      case MountpointMessage::AvailiableMountpoint:
        answer(msg->mountpoint_id, true);
        break;
      case MountpointMessage::UnavaliableMountpoint:
        answer(msg->mountpoint_id, false);
        break;
      case MountpointMessage::CreateMountpoint:
        // A silent manager notes nothing in created either, though the message is already in
        // received.
        if (m_kind == Network && !silent) {
          created.append(msg->mountpoint_id);
          publishLater(Message::NetworkManager,
                       new NetworkManagerMessage(NetworkManagerMessage::NetworkMountpointCreated, msg->mountpoint_id));
        }
        break;
      case MountpointMessage::DeleteMountpoint:
        if (m_kind == Network && !silent) {
          deletedOnService.append(msg->mountpoint_id);
          publishLater(Message::NetworkManager,
                       new NetworkManagerMessage(NetworkManagerMessage::NetworkMountpointDeleted, msg->mountpoint_id));
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace MolvoTest
