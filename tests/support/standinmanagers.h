#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

#include "backup/coordinator/backupmanagerfactory.h"
#include "backup/folders/mountpointmessage.h"
#include "managers/abstractmanager.h"

namespace MolvoTest {

// A manager that answers the backup-folder manager's messages the way a real one does: later,
// from the event loop, one answer per folder. `silent` withholds its answers. Its start and
// stop go into a shared journal as "start:<tag>" and "stop:<tag>".
class StandInManager : public AbstractManager {
  Q_OBJECT

 public:
  // Scanner and Network acknowledge starts and stops (Network also creates and deletes on
  // the "service"); Downloader answers but is never waited for; Quiet only listens.
  enum Kind { Scanner, Network, Downloader, Quiet };

  explicit StandInManager(Kind kind, QString tag = QString(), QStringList* journal = nullptr,
                          QObject* parent = nullptr);

  void start() override;
  void stop(bool immediate) override;

  bool silent = false;
  // The types of every MountpointMessage received, in order.
  QList<MountpointMessage::Type> received;
  // (publisher, message type) of every message received, of any kind.
  QList<QPair<PublishSubscribe*, int>> from;
  QList<int> created;
  QList<int> deletedOnService;
  QString tag;

 protected:
  void processMessages() override;

 private:
  void answer(int id, bool start);
  void publishLater(Message::Type type, MessageContent* content);

  Kind m_kind;
  QStringList* m_journal;
};

// Builds stand-ins for every manager of the later sides, journalling into one list.
class StandInFactory : public BackupManagerFactory {
 public:
  explicit StandInFactory(QStringList* journal) : m_journal(journal) {}

  AbstractManager* createScanManager(bool, const QString&) override { return make(StandInManager::Scanner, "sm"); }
  AbstractManager* createNetworkManager(const Credentials&, const Mftp::Device&) override {
    return make(StandInManager::Network, "nm");
  }
  AbstractManager* createTaskmanager(const QString&) override { return make(StandInManager::Quiet, "tm"); }
  AbstractManager* createTaskManagerProxy() override { return make(StandInManager::Quiet, "tmp"); }
  AbstractManager* createUploadErrorManager() override { return make(StandInManager::Quiet, "uem"); }
  AbstractManager* createDownloadmanager(int, qint64, const QString&, const Credentials&) override {
    return make(StandInManager::Downloader, "dlm");
  }
  AbstractManager* createJobmanager(const QString&) override { return make(StandInManager::Quiet, "jm"); }
  AbstractManager* createShellManager(const QString&, const QString&, const QString&) override {
    return make(StandInManager::Quiet, "shm");
  }

  QList<StandInManager*> made;

 private:
  StandInManager* make(StandInManager::Kind kind, const char* tag) {
    auto* m = new StandInManager(kind, QString::fromLatin1(tag), m_journal);
    made.append(m);
    return m;
  }
  QStringList* m_journal;
};

}  // namespace MolvoTest
