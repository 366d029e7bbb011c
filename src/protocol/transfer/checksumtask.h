#pragma once

#include <QMetaObject>
#include <QString>

#include "common/uploaddata.h"
#include "protocol/core/factories.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/networkrequest.h"
#include "protocol/transfer/checksumthread.h"

class MNetworkAccessManager;
class QTimer;

namespace Mftp {

class Checksummer;

// Computes the MD5 of one local file through a checksum service, reporting like a request task
// without sending anything. A freshly written empty file gets a moment to fill first, and a file
// that changes while it is read is tried again after a wait, twice at most.
class ChecksumTask : public NetworkRequest {
  Q_OBJECT

 public:
  // The wait before hashing a file that may still be written, and before each new try.
  static int delayMs();
  static void setDelayMs(int ms);

  ChecksumTask(ServerPath root, FileMetaData metadata, Checksummer* checksummer,
               MNetworkAccessManager* manager, QObject* parent = nullptr);
  ~ChecksumTask() override;

  QString toString() const override;
  Error start() override;
  // The new MD5 after a successful run.
  QString checksum() const { return m_metadata.checksum; }
  FileMetaData metadata() const { return m_metadata; }

 signals:
  void updatedMetaData(Mftp::FileMetaData metatdata);
  void changed(UploadData::UploadAction action);

 public slots:
  void abort() override;

 protected:
  void parseData(QByteArray body) override;

 private slots:
  void startedchecksum(QString path, int id);
  void progresschecksum(int id, qlonglong sofar, qlonglong total);
  void finishedchecksum(int id, Mftp::ChecksumResult result);
  void delayed();
  void delay();

 private:
  QString hashPath() const;
  void disconnectService();
  void end();

  FileMetaData m_metadata;
  Checksummer* m_checksummer = nullptr;
  int m_jobId = 0;
  QTimer* m_timer = nullptr;
  int m_dataChangedRetries = 0;
  QMetaObject::Connection m_started;
  QMetaObject::Connection m_progress;
  QMetaObject::Connection m_completed;
};

}  // namespace Mftp
