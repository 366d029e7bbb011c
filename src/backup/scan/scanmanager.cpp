#include "backup/scan/scanmanager.h"

#include "backup/folders/mountpointmessage.h"

ScanManager::ScanManager(ScanManagerWorker* worker, QObject* parent)
    : AbstractManager(worker, parent), m_worker(worker), m_log(MLogger::logger(QStringLiteral("SM"))) {
  connect(worker, &ScanManagerWorker::scanning, this, &ScanManager::scanning);
  connect(worker, &ScanManagerWorker::done, this, &ScanManager::done);
  connect(worker, &ScanManagerWorker::found, this, &ScanManager::found);
  connect(worker, &ScanManagerWorker::status, this, &ScanManager::status);
  connect(worker, &ScanManagerWorker::cancelActions, this, &ScanManager::cancelActions);
  connect(worker, &ScanManagerWorker::requestIgnored, this, &ScanManager::requestIgnored);
}

void ScanManager::setInludeHiddenFiles(bool include) { ScanManagerWorker::setIncludeHiddenFiles(include); }

void ScanManager::send(ScanManagerMessage* content) { publish(new Message(Message::ScanManager, content)); }

void ScanManager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    if (m->type == Message::MountpointMessage) processMountpointMessage(m);
  }
}

void ScanManager::processMountpointMessage(Message* m) {
  auto* msg = dynamic_cast<MountpointMessage*>(m->content);
  if (!msg) return;
  switch (msg->type) {
    case MountpointMessage::AvailiableMountpoint:
      m_worker->availableMountpoint(msg->mountpoint);
      send(new ScanManagerMessage(msg->mountpoint.id, ScanManagerMessage::ScanMountpointAvailable));
      break;
    case MountpointMessage::Mountpoints:
      for (const Mountpoint& mp : msg->mountpoints) {
        m_worker->availableMountpoint(mp);
        send(new ScanManagerMessage(mp.id, ScanManagerMessage::ScanMountpointAvailable));
      }
      break;
    case MountpointMessage::UnavaliableMountpoint: {
      const int id = msg->mountpoint.id != -1 ? msg->mountpoint.id : msg->mountpoint_id;
      m_worker->unavailableMountpoint(id);
      send(new ScanManagerMessage(id, ScanManagerMessage::ScanMountpointUnavailable));
      break;
    }
    case MountpointMessage::StartScanning:
      m_worker->startScan(msg->mountpoint_id != -1 ? msg->mountpoint_id : msg->mountpoint.id, true);
      break;
    default:
      break;
  }
}

void ScanManager::scanning(int mountpointId, int type) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanStarted);
  c->scanType = scanTypeValue(type);
  send(c);
}

void ScanManager::done(int mountpointId, int result, int type) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanDone);
  c->scanType = scanTypeValue(type);
  c->setResult(ScanManagerMessage::ScanResults(result));
  send(c);
}

void ScanManager::found(int mountpointId, ScanMessageFindingList findings) {
  if (!findings || findings->isEmpty()) return;
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanFindings);
  c->setFindings(findings);
  send(c);
}

void ScanManager::status(int mountpointId, ScanCounts::Counts counts) {
  send(new ScanManagerMessage(mountpointId, counts, ScanManagerMessage::NoReason));
}

void ScanManager::cancelActions(int mountpointId, QList<int> toCancel) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanCancelledAction);
  c->setCancelled(toCancel);
  send(c);
}

void ScanManager::requestIgnored(int mountpointId, int folderId) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanRequestIgnored);
  c->folderId = folderId;
  send(c);
}
