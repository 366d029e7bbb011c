#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "protocol/core/factories.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/networkrequest.h"
#include "protocol/types/file.h"

class MNetworkAccessManager;

namespace uplr {
class report;
class uplstats;
}  // namespace uplr

namespace Mftp {

class UploadDevice;

// Uploads the body of one local file in a single POST, optionally resuming at a byte offset,
// and accepts the upload only when the service's file record has a current revision with the
// expected MD5, the expected size and the state "COMPLETED".
class UploadFileTask : public NetworkRequest {
  Q_OBJECT

 public:
  enum ProgressKind { Posting, Sending, Sent };
  Q_ENUM(ProgressKind)

  UploadFileTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager, qint64 resumeOffset,
                 int id, QObject* parent = nullptr);
  ~UploadFileTask() override;

  QString toString() const override;
  // Always NoError: the outcome comes with finished(id).
  Error start() override;
  QHash<QString, QString> debug_data() override;
  QString localFilePath() const override;

  // "bytes <from>-<size-1>/<size>".
  static QByteArray rangeHeader(qint64 from, qint64 size);

  FileMetaData metadata() const { return m_metadata; }
  File file() const { return m_file; }
  // The MD5 of the accepted record's current revision; empty when there is none.
  QString checksum() const;
  qint64 resumeOffset() const { return m_offset; }

 public slots:
  void abort() override;

 protected:
  void parseData(QByteArray body) override;
  bool retry() override;
  void doretry() override;
  void poke() override;
  void timerEvent(QTimerEvent* event) override;

 private slots:
  void start_();
  void progressupload(qlonglong sofar, qlonglong total);

 private:
  QString readPath() const;
  void releaseDevice();

  FileMetaData m_metadata;
  File m_file;
  UploadDevice* m_device = nullptr;
  qint64 m_offset = 0;
  int m_timerId = -1;
  std::shared_ptr<uplr::uplstats> m_stats;
  std::shared_ptr<uplr::report> m_report;
};

}  // namespace Mftp
