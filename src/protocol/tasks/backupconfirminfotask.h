#pragma once

#include <QString>
#include <QVector>
#include <QXmlStreamReader>
#include <functional>
#include <memory>

#include "protocol/core/networkrequest.h"
#include "protocol/tasks/confirmfilestore.h"

namespace Mftp {

// What the device check asks for: the service's file list of one mountpoint of a device.
class BackupConfirmData {
 public:
  static constexpr int SpillLimit = ConfirmfileStore::DefaultSpillLimit;

  BackupConfirmData(QString deviceName, QString mountpointName)
      : device(std::move(deviceName)), mountpoint(std::move(mountpointName)) {}

  // Whether a store of this many files belongs in its spill database: from SpillLimit on.
  std::function<bool(int)> spill = [](int count) { return count >= SpillLimit; };
  QString device;
  QString mountpoint;
};

// Fetches the service's file list of one mountpoint into a confirm-file store.
class GetBackupConfirmInfoTask : public NetworkRequest {
  Q_OBJECT

 public:
  // An empty spill predicate is replaced by the store's default.
  GetBackupConfirmInfoTask(std::shared_ptr<BackupConfirmData> data, MNetworkAccessManager* manager,
                           QString databasePath, std::function<bool(int)> spill, QObject* parent = nullptr);

  QString toString() const override { return QStringLiteral("GetBackupConfirmInfoTask"); }
  Error start() override;
  // Always the same store; complete once the task has finished without error. After an
  // XmlError it holds the files read before the fault.
  std::shared_ptr<ConfirmfileStore> results() const { return m_store; }
  std::shared_ptr<BackupConfirmData> request() const { return m_data; }
  void addFile();

 protected:
  void parseData(QByteArray data) override;

 private:
  std::shared_ptr<BackupConfirmData> m_data;
  QXmlStreamReader m_reader;
  QVector<QString> m_open;
  std::shared_ptr<ConfirmFile> m_file;
  std::shared_ptr<ConfirmfileStore> m_store;
};

}  // namespace Mftp
