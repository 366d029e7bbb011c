#pragma once

#include <QXmlStreamReader>
#include <vector>

#include "protocol/core/networkrequest.h"

namespace Mftp {

// The client tasks the service wants this user's client to run, from the tasks host.
class GetMaintananceTaskTask : public NetworkRequest {
  Q_OBJECT

 public:
  enum Task { UploadChecksums = 0, DeviceCheck = 1 };

  explicit GetMaintananceTaskTask(MNetworkAccessManager* manager, QObject* parent = nullptr);

  QString toString() const override { return QStringLiteral("GetMaintanceTodoListTask"); }
  Error start() override;
  // In the answer's order, duplicates kept; empty unless the answer was read without error.
  std::vector<Task> result() const { return m_tasks; }
  // The same as wire names, "UPLOAD_CHECKSUMS" and "DEVICE_CHECK".
  std::vector<QString> result_strings() const;

 protected:
  void parseData(QByteArray data) override;

 private:
  std::vector<Task> m_tasks;
  QXmlStreamReader m_reader;
};

// The MD5 checksums of the files the service wants uploaded again.
class GetReuploadListTask : public NetworkRequest {
  Q_OBJECT

 public:
  explicit GetReuploadListTask(MNetworkAccessManager* manager, QObject* parent = nullptr);

  QString toString() const override { return QStringLiteral("GRULT"); }
  Error start() override;
  // In the answer's order, untrimmed, duplicates kept.
  std::vector<QString> result() const { return m_checksums; }

 protected:
  void parseData(QByteArray data) override;

 private:
  std::vector<QString> m_checksums;
  QXmlStreamReader m_reader;
};

}  // namespace Mftp
