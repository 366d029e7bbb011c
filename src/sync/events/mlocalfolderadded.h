#pragma once

#include "sync/events/mabstractevent.h"

namespace MSync {

// Carries a folder made in the local sync folder to the server ("mkDir"), entering it and its
// missing parents into the folder cache and the database first. An empty folder ends up
// Updated; its files travel as uploads.
class MLocalFolderAdded : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MLocalFolderAdded(const QString& localPath);

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override { return QStringLiteral("FADDED %1").arg(m_path); }
  // False for a folder the cache already holds as Updated: the queue then completes the event
  // without starting it, as a success.
  bool validateEvent() override;
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString&) const override { return false; }
  MolvoCommon::MUuid lastUuid() const override { return MolvoCommon::MUuid(); }
  bool wasSuccess() const override { return outcome(m_success); }

  QString path() const { return m_path; }

 private slots:
  void startAddingFolderToRemote();

 private:
  bool alreadyUpdated() const;
  void completed(const QByteArray& body, Error error);

  bool m_success = true;
  QString m_path;
};

}  // namespace MSync
