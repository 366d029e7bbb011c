#pragma once

#include <QString>

#include "sync/events/mabstractevent.h"

namespace MSync {

// A file another device stored in a folder while this client was deleting that folder in the
// account: it was announced before the echo of the delete, so it landed first, and the folder
// may have gone with it, unseen here (the folder was listed just before it came). The file's
// own download runs first; then the account is asked, and when it no longer holds the file,
// the copy fetched here goes back up as a new file of the user's, so that the other device's
// file is not lost to a delete that never knew it. Sync thread only.
class MPutBackEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  // `remote`: the file as announced.
  explicit MPutBackEvent(const QString& remote);

  void startEvent() override;
  QString toString() const override;

 private:
  void putBack();

  QString m_remote;
  QString m_local;
};

}  // namespace MSync
