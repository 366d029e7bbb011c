#pragma once

#include <QHash>

#include "common/error.h"
#include "protocol/tasks/mftptask.h"

namespace Mftp {
class GetTask;
}

namespace MFTP {

// A GET of a service path (or full URL) in the older task family; data() holds the body.
class GetMFTPTask : public MftpTask {
  Q_OBJECT

 public:
  GetMFTPTask(QString path, MNetworkAccessManager* manager, QObject* parent);
  ~GetMFTPTask() override;

  void addArguments(QHash<QString, QString> arguments) { m_query = std::move(arguments); }
  bool start() override;
  QString toString() const override { return QStringLiteral("GET %1").arg(m_path); }
  QString path() const { return m_path; }
  Error error() const { return m_error; }

 private slots:
  void finished(int id);

 private:
  Mftp::GetTask* m_get = nullptr;
  Error m_error;
  QHash<QString, QString> m_query;
  QString m_path;
};

}  // namespace MFTP
