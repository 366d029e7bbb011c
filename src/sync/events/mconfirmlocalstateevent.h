#pragma once

#include <QSet>

#include "sync/check/confirmfile.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

// The cheap check that the local sync folder still matches the database, without asking the
// server: it walks the folder and compares its folders and files with the folder cache and
// the up-to-date file rows. It changes nothing; wasSuccess() says whether both agree, and the
// engine runs the full state check when they do not. Sync thread only.
class MConfirmLocalStateEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MConfirmLocalStateEvent(const MolvoCommon::MUuid& uuid);

  // Schedules the comparison on the next turn of the loop; a second start does nothing.
  void startEvent() override;
  // Nothing runs between turns of the loop, so the event may go at once.
  bool abortEvent() override;
  QString toString() const override;
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString&) const override { return false; }
  bool wasSuccess() const override { return outcome(m_success); }

 private:
  void startComparing();

  bool m_aborted = false;
  bool m_success = false;
  QSet<QString> m_fsFolders;
  QSet<QString> m_dbFolders;
  QSet<MConfirmFile> m_dbFiles;
  QSet<MConfirmFile> m_fsFiles;
};

}  // namespace MSync
