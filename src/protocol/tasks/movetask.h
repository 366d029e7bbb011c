#pragma once

#include "protocol/core/networkrequest.h"
#include "protocol/tasks/mountpointtasks.h"

namespace Mftp {

// Moves or renames one file or folder below a mountpoint and checks that the service names the
// item at the target afterwards.
class MoveTask : public NetworkRequest, protected SentMark {
  Q_OBJECT

 public:
  MoveTask(ServerPath root, Path from, Path to, bool isFolder, MNetworkAccessManager* manager,
           QObject* parent = nullptr);
  QString toString() const override;
  Error start() override;
  Path from() const { return m_from; }
  Path to() const { return m_to; }
  // "/" + user + the remote path, as the service names items.
  QString targetPath() const { return m_targetPath; }
  QString sourcePath() const { return m_sourcePath; }

 protected:
  void parseData(QByteArray body) override;
  bool retry() override { return false; }
  void doretry() override;

 private:
  Path m_to;
  Path m_from;
  QString m_targetPath;
  QString m_sourcePath;
  QString m_encodedSource;
  bool m_isFolder = false;
};

}  // namespace Mftp
