#pragma once

#include <QFutureWatcher>
#include <QString>

#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"
#include "sync/transfers/filecopy.h"

namespace MSync {

// Brings one file into the sync folder by copying a local file that already has its content,
// on the shared thread pool, so the sync thread is not held up while bytes are copied. Its
// creator (the download event) starts it, reads the result and updates the database.
class MCopyEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MCopyEvent(const SyncManagerMessage::SyncFile& file, const QString& from, const QString& to);

  QString from() const { return m_from; }
  QString to() const { return m_to; }
  CopyResult result() const { return m_result; }
  SyncManagerMessage::SyncFile file() const { return m_file; }

  void startEvent() override;
  // Waits for the running copy: a copy is never cut short. No completion follows.
  bool abortEvent() override;
  QString toString() const override;
  bool validateEvent() override;
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString& path) const override { return path == m_to; }
  bool pathBelowIsActive(const QString&) const override { return false; }
  MolvoCommon::MUuid lastUuid() const override { return MolvoCommon::MUuid(); }
  bool wasSuccess() const override { return m_result.ok; }
  QStringList paths() const override { return {m_from, m_to}; }

 private slots:
  void finishedCopying();

 private:
  SyncManagerMessage::SyncFile m_file;
  QFutureWatcher<CopyResult>* m_watcher;
  qint64 m_size;
  uint m_modified;
  QString m_from;
  QString m_to;
  QString m_checksum;
  CopyResult m_result;
};

}  // namespace MSync
