#pragma once

#include <QHash>
#include <QString>
#include <memory>

#include "common/error.h"
#include "protocol/core/factories.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/networkrequest.h"
#include "protocol/types/file.h"

class MNetworkAccessManager;

namespace Mftp {

// The shared record of one server-side copy: made by the caller, kept by the task, and carrying
// the outcome back once the task has finished.
class CphashRequestData {
 public:
  Error error;
};

// Asks the service to create a file from content it already holds under the file's MD5, so the
// bytes need not be uploaded again. From the answer it tells whether an upload is still needed
// and, when the file's latest revision already holds part of this content, where an upload
// could resume.
class CphashTask : public NetworkRequest {
  Q_OBJECT

 public:
  CphashTask(ServerPath root, FileMetaData metadata, MNetworkAccessManager* manager, int id,
             QObject* parent = nullptr);
  CphashTask(ServerPath root, FileMetaData metadata, std::shared_ptr<CphashRequestData> request,
             MNetworkAccessManager* manager, QObject* parent = nullptr);
  ~CphashTask() override;

  QString toString() const override;
  Error start() override;
  QHash<QString, QString> debug_data() override;
  QString localFilePath() const override;

  // True unless the service holds this content as the file's completed current revision; also
  // true when the service answered that the file does not exist.
  bool requiresUpload() const;
  qint64 startingPos() const { return m_startingPos; }
  std::shared_ptr<CphashRequestData> result() const { return m_request; }
  File file() const { return m_file; }

 protected:
  void parseData(QByteArray body) override;
  bool retry() override;
  void doretry() override;

 private:
  QString readPath() const;

  File m_file;
  FileMetaData m_metadata;
  bool m_uploadRequired = true;
  qint64 m_startingPos = 0;
  std::shared_ptr<CphashRequestData> m_request;
};

}  // namespace Mftp
