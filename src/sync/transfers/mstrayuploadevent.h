#pragma once

#include <QString>

#include "sync/events/mabstractevent.h"

namespace MSync {

// An upload of this client's that the account stored at a path it had just moved away (the
// move was announced before the upload): the content landed at the old place, beside the
// moved item that still holds the content from before the edit. The edit is sent again from
// the new place, and what the upload left at the old place goes: the stray file, when it
// still holds what was uploaded, and the old folder the upload made again, when nothing else
// is in it. An upload stopped on its way whose announcement never came may have landed there
// too: the account is asked, and only a file at the old place holding what was uploaded counts
// as its stray. Sync thread only.
class MStrayUploadEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  // `remote`: where the upload went; `moveFrom`, `moveTo`: the move that took it away (the
  // path itself or a folder above it); `md5`: what was uploaded; `announced`: the account
  // announced that it landed after the move, else it is only known that it may have.
  MStrayUploadEvent(const QString& remote, const QString& moveFrom, const QString& moveTo, const QString& md5,
                    bool announced = true);

  void startEvent() override;
  QString toString() const override;

 private:
  void resendFromNewPlace();
  void removeStrayFile();
  void removeStrayFolder();
  void end(const Error& error = Error());

  QString m_remote;
  QString m_moveFrom;
  QString m_moveTo;
  QString m_md5;
  bool m_announced = true;
};

}  // namespace MSync
